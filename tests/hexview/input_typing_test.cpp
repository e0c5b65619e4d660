// Typing: hex digits and characters in overwrite and insert mode, with units, swapped
// nibbles, Unicode and translations; the bytes, changed marks, caret and undo records each
// sequence leaves. Then Backspace, Delete and the Insert key.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "InputTestSupport.h"
#include "hexview/engine/THexUndoStorage.h"

namespace {

using hexview_test::TInputRig;
using TBytes = std::vector<uint8_t>;

enum TMode { O, I, O2, I2, U, UI, UBE };  // overwrite/insert, units of 2, Unicode (big-endian)

struct TCaret {
  int Pos;
  bool Char;
  bool Second = false;
};
constexpr TCaret Hex(int Pos) {
  return {Pos, false, false};
}
constexpr TCaret Hex2(int Pos) {
  return {Pos, false, true};
}
constexpr TCaret Chr(int Pos) {
  return {Pos, true, false};
}

// The tables fill this by position, so a new field goes at the end with a default; anywhere else
// it would shift the values of the rows to the wrong members.
struct TTypingCase {
  const char* Name;
  TMode Mode;
  TBytes Data;
  TCaret From;
  std::u16string Text;
  TBytes Want;
  TCaret To;
  // Empty in the insert-mode cases, even where a key overwrites a byte in place.
  std::vector<int> Marks;  // positions marked changed afterwards
  // One for each key that alters a byte: AB typed over 0x00 writes two, while 01 typed over 0x01
  // writes none.
  int Records;             // undo records written
  // Left empty where no record is written, since there is then no last header to read.
  std::optional<THexUndoKind> LastKind = std::nullopt;
  bool Invalid = false;  // some character fired the invalid-key result
  int SelFirst = -1;     // selection before typing
  int SelLast = -1;
  bool Swap = false;
  THexTranslationKind Translation = tkAsIs;
};

std::ostream& operator<<(std::ostream& Out, const TTypingCase& Case) {
  return Out << Case.Name;
}

// O needs no call: it relies on a fresh rig being in overwrite mode with units of one byte. UI
// combines Unicode with insert mode, while UBE overwrites in big-endian order.
void ApplyMode(TInputRig& Rig, TMode Mode) {
  if (Mode == O2 || Mode == I2) Rig.Doc.SetBytesPerUnit(2);
  if (Mode == U || Mode == UI || Mode == UBE) Rig.Doc.SetUnicodeChars(true);
  if (Mode == UBE) Rig.Doc.SetUnicodeBigEndian(true);
  if (Mode == I || Mode == I2 || Mode == UI) Rig.Doc.SetInsertMode(true);
}

// Each value equals its position, so a shifted or removed byte shows in the result. The two case
// tables copy it during dynamic initialisation, which runs in order of definition, so it has to
// stay above them.
const TBytes Four{0x00, 0x01, 0x02, 0x03};

// In HexOverwriteLastByteStays the first E makes 0xE3 and the second 0xEE; with no byte 4 to go
// to, the caret stays on the second nibble, so the third E changes nothing and two records remain.
// In insert mode the first digit inserts a whole unit filled up with zeros: with units of 2, ABCD
// at 2 passes through A0 00, AB 00 and AB C0 to AB CD, in four records. Swapped nibbles put the
// first digit low, so AB gives 0xBA. Little-endian Unicode stores U+4E2D as 2D 4E.
const TTypingCase TypingCases[] = {
    // Hex field, overwrite
    {"HexOverwrite", O, Four, Hex(0), u"AB", {0xAB, 0x01, 0x02, 0x03}, Hex(1), {0}, 2, ukChangeBytes},
    {"HexOverwriteLowerCase",
     O,
     Four,
     Hex(0),
     u"ab",
     {0xAB, 0x01, 0x02, 0x03},
     Hex(1),
     {0},
     2,
     ukChangeBytes},
    {"HexOverwriteSameValueRecordsNothing", O, Four, Hex(1), u"01", Four, Hex(2), {}, 0},
    {"HexOverwriteSecondNibble",
     O,
     Four,
     Hex2(2),
     u"F",
     {0x00, 0x01, 0x0F, 0x03},
     Hex(3),
     {2},
     1,
     ukChangeBytes},
    {"HexOverwriteLastByteStays",
     O,
     Four,
     Hex(3),
     u"EEE",
     {0x00, 0x01, 0x02, 0xEE},
     Hex2(3),
     {3},
     2,
     ukChangeBytes},
    {"HexOverwriteInvalidDigit", O, Four, Hex(0), u"G", Four, Hex(0), {}, 0, std::nullopt, true},
    {"HexOverwriteDropsTheSelection",
     O,
     Four,
     Hex(2),
     u"A",
     {0x00, 0x01, 0xA2, 0x03},
     Hex2(2),
     {2},
     1,
     ukChangeBytes,
     false,
     1,
     2},
    {"HexOverwriteSwapped",
     O,
     Four,
     Hex(0),
     u"AB",
     {0xBA, 0x01, 0x02, 0x03},
     Hex(1),
     {0},
     2,
     ukChangeBytes,
     false,
     -1,
     -1,
     true},
    {"HexOverwriteUnicode", U, Four, Hex(2), u"9", {0x00, 0x01, 0x92, 0x03}, Hex2(2), {2}, 1, ukChangeBytes},
    // Hex field, insert
    {"HexInsert", I, Four, Hex(1), u"AB", {0x00, 0xAB, 0x01, 0x02, 0x03}, Hex(2), {}, 2, ukChangeBytes},
    {"HexInsertUnits",
     I2,
     Four,
     Hex(2),
     u"ABCD",
     {0x00, 0x01, 0xAB, 0xCD, 0x02, 0x03},
     Hex(4),
     {},
     4,
     ukChangeBytes},
    {"HexInsertOneUnitOfTwo",
     I2,
     Four,
     Hex(2),
     u"AB",
     {0x00, 0x01, 0xAB, 0x00, 0x02, 0x03},
     Hex(3),
     {},
     2,
     ukChangeBytes},
    {"HexInsertAtTheEnd",
     I,
     Four,
     Hex(4),
     u"7",
     {0x00, 0x01, 0x02, 0x03, 0x70},
     Hex2(4),
     {},
     1,
     ukInsertBuffer},
    {"HexInsertIntoAnEmptyDocument", I, {}, Hex(0), u"5A", {0x5A}, Hex(1), {}, 2, ukChangeBytes},
    {"HexInsertFirstDigitIntoAnEmptyDocument", I, {}, Hex(0), u"5", {0x50}, Hex2(0), {}, 1, ukAppendBuffer},
    {"HexInsertSwapped",
     I,
     Four,
     Hex(0),
     u"AB",
     {0xBA, 0x00, 0x01, 0x02, 0x03},
     Hex(1),
     {},
     2,
     ukChangeBytes,
     false,
     -1,
     -1,
     true},
    {"HexInsertOnASecondNibbleOverwrites",
     I,
     Four,
     Hex2(1),
     u"C",
     {0x00, 0x0C, 0x02, 0x03},
     Hex(2),
     {},
     1,
     ukChangeBytes},
    {"HexInsertReplacesTheSelection",
     I,
     Four,
     Hex(2),
     u"AB",
     {0x00, 0xAB, 0x03},
     Hex(2),
     {},
     2,
     ukChangeBytes,
     false,
     1,
     2},
    {"HexInsertUnitReplacesTheSelection",
     I2,
     Four,
     Hex(3),
     u"AB",
     {0xAB, 0x00, 0x02, 0x03},
     Hex(1),
     {},
     2,
     ukChangeBytes,
     false,
     0,
     1},
    {"HexInsertInvalidDigit", I, Four, Hex(1), u"x", Four, Hex(1), {}, 0, std::nullopt, true},
    // Character field, overwrite
    {"CharOverwrite", O, Four, Chr(1), u"Hi", {0x00, 0x48, 0x69, 0x03}, Chr(3), {1, 2}, 2, ukChangeBytes},
    {"CharOverwriteSameValue", O, {0x41, 0x42}, Chr(0), u"A", {0x41, 0x42}, Chr(1), {}, 0},
    {"CharOverwriteEuroSign",
     O,
     Four,
     Chr(0),
     u"\u20AC",
     {0x80, 0x01, 0x02, 0x03},
     Chr(1),
     {0},
     1,
     ukChangeBytes},
    {"CharNotInTheCodePage", O, Four, Chr(0), u"\u4E2D", Four, Chr(0), {}, 0, std::nullopt, true},
    {"CharControlCharacterIgnored", O, Four, Chr(0), u"\t", Four, Chr(0), {}, 0},
    {"CharAsciiRefusesAccents",
     O,
     Four,
     Chr(0),
     u"\u00E9",
     Four,
     Chr(0),
     {},
     0,
     std::nullopt,
     true,
     -1,
     -1,
     false,
     tkASCII},
    {"CharDosTranslates",
     O,
     Four,
     Chr(0),
     u"\u00E9",
     {0x82, 0x01, 0x02, 0x03},
     Chr(1),
     {0},
     1,
     ukChangeBytes,
     false,
     -1,
     -1,
     false,
     tkDos8},
    {"CharEbcdicTranslates",
     O,
     Four,
     Chr(0),
     u"A",
     {0xC1, 0x01, 0x02, 0x03},
     Chr(1),
     {0},
     1,
     ukChangeBytes,
     false,
     -1,
     -1,
     false,
     tkBCD},
    {"CharUnicode", U, Four, Chr(2), u"\u4E2D", {0x00, 0x01, 0x2D, 0x4E}, Chr(2), {2, 3}, 1, ukChangeBytes},
    {"CharUnicodeMarksOnlyChangedBytes",
     UBE,
     {0x00, 0x01, 0x00, 0x03},
     Chr(2),
     u"A",
     {0x00, 0x01, 0x00, 0x41},
     Chr(2),
     {3},
     1,
     ukChangeBytes},
    {"CharUnicodeAdvances",
     U,
     Four,
     Chr(0),
     u"ab",
     {0x61, 0x00, 0x62, 0x00},
     Chr(2),
     {0, 1, 2, 3},
     2,
     ukChangeBytes},
    // Character field, insert
    {"CharInsert",
     I,
     Four,
     Chr(1),
     u"Hi",
     {0x00, 0x48, 0x69, 0x01, 0x02, 0x03},
     Chr(3),
     {},
     2,
     ukInsertBuffer},
    {"CharInsertAtTheEnd",
     I,
     Four,
     Chr(4),
     u"x",
     {0x00, 0x01, 0x02, 0x03, 0x78},
     Chr(5),
     {},
     1,
     ukAppendBuffer},
    {"CharInsertOffAUnitStartOverwrites",
     I2,
     Four,
     Chr(1),
     u"x",
     {0x00, 0x78, 0x02, 0x03},
     Chr(2),
     {},
     1,
     ukChangeBytes},
    {"CharInsertUnits",
     I2,
     Four,
     Chr(2),
     u"xy",
     {0x00, 0x01, 0x78, 0x79, 0x02, 0x03},
     Chr(4),
     {},
     2,
     ukChangeBytes},
    {"CharInsertUnicode",
     UI,
     Four,
     Chr(2),
     u"\u00E9",
     {0x00, 0x01, 0xE9, 0x00, 0x02, 0x03},
     Chr(4),
     {},
     1,
     ukInsertBuffer},
    {"CharInsertReplacesTheSelection",
     I,
     Four,
     Chr(2),
     u"z",
     {0x00, 0x7A, 0x03},
     Chr(2),
     {},
     1,
     ukReplace,
     false,
     1,
     2},
};

class TTyping : public ::testing::TestWithParam<TTypingCase> {};

// Sets up a fresh document, types the text one UTF-16 unit at a time, compares the state and then
// undoes everything. The undo has to come last because it changes the bytes that the earlier
// checks read.
TEST_P(TTyping, LeavesBytesMarksCaretAndRecords) {
  const TTypingCase& c = GetParam();
  TInputRig rig;
  rig.Load(c.Data);
  rig.Doc.SetSwapNibbles(c.Swap);
  ApplyMode(rig, c.Mode);
  rig.Doc.SetTranslation(c.Translation);
  // The mode is set before this because a caret of Hex(4) on four bytes is a place that exists in
  // insert mode only.
  rig.Doc.SetCaret(c.From.Pos, c.From.Char, c.From.Second);
  if (c.SelFirst >= 0) rig.Doc.SelectRange(c.SelFirst, c.SelLast);
  bool invalid = false;
  for (char16_t ch : c.Text) {
    const THexInputResult result = rig.Type(ch);
    EXPECT_TRUE(result.Error.empty()) << result.Error;
    // A refused character sets InvalidKey and still leaves Error empty; an ignored one, such as
    // the tab, sets neither. One refusal anywhere in the text is enough.
    invalid = invalid || result.InvalidKey;
  }
  EXPECT_EQ(rig.Bytes(), c.Want);
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), c.To.Pos);
  EXPECT_EQ(rig.Doc.CaretInCharField(), c.To.Char);
  EXPECT_EQ(rig.Doc.CaretSecondNibble(), c.To.Second);
  std::vector<int> marks;
  for (int p = 0; p < rig.Doc.DataSize(); ++p)
    if (rig.Doc.IsChanged(p)) marks.push_back(p);
  EXPECT_EQ(marks, c.Marks);
  EXPECT_EQ(rig.Doc.UndoStorage().Count(), c.Records);
  if (c.LastKind) {
    EXPECT_EQ(rig.Doc.UndoStorage().LastHeader().Kind(), *c.LastKind);
  }
  EXPECT_EQ(invalid, c.Invalid);
  // Typing that writes no record has to leave the document unmodified, so retyping the same value
  // does not count as an edit.
  EXPECT_EQ(rig.Doc.Modified(), c.Records > 0);
  EXPECT_FALSE(rig.Input.ShiftSelecting());
  // Every record undoes: the document comes back whole.
  while (rig.Doc.CanUndo()) rig.Doc.Undo();
  EXPECT_EQ(rig.Bytes(), c.Data);
}

// GoogleTest builds the test names from this lambda, so each Name must be unique and made of ASCII
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Typing, TTyping, ::testing::ValuesIn(TypingCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(TypingWithShift, ACapitalLetterTypedWithShiftDoesNotSelect) {
  TInputRig rig;
  rig.Load(Four);
  rig.Doc.SetInsertMode(true);
  rig.Doc.SetCaret(1, true);
  // If Shift started a selection here, Q would be left selected and R would replace it, as
  // CharInsertReplacesTheSelection shows. Instead both letters arrive and the caret goes from 1 to
  // 3.
  rig.Type(u'Q', ssShift);
  rig.Type(u'R', ssShift);
  EXPECT_EQ(rig.Bytes(), (TBytes{0x00, 'Q', 'R', 0x01, 0x02, 0x03}));
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), 3);
  EXPECT_FALSE(rig.Doc.HasSelection());
}

TEST(TypingReadOnly, AReadOnlyViewTakesNoEdits) {
  TInputRig rig;
  rig.Load(Four);
  rig.Doc.SetReadOnlyView(true);
  rig.Doc.SetCaret(1, false);
  rig.Type(u'A');
  rig.Key(hkDelete, ssCtrl);
  rig.Key(hkInsert);
  EXPECT_FALSE(rig.Doc.InsertModeChosen());
  EXPECT_EQ(rig.Bytes(), Four);
  // Backspace still steps left.
  rig.Key(hkBackspace);
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), 0);
  EXPECT_TRUE(rig.Doc.CaretSecondNibble());
  EXPECT_EQ(rig.Doc.UndoStorage().Count(), 0);
}

// ---- Backspace, Delete, Insert ------------------------------------------------------------

struct TDeleteCase {
  const char* Name;
  TMode Mode;
  TCaret From;
  THexKey Key;
  THexShiftState Shift;
  TBytes Want;
  // Where a selection is removed this is its start, 1, whatever the caret was before.
  int WantCaret;
  int SelFirst = -1;
  int SelLast = -1;
};

std::ostream& operator<<(std::ostream& Out, const TDeleteCase& Case) {
  return Out << Case.Name;
}

// Plain Delete removes bytes in insert mode only; overwrite mode needs Ctrl. With units of 2,
// Ctrl+Delete at 3 takes the unit 2..3, and the caret falls back to 1, the last byte left, since
// overwrite mode has no place after it. Backspace at 2 in units of 2 takes bytes 0..1; at 4 on
// four bytes it takes byte 3 and stands at the new end, 3.
const TDeleteCase DeleteCases[] = {
    {"DeleteOverwriteDoesNothing", O, Hex(1), hkDelete, 0, Four, 1},
    {"CtrlDeleteOverwriteRemovesAUnit", O, Hex(1), hkDelete, ssCtrl, {0x00, 0x02, 0x03}, 1},
    {"CtrlDeleteOverwriteUnitsOfTwo", O2, Hex(3), hkDelete, ssCtrl, {0x00, 0x01}, 1},
    {"CtrlShiftDeleteDoesNothing", O, Hex(1), hkDelete, ssCtrl | ssShift, Four, 1},
    {"DeleteInsert", I, Hex(1), hkDelete, 0, {0x00, 0x02, 0x03}, 1},
    {"DeleteInsertAfterTheEnd", I, Hex(4), hkDelete, 0, Four, 4},
    {"DeleteInsertSelection", I, Hex(2), hkDelete, 0, {0x00, 0x03}, 1, 1, 2},
    {"CtrlDeleteOverwriteSelection", O, Hex(2), hkDelete, ssCtrl, {0x00, 0x03}, 1, 1, 2},
    {"BackspaceInsert", I, Hex(2), hkBackspace, 0, {0x00, 0x02, 0x03}, 1},
    {"BackspaceInsertAtStart", I, Hex(0), hkBackspace, 0, Four, 0},
    {"BackspaceInsertAfterTheEnd", I, Hex(4), hkBackspace, 0, {0x00, 0x01, 0x02}, 3},
    {"BackspaceInsertUnits", I2, Hex(2), hkBackspace, 0, {0x02, 0x03}, 0},
    {"BackspaceInsertSelection", I, Hex(3), hkBackspace, 0, {0x00, 0x03}, 1, 1, 2},
    {"BackspaceOverwriteOnlySteps", O, Hex(2), hkBackspace, 0, Four, 1},
};

class TDeleting : public ::testing::TestWithParam<TDeleteCase> {};

TEST_P(TDeleting, RemovesWhatTheKeyMapSays) {
  const TDeleteCase& c = GetParam();
  TInputRig rig;
  rig.Load(Four);
  ApplyMode(rig, c.Mode);
  rig.Doc.SetCaret(c.From.Pos, c.From.Char, c.From.Second);
  if (c.SelFirst >= 0) rig.Doc.SelectRange(c.SelFirst, c.SelLast);
  const THexInputResult result = rig.Key(c.Key, c.Shift);
  EXPECT_TRUE(result.Error.empty()) << result.Error;
  EXPECT_EQ(rig.Bytes(), c.Want);
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), c.WantCaret);
  // The wanted bytes decide which check applies: a change must end in a ukRemoveData record, and
  // an untouched document must have no record.
  if (c.Want != Four) {
    EXPECT_EQ(rig.Doc.UndoStorage().LastHeader().Kind(), ukRemoveData);
  } else {
    EXPECT_EQ(rig.Doc.UndoStorage().Count(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, TDeleting, ::testing::ValuesIn(DeleteCases),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(InsertKey, TogglesInsertModeWhenAllowed) {
  TInputRig rig;
  rig.Load(Four);
  THexInputResult result = rig.Key(hkInsert);
  EXPECT_TRUE(rig.Doc.InsertMode());
  EXPECT_TRUE(result.CaretShapeChanged);
  result = rig.Key(hkInsert, ssShift);
  EXPECT_TRUE(rig.Doc.InsertMode());
  EXPECT_FALSE(result.CaretShapeChanged);
  // Position 4 on four bytes exists in insert mode only, which the next key press leaves.
  rig.Doc.SetCaret(4, false);
  result = rig.Key(hkInsert);
  EXPECT_FALSE(rig.Doc.InsertMode());
  // Leaving insert mode takes the caret off the position after the last byte.
  EXPECT_EQ(rig.Doc.UnclampedCaretPos(), 3);
  EXPECT_TRUE(result.CaretMoved);
  rig.Doc.SetAllowInsertMode(false);
  result = rig.Key(hkInsert);
  EXPECT_FALSE(rig.Doc.InsertMode());
  EXPECT_FALSE(result.CaretShapeChanged);
}

// A journal that takes no record.
class TRefusingDocument : public THexViewedDocument {
 public:
  // Refuses whatever the kind or size, so the very first edit fails and no journal has to be
  // filled up.
  bool CanRecordUndo(THexUndoKind, int64_t, int64_t) const override { return false; }
};

TEST(TypingErrors, AnEditTheJournalRefusesIsReportedAndChangesNothing) {
  TRefusingDocument doc;
  // TInputRig brings its own document, so the parts are put together by hand here. The viewport
  // and the input are built from the document, so they are declared after it and destroyed before
  // it.
  THexViewport view(doc.Layout());
  THexInput input(doc, view);
  doc.NewDocument();
  doc.SetReadOnlyView(false);
  // Loading bypasses the journal.
  std::istringstream data(std::string("\x00\x01\x02\x03", 4));
  // The literal begins with a zero byte, so the string needs its explicit length of 4; without it
  // the string would be empty.
  doc.LoadFromStream(data);
  doc.SetCaret(1, false);
  input.KeyDown(hkOther, 0);
  const THexInputResult result = input.KeyPress(u'F');
  // The refusal comes back in the result, not as an exception.
  EXPECT_EQ(result.Error, "Cannot update undo storage");
  EXPECT_EQ(hexview_test::TInputRig::BytesOf(doc), Four);
  EXPECT_EQ(doc.UnclampedCaretPos(), 1);
  // An accepted digit would have left the caret on the second nibble, so the caret must not move
  // when the record is refused.
  EXPECT_FALSE(doc.CaretSecondNibble());
}

}  // namespace
