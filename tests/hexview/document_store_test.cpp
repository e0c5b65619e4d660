// A document over a file read on demand: a large file opens without being read, edits
// anywhere save into the right places, and a file renamed over after opening keeps reading
// as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "hexview/DocumentTestSupport.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexUndoStorage.h"

namespace fs = std::filesystem;

namespace {

using hexview_test::TBytes;

class DocumentStore : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/quillon-docstore-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    FDir = tmpl;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(FDir, ec);
  }
  std::string Path(const std::string& Name) const { return (FDir / Name).string(); }

  // A sparse file of Size bytes with Marks written at their offsets.
  static void MakeSparse(const std::string& P, int64_t Size,
                         const std::vector<std::pair<int64_t, uint8_t>>& Marks) {
    const int fd = ::open(P.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(0, ftruncate(fd, Size));
    for (const auto& [at, value] : Marks) ASSERT_EQ(1, pwrite(fd, &value, 1, at));
    ::close(fd);
  }
  static TBytes FileBytes(const std::string& P, int64_t At, int64_t Count) {
    TBytes out(static_cast<size_t>(Count));
    const int fd = ::open(P.c_str(), O_RDONLY);
    EXPECT_EQ(Count, pread(fd, out.data(), out.size(), At));
    ::close(fd);
    return out;
  }
  static TBytes DocBytes(const THexViewedDocument& Doc, int64_t At, int64_t Count) {
    TBytes out(static_cast<size_t>(Count));
    Doc.Read(At, out.data(), Count);
    return out;
  }

  fs::path FDir;
};

const int64_t Large = THexDocument::WholeLoadLimit + 4096 + 3;

TEST_F(DocumentStore, LargeFileEditedAtBothEndsSavesInPlaceWithItsBackup) {
  const std::string p = Path("disk.img");
  MakeSparse(p, Large, {{0, 0xA0}, {Large - 1, 0xAF}, {Large / 2, 0x55}});
  THexViewedDocument doc;
  std::vector<int> loads;
  doc.OnProgress = [&](THexProgressKind Kind, const std::string&, int Percent, bool&) {
    if (Kind == pkLoad) loads.push_back(Percent);
  };
  doc.LoadFromFile(p);
  EXPECT_TRUE(loads.empty()) << "nothing is read while opening";
  ASSERT_EQ(Large, doc.DataSize());
  EXPECT_EQ((TBytes{0xA0, 0}), DocBytes(doc, 0, 2));
  const uint8_t front[] = {1, 2, 3};
  doc.InsertBuffer(front, 3, 0);
  const uint8_t tail = 0xEE;
  doc.ReplaceRange(&tail, doc.DataSize() - 1, 1, 1, false);
  doc.SaveToFile(p);
  EXPECT_FALSE(doc.Modified());
  EXPECT_FALSE(doc.CanUndo());
  ASSERT_EQ(Large + 3, static_cast<int64_t>(fs::file_size(p)));
  EXPECT_EQ((TBytes{1, 2, 3, 0xA0, 0}), FileBytes(p, 0, 5));
  EXPECT_EQ((TBytes{0x55}), FileBytes(p, Large / 2 + 3, 1));
  EXPECT_EQ((TBytes{0, 0xEE}), FileBytes(p, Large + 1, 2));
  // The backup is the file as it was opened.
  ASSERT_EQ(Large, static_cast<int64_t>(fs::file_size(p + ".bak")));
  EXPECT_EQ((TBytes{0xA0, 0}), FileBytes(p + ".bak", 0, 2));
  EXPECT_EQ((TBytes{0xAF}), FileBytes(p + ".bak", Large - 1, 1));
  // The document goes on reading what was saved, and edits again.
  EXPECT_EQ((TBytes{1, 2, 3, 0xA0}), DocBytes(doc, 0, 4));
  EXPECT_EQ((TBytes{0x55}), DocBytes(doc, Large / 2 + 3, 1));
  doc.DeleteAtCaret(false);
  EXPECT_EQ(Large + 2, doc.DataSize());
  doc.Undo();
  EXPECT_EQ((TBytes{1, 2, 3, 0xA0}), DocBytes(doc, 0, 4));
}

TEST_F(DocumentStore, FileRenamedOverAfterOpeningReadsAsItWas) {
  const std::string p = Path("a.bin");
  MakeSparse(p, Large, {{7, 0x77}, {Large - 2, 0x99}});
  THexViewedDocument doc;
  doc.LoadFromFile(p);
  MakeSparse(Path("b.bin"), 10, {{7, 0x11}});
  ASSERT_EQ(0, std::rename(Path("b.bin").c_str(), p.c_str()));
  EXPECT_EQ(Large, doc.DataSize());
  EXPECT_EQ((TBytes{0x77}), DocBytes(doc, 7, 1));
  EXPECT_EQ((TBytes{0x99, 0}), DocBytes(doc, Large - 2, 2));
}

}  // namespace

TEST_F(DocumentStore, EditsPastFourGiBUndoAndRedoWithTheirMarksAndBookmarks) {
  // Records of positions past 32 bits take their wide form; marks and bookmarks that far out
  // come back with undo and go again with redo, and a removal of a MiB there costs a piece.
  const int64_t size = (int64_t(5) << 30) + 7, far = (int64_t(9) << 29) + 3;
  const std::string p = Path("far.img");
  MakeSparse(p, size, {{far, 0x11}});
  THexViewedDocument doc;
  doc.LoadFromFile(p);
  doc.SetCaret(far, false);
  const uint8_t typed = 0x99, front[] = {1, 2, 3};
  ASSERT_TRUE(doc.ChangeBytes(far, &typed, 1));
  EXPECT_EQ(doc.UndoStorage().LastHeader().Pos, far);
  EXPECT_NE(doc.UndoStorage().LastHeader().Flags & ufWide, 0u);
  EXPECT_EQ(doc.ChangedMarks(), (std::vector<THexMarks::TRange>{{far, far + 1}}));
  doc.ToggleBookmark(0, far + 10, true);
  doc.InsertBuffer(front, 3, 0);
  EXPECT_EQ(doc.Bookmark(0).Position, far + 13);
  EXPECT_TRUE(doc.ChangedMarks().empty());
  doc.SelectRange(far + 100, far + 100 + (1 << 20) - 1);
  doc.DeleteSelection();
  const THexUndoStorage& journal = doc.UndoStorage();
  EXPECT_EQ(THexUndoStorage::GetI32(journal.Data() + journal.Size() - 4), 45 + 17 + 24 + 4);
  const int64_t edited = doc.DataSize();
  EXPECT_EQ(edited, size + 3 - (1 << 20));

  for (int i = 0; i < 3; ++i) doc.Undo();
  EXPECT_EQ(doc.DataSize(), size);
  EXPECT_EQ(DocBytes(doc, far, 1), TBytes{0x11});
  EXPECT_EQ(doc.Bookmark(0).Position, far + 10);
  EXPECT_TRUE(doc.ChangedMarks().empty());
  EXPECT_EQ(doc.UnclampedCaretPos(), far);
  EXPECT_FALSE(doc.Modified());
  for (int i = 0; i < 3; ++i) doc.Redo();
  EXPECT_EQ(doc.DataSize(), edited);
  EXPECT_EQ(DocBytes(doc, 0, 4), (TBytes{1, 2, 3, 0}));
  EXPECT_EQ(DocBytes(doc, far + 3, 1), TBytes{0x99});
  EXPECT_EQ(doc.Bookmark(0).Position, far + 13);
  doc.Undo();
  doc.Undo();
  EXPECT_EQ(doc.ChangedMarks(), (std::vector<THexMarks::TRange>{{far, far + 1}}));
  EXPECT_TRUE(doc.IsChanged(far));
}

TEST_F(DocumentStore, ANibbleAtTheStartOfALargeFileIsATailReadOnDemandThatUndoesRedoesAndSaves) {
  // A gibibyte read on demand: the shifted tail goes to the temporary file (its zeros as
  // holes), never into memory, and it is one piece. Bytes are checked where the file has
  // them, on both sides of the cache's block edges, and at the end.
  const int64_t size = (int64_t(1) << 30) + 5, edge = THexFileSource::DefaultBlockSize;
  const std::string p = Path("big.img");
  MakeSparse(p, size,
             {{0, 0x12}, {1, 0x34}, {edge - 1, 0xAB}, {edge, 0xCD}, {size / 2, 0x5E}, {size - 1, 0x9F}});
  THexViewedDocument doc;
  doc.LoadFromFile(p);
  ASSERT_TRUE(doc.ReadsFileOnDemand());
  ASSERT_TRUE(doc.InsertNibble(0, true));
  EXPECT_EQ(doc.Store().AddedBytes(), 0) << "the tail must not be held in memory";
  EXPECT_EQ(doc.Store().ShiftedBytes(), size + 1);
  EXPECT_EQ(doc.Store().PieceCount(), 1u);
  EXPECT_EQ(doc.DataSize(), size + 1);
  const auto shifted = [&](const THexViewedDocument& D) {
    EXPECT_EQ(DocBytes(D, 0, 3), (TBytes{0x01, 0x23, 0x40}));
    EXPECT_EQ(DocBytes(D, edge - 1, 3), (TBytes{0x0A, 0xBC, 0xD0}));
    EXPECT_EQ(DocBytes(D, size / 2, 2), (TBytes{0x05, 0xE0}));
    EXPECT_EQ(DocBytes(D, size - 1, 2), (TBytes{0x09, 0xF0}));
  };
  shifted(doc);
  doc.Undo();
  EXPECT_EQ(doc.DataSize(), size);
  EXPECT_EQ(DocBytes(doc, 0, 2), (TBytes{0x12, 0x34}));
  EXPECT_EQ(DocBytes(doc, edge - 1, 2), (TBytes{0xAB, 0xCD}));
  EXPECT_EQ(DocBytes(doc, size - 1, 1), TBytes{0x9F});
  doc.Redo();
  shifted(doc);
  // A second shift reads the first one's tail from the temporary file.
  ASSERT_TRUE(doc.DeleteNibble(1, false));
  EXPECT_EQ(doc.Store().AddedBytes(), 0);
  EXPECT_EQ(DocBytes(doc, 0, 3), (TBytes{0x01, 0x24, 0x00}));
  EXPECT_EQ(DocBytes(doc, edge - 1, 3), (TBytes{0xAB, 0xCD, 0x00}));
  EXPECT_EQ(DocBytes(doc, size - 1, 2), (TBytes{0x9F, 0x00}));
  doc.SaveToFile(p);
  EXPECT_EQ(static_cast<int64_t>(fs::file_size(p)), size + 1);
  EXPECT_EQ(FileBytes(p, 0, 3), (TBytes{0x01, 0x24, 0x00}));
  EXPECT_EQ(FileBytes(p, edge - 1, 3), (TBytes{0xAB, 0xCD, 0x00}));
  EXPECT_EQ(FileBytes(p, size / 2, 2), (TBytes{0x5E, 0x00}));
  EXPECT_EQ(FileBytes(p, size - 1, 2), (TBytes{0x9F, 0x00}));
  // The saved file is the document now; the temporary file went with the pieces.
  EXPECT_EQ(doc.Store().ShiftedBytes(), 0);
  EXPECT_TRUE(doc.ReadsFileOnDemand());
  EXPECT_EQ(DocBytes(doc, edge - 1, 3), (TBytes{0xAB, 0xCD, 0x00}));
  EXPECT_EQ(FileBytes(p + ".bak", 0, 2), (TBytes{0x12, 0x34}));
}
