/*
 * Runs CRC-32 and MD5 side by side over one range. Both Start forms reset the state through Begin
 * and then set the range; Step feeds successive pieces until the range is used up and calls
 * Finish, which stores the texts.
 */
#include "document/engine/TDigestPass.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "tools/engine/Crc32.h"

namespace {

// Each piece is read by both digests while it is still in the processor's cache.
constexpr size_t PieceSize = size_t(32) << 10;

}  // namespace

void TDigestPass::Start(const uint8_t* Data, size_t Size) {
  Begin();
  FSpan.emplace(Data, static_cast<int64_t>(Size));
  FSize = static_cast<int64_t>(Size);
}

void TDigestPass::Start(const THexByteSource& Source, int64_t Pos, int64_t Count) {
  CheckSourceRange(Pos, Count, Source.Size());
  Begin();
  FSource = &Source;
  FFrom = Pos;
  FSize = Count;
}

void TDigestPass::Begin() {
  // Source() prefers FSpan to FSource, so a span left from an earlier pass would hide a newly set
  // source.
  FSpan.reset();
  FSource = nullptr;
  FFrom = 0;
  FSize = 0;
  FDoneBytes = 0;
  Crc32Init(FCrc);
  Md5Init(FMd5);
  FStarted = true;
  FDone = false;
  FTexts = {};
}

void FeedDigests(uint32_t& Crc, TMd5Context& Md5, const uint8_t* Data, size_t Size) {
  for (size_t at = 0; at < Size;) {
    const size_t piece = std::min(PieceSize, Size - at);
    Crc32Update(Crc, Data + at, piece);
    Md5Update(Md5, Data + at, piece);
    at += piece;
  }
}

TDigestTexts FinishDigests(uint32_t Crc, TMd5Context& Md5) {
  TDigestTexts texts;
  char crc[16];
  // Complements a copy; the caller's register stays usable for more data.
  std::snprintf(crc, sizeof crc, "%08X", ~Crc);
  texts.Crc32 = crc;
  texts.Md5 = Md5Final(Md5);
  for (char& c : texts.Md5) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return texts;
}

void TDigestPass::Feed(const uint8_t* Data, size_t Size) {
  FeedDigests(FCrc, FMd5, Data, Size);
}

const TDigestTexts& TDigestPass::Finish() {
  FTexts = FinishDigests(FCrc, FMd5);
  FDone = true;
  return FTexts;
}

bool TDigestPass::Step(size_t MaxBytes) {
  // A finished pass returns here, so the wiped MD5 context is not finalized again.
  if (!FStarted || FDone) return FDone;
  // Small budgets are raised to PieceSize, so Step(0) still advances; an empty range gives 0 and
  // finishes at once.
  const int64_t piece =
      std::min<int64_t>(FSize - FDoneBytes, static_cast<int64_t>(std::max(MaxBytes, PieceSize)));
  if (piece > 0)
    Source()->VisitChunks(FFrom + FDoneBytes, piece, [this](const uint8_t* Data, size_t Count) {
      Feed(Data, Count);
      return true;
    });
  FDoneBytes += piece;
  if (FDoneBytes < FSize) return false;
  Finish();
  return true;
}

TDigestTexts TDigestPass::Of(const uint8_t* Data, size_t Size) {
  TDigestPass pass;
  pass.Start(Data, Size);
  // The budget covers the whole buffer, so one step completes it.
  pass.Step(Size);
  return pass.Texts();
}
