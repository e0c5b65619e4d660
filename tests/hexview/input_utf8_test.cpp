// The character field under the UTF-8 translation as a user works in it: the caret and a
// selection move by characters, a click on a later byte of a character lands on its first,
// typing writes a character's UTF-8 bytes (over the whole character in overwrite mode) as one
// undo step, and a search for text looks for the text's own bytes (ASCII and Latin-1 letters
// of either case when case is ignored).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "hexview/engine/THexUndoStorage.h"

namespace {

using hexview_test::TInputRig;
using TBytes = std::vector<uint8_t>;

// a é 中 😀 b, then a byte that starts nothing.
const TBytes Text{'a', 0xC3, 0xA9, 0xE4, 0xB8, 0xAD, 0xF0, 0x9F, 0x98, 0x80, 'b', 0xFF};

void LoadUtf8(TInputRig& Rig, const TBytes& Bytes) {
  Rig.Load(Bytes);
  Rig.Doc.SetTranslation(tkUtf8);
  Rig.Doc.SetCaret(0, true);
}

TEST(InputUtf8Test, ArrowsAndShiftArrowsStepByCharacters) {
  TInputRig rig;
  LoadUtf8(rig, Text);
  const std::vector<int> starts{0, 1, 3, 6, 10, 11};
  for (size_t i = 1; i < starts.size(); ++i) {
    rig.Key(hkRight);
    EXPECT_EQ(rig.Doc.CaretPos(), starts[i]) << "right " << i;
  }
  rig.Key(hkRight);  // the last byte: nowhere further in overwrite mode
  EXPECT_EQ(rig.Doc.CaretPos(), 11);
  for (size_t i = starts.size() - 1; i-- > 0;) {
    rig.Key(hkLeft);
    EXPECT_EQ(rig.Doc.CaretPos(), starts[i]) << "left " << i;
  }
  // A selection holds the anchor's character and the caret's, whole, either way.
  rig.Doc.SetCaret(1, true);
  rig.Key(hkRight, ssShift);
  EXPECT_EQ(rig.Doc.SelFirst(), 1);
  EXPECT_EQ(rig.Doc.SelLast(), 5);
  rig.Key(hkRight, ssShift);
  EXPECT_EQ(rig.Doc.SelFirst(), 1);
  EXPECT_EQ(rig.Doc.SelLast(), 9);
  EXPECT_EQ(rig.Doc.CaretPos(), 6);
  EXPECT_TRUE(rig.Doc.CaretInCharField());
  rig.Doc.ResetSelection();
  rig.Doc.SetCaret(6, true);
  rig.Key(hkLeft, ssShift);
  EXPECT_EQ(rig.Doc.SelFirst(), 3);
  EXPECT_EQ(rig.Doc.SelLast(), 9);
  // The hex field still steps by nibbles.
  rig.Doc.ResetSelection();
  rig.Doc.SetCaret(1, false);
  rig.Key(hkRight);
  rig.Key(hkRight);
  EXPECT_EQ(rig.Doc.CaretPos(), 2);
}

TEST(InputUtf8Test, AClickOnALaterByteOfACharacterLandsOnItsFirst) {
  TInputRig rig;
  LoadUtf8(rig, Text);
  const THexLayout& layout = rig.Doc.Layout();
  const struct { int Clicked, Caret; } cases[] = {{2, 1}, {5, 3}, {4, 3}, {9, 6}, {10, 10}, {11, 11}};
  for (const auto& c : cases) {
    const THexLayout::TCell cell = layout.PositionToCell(c.Clicked, true);
    rig.Input.MouseDown(mbLeft, 0, rig.Cell(cell.Col, cell.Row));
    rig.Input.MouseUp(mbLeft, 0, rig.Cell(cell.Col, cell.Row));
    EXPECT_EQ(rig.Doc.CaretPos(), c.Caret) << c.Clicked;
    EXPECT_TRUE(rig.Doc.CaretInCharField());
  }
  // In the hex field every byte is a place of its own.
  const THexLayout::TCell hex = layout.PositionToCell(5, false);
  rig.Input.MouseDown(mbLeft, 0, rig.Cell(hex.Col, hex.Row));
  rig.Input.MouseUp(mbLeft, 0, rig.Cell(hex.Col, hex.Row));
  EXPECT_EQ(rig.Doc.CaretPos(), 5);
}

struct TTypingCase {
  const char* Name;
  bool Insert;
  bool SizeLocked;
  int Caret;
  std::u16string Typed;
  TBytes Want;  // Text after typing
  int CaretAfter;
  bool Invalid = false;
};

TBytes With(size_t At, size_t Remove, const TBytes& Insert) {
  TBytes out = Text;
  out.erase(out.begin() + static_cast<std::ptrdiff_t>(At),
            out.begin() + static_cast<std::ptrdiff_t>(At + Remove));
  out.insert(out.begin() + static_cast<std::ptrdiff_t>(At), Insert.begin(), Insert.end());
  return out;
}

TEST(InputUtf8Test, TypingWritesWholeCharactersAsOneUndoStepEach) {
  const TBytes e{0xC3, 0xA9}, zhong{0xE4, 0xB8, 0xAD}, grin{0xF0, 0x9F, 0x98, 0x80};
  const TTypingCase cases[] = {
      {"same length over a letter", false, false, 0, u"z", With(0, 1, {'z'}), 1},
      {"same length over é", false, false, 1, u"\u00FC", With(1, 2, {0xC3, 0xBC}), 3},
      {"longer over a letter", false, false, 0, u"\u00E9", With(0, 1, e), 2},
      {"shorter over 中", false, false, 3, u"x", With(3, 3, {'x'}), 4},
      {"four bytes over 中", false, false, 3, u"\U0001F600", With(3, 3, grin), 7},
      {"over a broken byte", false, false, 11, u"\u4E2D", With(11, 1, zhong), 11},
      {"insert before é", true, false, 1, u"\u4E2D", With(1, 0, zhong), 4},
      {"insert four bytes", true, false, 0, u"\U0001F600", With(0, 0, grin), 4},
      {"append at the end", true, false, 12, u"\u00E9", With(12, 0, e), 14},
      {"size locked, same length", false, true, 1, u"\u00FC", With(1, 2, {0xC3, 0xBC}), 3},
      {"size locked, other length", false, true, 0, u"\u00E9", Text, 0, true},
  };
  for (const TTypingCase& c : cases) {
    TInputRig rig;
    LoadUtf8(rig, Text);
    if (c.SizeLocked) rig.Doc.SetNoSizeChange(true);
    if (c.Insert) rig.Doc.SetInsertMode(true);
    rig.Doc.SetCaret(c.Caret, true);
    bool invalid = false;
    for (char16_t ch : c.Typed) invalid = rig.Type(ch).InvalidKey || invalid;
    EXPECT_EQ(rig.Bytes(), c.Want) << c.Name;
    EXPECT_EQ(invalid, c.Invalid) << c.Name;
    if (!c.Invalid) {
      EXPECT_EQ(rig.Doc.UnclampedCaretPos(), c.CaretAfter) << c.Name;
    }
    EXPECT_EQ(rig.Doc.UndoStorage().Count(), c.Invalid ? 0 : 1) << c.Name;
    if (rig.Doc.CanUndo()) rig.Doc.Undo();
    EXPECT_EQ(rig.Bytes(), Text) << c.Name << " undone";
  }
}

TEST(InputUtf8Test, TypingOverASelectionInInsertModeReplacesIt) {
  TInputRig rig;
  LoadUtf8(rig, Text);
  rig.Doc.SetInsertMode(true);
  rig.Doc.SetSelection(1, 5, 1);
  rig.Doc.SetCaret(5, true);
  rig.Type(u'\u00DF');
  EXPECT_EQ(rig.Bytes(), With(1, 5, {0xC3, 0x9F}));
  EXPECT_EQ(rig.Doc.CaretPos(), 3);
  EXPECT_EQ(rig.Doc.UndoStorage().Count(), 1);
}

TEST(InputUtf8Test, SearchTextIsLookedForAsItsOwnBytes) {
  TInputRig rig;
  LoadUtf8(rig, {'A', 'b', 0xC3, 0x89, 0xE4, 0xB8, 0xAD, 'a', 'B', 0xC3, 0xA9});
  const struct {
    const char* Text;
    bool IgnoreCase;
    int Found;
  } cases[] = {
      {"\u4E2D", false, 4},
      {"ab", true, 0},
      {"ab\u00C9", false, -1},
      {"AB", true, 0},
      {"\u00E9", false, 9},
      // Latin-1 capitals fold too, although their second byte differs: É is C3 89, é C3 A9.
      {"\u00E9", true, 2},
      {"\u00C9", true, 2},
      {"\u00C9", false, 2},
      // 中 (E4 B8 AD) holds no byte that folds, and neither does the data around it.
      {"\u4E2Da", true, 4},
  };
  for (const auto& c : cases) {
    const THexFindPattern pattern = rig.Doc.PrepareFindData(c.Text, c.IgnoreCase, true);
    EXPECT_EQ(rig.Doc.Find(pattern, 0, rig.Doc.DataSize() - 1), c.Found) << c.Text << " " << c.IgnoreCase;
  }
}

}  // namespace
