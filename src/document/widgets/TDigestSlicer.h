#pragma once
// Runs digest passes (TDigestPass) between the events of the user-interface thread: each
// turn of the event loop digests for a few milliseconds, then lets the events run, so
// typing stays fluid while a large document is digested. Starting a pass anew (after an
// edit) drops the one in progress.
//
// The passes read the document by position, a chunk at a time, and keep no pointer into
// it between turns; the caller restarts or stops a pass before the bytes change (every edit
// reports itself before the next event runs) and keeps the source alive while one runs.
#include <QObject>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "document/engine/TDigestPass.h"

class QTimer;

class TDigestSlicer : public QObject {
  Q_OBJECT
 public:
  // The whole document and the selection.
  enum TTarget { dtWhole, dtSelection };

  explicit TDigestSlicer(QObject* Parent = nullptr);

  // Starts digesting Count bytes of Source from Pos for Target, dropping its pass in
  // progress.
  void Start(TTarget Target, const THexByteSource& Source, int64_t Pos, int64_t Count);
  void Stop(TTarget Target);
  bool Running(TTarget Target) const { return FPasses[Target].Running(); }
  // How long one turn may digest before the events run again.
  void SetSliceMilliseconds(int Value) { FSliceMs = Value; }

  // A pass finished.
  std::function<void(TTarget Target, const TDigestTexts& Texts)> OnDone;

 private:
  void Slice();
  std::array<TDigestPass, 2> FPasses;
  std::array<bool, 2> FActive{};
  QTimer* FTimer;
  int FSliceMs = 4;
};
