// Pairs of inputs through the aligned comparison, with chunks, windows and edit bounds small
// enough that short inputs reach the anchors, the difference algorithm and the fallback: the
// hunks cover both inputs in order, equal hunks hold equal bytes, kinds fit lengths, no two
// differences touch, and A with B's changed and inserted bytes put in is B.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzInput.h"
#include "document/engine/TAlignedCompare.h"
#include "document/engine/TByteSource.h"

namespace {

using fuzz::Check;

// B as A with edits the input describes: inserts, deletes and overwrites of a few bytes, so
// the two share most of their bytes as real pairs do.
std::vector<uint8_t> Edited(fuzz::TFuzzInput& In, const std::vector<uint8_t>& A) {
  std::vector<uint8_t> b = A;
  for (int edits = In.Range(0, 8); edits > 0 && !In.Empty(); --edits) {
    const size_t at = b.empty() ? 0 : static_cast<size_t>(In.Range(0, 1 << 16)) % (b.size() + 1);
    const std::vector<uint8_t> bytes = In.Bytes(40);
    switch (In.Range(0, 2)) {
      case 0:
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), bytes.begin(), bytes.end());
        break;
      case 1:
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(at),
                b.begin() + static_cast<std::ptrdiff_t>(std::min(b.size(), at + bytes.size() + 1)));
        break;
      default:
        for (size_t i = 0; i < bytes.size() && at + i < b.size(); ++i) b[at + i] = bytes[i];
    }
  }
  return b;
}

void CheckHunks(const std::vector<uint8_t>& A, const std::vector<uint8_t>& B,
                const std::vector<TAlignHunk>& Hunks) {
  std::vector<uint8_t> rebuilt;
  int64_t posA = 0, posB = 0;
  bool lastDiffered = false;
  for (const TAlignHunk& h : Hunks) {
    Check(h.PosA == posA && h.PosB == posB && h.LengthA >= 0 && h.LengthB >= 0 && h.LengthA + h.LengthB > 0);
    const auto a = A.begin() + h.PosA;
    const auto b = B.begin() + h.PosB;
    if (h.Kind == TAlignKind::Equal) {
      Check(h.LengthA == h.LengthB && std::equal(a, a + h.LengthA, b));
      rebuilt.insert(rebuilt.end(), a, a + h.LengthA);
    } else {
      Check(!lastDiffered);
      Check((h.Kind == TAlignKind::Inserted) == (h.LengthA == 0));
      Check((h.Kind == TAlignKind::Deleted) == (h.LengthB == 0));
      rebuilt.insert(rebuilt.end(), b, b + h.LengthB);
    }
    lastDiffered = h.Kind != TAlignKind::Equal;
    posA += h.LengthA;
    posB += h.LengthB;
  }
  Check(posA == static_cast<int64_t>(A.size()) && posB == static_cast<int64_t>(B.size()));
  Check(rebuilt == B);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TFuzzInput in(Data, Size);
  TAlignOptions options;
  options.MinAverageChunkBits = in.Range(6, 9);
  options.MaxChunks = in.Range(1, 64);
  options.Gaps.MaxWindow = in.Range(0, 600);
  options.Gaps.EditWork = in.Range(0, 5000);
  options.Gaps.MaxEdits = in.Range(0, 300);
  // A small alphabet makes repeats and near-matches common.
  const int alphabet = in.Range(1, 256);
  const bool derived = in.Flag();
  std::vector<uint8_t> a = in.Bytes(4000);
  std::vector<uint8_t> b = derived ? Edited(in, a) : in.Rest();
  for (auto& byte : a) byte = static_cast<uint8_t>(byte % alphabet);
  for (auto& byte : b) byte = static_cast<uint8_t>(byte % alphabet);
  const TMemoryByteSource sourceA(a), sourceB(b);
  CheckHunks(a, b, TAlignedCompare::Hunks(sourceA, sourceB, options));
  return 0;
}
