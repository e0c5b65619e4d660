// The frame window driven offscreen through its real menus, toolbar and settings.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <memory>

#include "document/widgets/ScriptedServices.h"
#include "document/widgets/WidgetTestSupport.h"
#include "shell/widgets/TCollapsibleSplitter.h"
#include "shell/widgets/TFrameActions.h"
#include "shell/widgets/THeaderPanel.h"
#include "shell/widgets/TRecentFilesMenu.h"
#include "shell/widgets/TWindowListMenu.h"
#include "shell/widgets/Tdlg_hex_About.h"
#include "shell/widgets/Twnd_hex_Main.h"
#include "tools/widgets/TfrmCalculator.h"

// Readable failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace {

// Each test starts with a shown frame without documents. Calling Open again stands for the next
// start of the program: the frame is new, while the settings store and the scripted services stay.
class FrameTest : public testing::Test {
 protected:
  void SetUp() override { Open(); }

  void Open() {
    // The old frame has to go first: assigning the result of make_unique alone would build the new
    // frame while the old one still lived, and destroy the old one only afterwards.
    FFrame.reset();
    FFrame = std::make_unique<Twnd_hex_Main>(FMessages, FDialogs);
    FFrame->resize(1000, 700);
    FFrame->show();
  }
  TFrameActions& Actions() const { return FFrame->Actions(); }
  // The frame's group of the settings store.
  std::unique_ptr<QSettings> Store() const {
    // Organization, application and group must match what the frame uses, or the tests would look
    // at another part of the store. QSettings objects of the same names in one process see each
    // other's changes at once.
    auto store = std::make_unique<QSettings>(QStringLiteral("Tarvik"), QStringLiteral("Quillon"));
    store->beginGroup(QStringLiteral("4.x/wnd_hex_Main"));
    return store;
  }
  QStringList Texts(const QList<QAction*>& actions) const {
    QStringList texts;
    for (QAction* action : actions) {
      // Separators are left out, so the expected lists hold commands only and do not check the
      // grouping.
      if (!action->isSeparator()) texts << action->text();
    }
    return texts;
  }
  // A subwindow that is no document, for what depends only on windows being there. The MDI area
  // takes ownership of it, so the returned pointer is valid only while the frame lives.
  QMdiSubWindow* AddPlainWindow(const QString& title) {
    auto* widget = new QWidget;
    widget->setWindowTitle(title);
    QMdiSubWindow* window = FFrame->MdiArea()->addSubWindow(widget);
    window->show();
    return window;
  }

  quillontest::TPrivateSettings FSettings;
  TScriptedMessages FMessages;
  TScriptedFileDialogs FDialogs;
  // Declared last and so destroyed first, while the message and dialog services passed to its
  // constructor still exist.
  std::unique_ptr<Twnd_hex_Main> FFrame;
};

TEST_F(FrameTest, CaptionClientAreaAndCalculatorPanel) {
  EXPECT_EQ(FFrame->windowTitle(), QStringLiteral("Tarvik Hexadecimal Editor"));
  EXPECT_EQ(FFrame->MdiArea()->background().color(), QColor(0x4F, 0x52, 0x57));
  EXPECT_EQ(FFrame->CalculatorPanel()->Caption(), QStringLiteral("计算器"));
  EXPECT_NE(qobject_cast<TfrmCalculator*>(FFrame->CalculatorPanel()->Content()), nullptr);
  // The first size is the client area's, the second the calculator panel's.
  const QList<int> sizes = FFrame->PanelSplitter()->sizes();
  ASSERT_EQ(sizes.size(), 2);
  EXPECT_EQ(sizes[1], TCollapsibleSplitter::DefaultPanelWidth);
  EXPECT_GT(sizes[0], 0);
  // Rendering the whole frame paints the client area in its grey.
  QImage image(FFrame->size(), QImage::Format_RGB32);
  FFrame->render(&image);
  // The image covers the whole frame, so the centre of the MDI area is mapped to frame
  // coordinates. No window is open, so that point shows bare background.
  const QPoint inside = FFrame->MdiArea()->mapTo(FFrame.get(), FFrame->MdiArea()->rect().center());
  EXPECT_EQ(QColor(image.pixel(inside)), QColor(0x4F, 0x52, 0x57));
}

TEST_F(FrameTest, MenusAndToolbarCarryTheirTextsHintsAndShortcuts) {
  QStringList titles;
  for (QAction* action : FFrame->menuBar()->actions()) titles << action->text();
  EXPECT_EQ(titles, (QStringList{"文件", "窗口", "帮助"}));
  EXPECT_EQ(Texts(Actions().FileMenu->actions()),
            (QStringList{"新建", "打开", "插入文件", "追加文件", "关闭文件", "刷新", "比较文件",
                         "对齐比较文件", "保存", "另存为", "选择另存为", "内存", "磁盘", "打印", "退出"}));
  EXPECT_EQ(Texts(Actions().WindowMenu->actions()), (QStringList{"级联", "横向平铺", "垂直平铺"}));
  EXPECT_EQ(Texts(Actions().HelpMenu->actions()), (QStringList{"关于"}));

  QStringList hints;
  for (QAction* action : Actions().ToolBar->actions())
    hints << (action->isSeparator() ? "|" : action->toolTip());
  EXPECT_EQ(hints, (QStringList{"新建", "打开", "内存转储", "磁盘转储", "保存", "打印", "|", "级联",
                                "横向平铺", "垂直平铺", "|", "退出"}));
  for (QAction* action : Actions().ToolBar->actions()) {
    if (!action->isSeparator()) {
      EXPECT_FALSE(action->icon().pixmap(24, 24).isNull()) << action->toolTip().toStdString();
    }
  }
  EXPECT_EQ(Actions().mmConnect->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
  EXPECT_EQ(Actions().mmSave->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
  EXPECT_EQ(Actions().mmRefresh->shortcut(), QKeySequence(QStringLiteral("F5")));
  EXPECT_EQ(Actions().mmPrint->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
}

TEST_F(FrameTest, WithoutDocumentsOnlyTheFrameCommandsAreUsable) {
  // Called directly, so the checks need not wait for the event loop to bring the menus up to date.
  FFrame->UpdateFrameMenus();
  // Commands that need a document are hidden, while the arranging commands below are disabled.
  for (QAction* action : Actions().DocumentActions()) {
    EXPECT_FALSE(action->isVisible()) << action->text().toStdString();
  }
  for (QAction* action : {Actions().mmCascade, Actions().mmTileHor, Actions().mmTileVer}) {
    EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
  }
  for (QAction* action : {Actions().mmNew, Actions().mmConnect, Actions().mmMemoryDump, Actions().mmDiskDump,
                          Actions().mmExit, Actions().mmAbout}) {
    EXPECT_TRUE(action->isVisible() && action->isEnabled()) << action->text().toStdString();
  }
  // Any window is enough for the arranging commands; it need not be a document.
  AddPlainWindow(QStringLiteral("w"));
  FFrame->UpdateFrameMenus();
  EXPECT_TRUE(Actions().mmCascade->isEnabled());
  EXPECT_TRUE(Actions().mmTileHor->isEnabled());
}

TEST_F(FrameTest, TilingSharesTheClientAreaAndTheWindowMenuListsTheWindows) {
  QMdiSubWindow* first = AddPlainWindow(QStringLiteral("one & two"));
  QMdiSubWindow* second = AddPlainWindow(QStringLiteral("three"));
  const QRect area = FFrame->MdiArea()->viewport()->rect();
  FFrame->cmTile(Qt::Horizontal);
  // Horizontal puts the windows one above the other at full width, and the first takes the odd
  // pixel: a height of 601 gives it 601 - 300 = 301 rows and leaves 300 for the second.
  EXPECT_EQ(first->geometry(), QRect(0, 0, area.width(), area.height() - area.height() / 2));
  // QRect::bottom() is the last row inside the rectangle, so the neighbour starts one further:
  // rows 0 to 300, then 301. The same holds for right() below.
  EXPECT_EQ(second->geometry().top(), first->geometry().bottom() + 1);
  FFrame->cmTile(Qt::Vertical);
  EXPECT_EQ(first->geometry().height(), area.height());
  EXPECT_EQ(second->geometry().left(), first->geometry().right() + 1);

  // The active window is chosen before Rebuild because the check mark is expected on it.
  FFrame->MdiArea()->setActiveSubWindow(first);
  FFrame->WindowList().Rebuild();
  const auto& entries = FFrame->WindowList().Entries();
  ASSERT_EQ(entries.size(), 2);
  // Entries are numbered from 1. The "&" of the title is doubled, as Qt would take a single one in
  // a menu text for a mnemonic and not show it.
  EXPECT_EQ(entries[0]->text(), QStringLiteral("1 one && two"));
  EXPECT_TRUE(entries[0]->isChecked());
  EXPECT_FALSE(entries[1]->isChecked());
  entries[1]->trigger();
  EXPECT_EQ(FFrame->MdiArea()->currentSubWindow(), second);
}

TEST_F(FrameTest, RecentFilesNewestFirstAtMostTenNumberedAtTheEndOfTheFileMenu) {
  for (int i = 1; i <= 12; ++i) FFrame->RecentFiles().Add(QStringLiteral("/data/f%1.bin").arg(i));
  // The twelve files leave f12 down to f3. Adding f5 again moves it to the front instead of
  // listing it twice: f5, f12 to f6, f4, f3. A second f5 would have pushed f3 out, and the tenth
  // entry would be f4.
  FFrame->RecentFiles().Add(QStringLiteral("/data/f5.bin"));
  const auto& entries = FFrame->RecentFiles().Entries();
  ASSERT_EQ(entries.size(), 10);
  EXPECT_EQ(entries[0]->text(), QStringLiteral("1 /data/f5.bin"));
  EXPECT_EQ(entries[1]->text(), QStringLiteral("2 /data/f12.bin"));
  EXPECT_EQ(entries[9]->text(), QStringLiteral("10 /data/f3.bin"));
  // The entries are the last items of the File menu, after Exit.
  const QList<QAction*> items = Actions().FileMenu->actions();
  EXPECT_EQ(items.back(), entries.back());
  EXPECT_LT(items.indexOf(Actions().mmExit), items.indexOf(entries.front()));
}

TEST_F(FrameTest, SettingsAreWrittenOnCloseAndRestoredByTheNextFrame) {
  // Both folders exist, which matters: a stored folder that does not exist is not restored, as the
  // test of damaged settings shows.
  FDialogs.SetOpenFolder(FSettings.Path());
  FDialogs.SetSaveFolder(QStringLiteral("/"));
  FFrame->PanelSplitter()->SetPanelWidth(300);
  FFrame->PanelSplitter()->SetCollapsed(true);
  FFrame->RecentFiles().Add(QStringLiteral("/x/older"));
  FFrame->RecentFiles().Add(QStringLiteral("/x/newer"));
  // Closing is what writes the settings; the store is read right after it, before the next frame
  // is opened.
  EXPECT_TRUE(FFrame->close());
  EXPECT_EQ(Store()->value(QStringLiteral("CalculatorSplitter.Collapsed")).toString(),
            QStringLiteral("TRUE"));

  // The dialogs outlive the frame, so their folders are emptied first; otherwise the old values
  // would pass for restored ones.
  FDialogs.SetOpenFolder(QString());
  FDialogs.SetSaveFolder(QString());
  Open();
  EXPECT_EQ(FDialogs.OpenFolder(), FSettings.Path());
  EXPECT_EQ(FDialogs.SaveFolder(), QStringLiteral("/"));
  EXPECT_TRUE(FFrame->PanelSplitter()->IsCollapsed());
  // Collapsing keeps the two widths apart: the remembered one stays 300 while the size in the
  // splitter is 0.
  EXPECT_EQ(FFrame->PanelSplitter()->PanelWidth(), 300);
  EXPECT_EQ(FFrame->PanelSplitter()->sizes().value(1), 0);
  EXPECT_EQ(FFrame->RecentFiles().Items(), (QStringList{"/x/newer", "/x/older"}));
  // Expanding brings the panel back at its stored width.
  FFrame->PanelSplitter()->ToggleCollapsed();
  EXPECT_EQ(FFrame->PanelSplitter()->sizes().value(1), 300);
}

TEST_F(FrameTest, DamagedSettingsFallBackToDefaults) {
  // No frame lives while the store is being damaged, so none can write its own values over these.
  // The block below ends the QSettings object, and so writes its changes out, before the next
  // frame reads them.
  FFrame.reset();
  {
    const auto store = Store();
    store->setValue(QStringLiteral("OpenDialog.InitialDir"), QStringLiteral("/no/such/folder"));
    // A list where one text is expected: QVariant turns a list of two strings into an empty text.
    store->setValue(QStringLiteral("SaveDialog.InitialDir"), QStringList{"a", "b"});
    store->setValue(QStringLiteral("CalculatorSplitter.Collapsed"), QStringLiteral("perhaps"));
    // Negative and beyond the range of a 32-bit int, so neither the sign nor the size makes it a
    // usable width.
    store->setValue(QStringLiteral("CalculatorPanel.Width"), QStringLiteral("-99999999999"));
    store->setValue(QStringLiteral("RecentFiles0"), QStringLiteral("/r/a"));
    // The repeated entry and the list after it are skipped without ending the reading:
    // RecentFiles3 still arrives, giving /r/a and /r/b.
    store->setValue(QStringLiteral("RecentFiles1"), QStringLiteral("/r/a"));
    store->setValue(QStringLiteral("RecentFiles2"), QStringList{"x", "y"});
    store->setValue(QStringLiteral("RecentFiles3"), QStringLiteral("/r/b"));
  }
  Open();
  EXPECT_EQ(FDialogs.OpenFolder(), QString());
  EXPECT_EQ(FDialogs.SaveFolder(), QString());
  EXPECT_FALSE(FFrame->PanelSplitter()->IsCollapsed());
  EXPECT_EQ(FFrame->PanelSplitter()->PanelWidth(), TCollapsibleSplitter::DefaultPanelWidth);
  EXPECT_EQ(FFrame->RecentFiles().Items(), (QStringList{"/r/a", "/r/b"}));
}

TEST_F(FrameTest, AboutBoxShowsNameSystemAndMemory) {
  // The last 13 characters are the grouped number and its unit; the words before them are not
  // checked here.
  EXPECT_EQ(Tdlg_hex_About::MemoryText(16318464).right(13), QStringLiteral("16,318,464 KB"));
  EXPECT_TRUE(Tdlg_hex_About::MemoryText(0).endsWith(QStringLiteral(": 0 KB")));
  EXPECT_GT(Tdlg_hex_About::PhysicalMemoryKB(), 0u);
  QString memory;
  // The About box is modal, so trigger() below returns only once it is closed. The timer is
  // therefore set beforehand and fires inside the box's own event loop, where it reads the label
  // and accepts the box.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    memory = box->findChild<QLabel*>(QStringLiteral("MemoryLabel"))->text();
    box->accept();
  });
  Actions().mmAbout->trigger();
  // The text was copied while the box was open; it would still be empty had the timer's function
  // not reached the label.
  EXPECT_EQ(memory, Tdlg_hex_About::MemoryText(Tdlg_hex_About::PhysicalMemoryKB()));
}

}  // namespace
