// The cell rules on their own: which cells the caret may take in insert and overwrite mode,
// where a refused cell sends it, and the separator and fixed cells.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "InputTestSupport.h"
#include "hexview/engine/THexCellSelector.h"
#include "hexview/engine/THexInputState.h"

namespace {

struct TCellCase {
  const char* Name;
  int Size;  // 16 bytes per row
  bool Insert;
  bool LeftButton;
  int Col;
  int Row;
  bool Accepted;
  int Pos;  // caret afterwards (it starts on byte 1, hex field)
  bool Char;
  bool Second;
};

std::ostream& operator<<(std::ostream& Out, const TCellCase& Case) {
  return Out << Case.Name;
}

const TCellCase CellCases[] = {
    {"AHexCell", 20, false, false, 9, 2, true, 3, false, true},
    {"ACharCell", 20, false, false, 36, 3, true, 17, true, false},
    {"PastTheDataGoesToTheLastByte", 20, false, false, 20, 3, true, 19, false, false},
    {"PastTheDataInTheCharField", 20, false, false, 45, 3, true, 19, true, false},
    {"AfterTheLastByteInInsertMode", 20, true, false, 10, 3, true, 20, false, false},
    {"SecondNibbleAfterTheLastByte", 20, true, false, 11, 3, true, 20, false, false},
    {"CharAfterTheLastByteInInsertMode", 20, true, false, 39, 3, true, 20, true, false},
    {"PastTheLastByteInInsertMode", 20, true, false, 30, 3, true, 20, false, false},
    {"TheInsertRowOfAFullRow", 16, true, false, 7, 3, true, 16, false, false},
    {"SeparatorRefused", 40, false, false, 34, 2, false, 1, false, false},
    {"SeparatorWhileDraggingTakesTheLastNibble", 40, false, true, 34, 2, true, 15, false, true},
    {"FixedColumnRefused", 40, false, false, 1, 2, false, 1, false, false},
    {"RulerRowRefused", 40, false, false, 4, 0, false, 1, false, false},
    {"PastTheGridRefused", 40, false, false, 51, 2, false, 1, false, false},
    {"EmptyDocumentFirstHexCell", 0, false, false, 2, 2, true, 0, false, false},
    {"EmptyDocumentSecondNibble", 0, true, false, 3, 2, true, 0, false, false},
    {"EmptyDocumentOtherCharCell", 0, false, false, 40, 2, true, 0, true, false},
};

class TCellRules : public ::testing::TestWithParam<TCellCase> {};

TEST_P(TCellRules, AcceptRedirectOrRefuse) {
  const TCellCase& c = GetParam();
  hexview_test::TInputRig rig(c.Size);
  rig.Doc.SetInsertMode(c.Insert);
  rig.Doc.SetCaret(c.Size > 0 ? 1 : 0, false);
  rig.Doc.SelectRange(0, 0);
  THexInputState state;
  state.LeftButtonDown = c.LeftButton;
  THexCellSelector cells(rig.Doc, state);
  EXPECT_EQ(cells.MoveTo(c.Col, c.Row), c.Accepted);
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), c.Pos);
  EXPECT_EQ(rig.Doc.CaretInCharField(), c.Char);
  EXPECT_EQ(rig.Doc.CaretSecondNibble(), c.Second);
  // Without Shift or the left button a request drops the selection, accepted or not
  // (the grid's own cells excepted).
  if (c.Col >= 2 && c.Row >= 2 && c.Col < 51 && !c.LeftButton) {
    EXPECT_FALSE(rig.Doc.HasSelection());
  }
  EXPECT_FALSE(state.InCellRules);
}

INSTANTIATE_TEST_SUITE_P(Cells, TCellRules, ::testing::ValuesIn(CellCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
