#pragma once
// CRC-32 and MD5 of the whole of a source, in steps, that outlive edits. Both digests are
// prefix computations: their state after the first N bytes depends on those bytes alone. So
// while a pass runs it keeps the state of both at regular positions, and when the bytes
// change from some position on, the pass goes back only to the last state kept at or before
// it. An edit near the end of a large document reads its tail again, not the whole of it.
//
// The kept states are bounded: when there would be more than MaxKept of them, every other
// one goes and the spacing doubles, so a source of any size costs at most MaxKept states
// (about a hundred bytes each), and an edit re-reads at most one spacing before itself.
//
// The caller tells of every change (Changed) before the next step reads the source; the
// source must stay alive until the pass is started anew.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "document/engine/TDigestPass.h"
#include "hexview/engine/THexByteSource.h"
#include "tools/engine/Md5.h"

class TResumableDigest {
 public:
  static constexpr int64_t DefaultSpacing = int64_t(1) << 20;
  static constexpr size_t DefaultMaxKept = 4096;

  // Spacing is the distance of the first kept states (at least one MD5 block of 64 bytes).
  explicit TResumableDigest(int64_t Spacing = DefaultSpacing, size_t MaxKept = DefaultMaxKept);

  // Starts over on the whole of Source, keeping nothing of an earlier pass.
  void Start(const THexByteSource& Source);
  // The bytes from From on may differ now, and the size may have changed: the pass keeps
  // what it knew of the bytes before From and goes on from the last state at or before it.
  // A negative From changes nothing.
  void Changed(int64_t From);
  // Digests up to MaxBytes more (at least one piece while anything is left); true once the
  // whole source is done.
  bool Step(size_t MaxBytes);

  bool Started() const { return FSource != nullptr; }
  bool Done() const { return FDone; }
  bool Running() const { return Started() && !FDone; }
  // How far the pass has come: bytes digested of the source's size, and as 0 .. 100.
  int64_t Position() const { return FNow.Pos; }
  int Percent() const;
  // Bytes still to digest.
  int64_t Left() const;
  // The digests once Done.
  const TDigestTexts& Texts() const { return FTexts; }

  // Bytes read from the source by all steps since construction.
  int64_t BytesRead() const { return FBytesRead; }
  // How many states are kept now, and how far apart.
  size_t KeptCount() const { return FKept.size(); }
  int64_t Spacing() const { return FSpacing; }

 private:
  struct TState {
    int64_t Pos = 0;
    uint32_t Crc = 0;
    TMd5Context Md5{};
  };
  static TState Initial();
  void Keep();
  void Finish();

  const THexByteSource* FSource = nullptr;
  int64_t FSpacing;
  size_t FMaxKept;
  // States at positions that are multiples of FSpacing, ascending; position 0 is implied.
  std::vector<TState> FKept;
  TState FNow = Initial();
  bool FDone = false;
  TDigestTexts FTexts;
  int64_t FBytesRead = 0;
};
