// The document window's Edit and Format commands, run through its menus.
#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "document/widgets/DocumentWindowFixture.h"
#include "document/widgets/Tdlg_hex_Convert.h"
#include "hexview/engine/HexTranslation.h"

using namespace quillontest;

namespace {

using TCommands = TDocumentWindowTest;

// Walks one window from no document to an empty one, then to one with two bytes, and on through
// undo and redo, checking at each stage which items are enabled.
TEST_F(TCommands, DataCommandsNeedDataAndUndoNamesWhatItUndoes) {
  const char* dataItems[] = {"mmInsertNibble", "mmDeleteNibble", "mmConvert", "pmInsertNibble",
                             "pmDeleteNibble"};
  // No document loaded yet, then an empty one.
  for (int round = 0; round < 2; ++round) {
    // The round number ends the failure message: 0 is the window before any document, 1 the empty
    // document.
    for (const char* name : dataItems) EXPECT_FALSE(Item(name)->isEnabled()) << name << round;
    EXPECT_FALSE(Item("mmUndo")->isEnabled());
    EXPECT_FALSE(Item("mmRedo")->isEnabled());
    EXPECT_FALSE(Item("mmFileProps")->isEnabled());
    // Runs at the end of both rounds: the first call makes the empty document that round 1 checks,
    // the second leaves a fresh one for the rest of the test.
    Window->NewEmptyDocument();
  }
  EXPECT_EQ(Window->ToolsMenu()->actions().value(0), Item("mmInterpreter"));
  EXPECT_FALSE(Item("mmInterpreter")->isEnabled());

  const uint8_t bytes[] = {1, 2};
  // The last argument names the undo step, and the menu shows it after "Undo". The append goes
  // straight to the document, so the test calls HexedChange itself before it looks at the items.
  Doc().AppendBuffer(bytes, 2, true, "Append File");
  Window->HexedChange();
  for (const char* name : dataItems) EXPECT_TRUE(Item(name)->isEnabled()) << name;
  EXPECT_TRUE(Item("mmUndo")->isEnabled());
  EXPECT_EQ(Item("mmUndo")->text(), QStringLiteral("Undo Append File"));
  EXPECT_EQ(Item("pmUndo")->text(), Item("mmUndo")->text());

  // Undo goes through the pm item and redo through the mm item, so both must act on the same undo
  // history. At size 0 mmConvert has to be disabled again.
  Item("pmUndo")->trigger();
  EXPECT_EQ(Doc().DataSize(), 0);
  EXPECT_TRUE(Item("mmRedo")->isEnabled());
  EXPECT_FALSE(Item("mmConvert")->isEnabled());
  Item("mmRedo")->trigger();
  EXPECT_EQ(Bytes(Doc()), QByteArray("\x01\x02", 2));
}

TEST_F(TCommands, UndoAndRedoShortcutsReachTheDocument) {
  Window->NewEmptyDocument();
  Window->show();
  QApplication::setActiveWindow(Window.get());
  // Simulated keys reach menu shortcuts only in an active window, so the test stops here if
  // activation fails.
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  const uint8_t bytes[] = {1, 2};
  Doc().AppendBuffer(bytes, 2);
  Window->HexedChange();
  QWidget* focus = Window->findChild<QWidget*>(QStringLiteral("Hexed"));
  focus->setFocus();
  // Alt+Backspace undoes the append (2 bytes to 0) and Ctrl+Y redoes it (0 to 2).
  QTest::keyClick(focus, Qt::Key_Backspace, Qt::AltModifier);
  EXPECT_EQ(Doc().DataSize(), 0);
  QTest::keyClick(focus, Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(Doc().DataSize(), 2);
  // Ctrl+Z and Ctrl+Shift+Z take back one step each, whoever of the control and the menu
  // gets the key.
  Doc().AppendBuffer(bytes, 2);
  // The document now holds 4 bytes in two undo steps. One undo leaves 2; if the control and the
  // menu both acted on the key, 0 would be left.
  QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(Doc().DataSize(), 2);
  // With Shift the key redoes the step just undone, so the size goes from 2 back to 4.
  QTest::keyClick(focus, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(Doc().DataSize(), 4);
  EXPECT_EQ(Panel("ModifiedPanel"), QStringLiteral("Modified"));
}

// The status bar says what typing does, whichever way the mode changed.
TEST_F(TCommands, TheStatusBarShowsTheTypingMode) {
  Window->NewEmptyDocument();
  Window->show();
  QApplication::setActiveWindow(Window.get());
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  EXPECT_EQ(Panel("ModePanel"), QStringLiteral("改写"));
  QWidget* focus = Window->findChild<QWidget*>(QStringLiteral("Hexed"));
  focus->setFocus();
  QTest::keyClick(focus, Qt::Key_Insert);
  EXPECT_TRUE(Doc().InsertMode());
  EXPECT_EQ(Panel("ModePanel"), QStringLiteral("插入"));
  // This time the mode changes through the document with no key pressed, so the panel has to
  // follow the document's state and not the Insert key.
  Doc().SetInsertMode(false);
  EXPECT_EQ(Panel("ModePanel"), QStringLiteral("改写"));
}

TEST_F(TCommands, InsertAndAppendFileAreOneUndoStepEach) {
  const QString path = MakeFile(QStringLiteral("doc.bin"), "0123456789");
  const QString part = MakeFile(QStringLiteral("part.bin"), "abc");
  Window->OpenFromFile(path);
  Doc().MoveCaret(4);
  // One answer is used up per dialog, the first by InsertFile and the second by AppendFile. The
  // insert goes in at caret 4, between "0123" and "456789"; the append goes to the end wherever
  // the caret is.
  Dialogs.OpenAnswers = {{part}, {part}};
  Window->InsertFile();
  EXPECT_EQ(Bytes(Doc()), QByteArray("0123abc456789"));
  EXPECT_EQ(Item("mmUndo")->text(), QStringLiteral("Undo Insert File"));
  EXPECT_EQ(Panel("ModifiedPanel"), QStringLiteral("Modified"));
  Window->AppendFile();
  EXPECT_EQ(Bytes(Doc()), QByteArray("0123abc456789abc"));
  EXPECT_EQ(Item("mmUndo")->text(), QStringLiteral("Undo Append File"));
  Item("mmUndo")->trigger();
  EXPECT_EQ(Bytes(Doc()), QByteArray("0123abc456789"));
  Item("mmUndo")->trigger();
  EXPECT_EQ(Bytes(Doc()), QByteArray("0123456789"));

  // Cancel does nothing; a file that cannot be read changes nothing and says why.
  Window->InsertFile();
  // The first path names a file that was never made and the second is a folder, so both commands
  // get past the dialog and fail on reading, with one error message each.
  Dialogs.OpenAnswers = {{PathOf(QStringLiteral("gone.bin"))}, {Dir.path()}};
  Window->InsertFile();
  Window->AppendFile();
  EXPECT_EQ(Messages.Count(TMessageKind::mkError), 2);
  EXPECT_EQ(Bytes(Doc()), QByteArray("0123456789"));
  // Two dialogs answered with a good file, one cancelled because no answer was left, and two with
  // unreadable paths.
  EXPECT_EQ(Dialogs.OpenCount, 5);
}

TEST_F(TCommands, SaveSelectionWritesOnlyTheSelectedBytes) {
  const QString path = MakeFile(QStringLiteral("doc.bin"), "0123456789");
  const QString target = MakeFile(QStringLiteral("old.bin"), "a longer file that is replaced");
  Window->OpenFromFile(path);
  Window->SaveSelectionAs();  // no selection: nothing to ask
  EXPECT_EQ(Dialogs.SaveCount, 0);
  // The range is given backwards and both ends count: 7 to 2 selects the six bytes at 2 to 7.
  Doc().SelectRange(7, 2);
  Dialogs.SaveAnswers = {target, PathOf(QStringLiteral("none/x.bin"))};
  Window->SaveSelectionAs();
  // The old file was longer than six bytes, so an exact match also shows that nothing of its tail
  // is left.
  EXPECT_EQ(ReadAll(target), QByteArray("234567"));
  Window->SaveSelectionAs();
  EXPECT_EQ(Messages.Count(TMessageKind::mkError), 1);
  // Writing a selection to another file, whether it works or fails, must not mark the document as
  // modified.
  EXPECT_FALSE(Window->IsModified());
}

// Answers the conversion dialog: checks what it shows, then picks To and presses OK. The
// flag it returns is set once the dialog was answered, so that the test can tell a dialog
// that never came (whose checks then never ran) from one that passed them.
std::shared_ptr<bool> AnswerConvert(int ExpectedFrom, int To) {
  // Call this before triggering mmConvert. The handler runs later, while the dialog is open and
  // this function has already returned, so it holds the flag by shared pointer and its arguments
  // by value.
  auto answered = std::make_shared<bool>(false);
  WhenShown<Tdlg_hex_Convert>([ExpectedFrom, To, answered](Tdlg_hex_Convert* d) {
    EXPECT_EQ(d->windowTitle(), QStringLiteral("转换"));
    // A negative ExpectedFrom means that no source row may be preselected.
    EXPECT_EQ(d->lb1->selectedItems().size(), ExpectedFrom < 0 ? 0 : 1);
    if (ExpectedFrom >= 0) {
      EXPECT_EQ(d->lb1->currentRow(), ExpectedFrom);
    }
    // A source alone is not enough: OK stays disabled until a different target row is picked.
    EXPECT_FALSE(d->bOK->isEnabled());
    if (ExpectedFrom >= 0) {
      d->lb2->setCurrentRow(ExpectedFrom);
      EXPECT_FALSE(d->bOK->isEnabled());  // the same line twice
    } else {
      // With nothing preselected the source must be picked by hand; row 0 will do as long as To is
      // another row.
      d->lb1->setCurrentRow(0);
    }
    d->lb2->setCurrentRow(To);
    EXPECT_TRUE(d->bOK->isEnabled());
    *answered = true;
    d->bOK->click();
  });
  return answered;
}

TEST_F(TCommands, ConvertTranslatesTheWholeDocumentOrTheSelectionAsOneUndoStep) {
  QByteArray text("Hello, World! \xC4\xD6\xDC");
  const QString path = MakeFile(QStringLiteral("t.txt"), text);
  Window->OpenFromFile(path);
  const auto toEbcdic = AnswerConvert(0, 4);  // ANSI to EBCDIC
  Item("mmConvert")->trigger();
  EXPECT_TRUE(*toEbcdic);
  // From the code page's table: H e l l o , blank W o r l d ! blank, then A, O and U umlaut.
  const QByteArray expected("\xC8\x85\x93\x93\x96\x6B\x40\xE6\x96\x99\x93\x84\x4F\x40\x44\x21\xDC");
  EXPECT_EQ(Bytes(Doc()), expected);
  EXPECT_EQ(Doc().Translation(), tkAsIs);  // the display keeps its kind
  // A single undo must bring back all 17 bytes, which shows that the conversion was one step.
  Item("mmUndo")->trigger();
  EXPECT_EQ(Bytes(Doc()), text);

  // Only the selection, from the display's own kind (OEM).
  Item("mmTrans2")->trigger();
  // "Hello, World! " takes positions 0 to 13, so this selects 0xC4 at 14 and 0xD6 at 15 and leaves
  // 0xDC at 16 outside. The checks below compare both unselected parts with the original text.
  Doc().SelectRange(14, 15);
  const auto fromOem = AnswerConvert(1, 0);
  Item("mmConvert")->trigger();
  EXPECT_TRUE(*fromOem);
  EXPECT_EQ(Bytes(Doc()).left(14), text.left(14));
  EXPECT_EQ(Bytes(Doc()).mid(16), text.mid(16));
  // This byte is compared with the program's own conversion function, the next with a fixed value,
  // so a wrong table could not pass both by agreeing with itself.
  EXPECT_EQ(uint8_t(Bytes(Doc())[14]), OemToAnsiChar(0xC4));
  EXPECT_EQ(uint8_t(Bytes(Doc())[15]), 0xCD);  // code page 850's capital I acute

  // Cancel changes nothing.
  auto cancelled = std::make_shared<bool>(false);
  WhenShown<Tdlg_hex_Convert>([cancelled](Tdlg_hex_Convert* d) {
    *cancelled = true;
    d->bCancel->click();
  });
  const QByteArray before = Bytes(Doc());
  Item("mmConvert")->trigger();
  EXPECT_TRUE(*cancelled);
  EXPECT_EQ(Bytes(Doc()), before);
}

// A custom translation matches no row of the source list, so the dialog must open without a
// selection and still work once both rows are picked.
TEST_F(TCommands, ACustomTranslationPreselectsNothing) {
  Window->OpenFromFile(MakeFile(QStringLiteral("t.txt"), "abc"));
  Doc().SetTranslation(tkCustom);
  const auto answered = AnswerConvert(-1, 2);
  Item("mmConvert")->trigger();
  EXPECT_TRUE(*answered);
}

TEST_F(TCommands, FormatItemsChangeTheControlAndShowItsState) {
  Window->NewEmptyDocument();
  // Held by reference for the whole test, so the lambdas below read the layout as it is after each
  // trigger.
  const THexLayout& layout = Doc().Layout();
  EXPECT_TRUE(Item("mmHex")->isChecked());
  EXPECT_TRUE(Item("mmLS16")->isChecked());
  EXPECT_TRUE(Item("mmCW2")->isChecked());
  EXPECT_TRUE(Item("mmTrans1")->isChecked());
  EXPECT_TRUE(Item("mmMarkers")->isChecked());
  EXPECT_FALSE(Item("mmGrid")->isChecked());
  EXPECT_FALSE(Item("mmUnicodeBigEndian")->isEnabled());

  // The order matters, as each case starts from the state the one before left. mmHex and mmTrans1
  // are on at the start, so they come after mmDec, mmOct and mmTrans5 and really have to switch
  // back. mmMarkers is a toggle that starts checked, so triggering it hides the ruler.
  const struct {
    const char* Item;
    std::function<bool()> Holds;
  } cases[] = {
      {"mmDec", [&] { return layout.OffsetFormat() == "a:|"; }},
      {"mmOct", [&] { return layout.OffsetFormat() == "0!8:o|"; }},
      {"mmHex", [&] { return layout.OffsetFormat() == "-!10:0x|"; }},
      {"mmLS64", [&] { return layout.BytesPerRow() == 64; }},
      {"mmCW4", [&] { return layout.BytesPerColumn() == 4; }},
      {"mmTrans5", [&] { return layout.Translation() == tkBCD; }},
      {"mmTrans1", [&] { return layout.Translation() == tkAsIs; }},
      {"mmSwapNibbles", [&] { return layout.SwapNibbles(); }},
      {"mmMarkers", [&] { return !layout.ShowRuler(); }},
  };
  for (const auto& c : cases) {
    Item(c.Item)->trigger();
    EXPECT_TRUE(c.Holds()) << c.Item;
    // Items in an action group are choices and must be checked once picked. The others are
    // toggles, where a trigger may just as well clear the mark.
    if (Item(c.Item)->actionGroup()) {
      EXPECT_TRUE(Item(c.Item)->isChecked()) << c.Item;
    }
  }
  Item("mmGrid")->trigger();
  EXPECT_TRUE(Item("mmGrid")->isChecked());

  Item("mmUnicodeChars")->trigger();
  EXPECT_TRUE(layout.UnicodeChars());
  // The byte order item is enabled only while Unicode mode is on; it was disabled at the start and
  // is again after the last trigger.
  EXPECT_TRUE(Item("mmUnicodeBigEndian")->isEnabled());
  Item("mmUnicodeBigEndian")->trigger();
  EXPECT_TRUE(layout.UnicodeBigEndian());
  Item("mmTrans2")->trigger();  // refused in Unicode mode, and said so
  EXPECT_EQ(layout.Translation(), tkAsIs);
  // Qt moves the check mark to a grouped item as soon as it is triggered, so after the refusal the
  // window has to set it back to the translation still in force.
  EXPECT_TRUE(Item("mmTrans1")->isChecked());
  EXPECT_EQ(Messages.Count(TMessageKind::mkError), 1);
  Item("mmUnicodeChars")->trigger();
  EXPECT_FALSE(Item("mmUnicodeBigEndian")->isEnabled());
}

}  // namespace
