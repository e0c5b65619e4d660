/*
 * Checks what goes onto a printed page, from the options down to the colours of one character.
 * Flags and the document's selection or view settle a byte range, page metrics settle how many
 * rows fit, and Paginate joins the two into pages. BuildPrintRow and BuildPrintRuler then give
 * text with one attribute per character. The early tests feed in plain numbers and strings; the
 * text tests load a small document and read the result by column index. Those indexes move by one
 * when the colon after the offset is left out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DocumentTestSupport.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/HexPrintTemplate.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexPageLayout.h"
#include "hexview/engine/THexPrintOptions.h"
#include "hexview/engine/THexPrintText.h"
#include "hexview/engine/THexRowText.h"

using hexview_test::Load;
using hexview_test::TBytes;

TEST(PrintOptions, DefaultsAndIndexedAccess) {
  THexPrintOptions o;
  EXPECT_EQ(o.MarginLeft(), 20);
  EXPECT_EQ(o.MarginTop(), 15);
  EXPECT_EQ(o.MarginRight(), 25);
  EXPECT_EQ(o.MarginBottom(), 25);
  EXPECT_EQ(o.Flags(), (THexPrintFlags{pfSelectionBold, pfMonochrome}));
  EXPECT_EQ(o.Flags().Bits(), 2 + 4);

  // 1 left, 2 top, 3 right, anything else bottom.
  for (int index : {1, 2, 3, 4, 0, -1, 99}) {
    // A fresh object for each index shows that setting one margin leaves the other three at their
    // defaults.
    THexPrintOptions m;
    m.SetMargin(index, 7);
    const int expected[4] = {index == 1 ? 7 : 20, index == 2 ? 7 : 15, index == 3 ? 7 : 25,
                             index < 1 || index > 3 ? 7 : 25};
    EXPECT_EQ(m.MarginLeft(), expected[0]) << index;
    EXPECT_EQ(m.MarginTop(), expected[1]) << index;
    EXPECT_EQ(m.MarginRight(), expected[2]) << index;
    EXPECT_EQ(m.MarginBottom(), expected[3]) << index;
    // Reading maps the index the same way as writing, so 99 reads back the bottom margin it has
    // just set.
    EXPECT_EQ(m.Margin(index), 7) << index;
  }

  o.SetTemplate(0, "head");
  o.SetTemplate(1, "foot");
  EXPECT_EQ(o.PageHeader(), "head");
  EXPECT_EQ(o.PageFooter(), "foot");
  EXPECT_EQ(o.Template(1), "foot");

  // Copying takes all seven values.
  THexPrintOptions copy;
  copy = o;
  EXPECT_EQ(copy, o);
  // The two upper bits of 0xFF match no flag and are dropped, which leaves 63.
  EXPECT_EQ(THexPrintFlags::FromBits(0xFF).Bits(), 63);
  EXPECT_FALSE(THexPrintFlags{pfIncludeRuler}.Without(pfIncludeRuler).Has(pfIncludeRuler));
}

// Letter case matters: %f is the name after the last slash and %F the full path, %p the page and
// %P the page count. Unknown pairs and a lone percent at the end are copied unchanged.
TEST(PrintTemplate, PairsAreExpanded) {
  THexTemplateValues v;
  v.ShortName = "WIN";
  v.LongName = "Windows";
  v.FileName = "/home/u/data/file.bin";
  v.Page = 2;
  v.PageCount = 5;
  v.Date = "14/12/2026";
  v.Time = "20:30:00";
  const struct {
    const char* Template;
    const char* Expected;
  } cases[] = {
      {"%f|Page %p of %P|%d", "file.bin|Page 2 of 5|14/12/2026"},
      {"%F", "/home/u/data/file.bin"},
      {"%< %>", "WIN Windows"},
      {"at %t", "at 20:30:00"},
      {"%x stays", "%x stays"},
      {"100%", "100%"},
      {"%%p", "%%p"},  // a pair of percent signs is an unknown pair and stays; p follows as text
      {"%", "%"},
      {"", ""},
      {"a%%", "a%%"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandTemplate(c.Template, v), c.Expected) << c.Template;

  v.FileName = "plain";
  EXPECT_EQ(ExpandTemplate("%f", v), "plain");
}

TEST(PrintTemplate, TranslationNames) {
  THexLayout layout;
  THexTemplateValues v;
  SetTranslationNames(v, layout);
  EXPECT_EQ(v.ShortName, "WIN");
  EXPECT_EQ(v.LongName, "Windows");
  layout.SetTranslation(tkBCD);
  SetTranslationNames(v, layout);
  EXPECT_EQ(ExpandTemplate("%</%>", v), "BCD/EBCDIC codepage 38");
  // Asserted because the names below depend on it: with Unicode characters on, they come from the
  // byte order and no longer say BCD.
  ASSERT_TRUE(layout.SetUnicodeChars(true, 0));
  SetTranslationNames(v, layout);
  EXPECT_EQ(ExpandTemplate("%</%>", v), "UCLE/Unicode little endian");
  layout.SetUnicodeBigEndian(true);
  SetTranslationNames(v, layout);
  EXPECT_EQ(ExpandTemplate("%</%>", v), "UCBE/Unicode big endian");
}

// The first two bars split the line. A later bar is ordinary text of the right part, so a|b|c|d
// ends in c|d.
TEST(PrintTemplate, HeaderLineSplitsAtBars) {
  const struct {
    const char* Text;
    const char* Left;
    const char* Centre;
    const char* Right;
  } cases[] = {
      {"all left", "all left", "", ""},
      {"a|b", "a", "b", ""},
      {"a|b|c", "a", "b", "c"},
      {"a|b|c|d", "a", "b", "c|d"},
      {"||", "", "", ""},
      {"|mid", "", "mid", ""},
      {"", "", "", ""},
  };
  for (const auto& c : cases) {
    const THexHeaderParts p = SplitHeaderLine(c.Text);
    EXPECT_EQ(p.Left, c.Left) << c.Text;
    EXPECT_EQ(p.Centre, c.Centre) << c.Text;
    EXPECT_EQ(p.Right, c.Right) << c.Text;
  }
}

// A selection wins over the view, and the view over the whole document. Both ends are inclusive,
// hence 0 to 999 for 1000 bytes. Without a selection pfSelectionOnly is dropped rather than giving
// an empty range, so the view flag or the whole document decides.
TEST(PrintRange, SelectionViewOrAll) {
  THexPrintSource withSel{1000, true, 200, 100, 32, 511};
  THexPrintSource noSel{1000, false, 0, -1, 32, 511};
  const struct {
    THexPrintFlags Flags;
    const THexPrintSource* Source;
    int First;
    int Last;
  } cases[] = {
      {{pfSelectionOnly}, &withSel, 100, 200},  // the ends in either order
      {{pfSelectionOnly, pfCurrentViewOnly}, &withSel, 100, 200},
      {{pfSelectionOnly}, &noSel, 0, 999},
      {{pfSelectionOnly, pfCurrentViewOnly}, &noSel, 32, 511},
      {{pfCurrentViewOnly}, &withSel, 32, 511},
      {{}, &withSel, 0, 999},
  };
  for (const auto& c : cases) {
    const THexPrintRange r = PrintRangeOf(c.Flags, *c.Source);
    EXPECT_EQ(r.First, c.First) << int(c.Flags.Bits());
    EXPECT_EQ(r.Last, c.Last) << int(c.Flags.Bits());
  }
  EXPECT_TRUE(PrintRangeOf({}, THexPrintSource{}).Empty());
  EXPECT_FALSE(EffectivePrintFlags({pfSelectionOnly}, noSel).Has(pfSelectionOnly));
  EXPECT_TRUE(EffectivePrintFlags({pfSelectionOnly}, withSel).Has(pfSelectionOnly));
}

TEST(PrintPagination, RowsThatFit) {
  const struct {
    THexPageMetrics Metrics;
    int Top;
    int Fit;
  } cases[] = {
      {{0, 1000, 20, false, false, false, false}, 0, 50}, {{0, 1019, 20, false, false, false, false}, 0, 50},
      {{0, 1000, 20, true, false, false, false}, 40, 48},  // header takes two lines
      {{0, 1000, 20, false, true, false, false}, 0, 49},   // footer one
      {{0, 1000, 20, false, false, true, true}, 30, 48},   // underlined ruler 1.5 lines
      {{0, 1000, 20, false, false, true, false}, 20, 49},  // coloured ruler one line
      {{100, 1000, 25, true, true, true, true}, 187, 31},  // 187 + 31 * 25 = 962 <= 975
      {{0, 50, 20, true, true, false, false}, 40, 0},      // nothing fits
      {{0, 10, 20, true, true, true, true}, 70, 0},        // bottom above the first row
  };
  for (const auto& c : cases) {
    // With top 100 and line height 25, the header adds 50 and the underlined ruler 37.5, cut to
    // 37, which makes 187. The footer lowers the bottom to 975, and 788 div 25 is 31 rows. Where
    // the bottom ends up above the first row, the count is 0 and never negative.
    EXPECT_EQ(FirstRowTop(c.Metrics), c.Top);
    EXPECT_EQ(RowsThatFit(c.Metrics), c.Fit) << c.Metrics.Bottom << " " << c.Metrics.LineHeight;
  }
}

// Rows per page is the smaller of the rows that fit and the rows of Measure, not of Job: one
// selected byte in a document of 10,000 still gets pages of 50 rows, while 100 bytes give 7. The
// page count comes from Job. Its 801 bytes from 100 to 900 need 51 rows, so a second page holds
// one row.
TEST(PrintPagination, PagesAndRows) {
  const struct {
    THexPrintRange Measure;
    THexPrintRange Job;
    int Fit;
    int RowsPerPage;
    int Pages;
    int LastPageRows;
  } cases[] = {
      {{0, 999}, {0, 999}, 50, 50, 2, 13},    // 1,000 bytes: 63 rows
      {{0, 9999}, {100, 900}, 50, 50, 2, 1},  // a selection of 801 bytes: 51 rows
      {{0, 9999}, {5, 5}, 50, 50, 1, 1},      // one selected byte
      {{0, 99}, {0, 99}, 50, 7, 1, 7},        // fewer rows than fit
      {{0, 799}, {0, 799}, 50, 50, 1, 50},    // exactly one page
      {{0, 800}, {0, 800}, 50, 50, 2, 1},    {{0, 9999}, {0, 9999}, 1, 1, 625, 1},
  };
  for (const auto& c : cases) {
    const THexPagination p = Paginate(c.Fit, c.Measure, c.Job, 16);
    EXPECT_EQ(p.RowsPerPage, c.RowsPerPage) << c.Job.Last;
    EXPECT_EQ(p.PageCount, c.Pages) << c.Job.Last;
    EXPECT_EQ(RowsOnPage(c.Job, p, 16, p.PageCount), c.LastPageRows) << c.Job.Last;
    // Pages count from 1, and a page past the last answers -1, which cannot be mistaken for a row
    // count.
    EXPECT_EQ(RowsOnPage(c.Job, p, 16, p.PageCount + 1), -1);
    // The last page holds the range's last byte.
    const int64_t lastStart = PageFirstByte(c.Job, p, 16, p.PageCount);
    // Rows are counted from the first byte of the job, not from a multiple of 16. For 100 to 900
    // the second page starts at 100 + 50 * 16 = 900, exactly the last byte.
    EXPECT_LE(lastStart, c.Job.Last);
    EXPECT_GE(lastStart + 16 * int64_t{c.LastPageRows}, c.Job.Last + 1);
  }
  // An empty document has no page; a document where no row fits cannot be paginated.
  EXPECT_EQ(Paginate(50, {0, -1}, {0, -1}, 16).PageCount, 0);
  // RowsThatFit can return 0 for a small page, so code that passes its result on must expect this
  // exception.
  EXPECT_THROW(Paginate(0, {0, 99}, {0, 99}, 16), EHexEditor);
}

TEST(PrintPagination, MarginRect) {
  THexPrintOptions o;  // 20, 15, 25, 25 mm
  // Millimetres become dots at 25.4 mm to the inch, rounded to nearest: at 600 dots, 20 mm is
  // 472.4, so 472, and 25 mm is 590.6, so 591. Right and bottom are measured back from the page
  // size. The next case uses 72 across and 144 down to show that each direction has its own
  // resolution.
  EXPECT_EQ(MarginRect(o, 600, 600, 4800, 6600), (THexPrintRect{472, 354, 4800 - 591, 6600 - 591}));
  EXPECT_EQ(MarginRect(o, 72, 144, 595, 1684), (THexPrintRect{57, 85, 595 - 71, 1684 - 142}));
  o.SetMargin(1, 0);
  o.SetMargin(2, 0);
  o.SetMargin(3, 0);
  o.SetMargin(4, 0);
  EXPECT_EQ(MarginRect(o, 300, 300, 100, 200), (THexPrintRect{0, 0, 100, 200}));
}

namespace {

// The entries all differ, so a cell that takes the wrong one cannot pass by chance.
constexpr THexPrintPalette Palette = {0x100000, 0x200000, 0x300000, 0x400000, 0x500000, 0x600000,
                                      0x700000, 0x800000, 0x900000, 0xA00000, 0xB00000};

// Cuts each UTF-16 unit to one char, which is right for ASCII text. The UTF-8 test compares its
// strings without it.
std::string Narrow(const std::u16string& Text) {
  return std::string(Text.begin(), Text.end());
}

// Forty bytes from 41h (A) to 68h (h) in five rows of eight, so a byte's value gives away its
// position: byte 8 is 49h, the letter I.
struct TPrintFixture {
  THexViewedDocument Doc;
  TPrintFixture() {
    TBytes bytes(40);
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(0x41 + i);
    Load(Doc, bytes);
    Doc.SetBytesPerRow(8);
  }
  // The offset width is worked out here, so a test must change the document's offset format before
  // it asks for a context.
  THexPrintLineContext Context(THexPrintFlags Flags) {
    return {Doc, Flags, Palette, RowOffsetWidth(Doc.Layout())};
  }
};

}  // namespace

TEST(PrintText, RowColoursAndMarks) {
  TPrintFixture f;
  f.Doc.SelectRange(9, 10);
  f.Doc.MarkChanged(12, true);
  f.Doc.SetCaret(9, false);

  // Without backgrounds: offset with a colon, font colour on the background.
  const TTextWithAttr plain = BuildPrintRow(f.Context({pfSelectionBold}), 8, 39);
  // Column map for the indexes below: offset 0 to 3, colon 4, blank 5, byte 8 at 6 and 7, byte 9
  // at 8 and 9, a gap at 10 after each pair of bytes, then two blanks before the characters, which
  // start at 27.
  EXPECT_EQ(Narrow(plain.Text), "0x08: 494A 4B4C 4D4E 4F50  IJKLMNOP");
  // Asserted first, since the checks that follow index the attributes by text column.
  ASSERT_EQ(plain.Text.size(), plain.Attributes.size());
  EXPECT_EQ(plain.Attributes[0], (TCellAttributes{0x100000, 0xB00000, true}));    // the caret's row
  EXPECT_EQ(plain.Attributes[5], (TCellAttributes{0x100000, 0xB00000, true}));    // its blank too
  EXPECT_EQ(plain.Attributes[6], (TCellAttributes{0x200000, 0x300000, false}));   // odd column, hex active
  EXPECT_EQ(plain.Attributes[8], (TCellAttributes{0x200000, 0x300000, true}));    // byte 9 selected
  EXPECT_EQ(plain.Attributes[10], (TCellAttributes{0x200000, 0x300000, true}));   // gap copies byte 9
  EXPECT_EQ(plain.Attributes[11], (TCellAttributes{0x200000, 0x400000, true}));   // even column, byte 10
  EXPECT_EQ(plain.Attributes[16], (TCellAttributes{0x600000, 0x500000, false}));  // byte 12 changed
  EXPECT_EQ(plain.Attributes[26], (TCellAttributes{0x100000, 0xB00000, false}));  // field gap
  EXPECT_EQ(plain.Attributes[27], (TCellAttributes{0x100000, 0xB00000, false}));  // char of byte 8
  EXPECT_EQ(plain.Attributes[28], (TCellAttributes{0x100000, 0xB00000, true}));   // char of byte 9
  EXPECT_EQ(plain.Attributes[31], (TCellAttributes{0x600000, 0x500000, false}));  // char of byte 12

  // With backgrounds: no colon; the caret row's offset in the current-offset colours, its
  // highlight kept only when monochrome; other rows in the offset colours.
  const TTextWithAttr coloured = BuildPrintRow(f.Context({pfUseBackgroundColor}), 8, 39);
  EXPECT_EQ(Narrow(coloured.Text), "0x08 494A 4B4C 4D4E 4F50  IJKLMNOP");
  EXPECT_EQ(coloured.Attributes[0], (TCellAttributes{0xA00000, 0x900000, false}));
  EXPECT_EQ(coloured.Attributes[4], (TCellAttributes{0x100000, 0xB00000, false}));
  const TTextWithAttr mono = BuildPrintRow(f.Context({pfUseBackgroundColor, pfMonochrome}), 8, 39);
  // Monochrome brings the colon back even though backgrounds are asked for, so the columns match
  // the plain row again.
  EXPECT_EQ(Narrow(mono.Text), "0x08: 494A 4B4C 4D4E 4F50  IJKLMNOP");
  EXPECT_EQ(mono.Attributes[0], (TCellAttributes{0xA00000, 0x900000, true}));
  const TTextWithAttr other = BuildPrintRow(f.Context({pfUseBackgroundColor}), 16, 39);
  EXPECT_EQ(other.Attributes[0], (TCellAttributes{0x800000, 0x700000, false}));

  // The caret in the character field swaps which field has the active background.
  f.Doc.SetInCharField(true);
  const TTextWithAttr chars = BuildPrintRow(f.Context({}), 16, 39);
  // Compared with the plain row, the hex cell keeps its column colour 0x300000 while its
  // background falls back from 0x200000 to 0x100000; the character cell now has 0x200000.
  EXPECT_EQ(chars.Attributes[6], (TCellAttributes{0x100000, 0x300000, false}));
  EXPECT_EQ(chars.Attributes[28], (TCellAttributes{0x200000, 0xB00000, false}));

  // Past the range's end: blanks.
  EXPECT_EQ(Narrow(BuildPrintRow(f.Context({}), 32, 33).Text), "0x20: 6162                 ab      ");
}

// With no offset there is no colon or blank either: the row and the ruler both start at column 0
// with the hex field.
TEST(PrintText, EmptyOffsetFormatStartsWithHex) {
  TPrintFixture f;
  f.Doc.SetOffsetFormat("");
  const TTextWithAttr row = BuildPrintRow(f.Context({}), 0, 39);
  EXPECT_EQ(Narrow(row.Text), "4142 4344 4546 4748  ABCDEFGH");
  EXPECT_EQ(Narrow(BuildPrintRuler(f.Context({})).Text).substr(0, 1), "0");
}

TEST(PrintText, RulerMarksTheCaretColumn) {
  TPrintFixture f;
  f.Doc.SetCaret(2, false, true);  // the second nibble of byte 2: column 2 + 5
  const TTextWithAttr plain = BuildPrintRuler(f.Context({}));
  EXPECT_EQ(Narrow(plain.Text), "    : 0001 0203 0405 0607  01234567");
  ASSERT_EQ(plain.Text.size(), plain.Attributes.size());
  const TCellAttributes offset{0x800000, 0x700000, false};
  EXPECT_EQ(plain.Attributes[0], offset);
  EXPECT_EQ(plain.Attributes[10], offset);                                       // a gap
  EXPECT_EQ(plain.Attributes[6], (TCellAttributes{0x100000, 0xB00000, false}));  // a digit
  // Byte 2 has its ruler digits at 11 and 12, after 0001 and a gap, and the second nibble picks
  // 12. Without backgrounds the caret's digit is marked by highlighting alone; with them it takes
  // the current-offset colours instead, one column earlier.
  EXPECT_EQ(plain.Attributes[12], (TCellAttributes{0x100000, 0xB00000, true}));  // the caret's
  const TTextWithAttr coloured = BuildPrintRuler(f.Context({pfUseBackgroundColor}));
  EXPECT_EQ(coloured.Attributes[6], offset);
  EXPECT_EQ(coloured.Attributes[11], (TCellAttributes{0xA00000, 0x900000, false}));  // no colon
  f.Doc.SetInCharField(true);  // character 2 of the character ruler
  const TTextWithAttr chars = BuildPrintRuler(f.Context({}));
  // The characters start at 27 as in a printed row. The mark moves there from the hex digits, so
  // column 12 must lose it.
  EXPECT_TRUE(chars.Attributes[27 + 2].Highlighted);
  EXPECT_FALSE(chars.Attributes[12].Highlighted);
}

TEST(PrintText, Utf8RowsPrintTheCellsTheViewShows) {
  // Rows of eight: 中 at 6..8 crosses into the second row, which a printed range starting
  // there shows as a continuation; a selection marks each of the character's cells.
  THexViewedDocument doc;
  // Eleven bytes: six letters, one character of three bytes, then g and FFh, which is not valid
  // UTF-8 and prints as U+FFFD.
  Load(doc, {'a', 'b', 'c', 'd', 'e', 'f', 0xE4, 0xB8, 0xAD, 'g', 0xFF});
  doc.SetBytesPerRow(8);
  doc.SetTranslation(tkUtf8);
  doc.SelectRange(6, 8);
  const THexPrintLineContext context{doc, {pfSelectionBold}, Palette, RowOffsetWidth(doc.Layout())};
  const TTextWithAttr first = BuildPrintRow(context, 0, 10);
  // The character stands in the cell of its first byte and a middle dot fills the cell of byte 7.
  // The strings are compared as UTF-16 because neither sign fits in ASCII.
  EXPECT_EQ(first.Text, u"0x0: 6162 6364 6566 E4B8  abcdef\u4E2D\u00B7");
  // The last two cells belong to bytes 6 and 7, inside the selection 6 to 8; the one before them
  // is f at byte 5, outside it.
  EXPECT_TRUE(first.Attributes[first.Text.size() - 1].Highlighted);
  EXPECT_TRUE(first.Attributes[first.Text.size() - 2].Highlighted);
  EXPECT_FALSE(first.Attributes[first.Text.size() - 3].Highlighted);
  const TTextWithAttr second = BuildPrintRow(context, 8, 10);
  EXPECT_EQ(second.Text, u"0x8: AD67 FF              \u00B7g\uFFFD     ");
  // The first middle dot in this row is byte 8, the last selected byte, so the highlight carries
  // over the row break.
  EXPECT_TRUE(second.Attributes[second.Text.find(u'\u00B7')].Highlighted);
}
