/*
 * Drives the error-code sheet, its message window and whole program runs through real widgets,
 * found by object name, and compares what the user would see with the C library's texts, the
 * report and the stored settings. Messages, opened addresses and browser starts go through
 * callbacks, which the fixture replaces to collect them and to choose whether opening succeeds.
 * The files lie in the run's private home folder, which the tests share and SetUp clears. Tests
 * that enter the event loop call Start, hook the sheet, queue their clicks on zero timers and then
 * call Exec, which returns once a click closes the sheet.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSettings>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QTreeWidget>
#include <cerrno>
#include <cstring>
#include <memory>

#include "FaultlineTestHome.h"
#include "faultline/ReportWriter.h"
#include "faultline/TFaultlineProgram.h"
#include "faultline/TFaultlineSheet.h"
#include "faultline/TMessageWindow.h"
#include "faultline/WindowPosition.h"

namespace {

QString Home() {
  return QString::fromStdString(FaultlineTestHome());
}

// ASSERT_TRUE leaves only this helper when the file can't be opened; the calling test goes on.
void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// A file that can't be opened reads as empty, so comparing with a non-empty expected text fails
// for a missing file too.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

struct TMessage {
  QString Title, Text;
  bool Busy = false;  // shown under the hourglass
};

// GoogleTest builds a new fixture object for each test, so the collected lists start empty; only
// the folders on disk carry over and need clearing.
class FaultlineSheetTest : public testing::Test {
 protected:
  void SetUp() override {
    // Only "program" is made again. The others stay absent, so a test starts without settings,
    // launcher entry or earlier report.
    for (const char* sub : {"config", "data", "Documents", "program", "system"})
      QDir(Home() + "/" + sub).removeRecursively();
    QDir().mkpath(Home() + "/program");
    // QSettings falls back to the system scope for keys the user scope lacks; pointing it into the
    // private home keeps the machine's own settings out of the results.
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, Home() + "/system");
  }

  // A sheet for a program in "<home>/program" whose messages and opened addresses
  // are collected instead of shown.
  std::unique_ptr<TFaultlineSheet> MakeSheet(const FaultlineSettings& settings = FaultlineSettings(),
                                             const QString& programPath = QString()) {
    // SetUp makes the default program folder but puts no program in it: the path only tells the
    // sheet where its neighbours, the report and the help pages, belong.
    auto sheet =
        std::make_unique<TFaultlineSheet>(programPath.isEmpty() ? Home() + "/program/faultline" : programPath,
                                          settings, QStringLiteral("https://x.example/"));
    // The callbacks are set after construction, so they collect only what happens from here on.
    Hook(*sheet);
    return sheet;
  }

  // Also used for a sheet that TFaultlineProgram made. The callbacks capture the fixture, which
  // outlives the sheets because those are locals of the test body.
  void Hook(TFaultlineSheet& sheet) {
    sheet.OnMessage = [this](const QString& title, const QString& text) {
      // The cursor is sampled at the moment of the message, since it may be restored by the time
      // the test looks.
      FMessages.push_back({title, text, QGuiApplication::overrideCursor() != nullptr});
    };
    sheet.OnOpenUrl = [this](const QUrl& url) {
      FOpened.push_back(url);
      // Read at each call, so a test may change FOpenerWorks after the sheet is made.
      return FOpenerWorks;
    };
    sheet.OnStartBrowser = [this](const QString& address, int& code) {
      FStarted.push_back(address);
      // ENOENT is 2 on Linux, the number the web site test expects at the end of its message.
      code = ENOENT;
      return false;
    };
  }

  template <typename T>
  static T* Child(QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    // EXPECT_NE, because the ASSERT macros need a function that returns void. A wrong name is
    // reported here before the null pointer reaches the caller.
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  static QString Description(TFaultlineSheet& sheet) {
    return Child<QPlainTextEdit>(sheet, "edit102")->toPlainText();
  }

  // The expected texts come from the same C library the tests run on, so they hold whatever its
  // wording or language.
  static QString CLibraryText(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

  std::vector<TMessage> FMessages;
  std::vector<QUrl> FOpened;
  std::vector<QString> FStarted;
  bool FOpenerWorks = true;
};

const QString KUndefined =
    QStringLiteral("Undefined error code.\n\nAn error message can not be found for this error code.");

}  // namespace

TEST_F(FaultlineSheetTest, SheetHasItsCaptionPagesAndButtons) {
  auto sheet = MakeSheet();
  EXPECT_EQ(sheet->windowTitle(), "Faultline");
  auto* pages = Child<QTabWidget>(*sheet, "pages");
  ASSERT_EQ(pages->count(), 3);
  EXPECT_EQ(pages->tabText(0), "Lookup");
  EXPECT_EQ(pages->tabText(1), "Error Code List");
  EXPECT_EQ(pages->tabText(2), "About");
  EXPECT_EQ(pages->currentIndex(), 0);

  QStringList buttons;
  // findChildren also goes down into the pages, so the parent check keeps just the sheet's own
  // buttons. The comparison below fixes their order as well.
  for (const QPushButton* button : sheet->findChildren<QPushButton*>())
    if (button->parentWidget() == sheet.get()) buttons << button->text();
  EXPECT_EQ(buttons, (QStringList{"OK", "Cancel", "Help"}));

  EXPECT_EQ(Child<QCheckBox>(*sheet, "check103")->text(), "&Save Window Location on the Desktop");
  EXPECT_EQ(Child<QCheckBox>(*sheet, "check104")->text(), "&Keep Window Topmost on the Desktop");
  auto* list = Child<QTreeWidget>(*sheet, "list");
  EXPECT_EQ(list->headerItem()->text(0), "Code");
  EXPECT_EQ(list->headerItem()->text(1), "Error Message");
  EXPECT_EQ(list->columnWidth(0), 37);
  EXPECT_EQ(list->columnWidth(1), 400);
}

TEST_F(FaultlineSheetTest, AboutPageNamesTheProgramInOneDescriptionLine) {
  auto sheet = MakeSheet();
  sheet->show();
  auto* pages = Child<QTabWidget>(*sheet, "pages");
  pages->setCurrentIndex(TFaultlineSheet::pgAbout);
  QStringList texts;
  for (const QLabel* label : pages->widget(TFaultlineSheet::pgAbout)->findChildren<QLabel*>())
    texts << label->text();
  EXPECT_TRUE(texts.contains("Faultline"));
  EXPECT_TRUE(texts.contains("Version 2.3"));
  auto* description = Child<QLabel>(*sheet, "description");
  EXPECT_FALSE(description->wordWrap());
  // With word wrap off, a text no wider than its label is shown whole on one line. The sheet was
  // shown and the page selected first, so that the width is the laid-out one.
  EXPECT_LE(description->fontMetrics().horizontalAdvance(description->text()), description->width());
}

TEST_F(FaultlineSheetTest, LookupFollowsEveryChangeOfTheCodeField) {
  FaultlineSettings settings;
  settings.Error = 2;
  auto sheet = MakeSheet(settings);
  sheet->show();
  auto* code = Child<QLineEdit>(*sheet, "edit101");
  EXPECT_EQ(code->text(), "2");
  EXPECT_EQ(Description(*sheet), CLibraryText(2));

  code->clear();
  EXPECT_EQ(Description(*sheet), CLibraryText(0));  // an empty field is code 0
  // Real key presses, so each digit must refresh the description: 1 gives the text of code 1, and
  // the 3 typed after it makes 13.
  QTest::keyClick(code, Qt::Key_1);
  EXPECT_EQ(Description(*sheet), CLibraryText(1));
  QTest::keyClick(code, Qt::Key_3);
  EXPECT_EQ(Description(*sheet), CLibraryText(13));
  EXPECT_EQ(sheet->Settings().Error, 13u);
  QTest::keyClicks(code, "x-");  // only digits are taken
  EXPECT_EQ(code->text(), "13");

  code->setText(QStringLiteral("10999"));
  EXPECT_EQ(Description(*sheet), KUndefined);
  // A code too large for 32 bits is no code at all, not code 0.
  for (const char* tooLarge : {"4294967296", "99999999999999999999", "18446744073709551616"}) {
    // 4294967296 is 2^32 and 18446744073709551616 is 2^64, so their low 32 bits are all zero: a
    // conversion that merely cut them off would show the text of code 0. The middle value
    // overflows 64 bits too.
    code->setText(QString::fromLatin1(tooLarge));
    EXPECT_EQ(Description(*sheet), KUndefined) << tooLarge;
  }
}

TEST_F(FaultlineSheetTest, TypingStartsInTheCodeField) {
  auto sheet = MakeSheet();
  sheet->show();
  auto* code = Child<QLineEdit>(*sheet, "edit101");
  EXPECT_EQ(sheet->focusWidget(), code);
  // The keys go to whatever widget has the focus, as a user's would. The field must then hold
  // exactly "22", with nothing of its starting content left around it.
  QTest::keyClicks(sheet->focusWidget(), "22");
  EXPECT_EQ(code->text(), "22");
  EXPECT_EQ(Description(*sheet), CLibraryText(22));
}

TEST_F(FaultlineSheetTest, ListIsFilledOnceAndPrintShowsOnlyOnItsPage) {
  auto sheet = MakeSheet();
  sheet->show();
  auto* pages = Child<QTabWidget>(*sheet, "pages");
  auto* ok = Child<QPushButton>(*sheet, "ok");
  // Looked up afresh each time and without Child, because before the list page is first opened a
  // missing button is as good as a hidden one.
  auto printButton = [&] { return sheet->findChild<QPushButton*>(QStringLiteral("print300")); };
  EXPECT_TRUE(printButton() == nullptr || !printButton()->isVisible());
  // The list is not filled until its page is opened.
  EXPECT_EQ(sheet->ListFillCount(), 0);

  pages->setCurrentIndex(TFaultlineSheet::pgList);
  ASSERT_NE(printButton(), nullptr);
  QPushButton* first = printButton();
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(first->text(), "Print");
  EXPECT_EQ(first->size(), ok->size());
  EXPECT_EQ(first->y(), ok->y());
  EXPECT_EQ(first->x(), 7);
  EXPECT_EQ(sheet->ListRows(), ErrorCodeList());

  pages->setCurrentIndex(TFaultlineSheet::pgAbout);
  EXPECT_FALSE(first->isVisible());
  pages->setCurrentIndex(TFaultlineSheet::pgLookup);
  EXPECT_FALSE(first->isVisible());
  pages->setCurrentIndex(TFaultlineSheet::pgList);
  // Coming back must reuse the button and the rows: the same pointer here, and a fill count still
  // at 1 below.
  EXPECT_EQ(printButton(), first);
  EXPECT_TRUE(first->isVisible());
  EXPECT_EQ(sheet->ListFillCount(), 1);
  EXPECT_EQ(Child<QTreeWidget>(*sheet, "list")->topLevelItemCount(),
            static_cast<int>(ErrorCodeList().size()));
}

TEST_F(FaultlineSheetTest, PrintWritesTheReportBesideTheProgramAndOpensIt) {
  auto sheet = MakeSheet();
  sheet->show();
  // Opening the list page fills the rows that the report is written from; without this step the
  // report would hold none, as in the test with the missing folder.
  Child<QTabWidget>(*sheet, "pages")->setCurrentIndex(TFaultlineSheet::pgList);
  const QString report = Home() + "/program/Faultline.html";
  QFile::remove(report);
  {
    QFile stale(report);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // If the old content were only overwritten from the start, the rest of these 100000 bytes
    // would remain behind the new report and the comparison would fail.
    stale.write(QByteArray(100000, 'z'));  // an older, longer report is replaced whole
  }
  QTest::mouseClick(Child<QPushButton>(*sheet, "print300"), Qt::LeftButton);
  const std::string expected = ReportHtml(ErrorCodeList(), "https://x.example/");
  EXPECT_EQ(ReadAll(report).toStdString(), expected);
  ASSERT_EQ(FOpened.size(), 1u);
  EXPECT_EQ(FOpened[0], QUrl::fromLocalFile(report));
  EXPECT_TRUE(FMessages.empty());
}

TEST_F(FaultlineSheetTest, ReportGoesToDocumentsWhenTheProgramIsInASystemFolder) {
  // Like /usr/bin for root: the user may write there, but it is not the user's own folder.
  char system[] = "/tmp/faultline-system-XXXXXX";
  // The new folder belongs to the user and can be written, so a mere attempt to write would
  // succeed there. It lies outside the home folder, and that is what must send the report to
  // Documents.
  ASSERT_NE(mkdtemp(system), nullptr);
  const QString folder = QString::fromLocal8Bit(system);
  auto sheet = MakeSheet(FaultlineSettings(), folder + "/faultline");
  const QString written = sheet->WriteReport();
  EXPECT_EQ(written, Home() + "/Documents/Faultline.html");
  EXPECT_FALSE(QFile::exists(folder + "/Faultline.html"));
  EXPECT_TRUE(FMessages.empty());
  // This folder is not under the private home, so neither SetUp nor the end of the run removes it.
  QDir(folder).removeRecursively();
}

TEST_F(FaultlineSheetTest, ReportGoesToDocumentsWhenTheProgramFolderCannotBeWritten) {
  // The program's folder does not exist (as good as read-only, even for root).
  auto sheet = MakeSheet(FaultlineSettings(), Home() + "/missing/faultline");
  const QString written = sheet->WriteReport();
  EXPECT_EQ(written, Home() + "/Documents/Faultline.html");
  // The list page was never opened, so the expected report has no rows.
  EXPECT_EQ(ReadAll(written).toStdString(), ReportHtml({}, "https://x.example/"));
  EXPECT_FALSE(QFile::exists(Home() + "/missing/Faultline.html"));

  // Neither place can be written: a message, no file claimed.
  QDir(Home() + "/Documents").removeRecursively();
  {
    // A plain file takes the name of the folder, so Documents can't be created, not even by root.
    QFile blocker(Home() + "/Documents");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }
  EXPECT_TRUE(sheet->WriteReport().isEmpty());
  ASSERT_EQ(FMessages.size(), 1u);
  EXPECT_EQ(FMessages[0].Title, "Error");
  // Only the start is compared: the step, the path it failed on and the colon. The system's reason
  // follows and is left open.
  EXPECT_TRUE(FMessages[0].Text.startsWith("WriteReport(" + Home() + "/Documents/Faultline.html): "));
  // The hourglass must be gone before the message appears, and the failed write must not leave it
  // on afterwards.
  EXPECT_FALSE(FMessages[0].Busy);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  // SetUp's removeRecursively clears directories; a plain file of this name would stay and block
  // the Documents folder of later tests.
  QFile::remove(Home() + "/Documents");
}

TEST_F(FaultlineSheetTest, HelpShowsThePageOfTheTopicInItsOwnWindowOrSaysItIsMissing) {
  auto sheet = MakeSheet();
  sheet->show();
  FOpenerWorks = false;  // no desktop handler for HTML files: help must not need one
  QDir().mkpath(Home() + "/program/faultline-help");
  const QByteArray lookupPage =
      "<html><head><title>Help: Lookup</title></head><body><p>Type a code.</p>"
      "<a href=\"3000.html\">About</a></body></html>";
  // Pages are named after their topic numbers: 1000 for the lookup page, 2000 for the list, 3000
  // for About. 2000.html is left out on purpose for the message further down.
  WriteFile(Home() + "/program/faultline-help/1000.html", lookupPage);
  WriteFile(Home() + "/program/faultline-help/3000.html",
            "<html><head><title>Help: About</title></head><body><p>The version.</p></body></html>");

  auto* help = Child<QPushButton>(*sheet, "help");
  QTest::mouseClick(help, Qt::LeftButton);
  EXPECT_TRUE(FOpened.empty());
  EXPECT_TRUE(FMessages.empty());
  auto* window = sheet->findChild<QDialog*>(QStringLiteral("helpWindow"));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_FALSE(window->isModal());
  EXPECT_EQ(window->windowTitle(), "Help: Lookup");
  auto* browser = Child<QTextBrowser>(*window, "helpBrowser");
  EXPECT_EQ(browser->toPlainText().left(12), "Type a code.");

  // Links between the pages stay in the window; Back returns.
  browser->setSource(QUrl(QStringLiteral("3000.html")));
  EXPECT_EQ(window->windowTitle(), "Help: About");
  QTest::mouseClick(Child<QPushButton>(*window, "helpBack"), Qt::LeftButton);
  EXPECT_EQ(window->windowTitle(), "Help: Lookup");

  // The list page has no page here: the message names the topic and the reason.
  Child<QTabWidget>(*sheet, "pages")->setCurrentIndex(TFaultlineSheet::pgList);
  QTest::mouseClick(help, Qt::LeftButton);
  EXPECT_TRUE(FOpened.empty());
  ASSERT_EQ(FMessages.size(), 1u);
  EXPECT_EQ(FMessages[0].Title, "Faultline");
  // The raw text separates its lines with \r; TMessageWindow::DisplayText turns them into \n for
  // display.
  EXPECT_EQ(FMessages[0].Text, "Help Topic ID: 2000\r\rTopic not found in help file.\rCode: 2");

  // The same window shows the next topic.
  Child<QTabWidget>(*sheet, "pages")->setCurrentIndex(TFaultlineSheet::pgAbout);
  QTest::mouseClick(help, Qt::LeftButton);
  // Still one window after three presses of Help, so the pointer taken at the first press is valid
  // for the title check below.
  EXPECT_EQ(sheet->findChildren<QDialog*>(QStringLiteral("helpWindow")).size(), 1);
  EXPECT_EQ(window->windowTitle(), "Help: About");
}

TEST_F(FaultlineSheetTest, TheShippedHelpPagesOpen) {
  // The pages the build copies beside the program.
  const QString built = QStringLiteral(FAULTLINE_PROGRAM);
  auto sheet = MakeSheet(FaultlineSettings(), built);
  sheet->show();
  auto* pages = Child<QTabWidget>(*sheet, "pages");
  for (int page : {TFaultlineSheet::pgLookup, TFaultlineSheet::pgList, TFaultlineSheet::pgAbout}) {
    pages->setCurrentIndex(page);
    QTest::mouseClick(Child<QPushButton>(*sheet, "help"), Qt::LeftButton);
    auto* window = sheet->findChild<QDialog*>(QStringLiteral("helpWindow"));
    ASSERT_NE(window, nullptr);
    // Ties each page's HTML title to its tab's text, so renaming a tab means changing the title of
    // its help page too.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Faultline Help: ") + pages->tabText(page));
  }
  EXPECT_TRUE(FMessages.empty());
}

TEST_F(FaultlineSheetTest, WebSiteFallsBackToTheBrowserThenReportsFailureInLinuxTerms) {
  auto sheet = MakeSheet();
  // Both ways fail: the desktop's opener returns false here, and OnStartBrowser returns false with
  // ENOENT. The checks follow that order, one attempt each and then a single message.
  FOpenerWorks = false;
  QTest::mouseClick(Child<QPushButton>(*sheet, "web304"), Qt::LeftButton);
  ASSERT_EQ(FOpened.size(), 1u);
  EXPECT_EQ(FOpened[0], QUrl("https://x.example/"));
  EXPECT_EQ(FStarted, std::vector<QString>{"https://x.example/"});
  ASSERT_EQ(FMessages.size(), 1u);
  EXPECT_EQ(FMessages[0].Title, "Error");
  EXPECT_EQ(
      FMessages[0].Text,
      "URL: https://x.example/\r\rCannot launch a web browser:\rneither xdg-open nor x-www-browser\rcould "
      "open the address.\r\rError Code: 2");
}

TEST_F(FaultlineSheetTest, TopmostBoxActsAtOnce) {
  auto sheet = MakeSheet();
  sheet->show();
  EXPECT_TRUE(sheet->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  auto* topMost = Child<QCheckBox>(*sheet, "check104");
  EXPECT_TRUE(topMost->isChecked());
  QTest::mouseClick(topMost, Qt::LeftButton);
  EXPECT_FALSE(topMost->isChecked());
  EXPECT_EQ(sheet->Settings().TopMost, 0);
  EXPECT_FALSE(sheet->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // Qt hides a window whose flags are changed, so the sheet has to show itself again after
  // dropping the topmost flag.
  EXPECT_TRUE(sheet->isVisible());
}

TEST_F(FaultlineSheetTest, SheetOpensCentredOrWhereItWasLeft) {
  const QSize desktop = QGuiApplication::primaryScreen()->geometry().size();
  FaultlineSettings centred;
  // With Save off, the stored place is not used and the sheet is centred by its frame size.
  centred.Save = 0;
  auto sheet = MakeSheet(centred);
  EXPECT_EQ(sheet->pos(), CentredPosition(desktop, sheet->frameGeometry().size()));

  FaultlineSettings saved;
  saved.Left = desktop.width() - 35;
  saved.Top = 40;
  auto savedSheet = MakeSheet(saved);
  // A start position may lie up to 35 pixels short of the far edge, but the saved one is pulled in
  // to 70. On a desktop 1000 wide, a Left of 965 opens at 930, while a Top of 40 stays.
  EXPECT_EQ(savedSheet->pos(), QPoint(desktop.width() - 70, 40));
}

TEST_F(FaultlineSheetTest, OkKeepsTheLookupPagesValues) {
  auto sheet = MakeSheet();
  sheet->show();
  Child<QLineEdit>(*sheet, "edit101")->setText(QStringLiteral("22"));
  // The box starts out checked, so one click turns Save off.
  QTest::mouseClick(Child<QCheckBox>(*sheet, "check103"), Qt::LeftButton);
  QTest::mouseClick(Child<QPushButton>(*sheet, "ok"), Qt::LeftButton);
  EXPECT_EQ(sheet->result(), QDialog::Accepted);
  EXPECT_EQ(sheet->Settings().Error, 22u);
  EXPECT_EQ(sheet->Settings().Save, 0);
  // The position is recorded even though Save has just been turned off.
  EXPECT_EQ(sheet->Settings().Left, sheet->frameGeometry().left());
}

TEST_F(FaultlineSheetTest, CancelStillWritesTheSettings) {
  TFaultlineProgram program(Home() + "/program/faultline");
  std::vector<TMessage> messages;
  // The program and its sheet have separate message callbacks: this one has to be set before
  // Start, whose messages it collects, and the sheet's is hooked once Start has run.
  program.OnMessage = [&](const QString& title, const QString& text) { messages.push_back({title, text}); };
  program.Start();
  Hook(program.Sheet());
  // The zero timer fires only when Exec runs the event loop. It must be queued beforehand, as Exec
  // waits until the sheet is closed.
  QTimer::singleShot(0, [&] {
    Child<QLineEdit>(program.Sheet(), "edit101")->setText(QStringLiteral("13"));
    QTest::mouseClick(Child<QPushButton>(program.Sheet(), "cancel"), Qt::LeftButton);
  });
  EXPECT_EQ(program.Exec(), 0);
  EXPECT_TRUE(messages.empty());
  QSettings user(QStringLiteral("Marrowby"), QStringLiteral("Faultline"));
  // Cancel keeps the code typed just before it, so 13 is in the store and not the starting value.
  EXPECT_EQ(user.value("Options/Error").toInt(), 13);
  EXPECT_EQ(user.value("Options/Save").toInt(), 1);
  EXPECT_EQ(user.value("DeskTop/Window/Show").toInt(), 1);
  EXPECT_TRUE(QFile::exists(Home() + "/data/applications/Marrowby/Faultline.desktop"));
}

TEST_F(FaultlineSheetTest, LauncherEntryFailureShowsTheSetupMessage) {
  QDir().mkpath(Home() + "/data/applications");
  {
    // A plain file stands where the folder for the launcher entry is needed, so the path below it
    // fails with ENOTDIR, for root as well.
    QFile blocker(Home() + "/data/applications/Marrowby");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }
  TFaultlineProgram program(Home() + "/program/faultline");
  std::vector<TMessage> messages;
  program.OnMessage = [&](const QString& title, const QString& text) { messages.push_back({title, text}); };
  program.Start();
  // Once for the first run (no settings yet), once for the start itself.
  ASSERT_EQ(messages.size(), 2u);
  // Both messages must be the same in title, path and reason. Start alone raises them, so Exec is
  // not called.
  for (const TMessage& message : messages) {
    EXPECT_EQ(message.Title, "Setup");
    EXPECT_EQ(message.Text, "\rFile '" + Home() +
                                "/data/applications/Marrowby/Faultline.desktop'\r\rMethod (Save) error "
                                "detected: " +
                                QString::fromLocal8Bit(std::strerror(ENOTDIR)) + "\rCode " +
                                QString::number(ENOTDIR));
  }
}

// Under the title "Error" the first "): " becomes a closing parenthesis and a blank line, so
// "Step(x): went wrong (y): again" keeps its second one. Other titles leave it alone. For every
// title, \r and \r\n each become a single \n.
TEST(FaultlineMessageWindow, ErrorMessagesBreakAfterTheFirstClosingParenthesis) {
  const struct {
    QString Title, Text, Shown;
  } cases[] = {
      {"Error", "Step(x): went wrong (y): again", "Step(x)\n\nwent wrong (y): again"},
      {"Setup", "Step(x): kept", "Step(x): kept"},
      {"Faultline", "Help Topic ID: 1000\r\rTopic not found in help file.\rCode: 2",
       "Help Topic ID: 1000\n\nTopic not found in help file.\nCode: 2"},
      {"Error", "a\r\nb", "a\nb"},
  };
  for (const auto& c : cases) EXPECT_EQ(TMessageWindow::DisplayText(c.Title, c.Text), c.Shown);

  TMessageWindow window(QStringLiteral("Error"), QStringLiteral("f(1): bad"));
  EXPECT_EQ(window.windowTitle(), "Error");
  EXPECT_TRUE(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  // The icon belongs to the title "Error". Under another title the label still exists but carries
  // no picture, as the last check shows.
  EXPECT_FALSE(window.findChild<QLabel*>(QStringLiteral("icon100"))->pixmap().isNull());
  EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("text101"))->text(), "f(1)\n\nbad");
  TMessageWindow plain(QStringLiteral("Faultline"), QStringLiteral("x"));
  EXPECT_TRUE(plain.findChild<QLabel*>(QStringLiteral("icon100"))->pixmap().isNull());
}

TEST_F(FaultlineSheetTest, TogglingTopmostWhileRunningKeepsTheSheetOpen) {
  TFaultlineProgram program(Home() + "/program/faultline");
  program.OnMessage = [](const QString&, const QString&) {};
  program.Start();
  Hook(program.Sheet());
  // Starts as false, so if a toggle ended the event loop before the inner timers fired, the test
  // would fail rather than pass unnoticed.
  bool stillOpen = false;
  QTimer::singleShot(0, [&] {
    TFaultlineSheet& sheet = program.Sheet();
    QTest::mouseClick(Child<QCheckBox>(sheet, "check104"), Qt::LeftButton);
    // Each step waits for a new turn of the event loop, so that whatever the flag change set off
    // can take effect before visibility is checked.
    QTimer::singleShot(0, [&] {
      stillOpen = sheet.isVisible();
      QTest::mouseClick(Child<QCheckBox>(sheet, "check104"), Qt::LeftButton);
      QTimer::singleShot(0, [&] {
        // Combined with the first result, so that one disappearance in either direction is enough
        // to fail.
        stillOpen = stillOpen && sheet.isVisible();
        QTest::mouseClick(Child<QPushButton>(sheet, "ok"), Qt::LeftButton);
      });
    });
  });
  program.Exec();
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(program.Sheet().result(), QDialog::Accepted);
  // Two clicks bring the box back to its checked start, and that state is what OK keeps.
  EXPECT_EQ(program.Sheet().Settings().TopMost, 1);
}
