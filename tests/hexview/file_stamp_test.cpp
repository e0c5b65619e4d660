// The stamp of a document's file: a file another program writes into is noticed before
// its bytes are read as ours (on a cache miss) and before a save writes over it, while a
// file renamed over ours, our own saves and blocks already read go on as before.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "glimmer/TTempDir.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/FileStamp.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexFileSource.h"

namespace {

using TBytes = std::vector<uint8_t>;

class FileStampTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& Name) const { return (FDir.Path() / Name).string(); }
  static void Write(const std::string& P, const TBytes& Bytes) {
    std::ofstream(P, std::ios::binary).write(reinterpret_cast<const char*>(Bytes.data()), Bytes.size());
  }
  // Another program writing into the file where it is, with a time of its own so that the
  // change shows even where the clock is coarse.
  static void WriteInPlace(const std::string& P, int64_t At, uint8_t Value, time_t Seconds = 1000000) {
    const int fd = ::open(P.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(1, ::pwrite(fd, &Value, 1, At));
    const timespec times[2] = {{Seconds, 0}, {Seconds, 0}};
    ASSERT_EQ(0, ::futimens(fd, times));
    ::close(fd);
  }
  static TBytes Read(const std::string& P) {
    std::ifstream in(P, std::ios::binary);
    return TBytes(std::istreambuf_iterator<char>(in), {});
  }

  TTempDir FDir;
};

TEST_F(FileStampTest, ABlockNotYetReadIsRefusedOnceTheFileWasWrittenInto) {
  const std::string p = Path("big.bin");
  Write(p, TBytes(64, 0x11));
  const THexFileSource source(p, 16, 2, true);
  uint8_t got = 0;
  const auto readAt = [&](int64_t Pos) {
    source.Visit(Pos, 1, [&](const uint8_t* Data, size_t) {
      got = *Data;
      return true;
    });
    return got;
  };
  EXPECT_EQ(0x11, readAt(0));
  WriteInPlace(p, 40, 0x99);
  // The block read before the write is still what the file held when it was opened.
  EXPECT_EQ(0x11, readAt(1));
  EXPECT_THROW(readAt(40), EFileChanged);
  EXPECT_THROW(readAt(20), EFileChanged) << "any block read now might be the other program's";
}

TEST_F(FileStampTest, AFileRenamedOverOursKeepsReadingAsItWasOpened) {
  const std::string p = Path("a.bin");
  Write(p, TBytes(64, 0x22));
  const THexFileSource source(p, 16, 1, true);
  Write(Path("b.bin"), TBytes(64, 0x33));
  ASSERT_EQ(0, std::rename(Path("b.bin").c_str(), p.c_str()));
  uint8_t got = 0;
  source.Visit(50, 1, [&](const uint8_t* Data, size_t) {
    got = *Data;
    return true;
  });
  EXPECT_EQ(0x22, got);
}

// Saving over the loaded file, for a file held in memory and for one read on demand.
class FileStampSaveTest : public FileStampTest, public ::testing::WithParamInterface<int64_t> {};

TEST_P(FileStampSaveTest, ASaveOverAFileWrittenIntoSinceLoadingAsksFirst) {
  const int64_t size = GetParam();
  const std::string p = Path("doc.bin");
  Write(p, TBytes(static_cast<size_t>(size), 0x44));
  THexViewedDocument doc;
  doc.LoadFromFile(p);
  const uint8_t mine = 0xAA;
  doc.ReplaceRange(&mine, 0, 1, 1);
  // Our own save is no stranger's change: a second save goes through as well.
  ASSERT_NO_THROW(doc.SaveToFile(p));
  doc.ReplaceRange(&mine, 1, 1, 1);
  ASSERT_NO_THROW(doc.SaveToFile(p));
  EXPECT_EQ(0xAA, Read(p)[1]);

  doc.ReplaceRange(&mine, 2, 1, 1);
  WriteInPlace(p, 3, 0x55);
  EXPECT_THROW(doc.SaveToFile(p), EFileRewritten);
  EXPECT_EQ(0x55, Read(p)[3]) << "the other program's byte is still there";
  EXPECT_EQ(0x44, Read(p)[2]);
  EXPECT_TRUE(doc.Modified());
  // Once the user said to write over it anyway.
  doc.SetFileStamp(std::nullopt);
  if (size <= THexDocument::WholeLoadLimit) {
    ASSERT_NO_THROW(doc.SaveToFile(p));
    EXPECT_EQ(0xAA, Read(p)[2]);
    EXPECT_EQ(0x44, Read(p)[3]);
  } else {
    // A document that reads on demand cannot rebuild the bytes the other program
    // overwrote: the save is refused and the file is left as the other program made it.
    EXPECT_THROW(doc.SaveToFile(p), EFileChanged);
    EXPECT_EQ(0x55, Read(p)[3]);
  }
}

INSTANTIATE_TEST_SUITE_P(HeldAndOnDemand, FileStampSaveTest,
                         ::testing::Values(int64_t(100), THexDocument::WholeLoadLimit + 100));

TEST_F(FileStampTest, RecoveredPiecesOutsideTheirSourcesChangeNothing) {
  const std::string p = Path("r.bin");
  Write(p, TBytes{1, 2, 3, 4});
  THexViewedDocument doc;
  doc.LoadFromFile(p);
  const TBytes added = {9, 8};
  struct TCase {
    const char* Name;
    std::vector<THexPiece> Pieces;
  };
  const TCase refused[] = {
      {"past the original", {{psOriginal, 2, 3}}},
      {"past the added bytes", {{psAdded, 1, 2}}},
      {"negative offset", {{psOriginal, -1, 2}}},
      {"empty piece", {{psOriginal, 0, 0}}},
      {"a shifted tail of the crashed session", {{psShifted, 0, 1}}},
  };
  for (const TCase& c : refused) {
    EXPECT_THROW(doc.ApplyRecoveredPieces(c.Pieces, added), EHexEditor) << c.Name;
    EXPECT_EQ(4, doc.DataSize()) << c.Name;
    EXPECT_FALSE(doc.Modified()) << c.Name;
  }
  doc.ApplyRecoveredPieces({{psOriginal, 0, 2}, {psAdded, 0, 2}, {psOriginal, 3, 1}}, added);
  TBytes bytes(static_cast<size_t>(doc.DataSize()));
  doc.Read(0, bytes.data(), doc.DataSize());
  EXPECT_EQ((TBytes{1, 2, 9, 8, 4}), bytes);
  EXPECT_TRUE(doc.Modified());
  EXPECT_FALSE(doc.CanUndo());
}

}  // namespace
