#pragma once
// CRC-32 and MD5 of one byte range together, in one pass over the data, in steps of any
// size so a caller can spread a large range over short slices of time.
//
// Start/Step read the caller's source (or buffer) in place by position: it must stay alive
// and its bytes unchanged until the pass is done or started anew (an edit restarts it).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "hexview/engine/THexByteSource.h"
#include "tools/engine/Md5.h"

struct TDigestTexts {
  // "%08X" of the complemented CRC register, as the inspector shows it.
  std::string Crc32;
  // The MD5 digest in upper case.
  std::string Md5;
};

// Feeds Size bytes to both digests, a piece at a time so that each piece is read by both
// while it is still in the processor's cache.
void FeedDigests(uint32_t& Crc, TMd5Context& Md5, const uint8_t* Data, size_t Size);
// Both digests' texts; finishing MD5 wipes its context, so pass a copy to go on after.
TDigestTexts FinishDigests(uint32_t Crc, TMd5Context& Md5);

class TDigestPass {
 public:
  // Starts over on Data[0 .. Size).
  void Start(const uint8_t* Data, size_t Size);
  // Starts over on Count bytes of Source from Pos; each step visits its chunks.
  void Start(const THexByteSource& Source, int64_t Pos, int64_t Count);
  // Digests up to MaxBytes more (at least one block when anything is left); true once the
  // whole range is done.
  bool Step(size_t MaxBytes);
  bool Done() const { return FDone; }
  bool Running() const { return FStarted && !FDone; }
  // How far the pass has come, 0 .. 100.
  int Percent() const { return FSize == 0 ? 100 : static_cast<int>(FDoneBytes * 100 / FSize); }
  // The digests once Done.
  const TDigestTexts& Texts() const { return FTexts; }

  // Streaming use, for data that arrives in pieces: Begin, Feed the pieces in order, then
  // Finish, which returns the digests.
  void Begin();
  void Feed(const uint8_t* Data, size_t Size);
  const TDigestTexts& Finish();

  // Both digests of one buffer at once.
  static TDigestTexts Of(const uint8_t* Data, size_t Size);

 private:
  const THexByteSource* Source() const { return FSpan ? &*FSpan : FSource; }

  std::optional<THexSpanSource> FSpan;  // the buffer a pass over memory reads
  const THexByteSource* FSource = nullptr;
  int64_t FFrom = 0;
  int64_t FSize = 0;
  int64_t FDoneBytes = 0;
  uint32_t FCrc = 0;
  TMd5Context FMd5{};
  bool FStarted = false;
  bool FDone = false;
  TDigestTexts FTexts;
};
