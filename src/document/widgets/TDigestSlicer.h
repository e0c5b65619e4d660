#pragma once
// Runs the digests of the whole document and of the selection between the events of the
// user-interface thread: each turn of the event loop digests for a few milliseconds, then
// lets the events run, so typing stays fluid while a large document is digested.
//
// The whole document's pass outlives edits (TResumableDigest): an edit tells where its bytes
// changed, the pass keeps what it knew of the bytes before, and it goes on only once the
// edits pause, so a burst of typing costs one pass over the tail, not one per key. The
// selection's pass starts anew with each selection.
//
// The passes read the document by position, a chunk at a time, and keep no pointer into
// it between turns; the caller reports every change of the bytes before the next event runs
// and keeps the source alive while a pass runs.
#include <QObject>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "document/engine/TDigestPass.h"
#include "document/engine/TResumableDigest.h"

class QElapsedTimer;
class QTimer;

class TDigestSlicer : public QObject {
  Q_OBJECT
 public:
  // The whole document and the selection.
  enum TTarget { dtWhole, dtSelection };
  static constexpr int DefaultPauseMilliseconds = 300;

  explicit TDigestSlicer(QObject* Parent = nullptr);

  // Digests the whole of Source from its start, forgetting any earlier pass.
  void StartWhole(const THexByteSource& Source);
  // The whole document's bytes from From on changed: its pass goes on from the last state
  // it kept before From once no change has come for the pause (at once when only a little
  // is left to read).
  void WholeChanged(int64_t From);
  // Starts digesting Count bytes of Source from Pos for the selection, dropping its pass.
  void StartSelection(const THexByteSource& Source, int64_t Pos, int64_t Count);
  void StopSelection();

  // Waiting for the pause to end counts as running.
  bool Running(TTarget Target) const;
  // How far the target's pass has come, 0 .. 100.
  int Percent(TTarget Target) const;
  // Bytes the whole document's passes have read in all.
  int64_t WholeBytesRead() const { return FWhole.BytesRead(); }
  // How long one turn may digest before the events run again.
  void SetSliceMilliseconds(int Value) { FSliceMs = Value; }
  // How long the whole document's pass waits after a change before it goes on.
  void SetPauseMilliseconds(int Value);

  // A pass went on: its target and how far it has come.
  std::function<void(TTarget Target, int Percent)> OnProgress;
  // A pass finished.
  std::function<void(TTarget Target, const TDigestTexts& Texts)> OnDone;
  // A pass could not read its bytes and stopped.
  std::function<void(TTarget Target)> OnFailed;

 private:
  void Activate(TTarget Target);
  void Slice();
  // Runs one target for the rest of the slice; false when it failed.
  bool SliceOf(TTarget Target, const QElapsedTimer& Clock);
  bool StepOf(TTarget Target);
  void Report(TTarget Target);

  TResumableDigest FWhole;
  TDigestPass FSelection;
  std::array<bool, 2> FActive{};
  std::array<int, 2> FShownPercent{-1, -1};
  QTimer* FTimer;
  QTimer* FPause;
  int FSliceMs = 4;
};
