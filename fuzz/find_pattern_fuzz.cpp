// The search text a user types (UTF-8, broken or not) turned into the byte pattern of a
// document under every translation, case folding and Unicode mode, then the search itself.
// A text finds its own bytes, with or without case folding (but for the cases named
// below); Find answers what a plain scan over the folded data answers.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "hexview/engine/HexTranslation.h"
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

// Whether Text holds one of the Windows-1252 capitals whose small form is another UTF-16
// code unit in more than its low byte (Š Œ Ž Ÿ), as UTF-8 or as a stray 1252 byte. Data is
// folded one byte at a time, which cannot turn 01 60 (Š) into 01 61 (š) or 01 78 (Ÿ) into
// 00 FF (ÿ), so in a UTF-16 document such a text does not find itself with case folding.
bool HasCapitalUnfoldableInUtf16(std::string_view Text) {
  for (const char* form : {"\xC5\xA0", "\xC5\x92", "\xC5\xBD", "\xC5\xB8", "\x8A", "\x8C", "\x8E", "\x9F"})
    if (Text.find(form) != std::string_view::npos) return true;
  return false;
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

  const auto last = static_cast<int64_t>(own.size()) - 1;
  Check(THexFinder::Find(ownPattern, own.data(), last + 1, 0, last) == 0);
  // A folded pattern holds only bytes folding leaves alone, so it can match folded data.
  for (uint8_t b : folded) Check(foldedPattern.Table[b] == b);
  if (Mode.Unicode && HasCapitalUnfoldableInUtf16(Text)) return;
  // Raw bytes are lower-cased as 1252 characters, which they are only in a 1252 document;
  // the OEM kinds store some capitals as a look-alike whose small form differs from the
  // one the small character is stored as (Ÿ as "Y", ÿ as itself).
  if (Mode.Kind == tkDos8 || Mode.Kind == tkASCII || (!Mode.Translate && Mode.Kind != tkAsIs)) return;
  Check(THexFinder::Find(foldedPattern, own.data(), last + 1, 0, last) == 0);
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
