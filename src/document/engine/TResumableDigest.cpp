#include "document/engine/TResumableDigest.h"

#include <algorithm>

#include "tools/engine/Crc32.h"

namespace {

// The least a step digests, so that a step always gets somewhere.
constexpr int64_t LeastStep = int64_t(32) << 10;

}  // namespace

TResumableDigest::TResumableDigest(int64_t Spacing, size_t MaxKept)
    : FSpacing(std::max<int64_t>(Spacing, 64)), FMaxKept(std::max<size_t>(MaxKept, 1)) {}

TResumableDigest::TState TResumableDigest::Initial() {
  TState state;
  Crc32Init(state.Crc);
  Md5Init(state.Md5);
  return state;
}

void TResumableDigest::Start(const THexByteSource& Source) {
  FSource = &Source;
  FKept.clear();
  FNow = Initial();
  FDone = false;
  FTexts = {};
}

void TResumableDigest::Changed(int64_t From) {
  if (From < 0 || FSource == nullptr) return;
  while (!FKept.empty() && FKept.back().Pos > From) FKept.pop_back();
  // A pass that has not got as far as the change goes on where it is.
  if (FNow.Pos > From) FNow = FKept.empty() ? Initial() : FKept.back();
  FDone = false;
  FTexts = {};
}

bool TResumableDigest::Step(size_t MaxBytes) {
  if (FSource == nullptr || FDone) return FDone;
  const int64_t size = FSource->Size();
  // Only a caller that missed telling of a change gets here; the bytes before the end are
  // then all the pass can trust.
  if (FNow.Pos > size) Changed(size);
  int64_t budget = std::max<int64_t>(static_cast<int64_t>(std::min<size_t>(MaxBytes, INT64_MAX)), LeastStep);
  while (budget > 0 && FNow.Pos < size) {
    const int64_t nextKept = (FNow.Pos / FSpacing + 1) * FSpacing;
    const int64_t count = std::min({budget, size - FNow.Pos, nextKept - FNow.Pos});
    // Into a copy: a read that fails half-way leaves the pass where it was.
    TState next = FNow;
    FSource->VisitChunks(FNow.Pos, count, [&next](const uint8_t* Data, size_t Count) {
      FeedDigests(next.Crc, next.Md5, Data, Count);
      return true;
    });
    next.Pos += count;
    FNow = next;
    FBytesRead += count;
    budget -= count;
    if (FNow.Pos == nextKept) Keep();
  }
  if (FNow.Pos < size) return false;
  Finish();
  return true;
}

void TResumableDigest::Keep() {
  FKept.push_back(FNow);
  if (FKept.size() <= FMaxKept) return;
  FSpacing *= 2;
  std::erase_if(FKept, [this](const TState& State) { return State.Pos % FSpacing != 0; });
}

void TResumableDigest::Finish() {
  TMd5Context md5 = FNow.Md5;  // finishing wipes it, and the pass may go on after a change
  FTexts = FinishDigests(FNow.Crc, md5);
  FDone = true;
}

int TResumableDigest::Percent() const {
  const int64_t size = FSource ? FSource->Size() : 0;
  if (size <= 0 || FNow.Pos >= size) return 100;
  return static_cast<int>(FNow.Pos * 100 / size);
}

int64_t TResumableDigest::Left() const {
  return FSource ? std::max<int64_t>(FSource->Size() - FNow.Pos, 0) : 0;
}
