// The key map: where every movement key takes the caret, with and without Shift and Ctrl,
// in both fields, in overwrite and insert mode, in Unicode mode and with units of 2.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "InputTestSupport.h"

namespace {

using hexview_test::TInputRig;

// ApplyMode turns these into calls on the document. O makes no call, so its rows run in the state
// the rig starts in.
enum TMode { O, I, O2, I2, U, UI };  // overwrite/insert, units of 2, Unicode

// Pos is a byte offset even in the hex field, where Second tells the two nibbles of a byte apart.
// Chr leaves Second false and the test checks it, so a key that enters the character field must
// not leave the second-nibble state behind.
struct TCaret {
  int Pos;
  bool Char;
  bool Second = false;
};
constexpr TCaret Hex(int Pos) {
  return {Pos, false, false};
}
constexpr TCaret Hex2(int Pos) {  // on the second nibble
  return {Pos, false, true};
}
constexpr TCaret Chr(int Pos) {
  return {Pos, true, false};
}

// Rows are filled by position, so a row that sets Size or Top has to write out SelFirst and
// SelLast as well, as -1, -1 when no selection is expected.
struct TKeyCase {
  const char* Name;
  TMode Mode;
  TCaret From;
  THexKey Key;
  THexShiftState Shift;
  TCaret To;
  // Here -1 is an expected result and not a skipped check: the row fails if the key leaves
  // anything selected.
  int SelFirst = -1;
  int SelLast = -1;
  int Size = 256;
  int Top = 2;       // top row before the key
  int WantTop = -1;  // top row after it (-1: not checked)
};

// Lets a failing case print its name in place of a dump of the struct's bytes.
std::ostream& operator<<(std::ostream& Out, const TKeyCase& Case) {
  return Out << Case.Name;
}

// Has to run before SetCaret, because the position after the last byte, such as Hex(256) with 256
// bytes, belongs to insert mode only.
void ApplyMode(TInputRig& Rig, TMode Mode) {
  if (Mode == O2 || Mode == I2) Rig.Doc.SetBytesPerUnit(2);
  if (Mode == U || Mode == UI) Rig.Doc.SetUnicodeChars(true);
  if (Mode == I || Mode == I2 || Mode == UI) Rig.Doc.SetInsertMode(true);
}

constexpr THexShiftState S = ssShift;
constexpr THexShiftState C = ssCtrl;
constexpr THexShiftState CS = ssCtrl | ssShift;

// Rows hold 16 bytes and data starts in grid row 2, so byte 21 is column 5 of row 3. With 256
// bytes and 4 rows shown the top row goes up to 14; insert mode has one more row, for position
// 256. A page is 3 rows: PageDown takes 100 to 100 + 48 = 148 and top row 5 to 8. Ctrl with a page
// key goes to the edge of the window instead: with top row 6, byte 100 moves to row 6 (68) or row
// 9 (116).
const TKeyCase KeyCases[] = {
    // Left
    {"LeftFromFirstNibble", O, Hex(5), hkLeft, 0, Hex2(4)},
    {"LeftFromSecondNibble", O, Hex2(5), hkLeft, 0, Hex(5)},
    {"LeftAtStart", O, Hex(0), hkLeft, 0, Hex(0)},
    {"LeftInCharField", O, Chr(5), hkLeft, 0, Chr(4)},
    {"LeftInCharFieldAtStart", O, Chr(0), hkLeft, 0, Chr(0)},
    {"ShiftLeftHex", O, Hex(5), hkLeft, S, Hex(4), 4, 5},
    {"ShiftLeftChar", O, Chr(5), hkLeft, S, Chr(4), 4, 5},
    {"CtrlLeftHex", O, Hex2(21), hkLeft, C, Hex(16)},
    {"CtrlLeftCharGoesToColumn2", O, Chr(21), hkLeft, C, Hex(16)},
    {"CtrlShiftLeft", O, Hex(21), hkLeft, CS, Hex(16), 16, 21},
    {"ShiftLeftUnits", O2, Hex(5), hkLeft, S, Hex(2), 2, 5},
    {"LeftUnitsStepsNibbles", O2, Hex(5), hkLeft, 0, Hex2(4)},
    {"LeftUnicodeChar", U, Chr(10), hkLeft, 0, Chr(8)},
    {"ShiftLeftUnicodeChar", U, Chr(10), hkLeft, S, Chr(8), 8, 11},
    {"LeftUnicodeHex", U, Hex(10), hkLeft, 0, Hex2(9)},
    {"LeftInsert", I, Hex(5), hkLeft, 0, Hex2(4)},
    {"LeftInsertFromEnd", I, Hex(256), hkLeft, 0, Hex2(255)},
    {"ShiftLeftInsert", I, Hex(5), hkLeft, S, Hex(4), 4, 4},
    {"ShiftLeftInsertUnits", I2, Hex(4), hkLeft, S, Hex(2), 2, 3},
    {"BackspaceOverwriteStepsLeft", O, Hex(5), hkBackspace, 0, Hex2(4)},
    {"CtrlBackspaceDoesNothing", O, Hex(5), hkBackspace, C, Hex(5)},
    // Right
    {"RightFromFirstNibble", O, Hex(5), hkRight, 0, Hex2(5)},
    {"RightFromSecondNibble", O, Hex2(5), hkRight, 0, Hex(6)},
    {"RightToLastSecondNibble", O, Hex(255), hkRight, 0, Hex2(255)},
    {"RightAtEndOverwrite", O, Hex2(255), hkRight, 0, Hex2(255), -1, -1, 256, 14},
    {"RightAtEndInsert", I, Hex2(255), hkRight, 0, Hex(256)},
    {"RightAfterEndInsert", I, Hex(256), hkRight, 0, Hex(256), -1, -1, 256, 15},
    {"RightInCharField", O, Chr(5), hkRight, 0, Chr(6)},
    {"RightInCharFieldAtEnd", O, Chr(255), hkRight, 0, Chr(255), -1, -1, 256, 14},
    {"RightInCharFieldInsert", I, Chr(255), hkRight, 0, Chr(256)},
    {"ShiftRight", O, Hex(5), hkRight, S, Hex(6), 5, 6},
    {"ShiftRightInsert", I, Hex(4), hkRight, S, Hex(5), 4, 4},
    {"CtrlRight", O, Hex(21), hkRight, C, Chr(31)},
    {"CtrlShiftRight", O, Hex(21), hkRight, CS, Chr(31), 21, 31},
    {"RightUnicodeChar", U, Chr(10), hkRight, 0, Chr(12)},
    {"RightUnicodeCharAtEnd", U, Chr(254), hkRight, 0, Chr(254), -1, -1, 256, 14},
    {"RightUnitsStepsNibbles", O2, Hex2(5), hkRight, 0, Hex(6)},
    // Up and Down
    {"Up", O, Hex2(21), hkUp, 0, Hex2(5)},
    {"UpOnFirstRow", O, Hex(5), hkUp, 0, Hex(5)},
    {"UpInCharField", O, Chr(21), hkUp, 0, Chr(5)},
    {"CtrlUp", O, Hex(21), hkUp, C, Hex(21)},
    {"ShiftUp", O, Hex(21), hkUp, S, Hex(5), 5, 21},
    {"Down", O, Hex(5), hkDown, 0, Hex(21)},
    {"DownOnLastRow", O, Hex(245), hkDown, 0, Hex(245), -1, -1, 256, 14},
    {"CtrlDown", O, Hex(21), hkDown, C, Hex(21)},
    {"DownPastTheDataOverwrite", O, Hex(237), hkDown, 0, Hex(249), -1, -1, 250, 14},
    {"DownIntoTheInsertRow", I, Hex(245), hkDown, 0, Hex(256), -1, -1, 256, 14},
    {"DownIntoTheInsertRowChar", I, Chr(245), hkDown, 0, Chr(256), -1, -1, 256, 14},
    {"DownUnicodeChar", U, Chr(20), hkDown, 0, Chr(36)},
    {"ShiftDownInsertUnits", I2, Hex(4), hkDown, S, Hex(20), 4, 19},
    // Page Up and Page Down (4 visible rows)
    {"PageDown", O, Hex(100), hkPageDown, 0, Hex(148), -1, -1, 256, 5, 8},
    {"PageDownAtEnd", O, Hex(250), hkPageDown, 0, Hex(250), -1, -1, 256, 14, 14},
    {"PageDownStopsAtTheLastFullPage", O, Hex(200), hkPageDown, 0, Hex(248), -1, -1, 256, 12, 14},
    {"PageUp", O, Hex(100), hkPageUp, 0, Hex(52), -1, -1, 256, 5, 2},
    {"PageUpAtStart", O, Hex(20), hkPageUp, 0, Hex(4), -1, -1, 256, 2, 2},
    {"CtrlPageUp", O, Hex(100), hkPageUp, C, Hex(68), -1, -1, 256, 6, 6},
    {"CtrlPageDown", O, Hex(100), hkPageDown, C, Hex(116), -1, -1, 256, 6, 6},
    {"ShiftPageDown", O, Hex(100), hkPageDown, S, Hex(148), 100, 148, 256, 5, 8},
    {"CtrlPageDownPastTheData", O, Hex(221), hkPageDown, C, Hex(249), -1, -1, 250, 14, 14},
    // Home and End
    {"Home", O, Hex2(21), hkHome, 0, Hex(16)},
    {"HomeInCharField", O, Chr(21), hkHome, 0, Chr(16)},
    {"CtrlHome", O, Hex(37), hkHome, C, Hex(0)},
    {"CtrlHomeInCharField", O, Chr(37), hkHome, C, Chr(0)},
    {"ShiftHome", O, Hex(21), hkHome, S, Hex(16), 16, 21},
    {"End", O, Hex(21), hkEnd, 0, Hex2(31)},
    {"EndInCharField", O, Chr(21), hkEnd, 0, Chr(31)},
    {"EndOfAShortLastRow", O, Hex(241), hkEnd, 0, Hex2(249), -1, -1, 250, 14},
    {"EndOfAShortLastRowInsert", I, Hex(241), hkEnd, 0, Hex(250), -1, -1, 250, 14},
    {"EndOfAShortLastRowChar", O, Chr(241), hkEnd, 0, Chr(249), -1, -1, 250, 14},
    {"EndOfAShortLastRowCharInsert", I, Chr(241), hkEnd, 0, Chr(250), -1, -1, 250, 14},
    {"EndUnicodeChar", U, Chr(20), hkEnd, 0, Chr(30)},
    {"ShiftEnd", O, Hex(21), hkEnd, S, Hex2(31), 21, 31},
    {"CtrlEnd", O, Hex(21), hkEnd, C, Hex(249), -1, -1, 250},
    {"CtrlEndInsert", I, Hex(21), hkEnd, C, Hex(250), -1, -1, 250},
    {"CtrlEndInCharField", O, Chr(21), hkEnd, C, Chr(249), -1, -1, 250},
    {"CtrlShiftEnd", O, Hex(21), hkEnd, CS, Hex(249), 21, 249, 250},
    // Switching fields
    {"TabToCharField", O, Hex2(21), hkTab, 0, Chr(21)},
    {"TabToHexField", O, Chr(21), hkTab, 0, Hex(21)},
    {"ShiftTab", O, Hex(21), hkTab, S, Chr(21), 21, 21},
    {"CtrlTabDoesNothing", O, Hex(21), hkTab, C, Hex(21)},
    {"CtrlT", O, Hex(21), hkT, C, Chr(21)},
    {"PlainTIsNoMove", O, Hex(21), hkT, 0, Hex(21)},
    {"TabUnicodeToChar", U, Hex2(21), hkTab, 0, Chr(20)},
    {"TabUnicodeToHex", U, Chr(20), hkTab, 0, Hex(20)},
    {"TabInsertAfterEnd", I, Hex(256), hkTab, 0, Chr(256)},
};

// Holds no state. Each case builds its own rig, so no caret, selection or scroll position carries
// over.
class TKeyMap : public ::testing::TestWithParam<TKeyCase> {};

TEST_P(TKeyMap, MovesTheCaretAndSelection) {
  const TKeyCase& c = GetParam();
  TInputRig rig(c.Size);
  ApplyMode(rig, c.Mode);
  rig.Doc.SetCaret(c.From.Pos, c.From.Char, c.From.Second);
  // Set after the caret, so that the key meets exactly this top row. The Ctrl+Page results are
  // computed from it.
  rig.View.SetTopRow(c.Top);
  // This ends the case at once if the viewport did not take the row, since the results below would
  // then be measured from the wrong window.
  ASSERT_EQ(rig.View.TopRow(), c.Top);
  const THexInputResult result = rig.Key(c.Key, c.Shift);
  EXPECT_TRUE(result.Error.empty()) << result.Error;
  // The unclamped position is needed because insert mode can put the caret one past the data:
  // RightAtEndInsert goes from 255 to 256.
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), c.To.Pos);
  EXPECT_EQ(rig.Doc.CaretInCharField(), c.To.Char);
  EXPECT_EQ(rig.Doc.CaretSecondNibble(), c.To.Second);
  // In overwrite mode the selection takes in both the starting byte and the caret's byte, so
  // Shift+Left from 5 gives 4..5. In insert mode it holds what lies between two gaps, so the same
  // key gives 4..4.
  EXPECT_EQ(rig.Doc.SelFirst(), c.SelFirst);
  EXPECT_EQ(rig.Doc.SelLast(), c.SelLast);
  // Only the page rows name a top row. For the others it is enough that the caret's cell is
  // visible.
  if (c.WantTop >= 0) {
    EXPECT_EQ(rig.View.TopRow(), c.WantTop);
  }
  // The grid keeps its current cell in view.
  EXPECT_TRUE(rig.View.IsCellVisible(rig.Input.CaretCol(), rig.Input.CaretRow()));
}

// The row's Name becomes part of the test name, so it must be unique in the table and made of
// letters and digits, without spaces.
INSTANTIATE_TEST_SUITE_P(Keys, TKeyMap, ::testing::ValuesIn(KeyCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
