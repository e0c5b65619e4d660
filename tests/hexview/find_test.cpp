// THexFinder: pattern preparation under translations, case folding and Unicode, and Find
// compared position for position with the plain restart-one-byte-later scan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "hexview/engine/THexFinder.h"

namespace {

using TBytes = std::vector<uint8_t>;

TBytes Bytes(std::string_view s) {
  return TBytes(s.begin(), s.end());
}

// The scan Find must agree with: compare from StartPos, and after a mismatch restart one
// byte after the previous attempt's start.
int64_t ReferenceFind(const THexCharTable& table, const TBytes& pattern, const TBytes& data, int64_t startPos,
                      int64_t endPos) {
  const auto count = static_cast<int64_t>(pattern.size());
  const int64_t end = std::min(endPos, static_cast<int64_t>(data.size()) - 1);
  startPos = std::max<int64_t>(startPos, 0);
  if (count < 1 || startPos + count > end + 1) return -1;
  int64_t i = startPos, j = 0, next = i + 1;
  for (;;) {
    if (i > end) return -1;
    if (table[data[static_cast<size_t>(i)]] != pattern[static_cast<size_t>(j)]) {
      i = next;
      j = 0;
      next = i + 1;
    } else if (j == count - 1) {
      return i - count + 1;
    } else {
      ++i;
      ++j;
    }
  }
}

// The tables a search of one translation maps the data through.
struct TTables {
  explicit TTables(THexTranslationKind Kind = tkAsIs) : Folding(THexFinder::FoldingTable(Kind)) {}
  const THexCharTable& Table(bool IgnoreCase) const {
    return IgnoreCase ? Folding : THexFinder::IdentityTable();
  }
  THexCharTable Folding;
};

int64_t Find(const TTables& tables, const TBytes& pattern, const TBytes& data, int64_t startPos,
             int64_t endPos, bool ignoreCase, const THexFindProgress& progress = {}) {
  return THexFinder::Find(pattern.data(), static_cast<int64_t>(pattern.size()), tables.Table(ignoreCase),
                          data.data(), static_cast<int64_t>(data.size()), startPos, endPos, progress);
}

TEST(FindData, PreparesPatternsForEveryModeAndTranslation) {
  const struct {
    const char* Text;
    bool IgnoreCase, Translate;
    THexTranslationKind Kind;
    bool Unicode, BigEndian;
    TBytes Want;
  } cases[] = {
      {"", true, true, tkAsIs, true, false, {}},
      {"abc", false, true, tkAsIs, false, false, Bytes("abc")},
      {"AbC", true, true, tkAsIs, false, false, Bytes("abc")},
      {"A", false, true, tkBCD, false, false, {0xC1}},
      {"A", true, true, tkBCD, false, false, {0x81}},
      {"A", false, true, tkAsIs, true, false, {0x41, 0x00}},
      {"A", false, true, tkAsIs, true, true, {0x00, 0x41}},
      {"\xC3\x80\xC3\x89\xC5\xA0", true, true, tkAsIs, false, false, {0xE0, 0xE9, 0x9A}},  // ÀÉŠ lowered
      {"\xC3\x80\xC3\x89\xC5\xA0", false, true, tkAsIs, false, false, {0xC0, 0xC9, 0x8A}},
      {"\xE2\x82\xAC", false, true, tkAsIs, false, false, {0x80}},       // € is 80h in 1252
      {"\xE4\xB8\xAD", false, true, tkAsIs, false, false, Bytes("?")},   // 中 has no 1252 form
      {"\xE4\xB8\xAD", false, true, tkAsIs, true, false, {0x2D, 0x4E}},  // but has a UTF-16 one
      {"\xC3\x89", true, true, tkAsIs, true, true, {0x00, 0xE9}},        // É lowered, big-endian
      {"\xF0\x9F\x98\x80", false, true, tkAsIs, true, false, {0x3D, 0xD8, 0x00, 0xDE}},  // surrogates
      {"a\xFFz", false, true, tkAsIs, false, false, {'a', 0xFF, 'z'}},  // stray byte kept as is
      {"\xC3\x84", false, true, tkMac, false, false, {0x80}},           // Ä on the Macintosh
      {"\xC3\xA9", false, true, tkDos8, false, false, {0x82}},          // é in the OEM page
      {"A\xC0", true, false, tkAsIs, false, false, {'a', 0xE0}},        // raw bytes, lowered
      {"A\xC0", false, false, tkBCD, true, false, {'A', 0xC0}},         // raw bytes untouched
  };
  for (const auto& c : cases) {
    const THexFindPattern pattern =
        THexFinder::PrepareFindData(c.Text, c.IgnoreCase, c.Translate, c.Kind, c.Unicode, c.BigEndian);
    EXPECT_EQ(pattern.Bytes, c.Want) << '"' << c.Text << "\" ignore " << c.IgnoreCase << " translate "
                                     << c.Translate << " kind " << int(c.Kind) << " unicode " << c.Unicode
                                     << " big-endian " << c.BigEndian;
  }
}

TEST(FindData, PatternsCarryTheTableOfTheirTranslation) {
  const THexCharTable fold = THexFinder::FoldingTable(tkAsIs);
  for (int b = 0; b < 256; ++b) EXPECT_EQ(THexFinder::IdentityTable()[b], b);
  EXPECT_EQ(fold['A'], 'a');
  EXPECT_EQ(fold['a'], 'a');
  EXPECT_EQ(fold['['], '[');
  EXPECT_EQ(fold[0xC0], 0xE0);
  EXPECT_EQ(fold[0xD7], 0xD7);  // the multiplication sign has no lower case
  EXPECT_EQ(fold[0x8A], 0x9A);
  EXPECT_EQ(fold[0x9F], 0xFF);

  const THexCharTable ebcdic = THexFinder::FoldingTable(tkBCD);
  EXPECT_EQ(ebcdic[0xC1], 0x81);  // EBCDIC A folds to EBCDIC a
  EXPECT_EQ(ebcdic[0x81], 0x81);

  // A pattern carries the folding table of its own kind when it ignores case, else the
  // identity, whatever was prepared before it; an empty text too.
  EXPECT_EQ(THexFinder::PrepareFindData("x", true, true, tkBCD, false, false).Table, ebcdic);
  EXPECT_EQ(THexFinder::PrepareFindData("x", true, true, tkAsIs, false, false).Table, fold);
  EXPECT_EQ(THexFinder::PrepareFindData("x", false, true, tkBCD, false, false).Table,
            THexFinder::IdentityTable());
  EXPECT_EQ(THexFinder::PrepareFindData("", true, true, tkBCD, false, false).Table, ebcdic);
}

TEST(Find, DocumentedCases) {
  const TTables finder;
  const TBytes abc = THexFinder::PrepareFindData("abc", true, true, tkAsIs, false, false).Bytes;
  const TBytes data = Bytes("xxABCxxaBcxxabc");
  EXPECT_EQ(Find(finder, abc, data, 0, 100, true), 2);
  EXPECT_EQ(Find(finder, abc, data, 3, 100, true), 7);
  EXPECT_EQ(Find(finder, abc, data, 0, 100, false), 12);

  const THexFindPattern a = THexFinder::PrepareFindData("A", false, true, tkBCD, false, false);
  const TBytes ebcdic{0x41, 0x81, 0xC1};
  EXPECT_EQ(THexFinder::Find(a, ebcdic.data(), 3, 0, 2), 2);

  const TBytes aa_ab{0xAA, 0xAB};
  EXPECT_EQ(Find(finder, aa_ab, TBytes{0xAA, 0xAA, 0xAB}, 0, 2, false), 1);

  const TBytes le = THexFinder::PrepareFindData("A", false, true, tkAsIs, true, false).Bytes;
  const TBytes be = THexFinder::PrepareFindData("A", false, true, tkAsIs, true, true).Bytes;
  const TBytes wide{0x00, 0x41, 0x00, 0x42};
  EXPECT_EQ(Find(finder, le, wide, 0, 3, false), 1);
  EXPECT_EQ(Find(finder, be, wide, 0, 3, false), 0);
}

TEST(Find, RangeRules) {
  const TTables finder;
  const TBytes data = Bytes("0123456789");
  const TBytes p = Bytes("45");
  const struct {
    int64_t Start, End, Want;
  } cases[] = {
      {0, 9, 4},    {4, 9, 4},  {5, 9, -1}, {0, 5, 4},  // ends exactly at EndPos
      {0, 4, -1},                                       // would end after EndPos
      {0, 1000, 4}, {-7, 9, 4}, {9, 9, -1}, {8, 9, -1}, {0, -1, -1}, {11, 20, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Find(finder, p, data, c.Start, c.End, false), c.Want) << c.Start << ".." << c.End;

  // Extreme positions and counts are impossible ranges, not overflows.
  EXPECT_EQ(Find(finder, p, data, INT64_MAX, INT64_MAX, false), -1);
  EXPECT_EQ(Find(finder, p, data, INT64_MIN, INT64_MIN, false), -1);
  EXPECT_EQ(Find(finder, p, data, INT64_MIN, INT64_MAX, false), 4);
  EXPECT_EQ(THexFinder::Find(p.data(), INT64_MAX, finder.Table(false), data.data(), 10, 1, 9), -1);
  EXPECT_EQ(Find(finder, TBytes{}, data, 0, 9, false), -1);
  EXPECT_EQ(THexFinder::Find(p.data(), 0, finder.Table(false), data.data(), 10, 0, 9), -1);
  EXPECT_EQ(Find(finder, p, TBytes{}, 0, 0, false), -1);

  // StartPos = DataSize - 1 with a two-byte pattern is refused before any scanning.
  int calls = 0;
  EXPECT_EQ(Find(finder, p, data, 9, 9, false, [&](int, bool&) { ++calls; }), -1);
  EXPECT_EQ(calls, 0);
}

// Data and patterns drawn from small alphabets so that partial and overlapping matches
// are common, plus the occasional fully random run.
TEST(Find, AgreesWithTheReferenceScanOnRandomInputs) {
  std::mt19937 rng(4242);
  const THexTranslationKind kinds[] = {tkAsIs, tkDos8, tkASCII, tkMac, tkBCD, tkCustom};
  // The last alphabet holds OEM box drawings, many of which fold to the same character.
  const std::string alphabets[] = {
      "aA", "abAB", "ab", "aAbBcC\xC0\xE0", std::string(1, '\0') + "\xFF", "+-|\xB3\xC4\xC5\xDA\xBF"};
  for (int round = 0; round < 3000; ++round) {
    const THexTranslationKind kind = kinds[rng() % 6];
    const TTables finder(kind);
    const std::string& alphabet = alphabets[rng() % std::size(alphabets)];
    const bool fullRandom = rng() % 8 == 0;
    auto draw = [&] {
      return fullRandom ? static_cast<uint8_t>(rng())
                        : static_cast<uint8_t>(alphabet[rng() % alphabet.size()]);
    };
    TBytes data(rng() % 300);
    for (auto& b : data) b = draw();
    const size_t length = 1 + rng() % (rng() % 4 == 0 ? 40 : 6);
    TBytes pattern(length);
    if (!data.empty() && rng() % 2) {
      // A piece of the data, mapped like Find maps the data so that it can match.
      const size_t at = rng() % data.size();
      for (size_t k = 0; k < length; ++k) pattern[k] = data[(at + k) % data.size()];
      if (rng() % 2)
        for (auto& b : pattern) b = finder.Folding[b];
      if (rng() % 3 == 0) pattern[rng() % length] = draw();
    } else {
      for (auto& b : pattern) b = draw();
    }
    const auto size = static_cast<int64_t>(data.size());
    const int64_t start = static_cast<int64_t>(rng() % (data.size() + 3)) - 1;
    const int64_t end = rng() % 4 == 0 ? size + 10 : static_cast<int64_t>(rng() % (data.size() + 2)) - 1;
    for (bool ignoreCase : {false, true}) {
      const auto& table = ignoreCase ? finder.Folding : THexFinder::IdentityTable();
      const int64_t want = ReferenceFind(table, pattern, data, start, end);
      ASSERT_EQ(Find(finder, pattern, data, start, end, ignoreCase), want)
          << "round " << round << " kind " << int(kind) << " ignore " << ignoreCase << " start " << start
          << " end " << end;
      ASSERT_EQ(Find(finder, pattern, data, start, end, ignoreCase, [](int, bool&) {}), want)
          << "with progress, round " << round;
    }
  }
}

// Longer data in every translation, drawn largely from bytes that fold to the same byte
// (so ignore-case candidates come in wide classes), placed at every alignment with its last
// byte the last byte of its allocation, and ranges that end just before, at or after a
// match of the pattern.
TEST(Find, AgreesWithTheReferenceScanOnLongInputsInEveryTranslation) {
  std::mt19937 rng(515);
  const THexTranslationKind kinds[] = {tkAsIs, tkDos8, tkASCII, tkMac, tkBCD, tkCustom};
  for (int round = 0; round < 1500; ++round) {
    const THexTranslationKind kind = kinds[rng() % 6];
    const TTables finder(kind);
    const bool ignoreCase = rng() % 2;
    const auto& table = ignoreCase ? finder.Folding : THexFinder::IdentityTable();
    // A few bytes, each picked from the class of bytes that fold like some target byte.
    std::vector<uint8_t> alphabet(1 + rng() % 4);
    const auto target = static_cast<uint8_t>(rng());
    std::vector<uint8_t> sameClass;
    for (int b = 0; b < 256; ++b)
      if (finder.Folding[b] == finder.Folding[target]) sameClass.push_back(static_cast<uint8_t>(b));
    for (auto& a : alphabet)
      a = rng() % 2 ? sameClass[rng() % sameClass.size()] : static_cast<uint8_t>(rng());

    const size_t size = rng() % 4000;
    const size_t offset = rng() % 16;
    auto storage = std::make_unique<uint8_t[]>(size + offset);
    uint8_t* data = storage.get() + offset;
    for (size_t i = 0; i < size; ++i)
      data[i] = rng() % 200 ? alphabet[rng() % alphabet.size()] : static_cast<uint8_t>(rng());

    const size_t length = 1 + rng() % (rng() % 3 ? 3 : 60);
    TBytes pattern(length);
    size_t at = 0;
    if (size > 0) {
      at = rng() % size;
      for (size_t k = 0; k < length; ++k) pattern[k] = table[data[(at + k) % size]];
    }
    if (size == 0 || rng() % 4 == 0) pattern[rng() % length] = table[alphabet[rng() % alphabet.size()]];

    const auto n = static_cast<int64_t>(size);
    const auto matchEnd = static_cast<int64_t>(at + length) - 1;
    const int64_t start = rng() % 3 ? 0 : static_cast<int64_t>(rng() % (size + 1));
    const int64_t ends[] = {matchEnd - 1, matchEnd, matchEnd + 1, n - 1, n + 7};
    const int64_t end = ends[rng() % std::size(ends)];
    const int64_t want = ReferenceFind(table, pattern, TBytes(data, data + size), start, end);
    const auto count = static_cast<int64_t>(length);
    ASSERT_EQ(THexFinder::Find(pattern.data(), count, table, data, n, start, end), want)
        << "round " << round << " kind " << int(kind) << " ignore " << ignoreCase;
    ASSERT_EQ(THexFinder::Find(pattern.data(), count, table, data, n, start, end, [](int, bool&) {}), want)
        << "with progress, round " << round;
  }
}

// Long runs over two letters with long patterns taken from late in the data: candidates
// are everywhere and partial matches long, which drives the search into its linear-time
// fallback part-way through.
TEST(Find, AgreesWithTheReferenceScanOnLongTwoLetterInputs) {
  std::mt19937 rng(99);
  const TTables finder;
  for (int round = 0; round < 150; ++round) {
    const char* letters = round % 2 ? "ab" : "aA";
    TBytes data(4000 + rng() % 4000);
    // Mostly a short repeated unit with occasional flips, so periods and borders abound.
    const size_t period = 1 + rng() % 5;
    TBytes unit(period);
    for (auto& b : unit) b = static_cast<uint8_t>(letters[rng() % 2]);
    for (size_t i = 0; i < data.size(); ++i)
      data[i] = rng() % 50 ? unit[i % period] : static_cast<uint8_t>(letters[rng() % 2]);
    const size_t length = 16 + rng() % 70;
    const size_t at = data.size() - length - rng() % 500;
    TBytes pattern(data.begin() + static_cast<std::ptrdiff_t>(at),
                   data.begin() + static_cast<std::ptrdiff_t>(at + length));
    if (rng() % 2) pattern[rng() % length] ^= 1;
    for (bool ignoreCase : {false, true}) {
      const auto& table = ignoreCase ? finder.Folding : THexFinder::IdentityTable();
      TBytes p = pattern;
      if (ignoreCase)
        for (auto& b : p) b = table[b];
      ASSERT_EQ(Find(finder, p, data, 0, 1 << 30, ignoreCase), ReferenceFind(table, p, data, 0, 1 << 30))
          << "round " << round << " ignore " << ignoreCase;
    }
  }
}

// Inputs built to make candidate filters and skip tables do the most work: long partial
// matches everywhere, periodic data, uniform data.
TEST(Find, AgreesWithTheReferenceScanOnAdversarialInputs) {
  auto repeat = [](std::string_view unit, size_t times) {
    std::string s;
    for (size_t i = 0; i < times; ++i) s += unit;
    return s;
  };
  const struct {
    std::string Data, Pattern;
  } cases[] = {
      {std::string(20000, 'a'), "aaaaaaab"},
      {std::string(20000, 'a') + "b", "aaaaaaab"},
      {std::string(20000, 'a'), std::string(500, 'a')},
      {std::string(20000, 'a'), "aaaabaaaa"},
      {repeat("ab", 10000) + std::string(29, 'a'), "ab" + std::string(29, 'a')},
      {repeat("ab", 10000), "ab" + std::string(29, 'a')},
      {repeat("aab", 7000), repeat("aab", 40) + "aaa"},
      {repeat("aab", 7000) + "aa", repeat("aab", 40) + "aa"},
      {repeat("abcabcabd", 3000), repeat("abc", 30) + "abd"},
      {repeat("AaAa", 5000) + "aAaB", "aaab"},
  };
  const TTables finder;
  for (const auto& c : cases) {
    const TBytes data = Bytes(c.Data), pattern = Bytes(c.Pattern);
    for (bool ignoreCase : {false, true})
      for (int64_t start : {int64_t(0), int64_t(1), int64_t(c.Data.size() / 2)}) {
        const auto& table = ignoreCase ? finder.Folding : THexFinder::IdentityTable();
        EXPECT_EQ(Find(finder, pattern, data, start, 1 << 30, ignoreCase),
                  ReferenceFind(table, pattern, data, start, 1 << 30))
            << c.Pattern.substr(0, 20) << " ignore " << ignoreCase << " from " << start;
      }
  }
}

TEST(Find, IgnoreCaseFoldsTheDataButNotThePattern) {
  const TTables finder;
  const TBytes data = Bytes("..HELLO..\xC9t\xC9..");
  EXPECT_EQ(Find(finder, Bytes("hello"), data, 0, 99, true), 2);
  EXPECT_EQ(Find(finder, Bytes("HELLO"), data, 0, 99, true), -1);  // no byte folds to upper case
  EXPECT_EQ(Find(finder, Bytes("HELLO"), data, 0, 99, false), 2);
  EXPECT_EQ(Find(finder, TBytes{0xE9, 't', 0xE9}, data, 0, 99, true), 9);
}

// A text searched for with IgnoreCase must at least find the very bytes it is stored as.
// Lower-casing the text alone does not ensure that where the folded data cannot produce the
// lowered pattern: a character the OEM page only approximates (™ is stored as "T", which
// folds to "t"; Ÿ as "Y", whose small form is not ÿ), UTF-16 code units, whose bytes are
// folded one by one (中 is 2D 4E, and 4E is "N"; Š is 60 01), and raw bytes of a kind other
// than Windows-1252.
TEST(Find, IgnoreCaseFindsTheTextsOwnBytes) {
  const THexTranslationKind kinds[] = {tkAsIs, tkDos8, tkASCII, tkMac, tkBCD, tkCustom};
  for (THexTranslationKind kind : kinds)
    for (int ansi = 0x20; ansi < 256; ++ansi) {
      std::string text = "x";
      AppendUtf8(text, AnsiToUnicode(static_cast<uint8_t>(ansi)));
      const TBytes stored = THexFinder::PrepareFindData(text, false, true, kind, false, false).Bytes;
      const THexFindPattern pattern = THexFinder::PrepareFindData(text, true, true, kind, false, false);
      EXPECT_EQ(THexFinder::Find(pattern, stored.data(), static_cast<int64_t>(stored.size()), 0, 99), 0)
          << "kind " << int(kind) << " character " << ansi;
    }

  const char* texts[] = {"\xE4\xB8\xAD",     "\xEA\xB0\x80\xEB\x82\x98",
                         "\xCE\xA9x",        "\xE2\x82\xAC",
                         "\xC3\xBF",         "Ab\xC3\x80",
                         "\xF0\x9F\x98\x80", "\xC5\xA0\xC5\x92\xC5\xBD\xC5\xB8",
                         "\x8A\x9F"};
  // 中, 가나, Ωx, €, ÿ, AbÀ, an emoji, ŠŒŽŸ, and Š Ÿ as stray 1252 bytes
  for (const char* text : texts)
    for (bool bigEndian : {false, true}) {
      const TBytes stored = THexFinder::PrepareFindData(text, false, true, tkAsIs, true, bigEndian).Bytes;
      TBytes data = Bytes("..");
      data.insert(data.end(), stored.begin(), stored.end());
      const THexFindPattern pattern = THexFinder::PrepareFindData(text, true, true, tkAsIs, true, bigEndian);
      EXPECT_EQ(THexFinder::Find(pattern, data.data(), static_cast<int64_t>(data.size()), 0, 99), 2)
          << text << " big-endian " << bigEndian;
    }
  // Raw bytes are the document's own: in EBCDIC, C1 is "A" and folds with 81, "a".
  const TBytes ebcdic{0x40, 0xC1, 0x81};
  for (const char* raw : {"\xC1", "\x81"}) {
    const THexFindPattern pattern = THexFinder::PrepareFindData(raw, true, false, tkBCD, false, false);
    EXPECT_EQ(THexFinder::Find(pattern, ebcdic.data(), 3, 0, 2), 1);
    EXPECT_EQ(THexFinder::Find(pattern, ebcdic.data(), 3, 2, 2), 2);
  }
}

TEST(Find, ReportsProgressAboutFiveHundredTimesAndStopsOnCancel) {
  TBytes data(100000, 'x');
  data[90000] = 'y';
  const TBytes pattern = Bytes("xy");
  const TTables finder;

  std::vector<int> percents;
  auto record = [&](int percent, bool&) { percents.push_back(percent); };
  EXPECT_EQ(Find(finder, Bytes("zz"), data, 0, 99999, false, record), -1);
  EXPECT_GE(percents.size(), 450u);
  EXPECT_LE(percents.size(), 510u);
  EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
  EXPECT_EQ(percents.front(), 0);
  EXPECT_GE(percents.back(), 99);
  EXPECT_LE(percents.back(), 100);

  // A search from the middle reports only for the part it covers, from where it starts.
  percents.clear();
  EXPECT_EQ(Find(finder, pattern, data, 50000, 99999, false, record), 89999);
  EXPECT_EQ(percents.front(), 50);
  EXPECT_NEAR(static_cast<double>(percents.size()), 200.0, 5.0);

  // Cancel gives "not found" even though the pattern is there.
  int calls = 0;
  EXPECT_EQ(Find(finder, pattern, data, 0, 99999, false, [&](int, bool& cancel) { cancel = ++calls == 10; }),
            -1);
  EXPECT_EQ(calls, 10);

  // Small data: a report for every position tried.
  calls = 0;
  const TBytes small = Bytes("abcdefghij");
  EXPECT_EQ(Find(finder, Bytes("ij"), small, 0, 9, false, [&](int, bool&) { ++calls; }), 8);
  EXPECT_EQ(calls, 9);
}

}  // namespace
