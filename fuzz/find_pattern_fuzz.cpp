// The search text a user types (UTF-8, broken or not) turned into the byte pattern of a
// document under every translation, case folding and Unicode mode, then the search itself.
// A text finds its own bytes, with or without case folding; Find answers what a plain scan
// over the folded data answers, and FindBackward the last of its answers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "hexview/engine/HexTranslation.h"
#include "hexview/engine/HexUtf8Cells.h"
#include "hexview/engine/THexFinder.h"

namespace {

using fuzz::Check;

struct TMode {
  bool Translate;
  THexTranslationKind Kind;
  bool Unicode;
  bool BigEndian;
};

// The first position at or after Start where Pattern matches Data folded through Table and
// ends at or before End, or -1.
int64_t PlainFind(const std::vector<uint8_t>& Pattern, const std::vector<uint8_t>& Data, int64_t Start,
                  int64_t End, const THexCharTable& Table) {
  const int64_t last = std::min<int64_t>(End, static_cast<int64_t>(Data.size()) - 1);
  const auto count = static_cast<int64_t>(Pattern.size());
  for (int64_t at = std::max<int64_t>(Start, 0); count > 0 && at + count - 1 <= last; ++at) {
    bool same = true;
    for (int64_t k = 0; k < count && same; ++k) same = Table[Data[static_cast<size_t>(at + k)]] == Pattern[k];
    if (same) return at;
  }
  return -1;
}

void CheckPattern(std::string_view Text, const TMode& Mode) {
  const auto prepare = [&](bool ignoreCase) {
    return THexFinder::PrepareFindData(Text, ignoreCase, Mode.Translate, Mode.Kind, Mode.Unicode,
                                       Mode.BigEndian);
  };
  const THexFindPattern ownPattern = prepare(false);
  const THexFindPattern foldedPattern = prepare(true);
  const std::vector<uint8_t>& own = ownPattern.Bytes;
  const std::vector<uint8_t>& folded = foldedPattern.Bytes;
  Check(own.empty() == Text.empty() && folded.size() == own.size());
  if (!Mode.Translate) {
    Check(std::equal(own.begin(), own.end(), Text.begin(), Text.end(),
                     [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }));
  } else if (Mode.Unicode) {
    // One UTF-16 code unit per character of one to three bytes, two per four-byte one.
    Check(own.size() % 2 == 0 && own.size() <= 2 * Text.size() && 3 * own.size() >= 2 * Text.size());
  } else {
    // One byte per character of one to four bytes.
    Check(own.size() <= Text.size() && 4 * own.size() >= Text.size());
  }
  if (Text.empty()) return;

  if (Mode.Translate && !Mode.Unicode && Mode.Kind == tkUtf8)
    Check(std::equal(own.begin(), own.end(), Text.begin(), Text.end(),
                     [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }));
  const auto last = static_cast<int64_t>(own.size()) - 1;
  Check(THexFinder::Find(ownPattern, own.data(), last + 1, 0, last) == 0);
  // A UTF-8 pattern ignoring case is compared with data folded as UTF-8 text first.
  std::vector<uint8_t> ownFolded = own;
  if (foldedPattern.FoldUtf8) FoldUtf8Text(ownFolded.data(), ownFolded.size(), 0);
  // A folded pattern holds only bytes folding leaves alone, so it can match folded data.
  for (uint8_t b : folded) Check(foldedPattern.Table[b] == b);
  // Ignoring case finds whatever the exact search finds: the text's own bytes included.
  Check(THexFinder::Find(foldedPattern, ownFolded.data(), last + 1, 0, last) == 0);
  Check(THexFinder::FindBackward(foldedPattern, ownFolded.data(), last + 1, 0, last) == 0);
}

void CheckFind(fuzz::TFuzzInput& In) {
  const bool ignoreCase = In.Flag();
  // Prepared under some kind, so the folding table is that kind's.
  const auto kind = static_cast<THexTranslationKind>(In.Range(0, HexTranslationKindCount - 1));
  std::vector<uint8_t> pattern = In.Bytes(12);
  const std::string patternText(pattern.begin(), pattern.end());
  const THexCharTable table =
      THexFinder::PrepareFindData(patternText, ignoreCase, false, kind, false, false).Table;
  // A small alphabet, so matches and near-matches are common.
  std::vector<uint8_t> data = In.Bytes(400);
  const int alphabet = In.Range(1, 4);
  for (auto& b : data) b = static_cast<uint8_t>('A' + b % alphabet + (b & 0x20));
  for (auto& b : pattern) b = static_cast<uint8_t>('a' + b % alphabet);
  const int64_t size = static_cast<int64_t>(data.size());
  const int64_t start = In.Range(-2, static_cast<int>(size) + 2);
  const int64_t end = In.Flag() ? size + In.Range(-3, 3) : In.Range(-2, static_cast<int>(size) + 2);
  const int64_t found = THexFinder::Find(pattern.data(), static_cast<int64_t>(pattern.size()), table,
                                         data.data(), size, start, end);
  Check(found == PlainFind(pattern, data, start, end, table));
  // Backwards: the last position a forward search can find in the same range.
  int64_t lastFound = -1;
  for (int64_t at = found; at >= 0; at = PlainFind(pattern, data, at + 1, end, table)) lastFound = at;
  Check(THexFinder::FindBackward(pattern.data(), static_cast<int64_t>(pattern.size()), table, data.data(),
                                 size, start, end) == lastFound);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TFuzzInput in(Data, Size);
  TMode mode;
  mode.Translate = in.Byte() % 4 != 0;
  mode.Unicode = mode.Translate && in.Flag();
  // A Unicode document always shows its characters as they are.
  mode.Kind =
      mode.Unicode ? tkAsIs : static_cast<THexTranslationKind>(in.Range(0, HexTranslationKindCount - 1));
  mode.BigEndian = in.Flag();
  const std::string text = in.Line();
  CheckPattern(text, mode);
  CheckFind(in);
  return 0;
}
