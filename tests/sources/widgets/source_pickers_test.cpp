// The disk and memory pickers, offscreen: their tree and fields, the enable rules and
// what Execute… returns.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <cerrno>
#include <cstring>
#include <functional>

#include "sources/SourceFixtures.h"
#include "sources/engine/EConvertError.h"
#include "sources/widgets/SourcePickers.h"
#include "sources/widgets/TdlgDD.h"
#include "sources/widgets/TdlgMD.h"

using namespace fixtures;

namespace {

QApplication& App() {
  // QApplication takes argc by reference and goes on using argv, so both have to live as long as
  // the application, hence static. Each test must reach App() before it creates a widget.
  static int argc = 1;
  static char name[] = "source_pickers_test";
  static char* argv[] = {name, nullptr};
  // Never destroyed: Qt's own globals go at exit in an order a static application
  // object cannot follow (its input devices would be freed twice).
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// Acts on the modal dialog once it is showing.
template <class TDialog>
void WhenShown(std::function<void(TDialog&)> Act) {
  // Call this before the Execute function: the timer only fires once the dialog's own event loop
  // runs, and Execute blocks until the dialog closes. Act therefore has to close the dialog, and
  // whatever it captures by reference must live until Execute returns.
  QTimer::singleShot(0, [Act] {
    auto* dialog = qobject_cast<TDialog*>(QApplication::activeModalWidget());
    // A failed ASSERT leaves only this lambda; the test itself goes on.
    ASSERT_NE(dialog, nullptr);
    Act(*dialog);
  });
}

// Three drives are described in sysfs: a partitioned disk, one with no device node, and a DVD. The
// middle one shows that drive numbers follow the system's list and not the rows of the tree.
class DiskPicker : public ::testing::Test {
 protected:
  void SetUp() override {
    App();
    Paths.SysRoot = (Dir.Path() / "sys").string();
    Paths.DevDir = (Dir.Path() / "dev").string();
    fs::create_directories(Dir.Path() / "dev");
    fs::path sda = Dir.Path() / "dev" / "sda";
    // 65536 sectors of 512 bytes make the 32 MB shown in the tree.
    MakeSparse(sda, 65536 * 512);
    // Each entry is type, first sector and sector count: 20480 sectors are 10 MB and 4096 are 2
    // MB. The empty middle entry is there to test that unused slots are passed over.
    WritePartitionSector(sda, 0, {{0x0E, 2048, 20480}, {0, 0, 0}, {0x83, 30720, 4096}});
    AddSysfsDrive(Dir.Path(), {.Name = "sda", .SysSize = 65536, .Model = "Disk One"});
    AddSysfsDrive(Dir.Path(), {.Name = "sdb", .Model = "Not there"});  // no node: left out
    MakeSparse(Dir.Path() / "dev" / "sr0", 2048 * 512);
    AddSysfsDrive(Dir.Path(),
                  {.Name = "sr0", .SysSize = 2048, .Model = "DVD", .ScsiType = "5", .Removable = true});
  }

  TTempDir Dir;
  TDevicePaths Paths;
};

TEST_F(DiskPicker, ListsOpenedDrivesWithTheirPartitionsAndCodes) {
  TdlgDD dialog(nullptr, Paths);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("磁盘转储"));
  EXPECT_EQ(dialog.size(), QSize(378, 453));
  ASSERT_EQ(dialog.Tree->topLevelItemCount(), 2);

  struct TNode {
    QTreeWidgetItem* Item;
    QString Text;
    // The high byte is the drive number. The low byte is 0 for the whole drive, or the partition's
    // place in the list counted from 1, so 0x0002 is the second partition of drive 0 and 0x0200 is
    // drive 2 itself.
    int Code;
    int Image;
  };
  QTreeWidgetItem* disk = dialog.Tree->topLevelItem(0);
  QTreeWidgetItem* dvd = dialog.Tree->topLevelItem(1);
  // ASSERT and not EXPECT, because the nodes below would be null with fewer children.
  ASSERT_EQ(disk->childCount(), 2);
  EXPECT_EQ(dvd->childCount(), 0);
  const TNode nodes[] = {
      {disk, "Disk One (32 MB)", 0x0000, 1},
      {disk->child(0), "FAT32 (10 MB)", 0x0001, 1},
      // The unused slot gets no node, so the third table entry is listed second.
      {disk->child(1), "Linux Ext2, Ext3 or ReiserFS (2 MB)", 0x0002, 1},
      // sdb did not open and is left out; the DVD keeps drive number 2.
      {dvd, "DVD (1 MB)", 0x0200, 2},
  };
  for (const auto& n : nodes) {
    EXPECT_EQ(n.Item->text(0), n.Text);
    EXPECT_EQ(n.Item->data(0, TdlgDD::CodeRole).toInt(), n.Code) << n.Text.toStdString();
    EXPECT_EQ(n.Item->data(0, TdlgDD::ImageRole).toInt(), n.Image) << n.Text.toStdString();
  }
  EXPECT_TRUE(disk->isExpanded());
}

// Drives left out are not left out silently: the notice under the tree says why, as the
// command line's disks does, and an empty list says that there are no drives.
TEST_F(DiskPicker, ANoticeSaysWhyDrivesAreMissing) {
  // The fixture's sdb has no device node.
  TdlgDD partial(nullptr, Paths);
  EXPECT_TRUE(partial.lbNotice->isVisibleTo(&partial));
  EXPECT_TRUE(partial.lbNotice->text().startsWith(QStringLiteral("驱动器 1 未列出：")))
      << partial.lbNotice->text().toStdString();
  EXPECT_FALSE(partial.lbNotice->text().contains(QStringLiteral("驱动器 0")));

  TDevicePaths denied = Paths;
  denied.OpenReadOnly = [](const std::string&) {
    errno = EPERM;
    return -1;
  };
  TdlgDD none(nullptr, denied);
  EXPECT_EQ(none.Tree->topLevelItemCount(), 0);
  EXPECT_TRUE(none.lbNotice->isVisibleTo(&none));
  const QString notice = none.lbNotice->text();
  for (int drive : {0, 1, 2})
    EXPECT_TRUE(notice.contains(QStringLiteral("驱动器 %1 未列出：").arg(drive))) << notice.toStdString();
  EXPECT_TRUE(notice.contains(QString::fromUtf8(std::strerror(EPERM)))) << notice.toStdString();

  TDevicePaths empty = Paths;
  empty.SysRoot = (Dir.Path() / "nothing").string();
  TdlgDD nothing(nullptr, empty);
  EXPECT_EQ(nothing.lbNotice->text(), QStringLiteral("系统没有报告任何驱动器。"));
}

TEST_F(DiskPicker, OkIsEnabledByTheFirstSelectionAndStaysSo) {
  TdlgDD dialog(nullptr, Paths);
  EXPECT_FALSE(dialog.bOK->isEnabled());
  EXPECT_TRUE(dialog.bOK->isDefault());
  EXPECT_EQ(dialog.eSector->text(), "0");
  EXPECT_EQ(dialog.eCount->text(), "1");

  QTreeWidgetItem* partition = dialog.Tree->topLevelItem(0)->child(1);
  dialog.Tree->setCurrentItem(partition);
  EXPECT_TRUE(dialog.bOK->isEnabled());
  EXPECT_EQ(dialog.SelectedCode(), 0x0002);
  EXPECT_EQ(dialog.SelectedText(), "Linux Ext2, Ext3 or ReiserFS (2 MB)");

  // Clearing the current item is not a new choice: the code chosen before must stay, and OK with
  // it.
  dialog.Tree->setCurrentItem(nullptr);
  EXPECT_TRUE(dialog.bOK->isEnabled());
  EXPECT_EQ(dialog.SelectedCode(), 0x0002);
}

// The tree takes the focus when the dialog shows and makes its first node current; that
// is not a selection, so OK stays off and Enter does not accept drive 0 unasked.
TEST_F(DiskPicker, ShowingTheDialogChoosesNothing) {
  // Each flag starts as the opposite of what is expected, so the test also fails if the callback
  // never runs.
  bool enabledAtShow = true, stillOpenAfterEnter = false, enabledAfterSelect = false;
  WhenShown<TdlgDD>([&](TdlgDD& d) {
    // Lets the pending show and focus events run first, since the tree picks its first node as
    // current while handling them.
    QApplication::processEvents();
    enabledAtShow = d.bOK->isEnabled();
    // Enter in a dialog presses the default button, which is OK here. The dialog stays open only
    // because that button is still disabled.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(&d, &enter);
    stillOpenAfterEnter = d.isVisible();
    d.Tree->setCurrentItem(d.Tree->topLevelItem(1));
    enabledAfterSelect = d.bOK->isEnabled();
    d.bOK->click();
  });
  TDiskPickerResult r = ExecuteDiskPicker(nullptr, Paths);
  EXPECT_FALSE(enabledAtShow);
  EXPECT_TRUE(stillOpenAfterEnter);
  EXPECT_TRUE(enabledAfterSelect);
  EXPECT_EQ(r.Code, 0x0200);
  EXPECT_EQ(r.Title, "DVD (1 MB) - Sector 0-1");
}

TEST_F(DiskPicker, ExecuteReturnsTheChoiceAndTitle) {
  struct TCase {
    int Drive, Partition;
    QString Start, Count;
    int Code;
    int64_t StartValue, CountValue;
    std::string Title;
  };
  const TCase cases[] = {
      {0, -1, "0", "1", 0x0000, 0, 1, "Disk One (32 MB) - Sector 0-1"},
      {0, 0, "5", "2", 0x0001, 5, 2, "FAT32 (10 MB) - Sector 5-7"},
      {1, -1, " 10 ", "120", 0x0200, 10, 120, "DVD (1 MB) - Sector 10-130"},
      // Fields past 32 bits, as drives past 1 TiB need; the drive checks them when opened.
      {0, -1, "4294967296", "2147483649", 0x0000, int64_t{1} << 32, (int64_t{1} << 31) + 1,
       "Disk One (32 MB) - Sector 4294967296-6442450945"},
  };
  for (const auto& c : cases) {
    WhenShown<TdlgDD>([&](TdlgDD& d) {
      QTreeWidgetItem* node = d.Tree->topLevelItem(c.Drive);
      d.Tree->setCurrentItem(c.Partition < 0 ? node : node->child(c.Partition));
      d.eSector->setText(c.Start);
      d.eCount->setText(c.Count);
      d.bOK->click();
    });
    TDiskPickerResult r = ExecuteDiskPicker(nullptr, Paths);
    EXPECT_TRUE(r.Accepted);
    EXPECT_EQ(r.Code, c.Code);
    EXPECT_EQ(r.Start, c.StartValue);
    EXPECT_EQ(r.Count, c.CountValue);
    EXPECT_EQ(r.Title, c.Title);
  }

  WhenShown<TdlgDD>([](TdlgDD& d) { d.bCancel->click(); });
  EXPECT_FALSE(ExecuteDiskPicker(nullptr, Paths).Accepted);

  for (const char* bad : {"x", "", "1.5", "99999999999999999999"}) {
    WhenShown<TdlgDD>([bad](TdlgDD& d) {
      d.Tree->setCurrentItem(d.Tree->topLevelItem(0));
      d.eCount->setText(bad);
      d.bOK->click();
    });
    EXPECT_THROW(ExecuteDiskPicker(nullptr, Paths), EConvertError) << bad;
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  }
}

// The dialogs' own texts, exactly, and the order the keyboard visits their fields in.
TEST_F(DiskPicker, CaptionsAndFieldOrderOfBothDialogs) {
  TdlgDD dd(nullptr, Paths);
  TdlgMD md(nullptr);
  const std::pair<QString, const char*> captions[] = {
      {dd.GroupBox1->title(), "选择磁盘和扇区转储"},
      {dd.Label1->text(), "起始扇区："},
      {dd.Label2->text(), "要读取的扇区："},
      {dd.bOK->text(), "确定"},
      {dd.bCancel->text(), "取消"},
      {md.GroupBox1->title(), "定义内存转储"},
      {md.rb1->text(), "BIOS"},
      {md.rb2->text(), "系统管理BIOS"},
      {md.rb3->text(), "视频BIOS"},
      {md.rb4->text(), "自定义"},
      {md.Label1->text(), "开始："},
      {md.Label2->text(), "大小："},
      {md.Button1->text(), "确定"},
      {md.bCancel->text(), "取消"},
  };
  for (const auto& [actual, expected] : captions) EXPECT_EQ(actual, QString::fromUtf8(expected));
  EXPECT_TRUE(md.Button1->isDefault());

  // Follows the focus chain from First and expects the widgets of Rest in order. Widgets that take
  // no focus, such as labels, are passed over, but a focusable one out of turn ends the walk with
  // false.
  auto visits = [](QWidget* First, std::initializer_list<QWidget*> Rest) {
    QWidget* at = First;
    for (QWidget* next : Rest) {
      // Steps at least once before testing, so the search for the next field never stops on the
      // one just reached.
      do at = at->nextInFocusChain();
      while (at != next && at->focusPolicy() == Qt::NoFocus);
      if (at != next) return false;
    }
    return true;
  };
  EXPECT_TRUE(visits(dd.Tree, {dd.eSector, dd.eCount, dd.bOK, dd.bCancel}));
  EXPECT_TRUE(visits(md.rb1, {md.rb2, md.rb3, md.rb4, md.eStart, md.eSize, md.Button1, md.bCancel}));
}

TEST(MemoryPicker, RangeFieldsFollowTheCustomChoice) {
  App();
  TdlgMD dialog(nullptr);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("内存转储"));
  EXPECT_EQ(dialog.size(), QSize(301, 253));
  EXPECT_TRUE(dialog.rb1->isChecked());
  EXPECT_EQ(dialog.eStart->text(), "00000000");
  EXPECT_EQ(dialog.eSize->text(), "FFF");
  EXPECT_EQ(dialog.eStart->maxLength(), 8);
  EXPECT_EQ(dialog.eSize->maxLength(), 8);
  // rb4 comes twice, between other choices, so the fields are switched on and off two times. rb1
  // is checked at the start and clicked last, which makes every click a real change.
  for (QRadioButton* rb : {dialog.rb2, dialog.rb4, dialog.rb3, dialog.rb4, dialog.rb1}) {
    rb->click();
    EXPECT_EQ(dialog.eStart->isEnabled(), rb == dialog.rb4) << rb->text().toStdString();
    EXPECT_EQ(dialog.eSize->isEnabled(), rb == dialog.rb4);
  }
}

TEST(MemoryPicker, ExecuteReturnsTheChoice) {
  App();
  struct TCase {
    int Choice;  // 1 to 4
    QString Start, Size;
    uint32_t StartValue, SizeValue;
    std::string Title;
  };
  // Both fields are read as hexadecimal. The end in the title is start plus size and may need more
  // than 32 bits: FFFFF000 plus 2000 gives 100001000, nine digits. The SMBIOS choice carries no
  // range, so both values are 0.
  const TCase cases[] = {
      {1, "", "", 0xF0000, 0xFFFF, "BIOS"},
      {2, "", "", 0, 0, "SMBIOS"},
      {3, "", "", 0xC0000, 0x7FFF, "VideoBIOS"},
      {4, "00000000", "FFF", 0, 0xFFF, "00000000-00000FFF"},
      {4, "fffff000", "2000", 0xFFFFF000, 0x2000, "FFFFF000-100001000"},
  };
  for (const auto& c : cases) {
    WhenShown<TdlgMD>([&](TdlgMD& d) {
      QRadioButton* rbs[] = {d.rb1, d.rb2, d.rb3, d.rb4};
      rbs[c.Choice - 1]->click();
      // The range fields are disabled for the other three choices, so they are filled in only
      // here.
      if (c.Choice == 4) {
        d.eStart->setText(c.Start);
        d.eSize->setText(c.Size);
      }
      d.Button1->click();
    });
    TMemoryPickerResult r = ExecuteMemoryPicker();
    EXPECT_TRUE(r.Accepted);
    EXPECT_EQ(r.Start, c.StartValue);
    EXPECT_EQ(r.Size, c.SizeValue);
    EXPECT_EQ(r.Title, c.Title);
  }
  WhenShown<TdlgMD>([](TdlgMD& d) { d.bCancel->click(); });
  EXPECT_FALSE(ExecuteMemoryPicker().Accepted);

  WhenShown<TdlgMD>([](TdlgMD& d) {
    d.rb4->click();
    // G is not a hexadecimal digit. The size keeps its valid default, so the start alone must
    // cause the error.
    d.eStart->setText("12G4");
    d.Button1->click();
  });
  EXPECT_THROW(ExecuteMemoryPicker(), EConvertError);
}

}  // namespace
