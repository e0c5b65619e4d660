/*
 * Exercises loading and saving of THexViewedDocument against real files in a temporary folder that
 * the fixture makes before a test and removes after it. The usual path is to write bytes to disk,
 * load them, edit the document, save it, and then compare the disk contents with the bytes
 * expected. Progress tests record the percents passed to OnProgress, while failure tests catch the
 * exception, compare its text and confirm that document, target and backup are as they should be.
 * Scenarios that drop privileges or limit file size run in a child process, which answers through
 * its exit code.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hexview/DocumentTestSupport.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/THexEditView.h"

namespace fs = std::filesystem;

namespace {

using TBytes = std::vector<uint8_t>;

// gtest builds a new fixture object for each test, so no test sees files left by another and fixed
// names such as "a.bin" cannot clash.
class DocumentFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so this has to be a writable array and not a
    // pointer to a string literal.
    char tmpl[] = "/tmp/quillon-docfile-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    FDir = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    // A test may have changed the folder's mode, so the owner's rights are restored first; without
    // them remove_all could not list or delete the contents. The error_code overloads keep a
    // failed cleanup from throwing out of TearDown.
    fs::permissions(FDir, fs::perms::owner_all, ec);
    fs::remove_all(FDir, ec);
  }
  std::string Path(const std::string& Name) const { return (FDir / Name).string(); }

  static void WriteFile(const std::string& P, const TBytes& Data) {
    std::ofstream f(P, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(Data.data()), static_cast<std::streamsize>(Data.size()));
  }
  // A file that cannot be opened gives an empty vector, the same result as an empty file.
  static TBytes ReadFile(const std::string& P) {
    std::ifstream f(P, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(f), {});
  }
  // Builds repeatable test data, so the same N and Seed give the same bytes. With Seed 1 the first
  // values are 1 >> 3 = 0, 32 >> 3 = 4 and 63 >> 3 = 7; larger results keep their low eight bits.
  static TBytes Pattern(size_t N, int Seed) {
    TBytes b(N);
    for (size_t i = 0; i < N; ++i) b[i] = static_cast<uint8_t>((i * 31 + static_cast<size_t>(Seed)) >> 3);
    return b;
  }
  static TBytes Bytes(const THexViewedDocument& Doc) { return hexview_test::Bytes(Doc); }
  // Files in the folder other than the ones named (a leftover temporary file shows here).
  std::vector<std::string> Others(std::initializer_list<std::string> Known) const {
    // Directory order is unspecified, so callers test the result for emptiness and do not depend
    // on its sequence.
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(FDir)) {
      std::string n = e.path().filename().string();
      if (std::find(Known.begin(), Known.end(), n) == Known.end()) out.push_back(n);
    }
    return out;
  }

  fs::path FDir;
};

}  // namespace

TEST_F(DocumentFile, LoadReportsWholePercentsAndEndsAt100) {
  // 150 full chunks of 61440 bytes plus a short one of 77, so 151 in all. A chunk is about 0.67%,
  // less than one percent, so no whole percent is skipped on the way up.
  const size_t size = 61440 * 150 + 77;
  TBytes data = Pattern(size, 1);
  WriteFile(Path("a.bin"), data);
  THexViewedDocument doc;
  std::vector<int> reports;
  std::string name;
  doc.OnProgress = [&](THexProgressKind Kind, const std::string& Name, int Percent, bool&) {
    EXPECT_EQ(Kind, pkLoad);
    name = Name;
    reports.push_back(Percent);
  };
  doc.LoadFromFile(Path("a.bin"));
  EXPECT_EQ(Bytes(doc), data);
  EXPECT_EQ(name, Path("a.bin"));
  EXPECT_EQ(doc.FileName(), Path("a.bin"));
  EXPECT_FALSE(doc.Modified());
  EXPECT_FALSE(doc.ReadOnlyFile());
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.front(), 0);
  EXPECT_EQ(reports.back(), 100);
  // Strictly rising means a percent that rounds to the same value as the previous one is not sent
  // again. The last full chunk starts at about 99.3%, which rounds to 99, so the closing 100 is
  // not a repeat here.
  for (size_t i = 1; i < reports.size(); ++i) EXPECT_LT(reports[i - 1], reports[i]);
  EXPECT_LE(reports.size(), 101u);
  EXPECT_GE(reports.size(), 99u);
}

TEST_F(DocumentFile, SmallAndEmptyLoads) {
  WriteFile(Path("empty"), {});
  WriteFile(Path("three"), Pattern(3 * 61440, 2));
  THexViewedDocument doc;
  std::vector<int> reports;
  doc.OnProgress = [&](THexProgressKind, const std::string&, int Percent, bool&) {
    reports.push_back(Percent);
  };
  doc.LoadFromFile(Path("empty"));
  EXPECT_EQ(doc.DataSize(), 0);
  // With no bytes there is no chunk to announce, not even 0 or 100. The list is not cleared
  // afterwards, so the comparison at the end covers both loads.
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(doc.UnclampedCaretPos(), 0);
  EXPECT_FALSE(doc.CaretInCharField());
  // 0 of 3 chunks, then one third (33), then the last chunk is always reported as 100.
  doc.LoadFromFile(Path("three"));
  EXPECT_EQ(reports, (std::vector<int>{0, 33, 100}));
}

TEST_F(DocumentFile, HalvesRoundToEven) {
  // 8 chunks: 12.5% rounds to 12, 37.5% to 38, 62.5% to 62, 87.5% to 88.
  THexViewedDocument doc;
  std::vector<int> reports;
  doc.OnProgress = [&](THexProgressKind, const std::string&, int Percent, bool&) {
    reports.push_back(Percent);
  };
  std::string data(8 * 61440, 'x');
  std::istringstream in(data);
  doc.LoadFromStream(in);
  // The eighth chunk starts at 87.5%, but as the last one it is announced as 100, so 88 does not
  // appear in the list.
  EXPECT_EQ(reports, (std::vector<int>{0, 12, 25, 38, 50, 62, 75, 100}));
}

TEST_F(DocumentFile, LastChunkIsReportedEvenAfterRoundingReached100) {
  // One byte more than 250 chunks: before the last chunk 99.6% already rounds to 100, and
  // the last chunk is still announced, for loading and saving alike.
  THexViewedDocument doc;
  std::vector<int> reports;
  doc.OnProgress = [&](THexProgressKind, const std::string&, int Percent, bool&) {
    reports.push_back(Percent);
  };
  // 251 chunks, the last holding a single byte. Chunk 249 starts at 99.2% and gives 99, chunk 250
  // at 99.6% gives 100, and chunk 251 gives the second 100.
  std::string data(250 * 61440 + 1, 'x');
  std::istringstream in(data);
  doc.LoadFromStream(in);
  ASSERT_GE(reports.size(), 3u);
  EXPECT_EQ(std::vector<int>(reports.end() - 3, reports.end()), (std::vector<int>{99, 100, 100}));
  // Loading and saving report through the same callback, so the load's values must go before the
  // save is measured.
  reports.clear();
  std::ostringstream out;
  doc.SaveToStream(out);
  ASSERT_GE(reports.size(), 3u);
  EXPECT_EQ(std::vector<int>(reports.end() - 3, reports.end()), (std::vector<int>{99, 100, 100}));
  EXPECT_EQ(out.str().size(), data.size());
}

TEST_F(DocumentFile, CancelledLoadLeavesEmptyDocument) {
  WriteFile(Path("big"), Pattern(61440 * 10, 3));
  THexViewedDocument doc;
  const uint8_t b[] = {1, 2};
  doc.NewDocument();
  doc.AppendBuffer(b, 2);
  int calls = 0;
  // Ten chunks report 0, 10, 20 and so on, so the third call cancels at 20%, after part of the
  // data has been read.
  doc.OnProgress = [&](THexProgressKind, const std::string&, int, bool& Cancel) { Cancel = ++calls == 3; };
  try {
    doc.LoadFromFile(Path("big"));
    FAIL() << "no error";
  } catch (const EHexEditor& e) {
    EXPECT_STREQ(e.what(), "Operation cancelled");
  }
  // The two bytes held before the load are gone as well: a cancelled load ends in an empty,
  // unmodified document, not in the earlier one. The progress name and the wait cursor depth must
  // also be back at rest after the exception.
  EXPECT_EQ(doc.DataSize(), 0);
  EXPECT_FALSE(doc.Modified());
  EXPECT_TRUE(doc.ChangedMarks().empty());
  EXPECT_EQ(doc.ProgressName(), "");
  EXPECT_EQ(doc.WaitCursorDepth(), 0);
}

TEST_F(DocumentFile, OpenFailuresLeaveDocumentAlone) {
  THexViewedDocument doc;
  doc.NewDocument("keep");
  const uint8_t b[] = {1, 2};
  doc.AppendBuffer(b, 2);
  try {
    doc.LoadFromFile(Path("missing"));
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open " + Path("missing") + ".\r\n(No such file or directory.)");
  }
  // Unlike a cancelled load, a failed open happens before the old contents are dropped, so name
  // and bytes both survive.
  EXPECT_EQ(doc.FileName(), "keep");
  EXPECT_EQ(Bytes(doc), (TBytes{1, 2}));
}

// A pipe would block the open until a writer came, a character device may never end:
// both are refused at once with what they are, and the document is kept.
TEST_F(DocumentFile, FilesThatCannotBeReadWholeAreRefused) {
  // No process opens the other end, so a plain blocking open for reading would hang the test here.
  ASSERT_EQ(::mkfifo(Path("pipe").c_str(), 0600), 0);
  const struct {
    std::string File;
    const char* Reason;
  } cases[] = {
      {Path("pipe"), "It is a named pipe, not a regular file"},
      {"/dev/zero", "It is a character device, not a regular file"},
  };
  for (const auto& c : cases) {
    THexViewedDocument doc;
    doc.NewDocument("keep");
    try {
      doc.LoadFromFile(c.File);
      // ADD_FAILURE records the problem and lets the loop reach the next case, where FAIL would
      // leave the test at once.
      ADD_FAILURE() << c.File;
    } catch (const EFOpenError& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot open " + c.File + ".\r\n(" + c.Reason + ".)");
    }
    EXPECT_EQ(doc.FileName(), "keep");
  }
}

TEST_F(DocumentFile, SaveWithBackupAndReset) {
  const std::string p = Path("data.bin");
  WriteFile(p, {1, 2, 3});
  WriteFile(p + ".bak", {0xEE});
  THexViewedDocument doc;
  doc.LoadFromFile(p);
  // Not modified: saving writes, but no backup is made.
  doc.SaveToFile(p);
  EXPECT_EQ(ReadFile(p + ".bak"), TBytes{0xEE});

  // Changing a byte marks the document as modified, and that is what makes the next save keep a
  // backup.
  const uint8_t v = 9;
  doc.ChangeBytes(0, &v, 1);
  ASSERT_TRUE(doc.IsChanged(0));
  doc.SaveToFile(p, false);  // without reset the state stays
  EXPECT_EQ(ReadFile(p), (TBytes{9, 2, 3}));
  EXPECT_EQ(ReadFile(p + ".bak"), (TBytes{1, 2, 3}));  // the older backup was replaced
  EXPECT_TRUE(doc.Modified());
  EXPECT_TRUE(doc.IsChanged(0));

  // The save without reset left the document modified. This save takes the default reset, so the
  // backup moves on to {9, 2, 3} and the modified flag and change marks are cleared.
  doc.AppendBuffer(&v, 1);
  doc.SaveToFile(p);
  EXPECT_EQ(ReadFile(p), (TBytes{9, 2, 3, 9}));
  EXPECT_EQ(ReadFile(p + ".bak"), (TBytes{9, 2, 3}));
  EXPECT_FALSE(doc.Modified());
  EXPECT_TRUE(doc.ChangedMarks().empty());
  EXPECT_TRUE(Others({"data.bin", "data.bin.bak"}).empty());

  doc.SetCreateBackup(false);
  doc.AppendBuffer(&v, 1);
  doc.SaveToFile(p);
  // The file itself now has five bytes, but with backups switched off the .bak still holds the
  // state from the save before.
  EXPECT_EQ(ReadFile(p + ".bak"), (TBytes{9, 2, 3}));
}

TEST_F(DocumentFile, ReadOnlySaveWritesNothing) {
  const std::string p = Path("ro.bin");
  WriteFile(p, {1, 2, 3});
  THexViewedDocument doc;
  doc.LoadFromFile(p);
  const uint8_t v = 9;
  doc.ChangeBytes(0, &v, 1);
  // This sets the document's own flag; the mode of the file on disk is not touched, so the refusal
  // comes from the document and not from the system.
  doc.SetReadOnlyFile(true);
  try {
    doc.SaveToFile(p);
    FAIL();
  } catch (const EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot save readonly file " + p + ".");
  }
  EXPECT_EQ(ReadFile(p), (TBytes{1, 2, 3}));
  EXPECT_TRUE(Others({"ro.bin"}).empty());
  // Saving elsewhere is fine.
  doc.SaveToFile(Path("other.bin"));
  EXPECT_EQ(ReadFile(Path("other.bin")), (TBytes{9, 2, 3}));

  // A new document saved under its own name is refused the same way.
  THexViewedDocument fresh;
  fresh.NewDocument();
  EXPECT_THROW(fresh.SaveToFile("Untitled"), EFOpenError);
}

TEST_F(DocumentFile, WriteProtectedTargetIsNotReplaced) {
  // The folder lets anyone create and rename files; the target itself is write-protected.
  // Run as an ordinary user (root may write anything), the save must be refused and the
  // file left alone, although a rename over it would be allowed.
  const std::string p = Path("locked.bin");
  WriteFile(p, {1, 2, 3});
  ASSERT_EQ(chmod(p.c_str(), 0444), 0);
  // mkdtemp creates the folder for its owner only, so other users need these rights to reach the
  // file at all. They also make sure a refusal is due to the target's mode and not the folder's.
  ASSERT_EQ(chmod(FDir.c_str(), 0777), 0);
  const int code = hexview_test::ExitCodeOfChild([&] {
    // The group must change first, because after setuid the process no longer has the right to
    // change it. Exit code 9 means the switch failed and the save was not tried.
    if (getuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(9);
    THexViewedDocument doc;
    doc.NewDocument();
    const uint8_t v[] = {7, 7};
    doc.AppendBuffer(v, 2);
    try {
      doc.SaveToFile(p);
    } catch (const EHexEditor& e) {
      _exit(std::string(e.what()) == "Cannot save " + p + ". (Permission denied)" ? 0 : 3);
    }
    _exit(2);
  });
  EXPECT_EQ(code, 0) << "2: the save succeeded; 3: unexpected message";
  EXPECT_EQ(ReadFile(p), (TBytes{1, 2, 3}));
  EXPECT_TRUE(Others({"locked.bin"}).empty());
}

TEST_F(DocumentFile, SaveKeepsPermissionsAndSymlinks) {
  const std::string p = Path("perm.bin");
  WriteFile(p, {1});
  ASSERT_EQ(chmod(p.c_str(), 0640), 0);
  // The link's target is relative and is resolved from the folder that holds the link, so it
  // points at the file written above.
  fs::create_symlink("perm.bin", Path("link.bin"));
  THexViewedDocument doc;
  doc.LoadFromFile(Path("link.bin"));
  const uint8_t v[] = {5, 6};
  doc.AppendBuffer(v, 2);
  doc.SetCreateBackup(false);
  doc.SaveToFile(Path("link.bin"));
  EXPECT_TRUE(fs::is_symlink(Path("link.bin")));
  EXPECT_EQ(ReadFile(p), (TBytes{1, 5, 6}));
  struct stat st {};
  ASSERT_EQ(stat(p.c_str(), &st), 0);
  // The mask drops the file type bits from st_mode and keeps the permission bits together with
  // setuid, setgid and sticky.
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  // The backup of a file saved through a link holds the old bytes, not another link.
  doc.SetCreateBackup(true);
  // Appending one byte, the 5, makes the document modified again; otherwise the save would make no
  // backup.
  doc.AppendBuffer(v, 1);
  doc.SaveToFile(Path("link.bin"));
  EXPECT_EQ(ReadFile(Path("link.bin.bak")), (TBytes{1, 5, 6}));
  EXPECT_EQ(ReadFile(p), (TBytes{1, 5, 6, 5}));
}

TEST_F(DocumentFile, FailedWriteLeavesFileAndBackupIntact) {
  const std::string p = Path("keep.bin");
  const TBytes old = Pattern(1000, 4);
  WriteFile(p, old);
  WriteFile(p + ".bak", {0xBB});
  // The child may write at most 4 KiB per file: the 200 KiB save must fail part-way.
  const int code = hexview_test::ExitCodeOfChild([&] {
    // Going over the file size limit raises SIGXFSZ, which ends the process by default. When it is
    // ignored, the write fails with EFBIG instead, and the save can report "File too large".
    signal(SIGXFSZ, SIG_IGN);
    THexViewedDocument doc;
    doc.LoadFromFile(p);
    TBytes more = Pattern(200 * 1024, 5);
    doc.AppendBuffer(more.data(), static_cast<int>(more.size()));
    // The limit is set after the load and only in the child, since an ordinary process cannot
    // raise a lowered hard limit again.
    rlimit lim{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &lim);
    try {
      doc.SaveToFile(p);
    } catch (const EHexEditor& e) {
      std::string m = e.what();
      bool good =
          m.rfind("Cannot save " + p + ". (", 0) == 0 && m.find("File too large") != std::string::npos;
      _exit(good ? 0 : 3);
    }
    _exit(2);
  });
  EXPECT_EQ(code, 0) << "2: the save succeeded; 3: unexpected message";
  EXPECT_EQ(ReadFile(p), old);
  // The old 1000 bytes would fit under the limit, so a backup made before the new data was written
  // could have succeeded. The untouched .bak shows that it is replaced only once the new contents
  // are complete.
  EXPECT_EQ(ReadFile(p + ".bak"), TBytes{0xBB});
  EXPECT_TRUE(Others({"keep.bin", "keep.bin.bak"}).empty());
}

TEST_F(DocumentFile, DirectoryInTheWay) {
  fs::create_directory(Path("dir.bin"));
  THexViewedDocument doc;
  doc.NewDocument();
  const uint8_t v = 1;
  doc.AppendBuffer(&v, 1);
  try {
    doc.SaveToFile(Path("dir.bin"));
    FAIL();
  } catch (const EHexEditor& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot save " + Path("dir.bin") + ". (Is a directory)");
  }
  EXPECT_TRUE(fs::is_directory(Path("dir.bin")));
  // A failed save must not clear the flag, or the unsaved byte would look as if it had reached the
  // disk.
  EXPECT_TRUE(doc.Modified());
  EXPECT_TRUE(Others({"dir.bin"}).empty());
  // A folder that does not exist gives the system's reason too.
  EXPECT_THROW(doc.SaveToFile(Path("nope/x.bin")), EHexEditor);
}

TEST_F(DocumentFile, StreamsAndRanges) {
  THexViewedDocument doc;
  std::string src = "\x01\x02\x03\x04\x05";
  std::istringstream in(src);
  in.seekg(3);  // loading always starts from the stream's beginning
  doc.LoadFromStream(in);
  EXPECT_EQ(doc.DataSize(), 5);
  std::ostringstream out;
  // The arguments are a start position and a count: three bytes from position 1.
  doc.SaveRangeToStream(out, 1, 3);
  EXPECT_EQ(out.str(), "\x02\x03\x04");
  std::ostringstream tail;
  // A count of -1 stands for everything up to the end, here positions 3 and 4.
  doc.SaveRangeToStream(tail, 3, -1);
  EXPECT_EQ(tail.str(), "\x04\x05");
  // Position 3 plus 3 bytes would end at 6, past the 5 available. The range is refused whole, not
  // shortened, and nothing reaches the stream.
  EXPECT_THROW(doc.SaveRangeToStream(tail, 3, 3), EHexEditor);
  // Working out the remaining length from this start would overflow an int, so a negative start
  // has to be rejected before that subtraction.
  EXPECT_THROW(doc.SaveRangeToStream(tail, INT_MIN, -1), EHexEditor);
  EXPECT_EQ(tail.str(), "\x04\x05");
  std::ostringstream all;
  doc.SaveToStream(all);
  EXPECT_EQ(all.str(), src);
}

TEST_F(DocumentFile, CanSaveChanges) {
  THexViewedDocument doc;
  doc.NewDocument(Path("new.bin"));
  // An unmodified document has nothing to save, whatever its name.
  EXPECT_FALSE(doc.CanSaveChanges());
  doc.SetModified(true);
  EXPECT_FALSE(doc.CanSaveChanges());  // empty and no such file
  WriteFile(Path("new.bin"), {1});
  // Now that the file exists, saving the empty document would change it from one byte to none, so
  // there is something to save. The disk is consulted at the time of the call, as the document
  // itself has not changed.
  EXPECT_TRUE(doc.CanSaveChanges());
}
