// Dumps of disk sectors and physical memory from fixture devices, and the file-properties
// command.
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDialog>
#include <QFile>

#include "document/widgets/DocumentWindowFixture.h"
#include "document/widgets/TDigestSlicer.h"
#include "document/widgets/TFilePropertiesDialog.h"
#include "document/widgets/TInspectorUpdater.h"
#include "sources/SourceFixtures.h"

using namespace quillontest;

namespace {

// The fixture builds a small disk image, its sysfs entry and a memory image in a temporary folder
// and points the window at them through SetDevicePaths. Tests open dumps from these files and
// compare the document with bytes that Sectors reads straight from the image. A further window
// needs its own SetDevicePaths call before it opens a dump. The file-properties test uses an
// ordinary file first and a dump afterwards.
class TSources : public TDocumentWindowTest {
 protected:
  // Declared before Disk, whose initializer uses it; members are initialized in the order of their
  // declaration.
  fixtures::TTempDir Root;
  TDevicePaths Paths;
  fixtures::fs::path Disk = Root.Path() / "dev" / "sda";

  void SetUp() override {
    Paths.SysRoot = (Root.Path() / "sys").string();
    Paths.DevDir = (Root.Path() / "dev").string();
    Paths.MemoryDevice = (Root.Path() / "mem").string();
    // 8192 sectors of 512 bytes, 4 MiB, the same sector count that the sysfs entry below reports.
    fixtures::MakeSparse(Disk, 8192 * 512);
    fixtures::StampSectors(Disk, 0, 8);
    // Written after the stamping of sectors 0 to 7, which would otherwise overwrite the partition
    // table. The entry starts its partition at sector 100.
    fixtures::WritePartitionSector(Disk, 0, {{0x06, 100, 1000}});
    fixtures::StampSectors(Disk, 100, 8);
    fixtures::AddSysfsDrive(Root.Path(), {.Name = "sda", .SysSize = 8192, .Model = "Disk"});
    fixtures::MakeSparse(Paths.MemoryDevice, 0x100000);
    // The marker lies within the 1 MiB image, and so does the whole range from 0xC0000 that the
    // memory test reads.
    fixtures::WriteAt(Paths.MemoryDevice, 0xC0000, "VIDEO", 5);
    Window->SetDevicePaths(Paths);
  }

  // Reads the image again at each call, so it also shows whether a command has changed the disk.
  QByteArray Sectors(uint64_t First, size_t Count) {
    const auto bytes = fixtures::ReadAt(Disk, First * 512, Count * 512);
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
  }
};

TEST_F(TSources, DiskSectorsOfTheWholeDriveOrOfAPartition) {
  // The count comes before the first sector: 3 and 2 mean sectors 2, 3 and 4. The title is taken
  // as given and plays no part in the range.
  Window->OpenDiskDump(DiskCode(0, 0), QStringLiteral("Disk - Sector 2-5"), 3, 2);
  EXPECT_EQ(Window->SourceKind(), skDisk);
  EXPECT_EQ(Window->DocumentPath(), QStringLiteral("<new>"));
  EXPECT_EQ(Window->windowTitle(), QStringLiteral("Disk - Sector 2-5"));
  EXPECT_EQ(Panel("PathPanel"), QStringLiteral("Disk - Sector 2-5"));
  EXPECT_EQ(Panel("FileLabel"), QStringLiteral("Disk - Sector 2-5"));
  EXPECT_FALSE(Window->HasFile());
  EXPECT_EQ(Bytes(Doc()), Sectors(2, 3));
  EXPECT_FALSE(Window->IsModified());

  auto partition = NewWindow();
  partition->SetDevicePaths(Paths);
  // The sector number is relative to the partition: its sector 1 is disk sector 100 + 1 = 101.
  partition->OpenDiskDump(DiskCode(0, 1), QStringLiteral("FAT - Sector 1-3"), 2, 1);
  EXPECT_EQ(Bytes(partition->Document()), Sectors(101, 2));
}

// Whole drives open without copying their sectors: opening them, showing their ends and
// editing them read a bounded number of bytes, the edits live in the document, and the
// drive itself is never written.
TEST_F(TSources, AWholeDriveOpensReadingOnlyWhatIsShownAndEditsStayInTheDocument) {
  struct TDrive {
    const char* Name;
    uint64_t Sectors;
    fixtures::fs::path Path = {};
    int64_t Far = 0;
    std::vector<uint8_t> NearTheEnd = {};
  };
  // 1.5 GiB, 5 GiB, and 1.5 TiB: more sectors than 32 bits count.
  std::vector<TDrive> drives = {
      {"sdb", uint64_t{3} << 20}, {"sdc", uint64_t{10} << 20}, {"sdd", uint64_t{3} << 31}};
  for (TDrive& drive : drives) {
    drive.Path = Root.Path() / "dev" / drive.Name;
    fixtures::MakeSparse(drive.Path, drive.Sectors * 512);
    fixtures::StampSectors(drive.Path, drive.Sectors - 4, 4);
    fixtures::AddSysfsDrive(Root.Path(), {.Name = drive.Name, .SysSize = drive.Sectors, .Model = "Big"});
    drive.Far = static_cast<int64_t>(drive.Sectors * 512) - 1000;
    drive.NearTheEnd = fixtures::ReadAt(drive.Path, static_cast<uint64_t>(drive.Far), 16);
  }
  const auto shown = [](const THexViewedDocument& Document, int64_t Pos) {
    std::vector<uint8_t> bytes(16);
    Document.Read(Pos, bytes.data(), 16);
    return bytes;
  };

  for (size_t i = 0; i < drives.size(); ++i) {
    const TDrive& drive = drives[i];
    SCOPED_TRACE(drive.Name);
    auto window = NewWindow();
    window->SetDevicePaths(Paths);
    // This test is about opening: the whole drive's digests wait out the test.
    window->Inspection().Digests().SetPauseMilliseconds(600000);
    window->show();
    const int64_t before = fixtures::BytesReadByThisProcess();
    ASSERT_GE(before, 0) << "no /proc/self/io";
    const auto title = QStringLiteral("Big - Sector 0-%1").arg(drive.Sectors);
    window->OpenDiskDump(DiskCode(static_cast<uint8_t>(i + 1), 0), title, static_cast<int64_t>(drive.Sectors),
                         0);
    QApplication::processEvents();
    THexViewedDocument& document = window->Document();
    EXPECT_EQ(document.Size(), static_cast<int64_t>(drive.Sectors * 512));
    EXPECT_EQ(window->SourceKind(), skDisk);
    EXPECT_EQ(window->windowTitle(), title);
    document.MoveCaret(drive.Far);
    QApplication::processEvents();
    EXPECT_EQ(shown(document, drive.Far), drive.NearTheEnd);
    EXPECT_LT(fixtures::BytesReadByThisProcess() - before, int64_t{16} << 20);
  }

  // The journal takes edits of documents up to 2 GiB.
  const TDrive& drive = drives[0];
  Window->OpenDiskDump(DiskCode(1, 0), QStringLiteral("Big"), static_cast<int64_t>(drive.Sectors), 0);
  const uint8_t typed = static_cast<uint8_t>(drive.NearTheEnd[0] ^ 0xFF);
  Doc().ChangeBytes(drive.Far, &typed, 1);
  Window->HexedChange();
  auto expected = drive.NearTheEnd;
  expected[0] = typed;
  EXPECT_EQ(shown(Doc(), drive.Far), expected);
  EXPECT_EQ(fixtures::ReadAt(drive.Path, static_cast<uint64_t>(drive.Far), 16), drive.NearTheEnd);
  EXPECT_TRUE(Window->IsModified());
}

// Edits of every kind over a partition read on demand, then Save As: the file holds the
// edited bytes, the drive its own.
TEST_F(TSources, APartitionsEditsSaveToTheChosenFileAndNeverToTheDrive) {
  const QByteArray drive = Sectors(0, 8192);
  Window->OpenDiskDump(DiskCode(0, 1), QStringLiteral("FAT - Sector 0-1000"), 1000, 0);
  QByteArray expected = Sectors(100, 1000);
  ASSERT_EQ(Bytes(Doc()), expected);
  Type(3, 0x11);
  expected[3] = char(0x11);
  Doc().InsertBuffer("ins", 3, 300000, false);
  expected.insert(300000, "ins");
  Doc().SelectRange(5000, 5009);
  Doc().DeleteSelection();
  expected.remove(5000, 10);
  Window->HexedChange();
  ASSERT_EQ(Bytes(Doc()), expected);

  const QString target = PathOf(QStringLiteral("partition.bin"));
  Messages.Answers = {QMessageBox::Yes};
  Dialogs.SaveAnswers = {target};
  EXPECT_TRUE(Window->ConfirmSave());
  EXPECT_EQ(ReadAll(target), expected);
  EXPECT_EQ(Sectors(0, 8192), drive);
  EXPECT_EQ(Bytes(Doc()), expected);
  // The window still stands for the partition: saving again asks for a file again.
  EXPECT_FALSE(Window->HasFile());
  EXPECT_EQ(Window->SourceKind(), skDisk);
}

TEST_F(TSources, MemoryRangesAndTheirFailures) {
  Window->OpenMemoryDump(QStringLiteral("VideoBIOS"), 0xC0000, 0x7FFF);
  EXPECT_EQ(Window->SourceKind(), skMemory);
  EXPECT_EQ(Window->DocumentPath(), QStringLiteral("<new>"));
  EXPECT_EQ(Window->windowTitle(), QStringLiteral("VideoBIOS"));
  EXPECT_EQ(Doc().DataSize(), 0x7FFF);
  EXPECT_EQ(Bytes(Doc()).left(5), QByteArray("VIDEO"));
  // No firmware table in the fixture: the reader's error reaches the caller.
  auto smbios = NewWindow();
  smbios->SetDevicePaths(Paths);
  EXPECT_THROW(smbios->OpenMemoryDump(QStringLiteral("SMBIOS"), 0, 0), std::exception);
  // Nothing of the failed source is taken over: the frame removes such a window.
  EXPECT_NE(smbios->windowTitle(), QStringLiteral("SMBIOS"));
  EXPECT_EQ(smbios->DocumentPath(), QStringLiteral("<new>"));
  EXPECT_EQ(smbios->Document().DataSize(), 0);
}

// The largest custom range there is: the device is opened and its size checked before
// anything is taken for the bytes, so each refusal comes at once and the window's memory
// stays where it was (the high-water mark of this process, in KiB).
TEST_F(TSources, ACustomRangeTheSourceCannotHaveIsRefusedBeforeAnythingIsAllocated) {
  const std::string missing = (Root.Path() / "no-such-device").string();
  struct TCase {
    std::string Device;
    uint32_t Start, Size;
    std::string Message;
  };
  const TCase cases[] = {
      {missing, 0xFFFFFFFF, 0xFFFFFFFF, "Cannot read physical memory FFFFFFFF-1FFFFFFFE. " + missing},
      {Paths.MemoryDevice, 0xFFFFFFFF, 0xFFFFFFFF, Paths.MemoryDevice + " holds no bytes at FFFFFFFF."},
      {"/dev/zero", 0, 0xFFFFFFFF, "at most 2,147,483,647 bytes can be read here"},
  };
  rusage before{};
  ASSERT_EQ(getrusage(RUSAGE_SELF, &before), 0);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Message);
    TDevicePaths paths = Paths;
    paths.MemoryDevice = c.Device;
    auto window = NewWindow();
    window->SetDevicePaths(paths);
    try {
      window->OpenMemoryDump(QStringLiteral("Custom"), c.Start, c.Size);
      ADD_FAILURE() << "read";
    } catch (const std::exception& e) {
      EXPECT_NE(std::string(e.what()).find(c.Message), std::string::npos) << e.what();
    }
    EXPECT_EQ(window->Document().DataSize(), 0);
    EXPECT_EQ(window->DocumentPath(), QStringLiteral("<new>"));
  }
  rusage after{};
  ASSERT_EQ(getrusage(RUSAGE_SELF, &after), 0);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 64 * 1024) << "the refused ranges took memory";
}

TEST_F(TSources, DumpsSaveThroughTheSaveDialogWhenClosing) {
  Window->OpenDiskDump(DiskCode(0, 0), QStringLiteral("Disk - Sector 0-1"), 1, 0);
  Type(0, 0xEE);
  const QString target = PathOf(QStringLiteral("sector.bin"));
  Messages.Answers = {QMessageBox::Yes};
  Dialogs.SaveAnswers = {target};
  EXPECT_TRUE(Window->ConfirmSave());
  EXPECT_EQ(Messages.Shown.back().Text, QStringLiteral("将更改保存到文件 Disk - Sector 0-1？"));
  QByteArray expected = Sectors(0, 1);
  expected[0] = char(0xEE);
  EXPECT_EQ(ReadAll(target), expected);
  EXPECT_NE(Sectors(0, 1)[0], char(0xEE));  // the disk itself is never written
}

TEST_F(TSources, DumpsAreSavedReadableByTheUserOnly) {
  const mode_t oldMask = umask(022);
  const auto modeOf = [](const QString& Path) {
    struct stat st {};
    return ::stat(QFile::encodeName(Path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
  };
  const QString saved = PathOf(QStringLiteral("memory.bin")), part = PathOf(QStringLiteral("part.bin"));
  const QString plain = PathOf(QStringLiteral("plain.bin"));
  Window->OpenMemoryDump(QStringLiteral("VideoBIOS"), 0xC0000, 0x7FFF);
  Type(0, 0xEE);
  Messages.Answers = {QMessageBox::Yes};
  Dialogs.SaveAnswers = {saved, part};
  EXPECT_TRUE(Window->ConfirmSave());
  Doc().SelectRange(0, 4);
  Window->SaveSelectionAs();
  EXPECT_EQ(ReadAll(part), QByteArray("\xEE"
                                      "IDEO"));

  auto disk = NewWindow();
  disk->SetDevicePaths(Paths);
  disk->OpenDiskDump(DiskCode(0, 0), QStringLiteral("Disk - Sector 0-1"), 1, 0);
  const QString sector = PathOf(QStringLiteral("sector.bin"));
  EXPECT_TRUE(disk->SaveToPath(sector));

  // A file's document keeps the ordinary mode.
  auto file = NewWindow();
  file->OpenFromFile(MakeFile(QStringLiteral("doc.bin"), "ABCD"));
  EXPECT_TRUE(file->SaveToPath(plain));
  umask(oldMask);
  EXPECT_EQ(modeOf(saved), 0600u);
  EXPECT_EQ(modeOf(part), 0600u);
  EXPECT_EQ(modeOf(sector), 0600u);
  EXPECT_EQ(modeOf(plain), 0644u);
  EXPECT_EQ(Messages.Count(TMessageKind::mkError), 0);
}

TEST_F(TSources, FilePropertiesShowOurOwnDialogForFilesAndNothingForDumps) {
  // No session bus here, so no file manager answers.
  qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quillon-test-bus");
  // Looking for 234 in the size text below matches 1234 with or without a thousands separator.
  const QString path = MakeFile(QStringLiteral("props.bin"), QByteArray(1234, 'x'));
  Window->OpenFromFile(path);
  bool shown = false;
  // Set up before the trigger, because the dialog opens and closes while the trigger runs. The
  // flag proves that the checks inside were reached.
  WhenShown<TFilePropertiesDialog>([&](TFilePropertiesDialog* d) {
    shown = true;
    ASSERT_GE(d->Rows.size(), 5);
    EXPECT_EQ(d->Rows[0].second, path);
    EXPECT_TRUE(d->Rows[1].second.contains(QStringLiteral("234")));
    EXPECT_TRUE(d->Rows[4].second.startsWith(QStringLiteral("rw")));
    d->accept();
  });
  Item("mmFileProps")->trigger();
  EXPECT_TRUE(shown);

  Window->OpenDiskDump(DiskCode(0, 0), QStringLiteral("Disk - Sector 0-1"), 1, 0);
  EXPECT_FALSE(Item("mmFileProps")->isEnabled());
  // Called directly, since a disabled item would not pass the trigger on.
  Window->cmFileProps();  // nothing to show: returns at once
}

}  // namespace
