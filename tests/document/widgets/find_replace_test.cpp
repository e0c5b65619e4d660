// Find, Find next, Find previous, Replace and Go to through the document window: its
// menus and shortcuts, its dialogs, its memory of the last input and its messages.
#include <QCheckBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>

#include "document/engine/FindCommands.h"
#include "document/widgets/DocumentWindowFixture.h"
#include "document/widgets/TSearchCommands.h"
#include "document/widgets/Tdlg_hex_Find.h"
#include "document/widgets/Tdlg_hex_Replace.h"
#include "hexview/engine/HexTranslation.h"

using namespace quillontest;

namespace {

// These texts are compared in full with what the window shows, so a change to a message has to be
// made here as well.
const QString NotFound = QStringLiteral("未找到匹配。");
const QString SearchUnitError = QStringLiteral("要搜索的数据的大小必须是每个单位字节的倍数");
const QString ReplaceUnitError = QStringLiteral("更换数据的大小必须是每个单位字节的倍数");
const QString BadOffset = QStringLiteral("值是无效的偏移量。");

// Adds to the window fixture what the search tests share: setting up a search without its dialog,
// and driving the real menu items and dialogs. Results come back as short strings, so a table can
// list selections and messages side by side.
class TFindReplace : public TDocumentWindowTest {
 protected:
  void Load(const QByteArray& Data) { Window->OpenFromFile(MakeFile(QStringLiteral("data.bin"), Data)); }
  TSearchCommands& Search() { return Window->Search(); }
  // What Find's dialog would leave behind for Text.
  void Remember(const std::string& Text, bool IsText = true, bool IgnoreCase = false) {
    // A reference, so the assignments change the window's own memory and the next Find next uses
    // them.
    TFindData& data = Search().FindData;
    data.Text = Text;
    data.IsText = IsText;
    data.IgnoreCase = IgnoreCase;
    // Text is the input as typed, Prepared the bytes made from it. Both have to be set together,
    // or the search would not match the shown input.
    data.Prepared = PreparedInput(Text, IsText, false);
  }
  // The selection as "first..last", or "-" with none.
  std::string Selection() {
    // Both ends are inclusive: a two-byte match at the start of the data reads "0..1".
    if (!Doc().HasSelection()) return "-";
    return std::to_string(Doc().SelFirst()) + ".." + std::to_string(Doc().SelLast());
  }
  // Runs Find next (or previous) and tells what it selected, or the message it showed.
  std::string Step(bool Backward = false) {
    // Earlier messages stay in the list, so only a higher count shows that this step produced one.
    // Without the count an old message would be taken for the result.
    const size_t shown = Messages.Shown.size();
    Item(Backward ? "mmFindprevious" : "mmFindnext")->trigger();
    if (Messages.Shown.size() > shown) return Messages.Shown.back().Text.toStdString();
    return Selection();
  }
  QString LastMessage() const { return Messages.Shown.empty() ? QString() : Messages.Shown.back().Text; }
  // Replace through its dialog.
  void RunReplace(const QString& Find, const QString& Replacement, bool All, bool FindIsText = true,
                  bool ReplaceIsText = true, bool IgnoreCase = false) {
    // The handler has to be set up before the menu item is triggered, because the dialog is
    // opened, filled in and closed within that call. It copies the arguments it needs.
    WhenShown<Tdlg_hex_Replace>([=](Tdlg_hex_Replace* dialog) {
      dialog->edFind->setText(Find);
      dialog->edReplace->setText(Replacement);
      dialog->cbFindText->setChecked(FindIsText);
      dialog->cbReplaceText->setChecked(ReplaceIsText);
      dialog->cbNoCase->setChecked(IgnoreCase);
      (All ? dialog->btnReplaceAll : dialog->btnReplace)->click();
    });
    Item("mmReplace")->trigger();
  }
  void RunGoto(const QString& Text) {
    WhenShown<QInputDialog>([=](QInputDialog* dialog) {
      EXPECT_EQ(dialog->windowTitle(), QStringLiteral("转到..."));
      EXPECT_EQ(dialog->labelText(), QStringLiteral("地址"));
      // Unlike Find and Replace, Go to starts empty each time and does not bring back the last
      // input.
      EXPECT_TRUE(dialog->textValue().isEmpty());
      dialog->setTextValue(Text);
      dialog->accept();
    });
    Item("mmGoto")->trigger();
  }
};

TEST_F(TFindReplace, FindNextAndPreviousStepThroughOverlappingMatches) {
  // Each case lists the results of successive steps from one caret position. Matches may overlap:
  // "aa" in "aaaa" is found at 0..1, 1..2 and 2..3. A search does not wrap around: in "abcabc"
  // from offset 2, "bc" is found at 4..5 and then no more, although 1..2 matches too.
  const struct {
    const char *Data, *Text;
    int Caret;
    bool Backward;
    std::vector<std::string> Want;
  } cases[] = {
      {"aaaa", "aa", 0, false, {"0..1", "1..2", "2..3", "未找到匹配。"}},
      {"aaaa", "aa", 3, true, {"2..3", "1..2", "0..1", "未找到匹配。"}},
      // A one-byte search steps past the byte it has just selected.
      {"aXaa", "a", 0, false, {"0..0", "2..2", "3..3", "未找到匹配。"}},
      {"aXaa", "a", 3, true, {"3..3", "2..2", "0..0", "未找到匹配。"}},
      {"abcabc", "bc", 2, false, {"4..5", "未找到匹配。"}},
      {"abcabc", "zz", 0, false, {"未找到匹配。"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Text) + " in " + c.Data + (c.Backward ? " backwards" : ""));
    Load(c.Data);
    Remember(c.Text);
    // The first search starts at the caret, so it is placed after loading and before the first
    // step.
    Doc().SetCaret(c.Caret, false);
    // Each step goes on from where the one before it ended, so the order of the expected results
    // matters.
    for (const std::string& want : c.Want) EXPECT_EQ(Step(c.Backward), want);
  }
  // After a match found backwards, forwards goes on behind it.
  Load("abab");
  Remember("ab");
  Doc().SetCaret(3, false);
  EXPECT_EQ(Step(true), "2..3");
  EXPECT_EQ(Step(true), "0..1");
  // The match at 0..1 is still selected, and going forwards does not find it again but moves on to
  // 2..3.
  EXPECT_EQ(Step(false), "2..3");
  EXPECT_EQ(Doc().CaretPos(), 3);  // the caret is on the last matched byte
}

TEST_F(TFindReplace, FindMatchesUnderEachTranslationUnicodeModeAndHexInput) {
  // Each row gives the view's settings, the input and the expected selection. Hexadecimal input
  // may contain spaces and dashes: "DE AD be-ef" is four bytes, found at 1..4 behind the leading
  // zero byte. With Unicode on, each character takes two bytes, so "Ab" covers four.
  const struct {
    THexTranslationKind Kind;
    bool Unicode, BigEndian;
    const char* Text;
    bool IsText, IgnoreCase;
    // Data with zero bytes is built with an explicit length, since a plain literal would end at
    // the first zero. Some literals are split so that a letter after \x00 is not read as another
    // hexadecimal digit.
    QByteArray Data;
    std::string Want;
  } cases[] = {
      {tkAsIs, false, false, "DE AD be-ef", false, false, QByteArray("\x00\xDE\xAD\xBE\xEF", 5), "1..4"},
      {tkAsIs, false, false, "abc", true, true, "xxaBcxx", "2..4"},
      {tkAsIs, false, false, "abc", true, false, "xxaBcxx", "未找到匹配。"},
      {tkAsIs, false, false, "\xC3\xA0", true, true, "x\xC0", "1..1"},                // à finds À
      {tkDos8, false, false, "\xC3\xA9", true, true, "x\x90", "1..1"},                // é finds É (90h)
      {tkMac, false, false, "\xC3\xA4", true, true, "x\x80", "1..1"},                 // ä finds Ä (80h)
      {tkBCD, false, false, "a", true, true, "\x40\xC1", "1..1"},                     // a finds EBCDIC A
      {tkBCD, false, false, "C1", false, true, "\x40\x81", "1..1"},                   // raw EBCDIC A folds
      {tkUtf8, false, false, "\xE4\xB8\xAD", true, false, "ab\xE4\xB8\xAD", "2..4"},  // 中 as its bytes
      {tkUtf8, false, false, "\xC3\xA9t\xC3\xA9", true, true, "x\xC3\x89T\xC3\x89", "1..5"},  // été finds ÉTÉ
      {tkUtf8, false, false, "\xC3\xA9", true, false, "x\xC3\x89", "未找到匹配。"},
      {tkAsIs, true, false, "Ab", true, true,
       QByteArray("\x00\x00"
                  "a\x00"
                  "b\x00",
                  6),
       "2..5"},
      {tkAsIs, true, true, "Ab", true, false,
       QByteArray("\x00"
                  "A\x00"
                  "b",
                  4),
       "0..3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Text) + " kind " + std::to_string(c.Kind));
    Load(c.Data);
    // All three view settings are set for every row, so none is carried over from the row before.
    Doc().SetTranslation(c.Kind);
    Doc().SetUnicodeChars(c.Unicode);
    Doc().SetUnicodeBigEndian(c.BigEndian);
    Doc().SetCaret(0, false);
    Remember(c.Text, c.IsText, c.IgnoreCase);
    EXPECT_EQ(Step(), c.Want);
  }
}

TEST_F(TFindReplace, TheFindDialogRemembersItsInputPerWindow) {
  Load("..\xDE\xAD..");
  WhenShown<Tdlg_hex_Find>([](Tdlg_hex_Find* dialog) {
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("查找"));
    // In a new window the dialog starts in text mode with case respected, and Find is disabled
    // while there is no input.
    EXPECT_TRUE(dialog->cbText->isChecked());
    EXPECT_FALSE(dialog->cbNoCase->isChecked());
    EXPECT_FALSE(dialog->btnFind->isEnabled());
    EXPECT_TRUE(dialog->btnFind->isDefault());
    dialog->edFind->setText(QStringLiteral("de:ad"));
    EXPECT_TRUE(dialog->btnFind->isEnabled());
    // The input is now read as hexadecimal: "de:ad" stands for the two bytes DE AD and no longer
    // for five characters.
    dialog->cbText->setChecked(false);
    dialog->btnFind->click();
  });
  Item("mmFind")->trigger();
  EXPECT_EQ(Selection(), "2..3");
  // The memory keeps the bytes that were searched for as well as the text typed, which the dialog
  // shows again.
  EXPECT_EQ(Search().FindData.Prepared, "\xDE\xAD");

  // The next Find shows the last input; Cancel changes nothing.
  WhenShown<Tdlg_hex_Find>([](Tdlg_hex_Find* dialog) {
    EXPECT_EQ(dialog->edFind->text(), QStringLiteral("de:ad"));
    EXPECT_FALSE(dialog->cbText->isChecked());
    dialog->edFind->setText(QStringLiteral("zz"));
    dialog->btnCancel->click();
  });
  Item("mmFind")->trigger();
  // The "zz" typed before Cancel was dropped, so Find next still looks for the earlier input.
  EXPECT_EQ(Search().FindData.Text, "de:ad");

  // Another window has its own memory; a Replace does not change what Find next finds.
  auto other = NewWindow();
  EXPECT_TRUE(other->Search().FindData.Text.empty());
  // Replace keeps its input apart from Find's. If they shared one memory, Find next would now look
  // for ".".
  RunReplace(QStringLiteral("."), QStringLiteral("-"), false);
  EXPECT_EQ(Search().FindData.Text, "de:ad");
}

TEST_F(TFindReplace, UnitSizesAreCheckedForSearchAndReplacement) {
  Load("abcdabcd");
  // With units of two bytes a search must have an even length: "abc" is refused and "ab" is
  // accepted.
  Doc().SetBytesPerUnit(2);
  Remember("abc");
  EXPECT_EQ(Step(), SearchUnitError.toStdString());
  Remember("ab");
  EXPECT_EQ(Step(), "0..1");

  // The search text is checked even though the replacement "xy" has a valid size. The next call
  // turns this round, with a good search text and a three-byte replacement.
  RunReplace(QStringLiteral("abc"), QStringLiteral("xy"), true);
  EXPECT_EQ(LastMessage(), SearchUnitError);
  RunReplace(QStringLiteral("ab"), QStringLiteral("xyz"), true);
  EXPECT_EQ(LastMessage(), ReplaceUnitError);
  EXPECT_EQ(Bytes(Doc()), QByteArray("abcdabcd"));
  // One error comes from the Find next above and two from the Replace calls. The accepted search
  // for "ab" added none.
  EXPECT_EQ(Messages.Count(TMessageKind::mkError), 3);
}

TEST_F(TFindReplace, ReplaceAllIsOneUndoStepWithTheSingleReplacementsResult) {
  // With the size locked, a replacement never writes beyond its match: "XYZW" over "abc" is cut to
  // "XYZ", and the shorter "X" leaves "bc" standing. In "aaaa" with "aa" to "b" the data goes
  // baaa, bbaa, bbba, so the count is 3. With the size free, inserted text is not searched again,
  // or "xaby" would match its own "ab" without end.
  const struct {
    const char *Data, *Find, *Replace;
    bool SizeLocked, FindIsText, ReplaceIsText;
    const char* Want;
    int Count;
  } cases[] = {
      {"aXbXXc", "X", "", false, true, true, "abc", 3},
      {"ab ab ab", "ab", "xaby", false, true, true, "xaby xaby xaby", 3},
      {"abcabc", "abc", "XYZW", true, true, true, "XYZXYZ", 2},
      {"abcabc", "abc", "X", true, true, true, "XbcXbc", 2},
      {"aaaa", "aa", "b", true, true, true, "bbba", 3},
      {"a\x01\x02z\x01\x02", "01 02", "FF", false, false, false, "a\xFFz\xFF", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Find) + " -> " + c.Replace + " in " + c.Data);
    Load(c.Data);
    // The lock is set for each row after loading and has to be in place before the replacement
    // runs.
    Doc().SetNoSizeChange(c.SizeLocked);
    RunReplace(QString::fromUtf8(c.Find), QString::fromUtf8(c.Replace), true, c.FindIsText, c.ReplaceIsText);
    EXPECT_EQ(Bytes(Doc()), QByteArray(c.Want));
    EXPECT_EQ(LastMessage(), QStringLiteral("%1 replacements.").arg(c.Count));
    EXPECT_EQ(Item("mmUndo")->text(), QStringLiteral("Undo Replace all"));
    EXPECT_EQ(Panel("ModifiedPanel"), QStringLiteral("Modified"));
    // One undo has to bring back all the data, however many matches were replaced. The undo item
    // being disabled afterwards shows that no second step was recorded.
    Item("mmUndo")->trigger();
    EXPECT_EQ(Bytes(Doc()), QByteArray(c.Data));
    EXPECT_FALSE(Item("mmUndo")->isEnabled());
  }
}

TEST_F(TFindReplace, ReplaceReplacesOneMatchFromTheCaretPerStep) {
  Load("ab ab ab");
  // The caret is inside the first "ab", so that match is passed over and the one at 3..4 is
  // replaced. "AB" matches it only because case is ignored.
  Doc().SetCaret(1, false);
  RunReplace(QStringLiteral("AB"), QStringLiteral("x"), false, true, true, true);
  EXPECT_EQ(Bytes(Doc()), QByteArray("ab x ab"));
  // The caret ends on the inserted "x", and the next replacement searches on from there to the
  // "ab" at 5..6.
  EXPECT_EQ(Doc().CaretPos(), 3);
  // The dialog shows the last input; the next replacement is the next undo step.
  WhenShown<Tdlg_hex_Replace>([](Tdlg_hex_Replace* dialog) {
    EXPECT_EQ(dialog->edFind->text(), QStringLiteral("AB"));
    EXPECT_EQ(dialog->edReplace->text(), QStringLiteral("x"));
    EXPECT_TRUE(dialog->cbNoCase->isChecked());
    // The dialog also tells which button was used last time; the first run here was a single
    // replacement.
    EXPECT_FALSE(dialog->ReplaceAllChosen);
    dialog->btnReplace->click();
  });
  Item("mmReplace")->trigger();
  EXPECT_EQ(Bytes(Doc()), QByteArray("ab x x"));
  // Only the second replacement is taken back, so single replacements are separate undo steps.
  Item("mmUndo")->trigger();
  EXPECT_EQ(Bytes(Doc()), QByteArray("ab x ab"));

  RunReplace(QStringLiteral("zz"), QStringLiteral("x"), false);
  EXPECT_EQ(LastMessage(), NotFound);
  EXPECT_EQ(Messages.Shown.back().Kind, TMessageKind::mkError);
  // Replace all without a match shows the same error as a single Replace, not a count of 0.
  RunReplace(QStringLiteral("zz"), QStringLiteral("x"), true);
  EXPECT_EQ(LastMessage(), NotFound);

  // Both Replace buttons need something to find.
  WhenShown<Tdlg_hex_Replace>([](Tdlg_hex_Replace* dialog) {
    // Clearing the remembered input disables both buttons at once, and one character enables them
    // again.
    dialog->edFind->clear();
    EXPECT_FALSE(dialog->btnReplace->isEnabled());
    EXPECT_FALSE(dialog->btnReplaceAll->isEnabled());
    dialog->edFind->setText(QStringLiteral("a"));
    EXPECT_TRUE(dialog->btnReplaceAll->isEnabled());
    dialog->btnCancel->click();
  });
  Item("mmReplace")->trigger();
  EXPECT_EQ(Bytes(Doc()), QByteArray("ab x ab"));
}

TEST_F(TFindReplace, GoToReadsTheAddressAsTyped) {
  // Forty bytes make 0 to 39 the valid offsets, so "39" is the last one accepted and "40" is
  // already refused.
  Load(QByteArray(40, 'x'));
  // A leading 0x, 0X or $ makes the number hexadecimal, otherwise it is decimal: "$10" goes to 16,
  // and so does "16". A prefix without digits, a negative number and plain words are refused.
  const struct {
    const char* Text;
    int Want;  // -1: the error box, caret unchanged
  } cases[] = {{"0x10", 16}, {"16", 16}, {"$10", 16},     {"0X1f", 31}, {"0", 0},
               {"39", 39},   {"40", -1}, {"garbage", -1}, {"-1", -1},   {"0x", -1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Text);
    // No row expects offset 5, so a caret still there afterwards shows that it did not move.
    Doc().SetCaret(5, false);
    const size_t shown = Messages.Shown.size();
    RunGoto(QString::fromLatin1(c.Text));
    if (c.Want < 0) {
      ASSERT_EQ(Messages.Shown.size(), shown + 1);
      EXPECT_EQ(Messages.Shown.back().Text, BadOffset);
      EXPECT_EQ(Messages.Shown.back().Kind, TMessageKind::mkError);
      EXPECT_EQ(Doc().CaretPos(), 5);
    } else {
      EXPECT_EQ(Messages.Shown.size(), shown);
      EXPECT_EQ(Doc().CaretPos(), c.Want);
    }
  }
}

TEST_F(TFindReplace, ShortcutsAndMenuStates) {
  // With an empty document there is nothing to search or to go to, so these items are disabled in
  // both menus.
  Window->NewEmptyDocument();
  for (const char* name : {"mmFind", "mmGoto", "pmFind", "pmGoto"})
    EXPECT_FALSE(Item(name)->isEnabled()) << name;
  // Find next is always usable; with nothing found before it does nothing.
  EXPECT_TRUE(Item("mmFindnext")->isEnabled());
  // No input has been remembered yet, so this must not even report that nothing was found.
  Item("mmFindnext")->trigger();
  EXPECT_TRUE(Messages.Shown.empty());

  Load("abcabc");
  for (const char* name : {"mmFind", "mmGoto", "pmFind", "pmGoto"})
    EXPECT_TRUE(Item(name)->isEnabled()) << name;
  Window->show();
  QApplication::setActiveWindow(Window.get());
  // Shortcuts reach only the active window, so the key presses below would be lost if it were not
  // active yet.
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  QWidget* hexed = Window->findChild<QWidget*>(QStringLiteral("Hexed"));
  hexed->setFocus();
  Remember("bc");
  QTest::keyClick(hexed, Qt::Key_F3);
  EXPECT_EQ(Selection(), "1..2");
  QTest::keyClick(hexed, Qt::Key_F3);
  EXPECT_EQ(Selection(), "4..5");
  // Shift turns F3 round: from the match at 4..5 it goes back to the one at 1..2.
  QTest::keyClick(hexed, Qt::Key_F3, Qt::ShiftModifier);
  EXPECT_EQ(Selection(), "1..2");

  WhenShown<QInputDialog>([](QInputDialog* dialog) {
    dialog->setTextValue(QStringLiteral("4"));
    dialog->accept();
  });
  QTest::keyClick(hexed, Qt::Key_G, Qt::ControlModifier);
  EXPECT_EQ(Doc().CaretPos(), 4);
  // A closed dialog gives the window back its activation and focus.
  auto reactivate = [&] {
    QApplication::setActiveWindow(Window.get());
    hexed->setFocus();
  };
  reactivate();
  // Counts the handlers that ran. Each waits for one dialog type, so the count also shows that the
  // shortcut opened the right dialog.
  int dialogs = 0;
  WhenShown<Tdlg_hex_Find>([&](Tdlg_hex_Find* dialog) {
    ++dialogs;
    dialog->btnCancel->click();
  });
  QTest::keyClick(hexed, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(dialogs, 1);
  reactivate();
  WhenShown<Tdlg_hex_Replace>([&](Tdlg_hex_Replace* dialog) {
    ++dialogs;
    dialog->btnCancel->click();
  });
  QTest::keyClick(hexed, Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(dialogs, 2);
  // Cancelling either dialog ends quietly, without a message.
  EXPECT_TRUE(Messages.Shown.empty());
}

// Hexadecimal input without a digit is not searched for: the dialog stays open and says
// why; corrected, it searches.
TEST_F(TFindReplace, FindWithoutHexDigitsKeepsTheDialogAndSaysWhy) {
  // The bytes 4A 5A are the letters J and Z, found at 3..4 once the input has been corrected.
  Load("abcJZabc");
  bool stayed = false;
  QString reason;
  WhenShown<Tdlg_hex_Find>([&](Tdlg_hex_Find* dialog) {
    dialog->edFind->setText(QStringLiteral("zz"));
    dialog->cbText->setChecked(false);
    dialog->btnFind->click();
    // The state is copied while the dialog is still open and checked after the trigger returns,
    // when the dialog has closed.
    stayed = dialog->isVisible();
    reason = dialog->lbProblem->isVisible() ? dialog->lbProblem->text() : QString();
    dialog->edFind->setText(QStringLiteral("4A 5A"));
    // Editing the input removes the reason at once, before Find is clicked again.
    EXPECT_FALSE(dialog->lbProblem->isVisible());
    dialog->btnFind->click();
  });
  Item("mmFind")->trigger();
  EXPECT_TRUE(stayed);
  EXPECT_TRUE(reason.contains(QStringLiteral("zz"))) << reason.toStdString();
  EXPECT_EQ(Selection(), "3..4");
  EXPECT_TRUE(Messages.Shown.empty());
}

// Long searches show a progress dialog whose Cancel ends them: no message, no change.
TEST_F(TFindReplace, CancelInTheProgressDialogEndsLongSearchesWithoutAChange) {
  // Four MiB of "x" with a single "y" at offset 2097152. The only "xy" therefore starts one byte
  // before it, and a search has to read half the data to reach it.
  QByteArray data(4 << 20, 'x');
  data[data.size() / 2] = 'y';
  Load(data);
  // Without a delay the progress dialog appears at once; otherwise a fast search could end before
  // there was anything to cancel.
  Search().ProgressDelay = 0;
  auto cancelWhenShown = [] {
    WhenShown<QProgressDialog>([](QProgressDialog* dialog) {
      // The dialog is modal, so the user cannot edit the document while it is being searched.
      EXPECT_TRUE(dialog->isModal());
      dialog->cancel();
    });
  };
  Remember("xy");
  cancelWhenShown();
  Item("mmFindnext")->trigger();
  EXPECT_TRUE(Messages.Shown.empty());
  // The match does exist, so having no selection shows that the search was really stopped.
  EXPECT_FALSE(Doc().HasSelection());
  // The search backwards starts at the last byte, so it too has half the data ahead of it before
  // the match.
  Doc().SetCaret(Doc().DataSize() - 1, false);
  cancelWhenShown();
  Item("mmFindprevious")->trigger();
  EXPECT_TRUE(Messages.Shown.empty());
  EXPECT_FALSE(Doc().HasSelection());

  WhenShown<Tdlg_hex_Replace>([&](Tdlg_hex_Replace* dialog) {
    dialog->edFind->setText(QStringLiteral("x"));
    dialog->edReplace->setText(QStringLiteral("z"));
    // Set up inside the Replace handler, just before the click that starts the search and so opens
    // the progress dialog.
    cancelWhenShown();
    dialog->btnReplaceAll->click();
  });
  Item("mmReplace")->trigger();
  EXPECT_TRUE(Messages.Shown.empty());
  // Every byte but one matches "x", so a cancel that kept the replacements made so far would show
  // here. No undo step may be left either.
  EXPECT_EQ(Bytes(Doc()), data);
  EXPECT_FALSE(Doc().CanUndo());

  // No progress dialog outlives its search: none is left to pop up over a message.
  int progressDialogsAtMessages = 0;
  Messages.OnShow = [&](const TMessage&) {
    // The count is taken at the moment a message is shown, because by the end of the test a
    // leftover dialog could be gone.
    progressDialogsAtMessages += static_cast<int>(Window->findChildren<QProgressDialog*>().size());
  };
  RunReplace(QStringLiteral("y"), QStringLiteral("w"), true);
  EXPECT_EQ(LastMessage(), QStringLiteral("1 replacements."));
  // Brings the "y" back, which the last search of this test needs.
  Item("mmUndo")->trigger();
  Remember("zz");
  Item("mmFindnext")->trigger();
  EXPECT_EQ(LastMessage(), NotFound);
  EXPECT_EQ(progressDialogsAtMessages, 0);

  // Uncancelled, the same search finds its match and the dialog is gone afterwards.
  Remember("xy");
  Doc().SetCaret(0, false);
  Item("mmFindnext")->trigger();
  EXPECT_EQ(Doc().SelFirst(), data.size() / 2 - 1);
  EXPECT_EQ(Window->findChild<QProgressDialog*>(), nullptr);
  // The document's progress callback is gone as well, so it no longer refers to the finished
  // search.
  EXPECT_FALSE(Doc().FindProgress());
}

}  // namespace
