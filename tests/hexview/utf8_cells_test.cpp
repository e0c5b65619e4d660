// The UTF-8 character field: which cell each byte gets (first byte of a character,
// continuation, or a byte that belongs to no well-formed character), the caret's character
// steps, and the row text that the view, printing and quillon-cli dump share, rows that
// start inside a character included.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "hexview/engine/HexTranslation.h"
#include "hexview/engine/HexUtf8Cells.h"
#include "hexview/engine/THexByteSource.h"
#include "hexview/engine/THexLayout.h"
#include "hexview/engine/THexRowText.h"

namespace {

using TBytes = std::vector<uint8_t>;

THexSpanSource SourceOf(const TBytes& Bytes) {
  return THexSpanSource(Bytes.data(), static_cast<int64_t>(Bytes.size()));
}

// One letter per byte: C first byte, - continuation, X no character.
std::string KindsOf(const std::vector<THexUtf8Cell>& Cells) {
  std::string out;
  for (const THexUtf8Cell& c : Cells) out += c.Kind == ucChar ? 'C' : c.Kind == ucContinuation ? '-' : 'X';
  return out;
}

// The cells by decoding from the first byte on: a well-formed character takes its bytes,
// anything else one byte. The local rule must agree with it wherever it starts looking.
std::vector<THexUtf8Cell> DecodeFromTheStart(const TBytes& Bytes) {
  const std::string_view text(reinterpret_cast<const char*>(Bytes.data()), Bytes.size());
  std::vector<THexUtf8Cell> out;
  for (size_t i = 0; i < text.size();) {
    const TUtf8Char c = DecodeUtf8Char(text, i);
    if (!c.Valid) {
      out.push_back({ucInvalid, 0, static_cast<int64_t>(i), 1});
      ++i;
      continue;
    }
    for (size_t k = 0; k < c.Length; ++k)
      out.push_back({k == 0 ? ucChar : ucContinuation, c.CodePoint, static_cast<int64_t>(i),
                     static_cast<uint8_t>(c.Length)});
    i += c.Length;
  }
  return out;
}

TEST(Utf8CellsTest, EachByteGetsTheCellOfTheCharacterItBelongsTo) {
  const struct {
    const char* Name;
    TBytes Bytes;
    std::string Kinds;
    char32_t First;  // the code point of the first cell (0: none)
  } cases[] = {
      {"ascii", {'A', 'b'}, "CC", U'A'},
      {"two bytes", {0xC3, 0xA9}, "C-", U'\u00E9'},
      {"three bytes", {0xE4, 0xB8, 0xAD}, "C--", U'\u4E2D'},
      {"four bytes", {0xF0, 0x9F, 0x98, 0x80}, "C---", U'\U0001F600'},
      {"largest code point", {0xF4, 0x8F, 0xBF, 0xBF}, "C---", U'\U0010FFFF'},
      {"overlong two", {0xC0, 0x80}, "XX", 0},
      {"overlong three", {0xE0, 0x80, 0x80}, "XXX", 0},
      {"overlong four", {0xF0, 0x80, 0x80, 0x80}, "XXXX", 0},
      {"surrogate", {0xED, 0xA0, 0x80}, "XXX", 0},
      {"past 10FFFF", {0xF4, 0x90, 0x80, 0x80}, "XXXX", 0},
      {"never a lead", {0xF8, 0xFF, 0xFE}, "XXX", 0},
      {"stray continuation", {0x80, 'A'}, "XC", 0},
      {"lead without its tail", {0xC3, 'A'}, "XC", 0},
      {"cut at the end", {'a', 0xE4, 0xB8}, "CXX", U'a'},
      {"cut four at the end", {0xF0, 0x9F, 0x98}, "XXX", 0},
      {"too many continuations", {0xC3, 0xA9, 0xA9}, "C-X", U'\u00E9'},
      {"invalid lead, then a character", {0xE4, 0xB8, 0xE4, 0xB8, 0xAD}, "XXC--", 0},
  };
  for (const auto& c : cases) {
    const THexSpanSource source = SourceOf(c.Bytes);
    const std::vector<THexUtf8Cell> cells = Utf8Cells(source, 0, source.Size());
    EXPECT_EQ(KindsOf(cells), c.Kinds) << c.Name;
    if (c.First != 0) {
      EXPECT_EQ(uint32_t(cells.front().CodePoint), uint32_t(c.First)) << c.Name;
    }
    // Every byte read alone, with only what lies around it, gets the same cell.
    for (int64_t p = 0; p < source.Size(); ++p) {
      const THexUtf8Cell one = Utf8CellAt(source, p);
      EXPECT_EQ(one.Kind, cells[static_cast<size_t>(p)].Kind) << c.Name << " at " << p;
      EXPECT_EQ(one.Start, cells[static_cast<size_t>(p)].Start) << c.Name << " at " << p;
    }
  }
}

TEST(Utf8CellsTest, AnyStretchDecodesAsTheWholeDocumentDoes) {
  std::mt19937 random(7);
  // Bytes drawn mostly from leads and continuations, so that long, cut and broken
  // characters are common.
  const uint8_t pool[] = {'a',  ' ',  0x80, 0x9F, 0xBF, 0xC2, 0xC3, 0xDF,
                          0xE0, 0xE4, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
  for (int round = 0; round < 300; ++round) {
    TBytes bytes(static_cast<size_t>(random() % 40));
    for (uint8_t& b : bytes) b = pool[random() % sizeof pool];
    const std::vector<THexUtf8Cell> want = DecodeFromTheStart(bytes);
    const THexSpanSource source = SourceOf(bytes);
    const int64_t first = bytes.empty() ? 0 : static_cast<int64_t>(random() % bytes.size());
    const int64_t count = static_cast<int64_t>(random() % 9);
    const std::vector<THexUtf8Cell> got = Utf8Cells(source, first, count);
    ASSERT_EQ(static_cast<int64_t>(got.size()), std::min<int64_t>(count, source.Size() - first));
    for (size_t i = 0; i < got.size(); ++i) {
      const THexUtf8Cell& w = want[static_cast<size_t>(first) + i];
      EXPECT_EQ(got[i].Kind, w.Kind) << "round " << round << " byte " << first + int64_t(i);
      EXPECT_EQ(got[i].Start, w.Start) << "round " << round << " byte " << first + int64_t(i);
      EXPECT_EQ(got[i].Length, w.Length) << "round " << round << " byte " << first + int64_t(i);
      EXPECT_EQ(uint32_t(got[i].CodePoint), uint32_t(w.CodePoint))
          << "round " << round << " byte " << first + int64_t(i);
    }
  }
}

TEST(Utf8CellsTest, TheCaretStepsFromCharacterToCharacter) {
  // a é 中 <bad> 😀 b
  const TBytes bytes{'a', 0xC3, 0xA9, 0xE4, 0xB8, 0xAD, 0xFF, 0xF0, 0x9F, 0x98, 0x80, 'b'};
  const THexSpanSource source = SourceOf(bytes);
  const struct {
    int64_t Pos, Start, Next, Previous;
  } cases[] = {
      {0, 0, 1, 0},  {1, 1, 3, 0},   {2, 1, 3, 0},    {3, 3, 6, 1},     {5, 3, 6, 1}, {6, 6, 7, 3},
      {7, 7, 11, 6}, {10, 7, 11, 6}, {11, 11, 12, 7}, {12, 12, 13, 11},  // the place after the last byte
                                                                         // (insert mode)
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Utf8CharStart(source, c.Pos), c.Start) << c.Pos;
    EXPECT_EQ(Utf8NextCharStart(source, c.Pos), c.Next) << c.Pos;
    EXPECT_EQ(Utf8PreviousCharStart(source, c.Pos), c.Previous) << c.Pos;
  }
}

TEST(Utf8CellsTest, ControlsAndInvisibleCharactersAreMasked) {
  const struct {
    char32_t Code;
    uint8_t Mask;
    char32_t Shown;
  } cases[] = {
      {U'A', '.', U'A'},   {0x1F, '.', U'.'},           {0x7F, '.', U'.'},
      {0x85, '.', U'.'},   {0x9F, '.', U'.'},           {0xA0, '.', 0xA0},
      {0x202E, '.', U'.'}, {0x200B, '.', U'.'},         {0xFEFF, '.', U'.'},
      {0x1F, 0, 0x1F},     {U'\u00E9', '.', U'\u00E9'}, {U'\U0001F600', '.', U'\U0001F600'},
  };
  for (const auto& c : cases)
    EXPECT_EQ(uint32_t(Utf8DisplayChar(c.Code, c.Mask)), uint32_t(c.Shown)) << std::hex << uint32_t(c.Code);
}

// The character field of the row starting at RowStart, one string per cell.
std::vector<std::u16string> CharCells(const THexRowText& Row) {
  std::vector<std::u16string> out;
  int last = -2;
  for (size_t i = 0; i < Row.Cells.size(); ++i) {
    if (Row.Cells[i].Kind != rkChar) continue;
    if (Row.Cells[i].Position != last) out.emplace_back();
    out.back() += Row.Text[i];
    last = Row.Cells[i].Position;
  }
  return out;
}

TEST(Utf8RowTextTest, RowsThatStartInsideACharacterShowItsTailAsContinuations) {
  // Rows of four bytes: "ab中" then the rest of 中... no, 中 takes bytes 2..4, so the second
  // row starts on its last byte; 😀 takes 6..9, across the second and third rows.
  const TBytes bytes{'a', 'b', 0xE4, 0xB8, 0xAD, 'c', 0xF0, 0x9F, 0x98, 0x80, 0xC3};
  THexLayout layout;
  layout.SetExtent(static_cast<int>(bytes.size()), false);
  layout.SetBytesPerRow(4);
  layout.SetTranslation(tkUtf8);
  const std::u16string mark(1, Utf8ContinuationMark), bad(1, Utf8ReplacementMark);
  const struct {
    int RowStart;
    std::vector<std::u16string> Cells;
    std::string Terminal;  // the character field as a terminal shows it
  } rows[] = {
      {0, {u"a", u"b", u"\u4E2D", mark}, "ab\u4E2D"},
      {4, {mark, u"c", u"\U0001F600", mark}, "\u00B7c\U0001F600"},
      {8, {mark, mark, bad, u" "}, "\u00B7\u00B7\uFFFD "},
  };
  for (const auto& r : rows) {
    const THexRowText row =
        BuildRowText(layout, bytes, r.RowStart, static_cast<int>(bytes.size()) - 1, 0, false);
    EXPECT_EQ(CharCells(row), r.Cells) << "row " << r.RowStart;
    const std::string line = row.ToUtf8(U'.');
    EXPECT_EQ(line.substr(line.rfind("  ") + 2), r.Terminal) << "row " << r.RowStart;
    for (size_t i = 0; i < row.Cells.size(); ++i)
      if (row.Cells[i].Kind == rkChar) {
        EXPECT_EQ(row.Cells[i].Part == cpUtf8Continuation, row.Text[i] == Utf8ContinuationMark)
            << "row " << r.RowStart;
      }
  }
}

TEST(Utf8RowTextTest, APrintedRangeStillDecodesTheBytesAroundIt) {
  // Only bytes 3..5 are printed; the character 中 at 2..4 and é at 5..6 are read whole.
  const TBytes bytes{'x', 'y', 0xE4, 0xB8, 0xAD, 0xC3, 0xA9};
  THexLayout layout;
  layout.SetExtent(static_cast<int>(bytes.size()), false);
  layout.SetBytesPerRow(4);
  layout.SetTranslation(tkUtf8);
  const THexSpanSource source = SourceOf(bytes);
  const std::u16string mark(1, Utf8ContinuationMark);
  const THexRowText row = BuildRowText(layout, source, 3, 5, 0, false);
  EXPECT_EQ(CharCells(row), (std::vector<std::u16string>{mark, mark, u"\u00E9", u" "}));
}

TEST(Utf8RowTextTest, ATerminalLineKeepsItsColumns) {
  // A combining mark stands on a blank of its own; a wide character covers the continuation
  // cell after it. Other translations are written cell by cell as before.
  const struct {
    TBytes Bytes;
    THexTranslationKind Kind;
    std::string Chars;    // of the first row
    int BytesPerRow = 0;  // 0: all bytes in one row
  } cases[] = {
      {{'e', 0xCC, 0x81}, tkUtf8, "e \u0301\u00B7"},
      {{'e', 0xCC, 0x81}, tkUtf8, "e \u0301", 2},  // the mark in the row's last cell
      {{0xE4, 0xB8, 0xAD}, tkUtf8, "\u4E2D\u00B7"},
      {{'a', 0xE4, 0xB8, 0xAD}, tkUtf8, "a\u4E2D", 2},  // nothing after it to cover
      {{0xB7, 0xC3}, tkAsIs, "\u00B7\u00C3"},
  };
  for (const auto& c : cases) {
    THexLayout layout;
    layout.SetExtent(static_cast<int>(c.Bytes.size()), false);
    layout.SetBytesPerRow(c.BytesPerRow > 0 ? c.BytesPerRow : static_cast<int>(c.Bytes.size()));
    layout.SetTranslation(c.Kind);
    const std::string line =
        BuildRowText(layout, c.Bytes, 0, static_cast<int>(c.Bytes.size()) - 1, 0, false).ToUtf8(U'.');
    EXPECT_EQ(line.substr(line.rfind("  ") + 2), c.Chars);
  }
}

}  // namespace
