// Saving a document read on demand: the runs that are the file's own bytes (and the shifted
// tails) are copied by the kernel, and whatever the kernel does with them (copies all,
// refuses at once, stops part-way, copies short, is interrupted) the saved file holds the
// document's bytes exactly, or the save is refused and nothing changes. A file that another
// program shortened or rewrote is never saved from.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "glimmer/TTempDir.h"
#include "hexview/DocumentTestSupport.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/FileStamp.h"
#include "hexview/engine/THexEditView.h"

namespace fs = std::filesystem;

namespace {

using hexview_test::TBytes;

// What the kernel was asked for during one save.
struct TCalls {
  int Calls = 0;
  int64_t Copied = 0;
  std::set<int> Descriptors;
};

ssize_t RealCopy(int InFd, int64_t InOffset, int OutFd, size_t Count) {
  off_t from = InOffset;
  return ::copy_file_range(InFd, &from, OutFd, nullptr, Count, 0);
}

// A kernel copy that behaves as Behaviour says on the Call-th call (from 1) asking for
// Count bytes: copies up to the count it answers with the real call, or fails with the
// errno it sets (answer -1).
using TBehaviour = std::function<ssize_t(int Call, size_t Count)>;

TKernelCopyCall Counted(const std::shared_ptr<TCalls>& Calls, const TBehaviour& Behaviour) {
  return [Calls, Behaviour](int InFd, int64_t InOffset, int OutFd, size_t Count) -> ssize_t {
    ++Calls->Calls;
    Calls->Descriptors.insert(InFd);
    const ssize_t allowed = Behaviour(Calls->Calls, Count);
    if (allowed <= 0) return allowed;
    const ssize_t copied = RealCopy(InFd, InOffset, OutFd, static_cast<size_t>(allowed));
    if (copied > 0) Calls->Copied += copied;
    return copied;
  };
}

ssize_t Fails(int Error) {
  errno = Error;
  return -1;
}

class DocumentSaveCopy : public ::testing::Test {
 protected:
  static constexpr size_t FileSize = 5000;

  void SetUp() override {
    FOriginal.resize(FileSize);
    for (size_t i = 0; i < FileSize; ++i) FOriginal[i] = static_cast<uint8_t>(i * 7 + (i >> 8));
    Write(Path("doc.bin"), FOriginal);
  }
  std::string Path(const std::string& Name) const { return (FDir.Path() / Name).string(); }
  static void Write(const std::string& P, const TBytes& Bytes) {
    std::ofstream(P, std::ios::binary)
        .write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
  }
  static TBytes Read(const std::string& P) {
    std::ifstream in(P, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(in), {});
  }
  // Every file in the folder: a temporary file left behind or a backup made shows here.
  std::set<std::string> Files() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(FDir.Path()))
      names.insert(entry.path().filename().string());
    return names;
  }
  // Tiny cache blocks and the file read on demand, so that runs cross block edges and a
  // fallback read finds few blocks cached.
  static THexStoreTuning Tuning(const TKernelCopyCall& Copy) {
    THexStoreTuning tuning;
    tuning.WholeLoadLimit = 0;
    tuning.FileBlockSize = 64;
    tuning.FileCacheBlocks = 2;
    tuning.AddedBlockSize = 16;
    tuning.SaveCopy = Copy;
    return tuning;
  }
  // Added bytes at the front, an overwrite and a removal in the middle, a nibble shift whose
  // tail lies in the temporary file, and added bytes at the end.
  static void EditEverywhere(THexViewedDocument& Doc) {
    const uint8_t front[] = {0xF0, 0xF1, 0xF2};
    Doc.InsertBuffer(front, 3, 0, false);
    const uint8_t middle[] = {0xAA, 0xBB};
    Doc.ReplaceRange(middle, 1000, 2, 2, false);
    Doc.ReplaceRange(middle, 2000, 300, 0, false);
    ASSERT_TRUE(Doc.InsertNibble(3500, true));
    const uint8_t back[] = {0xE0, 0xE1};
    Doc.AppendBuffer(back, 2, false);
  }
  // Another program writing into the file where it is, with a time of its own so that the
  // change shows even where the clock is coarse.
  static void ChangeOnDisk(const std::string& P, const std::function<void(int Fd)>& Change) {
    const int fd = ::open(P.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    Change(fd);
    const timespec times[2] = {{1000000, 0}, {1000000, 0}};
    ASSERT_EQ(0, ::futimens(fd, times));
    ::close(fd);
  }
  static void Shrink(const std::string& P, off_t Size) {
    ChangeOnDisk(P, [&](int Fd) { ASSERT_EQ(0, ::ftruncate(Fd, Size)); });
  }
  static void Rewrite(const std::string& P, off_t At) {
    ChangeOnDisk(P, [&](int Fd) {
      const uint8_t other = 0x99;
      ASSERT_EQ(1, ::pwrite(Fd, &other, 1, At));
    });
  }

  TTempDir FDir;
  TBytes FOriginal;
};

// Whatever the kernel copy does short of a real failure, the file saved over itself holds
// the document's bytes and its backup the original.
TEST_F(DocumentSaveCopy, EveryKernelCopyOutcomeSavesTheDocumentsBytes) {
  struct TCase {
    const char* Name;
    TBehaviour Behaviour;
    // Bytes the kernel must have copied at least, and the most calls it may see.
    int64_t MinCopied;
    int MaxCalls;
  };
  const TCase cases[] = {
      {"copies everything asked", [](int, size_t Count) { return static_cast<ssize_t>(Count); }, 4000, 1000},
      {"no copy across file systems", [](int, size_t) { return Fails(EXDEV); }, 0, 2},
      {"no such call", [](int, size_t) { return Fails(ENOSYS); }, 0, 2},
      {"not supported", [](int, size_t) { return Fails(EOPNOTSUPP); }, 0, 2},
      {"not regular files", [](int, size_t) { return Fails(EINVAL); }, 0, 2},
      {"forbidden by a sandbox", [](int, size_t) { return Fails(EPERM); }, 0, 2},
      // Then the shifted tails' descriptor is refused once as well.
      {"stops part-way through the first run",
       [](int Call, size_t) { return Call == 1 ? ssize_t(700) : Fails(EXDEV); }, 700, 3},
      {"copies a few bytes per call and now and then none",
       [](int Call, size_t Count) {
         return Call % 3 == 0 ? 0 : static_cast<ssize_t>(std::min<size_t>(Count, 37));
       },
       100, 1000},
      {"interrupted every other call",
       [](int Call, size_t Count) { return Call % 2 == 0 ? Fails(EINTR) : static_cast<ssize_t>(Count); },
       4000, 1000},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Write(Path("doc.bin"), FOriginal);
    fs::remove(Path("doc.bin.bak"));
    auto calls = std::make_shared<TCalls>();
    THexViewedDocument doc(Tuning(Counted(calls, c.Behaviour)));
    doc.LoadFromFile(Path("doc.bin"));
    ASSERT_TRUE(doc.ReadsFileOnDemand());
    EditEverywhere(doc);
    ASSERT_GT(doc.Store().ShiftedBytes(), 0);
    const TBytes expected = hexview_test::Bytes(doc);
    doc.SaveToFile(Path("doc.bin"));
    EXPECT_EQ(Read(Path("doc.bin")), expected);
    EXPECT_EQ(Read(Path("doc.bin.bak")), FOriginal);
    EXPECT_EQ(Files(), (std::set<std::string>{"doc.bin", "doc.bin.bak"}));
    EXPECT_GE(calls->Copied, c.MinCopied);
    EXPECT_LE(calls->Calls, c.MaxCalls);
    // Both the opened file and the shifted tails were offered to the kernel.
    EXPECT_EQ(calls->Descriptors.size(), 2u);
    EXPECT_EQ(hexview_test::Bytes(doc), expected) << "the document reads the saved file";
    EXPECT_FALSE(doc.Modified());
  }
}

// The same mix saved under a new name, with the system's own copy: the file it was opened
// from stays as it was.
TEST_F(DocumentSaveCopy, ASaveUnderANewNameCopiesFromTheOpenedFile) {
  auto calls = std::make_shared<TCalls>();
  THexViewedDocument doc(
      Tuning(Counted(calls, [](int, size_t Count) { return static_cast<ssize_t>(Count); })));
  doc.LoadFromFile(Path("doc.bin"));
  EditEverywhere(doc);
  const TBytes expected = hexview_test::Bytes(doc);
  doc.SaveToFile(Path("copy.bin"));
  EXPECT_EQ(Read(Path("copy.bin")), expected);
  EXPECT_EQ(Read(Path("doc.bin")), FOriginal);
  EXPECT_GE(calls->Copied, 4000);
  // And the saved file, opened again, saves unedited through one copy of the whole file.
  THexViewedDocument again(
      Tuning(Counted(calls, [](int, size_t Count) { return static_cast<ssize_t>(Count); })));
  again.LoadFromFile(Path("copy.bin"));
  const int before = calls->Calls;
  again.SaveToFile(Path("third.bin"));
  EXPECT_EQ(Read(Path("third.bin")), expected);
  EXPECT_EQ(calls->Calls - before, 1);
}

// The system's own copy, which leaves to memory the runs whose blocks cannot line up with
// the new file's: inserted whole blocks keep the runs after them in line, an overwrite makes
// a run start inside a block, three inserted bytes put the rest out of line.
TEST_F(DocumentSaveCopy, TheSystemsOwnCopySavesRunsInAndOutOfLine) {
  TBytes original(5 * 4096 + 123);
  for (size_t i = 0; i < original.size(); ++i) original[i] = static_cast<uint8_t>(i * 13 + (i >> 9));
  Write(Path("doc.bin"), original);
  THexViewedDocument doc(Tuning({}));
  doc.LoadFromFile(Path("doc.bin"));
  const TBytes block(4096, 0x5A);
  doc.InsertBuffer(block.data(), 4096, 0, false);
  const uint8_t two[] = {1, 2}, three[] = {3, 4, 5};
  doc.ReplaceRange(two, 4096 + 1000, 2, 2, false);
  doc.InsertBuffer(three, 3, 4096 + 3 * 4096 + 17, false);
  ASSERT_TRUE(doc.InsertNibble(4096 + 4 * 4096 + 100, false));
  const TBytes expected = hexview_test::Bytes(doc);
  doc.SaveToFile(Path("doc.bin"));
  EXPECT_EQ(Read(Path("doc.bin")), expected);
  EXPECT_EQ(Read(Path("doc.bin.bak")), original);
  doc.SaveToFile(Path("again.bin"));
  EXPECT_EQ(Read(Path("again.bin")), expected);
}

// A failure the kernel reports that has nothing to do with where the bytes are is the
// save's failure: the message names the file and the reason, and nothing changes.
TEST_F(DocumentSaveCopy, AKernelCopyThatFailsFailsTheSaveAndChangesNothing) {
  struct TCase {
    const char* Name;
    TBehaviour Behaviour;
    const char* Reason;
  };
  const TCase cases[] = {
      {"read error at once", [](int, size_t) { return Fails(EIO); }, "Input/output error"},
      {"disk full part-way", [](int Call, size_t) { return Call == 1 ? ssize_t(500) : Fails(ENOSPC); },
       "No space left on device"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto calls = std::make_shared<TCalls>();
    THexViewedDocument doc(Tuning(Counted(calls, c.Behaviour)));
    doc.LoadFromFile(Path("doc.bin"));
    EditEverywhere(doc);
    const TBytes edited = hexview_test::Bytes(doc);
    try {
      doc.SaveToFile(Path("doc.bin"));
      ADD_FAILURE() << "saved";
    } catch (const EHexEditor& e) {
      EXPECT_EQ(std::string(e.what()), "Cannot save " + Path("doc.bin") + ". (" + c.Reason + ")");
    }
    EXPECT_EQ(Read(Path("doc.bin")), FOriginal);
    EXPECT_EQ(Files(), std::set<std::string>{"doc.bin"}) << "no backup, no temporary file";
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(hexview_test::Bytes(doc), edited);
  }
}

// A file another program shortened or rewrote is not saved from, whether the change came
// before the save (over the file itself its stamp shows it, under another name its bytes do)
// or while the kernel copies, and whether the kernel copies or the bytes go through memory.
TEST_F(DocumentSaveCopy, AFileChangedByAnotherProgramIsNeverSavedFrom) {
  const TBehaviour copyAll = [](int, size_t Count) { return static_cast<ssize_t>(Count); };
  const TBehaviour noCopy = [](int, size_t) { return Fails(EXDEV); };
  const char* const sinceRead = "another program changed the file since it was read";
  const char* const whileOpen = "another program changed the file while it was open";
  const char* const shorter = "the file became shorter while it was open";
  struct TCase {
    const char* Name;
    bool OverItself;
    TBehaviour Behaviour;
    // The other program cuts the file to this size, or (-1) writes one byte into it.
    off_t ShrinkTo;
    // Before the save, or on the first kernel copy.
    bool During;
    const char* Reason;
  };
  const TCase cases[] = {
      {"shrank, saved over itself", true, copyAll, 1200, false, sinceRead},
      {"shrank, saved over itself, no kernel copy", true, noCopy, 1200, false, sinceRead},
      {"shrank, saved under a new name", false, copyAll, 1200, false, whileOpen},
      {"shrank, saved under a new name, no kernel copy", false, noCopy, 1200, false, whileOpen},
      {"rewritten, saved under a new name", false, copyAll, -1, false, whileOpen},
      {"shrinks while the kernel copies", true, copyAll, 1200, true, whileOpen},
      {"shrinks while the kernel copies, new name", false, copyAll, 1200, true, whileOpen},
      // The kernel copies nothing then, and reading the bytes finds them gone.
      {"emptied while the kernel copies", true, copyAll, 0, true, shorter},
      {"rewritten while the kernel copies", true, copyAll, -1, true, whileOpen},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::string docPath = Path("doc.bin");
    Write(docPath, FOriginal);
    TBytes changed = FOriginal;
    if (c.ShrinkTo >= 0) changed.resize(static_cast<size_t>(c.ShrinkTo));
    if (c.ShrinkTo < 0) changed[4000] = 0x99;
    const auto change = [&] {
      if (c.ShrinkTo >= 0) Shrink(docPath, c.ShrinkTo);
      if (c.ShrinkTo < 0) Rewrite(docPath, 4000);
    };
    auto calls = std::make_shared<TCalls>();
    TBehaviour behaviour = c.Behaviour;
    if (c.During)
      behaviour = [&](int Call, size_t Count) {
        if (Call == 1) change();
        return c.Behaviour(Call, Count);
      };
    THexViewedDocument doc(Tuning(Counted(calls, behaviour)));
    doc.LoadFromFile(docPath);
    EditEverywhere(doc);
    if (!c.During) change();
    const std::string target = c.OverItself ? docPath : Path("new.bin");
    try {
      doc.SaveToFile(target);
      ADD_FAILURE() << "saved";
    } catch (const EHexEditor& e) {
      EXPECT_NE(std::string(e.what()).find(c.Reason), std::string::npos) << e.what();
    }
    if (c.During) {
      EXPECT_GE(calls->Calls, 1);
    }
    EXPECT_EQ(Read(docPath), changed) << "the file stays as the other program left it";
    EXPECT_EQ(Files(), std::set<std::string>{"doc.bin"}) << "no backup, no new file, no temporary file";
    EXPECT_TRUE(doc.Modified());
    EXPECT_EQ(doc.FileName(), docPath);
  }
}

// The kernel's copy changes nothing about what a save reports: the same percentages at
// the same places, and a cancel at the third leaves everything as it was.
TEST_F(DocumentSaveCopy, ProgressAndCancelAreThoseOfEverySave) {
  const TBytes big(8 * 61440, 0x3C);
  Write(Path("big.bin"), big);
  auto calls = std::make_shared<TCalls>();
  THexViewedDocument doc(
      Tuning(Counted(calls, [](int, size_t Count) { return static_cast<ssize_t>(Count); })));
  doc.LoadFromFile(Path("big.bin"));
  std::vector<int> reports;
  doc.OnProgress = [&](THexProgressKind Kind, const std::string&, int Percent, bool&) {
    EXPECT_EQ(Kind, pkSave);
    reports.push_back(Percent);
  };
  doc.SaveToFile(Path("out.bin"));
  EXPECT_EQ(reports, (std::vector<int>{0, 12, 25, 38, 50, 62, 75, 100}));
  EXPECT_EQ(Read(Path("out.bin")), big);
  EXPECT_EQ(calls->Copied, static_cast<int64_t>(big.size()));
  EXPECT_EQ(calls->Calls, 8) << "one kernel copy per report";

  const uint8_t b = 1;
  doc.InsertBuffer(&b, 1, 0, false);
  int seen = 0;
  doc.OnProgress = [&](THexProgressKind, const std::string&, int, bool& Cancel) { Cancel = ++seen == 3; };
  try {
    doc.SaveToFile(Path("out.bin"));
    ADD_FAILURE() << "saved";
  } catch (const EHexEditor& e) {
    EXPECT_STREQ(e.what(), "Operation cancelled");
  }
  EXPECT_EQ(Read(Path("out.bin")), big);
  EXPECT_EQ(Files(), (std::set<std::string>{"big.bin", "doc.bin", "out.bin"}));
  EXPECT_TRUE(doc.Modified());
}

}  // namespace
