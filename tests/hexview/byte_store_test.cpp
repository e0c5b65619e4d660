// The byte store against a plain vector: random edits, piece-level undo and redo, saves and
// reloads on small documents whose file cache, append blocks and chunks are a few bytes, so
// that every piece, block and chunk edge is crossed. Then the file source's promises: a
// bounded cache, a file renamed over keeps reading as it was, a file cut short is an error.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/THexByteStore.h"
#include "hexview/engine/THexFileSource.h"
#include "hexview/engine/THexMemorySource.h"

namespace {

using TBytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// A fresh directory for each test that needs files, removed with all its contents when the object
// goes out of scope, also after a failed ASSERT.
class TTempDir {
 public:
  TTempDir() {
    std::string tmpl = (fs::temp_directory_path() / "quillon-store-XXXXXX").string();
    // mkdtemp writes the chosen name over the X characters in place, so it needs the string's own
    // writable buffer.
    if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp");
    FPath = tmpl;
  }
  ~TTempDir() {
    std::error_code ec;
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    fs::remove_all(FPath, ec);
  }
  std::string File(const std::string& Name) const { return (FPath / Name).string(); }

 private:
  fs::path FPath;
};

void WriteFile(const std::string& Path, const TBytes& Bytes) {
  std::ofstream out(Path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(Bytes.data()), static_cast<std::streamsize>(Bytes.size()));
}

TBytes ReadAll(const THexByteStore& Store) {
  TBytes out(static_cast<size_t>(Store.Size()));
  Store.Read(0, out.data(), Store.Size());
  return out;
}

// The same bytes gathered through Visit, which hands out chunks rather than copying.
TBytes VisitAll(const THexByteStore& Store, int64_t Pos, int64_t Count) {
  TBytes out;
  Store.Visit(Pos, Count, [&](const uint8_t* Data, size_t N) {
    // A visitor must never be called with zero bytes, so an empty range yields no call.
    EXPECT_GT(N, 0u);
    out.insert(out.end(), Data, Data + N);
    return true;
  });
  return out;
}

// Two cached blocks of 3 bytes hold at most 6 bytes, so reading a document of up to 40 bytes and
// more keeps pushing blocks out of the cache and fetching them again.
std::shared_ptr<THexFileSource> TinyFile(const std::string& Path) {
  return std::make_shared<THexFileSource>(Path, /*BlockSize*/ 3, /*MaxBlocks*/ 2);
}

// One edit as the undo journal would keep it: where, what went (as pieces) and how much came.
struct TStep {
  // The same record serves both directions. Undoing or redoing a step takes out Added bytes at
  // Pos, puts the Removed pieces back there, and pushes a step with the two roles exchanged onto
  // the other list.
  int64_t Pos;
  int64_t Added;
  std::vector<THexPiece> Removed;
};

// A random run of edits, piece-level undo/redo, saves (by renaming over the open file, as
// the atomic save does) and reloads, the store compared with the model after each step.
void RunSequence(uint32_t Seed, const std::string& Path, const std::string& TempPath) {
  std::mt19937 rng(Seed);
  auto pick = [&](int64_t Lo, int64_t Hi) { return std::uniform_int_distribution<int64_t>(Lo, Hi)(rng); };
  TBytes model(static_cast<size_t>(pick(0, 40)));
  for (uint8_t& b : model) b = static_cast<uint8_t>(pick(0, 255));
  THexByteStore store(/*AddedBlockSize*/ 5);
  // Even seeds start on a file, odd ones on a memory source that hands out at most 4 bytes at a
  // time. After the first save both kinds run on a file.
  if (Seed % 2 == 0) {
    WriteFile(Path, model);
    store.Reset(TinyFile(Path));
  } else {
    store.Reset(std::make_shared<THexMemorySource>(model, /*MaxChunk*/ 4));
  }
  // The model keeps whole copies beside the piece steps. The two lists of each pair grow and
  // shrink together, so the copy at the back always belongs to the step at the back.
  std::vector<TStep> undo, redo;
  std::vector<TBytes> undoModel, redoModel;
  for (int step = 0; step < 120; ++step) {
    const auto n = static_cast<int64_t>(model.size());
    // Five of the ten values edit, two undo, one redoes, one saves and one reloads. An undo, redo
    // or reload whose condition does not hold changes nothing, and the step just runs the
    // comparisons again.
    const int op = static_cast<int>(pick(0, 9));
    SCOPED_TRACE("seed " + std::to_string(Seed) + " step " + std::to_string(step) + " op " +
                 std::to_string(op));
    if (op <= 4) {  // replace: insert (old 0), remove (new 0) or overwrite
      const int64_t pos = pick(0, n);
      // The first argument of min keeps the range inside the document, so an edit at its very end
      // has nothing to remove and can only insert.
      const int64_t oldCount = op == 0 ? 0 : pick(0, std::min<int64_t>(n - pos, 12));
      const int64_t newCount = op == 1 ? 0 : (op == 2 ? oldCount : pick(0, 12));
      TBytes bytes(static_cast<size_t>(newCount));
      for (uint8_t& b : bytes) b = static_cast<uint8_t>(pick(0, 255));
      // Sometimes the new bytes are copied from the document itself.
      if (op == 3 && n > 0 && newCount <= n) store.Read(pick(0, n - newCount), bytes.data(), newCount);
      // The old pieces and the old model have to be taken before Replace, since afterwards the
      // range at pos holds the new bytes.
      undo.push_back({pos, newCount, store.Pieces(pos, oldCount)});
      undoModel.push_back(model);
      // A new edit makes the undone steps unreachable: their positions were valid only for the
      // document they were undone from.
      redo.clear();
      redoModel.clear();
      store.Replace(pos, oldCount, bytes.data(), newCount);
      model.erase(model.begin() + pos, model.begin() + pos + oldCount);
      model.insert(model.begin() + pos, bytes.begin(), bytes.end());
    } else if (op <= 6 && !undo.empty()) {  // undo
      // If 2 bytes at 5 were replaced by 3, the step is {5, 3, pieces of 2 bytes}. Undo takes the
      // 3 bytes out at 5, puts the 2 back, and leaves {5, 2, pieces of 3 bytes} for redo.
      TStep s = undo.back();
      undo.pop_back();
      redo.push_back({s.Pos, static_cast<int64_t>(0), store.TakePieces(s.Pos, s.Added)});
      store.InsertPieces(s.Pos, s.Removed);
      redo.back().Added = 0;
      // Removed may consist of several pieces, so the length that redo must take out is the sum of
      // theirs.
      for (const THexPiece& p : s.Removed) redo.back().Added += p.Length;
      redoModel.push_back(model);
      model = undoModel.back();
      undoModel.pop_back();
    } else if (op == 7 && !redo.empty()) {  // redo
      TStep s = redo.back();
      redo.pop_back();
      // The mirror of undo: what is taken out here becomes the Removed part of the new undo step.
      const std::vector<THexPiece> back = store.TakePieces(s.Pos, s.Added);
      store.InsertPieces(s.Pos, s.Removed);
      int64_t added = 0;
      for (const THexPiece& p : s.Removed) added += p.Length;
      undo.push_back({s.Pos, added, back});
      undoModel.push_back(model);
      model = redoModel.back();
      redoModel.pop_back();
    } else if (op == 8) {  // save by renaming over the open file, then re-base on it
      {
        // The inner scope closes the stream, and so flushes it, before the rename puts the file in
        // place.
        std::ofstream out(TempPath, std::ios::binary | std::ios::trunc);
        store.Visit(0, store.Size(), [&](const uint8_t* Data, size_t N) {
          out.write(reinterpret_cast<const char*>(Data), static_cast<std::streamsize>(N));
          return true;
        });
      }
      // The rename gives the name to the new file while the store still has the old one open, so
      // the comparison that follows reads through the old file.
      ASSERT_EQ(0, std::rename(TempPath.c_str(), Path.c_str()));
      ASSERT_EQ(model, ReadAll(store)) << "the store must still read the file it opened";
      // The steps kept so far describe pieces of the sources before the reset, so all four lists
      // are emptied with it.
      store.Reset(TinyFile(Path));
      undo.clear();
      redo.clear();
      undoModel.clear();
      redoModel.clear();
    } else if (op == 9 && undo.empty() && redo.empty()) {  // reload what was saved last
      // With both lists empty nothing has been edited since the last reset, so the model equals
      // the store's source. WriteFile truncates the file in place, and that is harmless here only
      // because the same bytes go back in.
      WriteFile(Path, model);
      store.Reset(TinyFile(Path));
    }
    ASSERT_EQ(static_cast<int64_t>(model.size()), store.Size());
    ASSERT_EQ(model, ReadAll(store));
    // from may equal the size and count may be 0, so empty visits at the very end are covered too.
    const int64_t from = pick(0, store.Size());
    const int64_t count = pick(0, store.Size() - from);
    ASSERT_EQ(TBytes(model.begin() + from, model.begin() + from + count), VisitAll(store, from, count));
  }
}

TEST(ByteStoreTest, RandomEditsUndoRedoSaveAndReloadMatchAVector) {
  TTempDir dir;
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    RunSequence(seed, dir.File("doc.bin"), dir.File("doc.tmp"));
    // A failed ASSERT inside RunSequence leaves only that function, so without this check the
    // remaining seeds would run on after a failure.
    if (testing::Test::HasFatalFailure()) return;
  }
}

TEST(ByteStoreTest, RangesOutsideTheDocumentAreRefusedAndChangeNothing) {
  THexByteStore store(4);
  store.Reset(std::make_shared<THexMemorySource>(TBytes{1, 2, 3, 4, 5, 6}, 2));
  const uint8_t b[4] = {9, 9, 9, 9};
  uint8_t out[8];
  struct TCase {
    const char* Name;
    std::function<void()> Call;
  } cases[] = {
      {"read past end", [&] { store.Read(4, out, 3); }},
      {"read negative", [&] { store.Read(-1, out, 1); }},
      {"visit past end", [&] { store.Visit(7, 0, [](const uint8_t*, size_t) { return true; }); }},
      {"insert past end", [&] { store.Insert(7, b, 1); }},
      {"remove past end", [&] { store.Remove(5, 2); }},
      {"replace past end", [&] { store.Replace(6, 1, b, 1); }},
      {"negative count", [&] { store.Replace(0, 1, b, -1); }},
      {"null bytes", [&] { store.Insert(0, nullptr, 2); }},
      {"pieces past end",
       [&] {
         // Offset 4 plus length 3 is 7, one more than the six bytes of the source.
         store.InsertPieces(0, {THexPiece{psOriginal, 4, 3}});
       }},
      {"pieces of unwritten bytes",
       [&] {
         // No test case here gets any bytes into the store, so even the first added byte does not
         // exist.
         store.InsertPieces(0, {THexPiece{psAdded, 0, 1}});
       }},
      {"pieces of a shifted tail never written",
       [&] {
         store.InsertPieces(0, {THexPiece{psShifted, 0, 1}});
       }},
      {"pieces of no source there is",
       [&] {
         // The piece has length 0, so only its source can be the reason for the refusal.
         store.InsertPieces(0, {THexPiece{THexPieceSource(3), 0, 0}});
       }},
      {"a placed piece past its source",
       [&] {
         store.PlacePiece(0, 2, THexPiece{psOriginal, 5, 2});
       }},
      {"a placed piece past the end",
       [&] {
         // The piece itself is valid; the range it is to take, 5 + 2, ends past byte 6.
         store.PlacePiece(5, 2, THexPiece{psOriginal, 0, 1});
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_THROW(c.Call(), EHexEditor);
    // One store serves all the cases, so a call that changed something before it threw is caught
    // under its own name.
    EXPECT_EQ((TBytes{1, 2, 3, 4, 5, 6}), ReadAll(store));
  }
}

TEST(ByteStoreTest, VisitStopsWhenTheVisitorSaysSo) {
  THexByteStore store(2);
  store.Reset(std::make_shared<THexMemorySource>(TBytes(20, 7), 3));
  int calls = 0;
  EXPECT_FALSE(store.Visit(0, 20, [&](const uint8_t*, size_t) { return ++calls < 2; }));
  EXPECT_EQ(2, calls);
  EXPECT_TRUE(store.Visit(0, 20, [](const uint8_t*, size_t) { return true; }));
}

TEST(ByteStoreTest, TypingByteAfterByteKeepsOnePieceForTheTypedRun) {
  THexByteStore store(4);
  store.Reset(std::make_shared<THexMemorySource>(TBytes(100, 0)));
  for (int i = 0; i < 50; ++i) {
    const auto b = static_cast<uint8_t>(i);
    // Each byte goes right behind the one before it. The run of 50 crosses many 4-byte append
    // blocks and still has to grow a single piece, between the 10 original bytes in front and the
    // 90 behind.
    store.Insert(10 + i, &b, 1);
  }
  // Original before, the typed run, original after.
  EXPECT_EQ(3u, store.PieceCount());
  EXPECT_EQ(150, store.Size());
}

TEST(ByteStoreTest, FileCacheStaysBoundedWhateverIsRead) {
  TTempDir dir;
  TBytes data(1000);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i * 7);
  WriteFile(dir.File("f"), data);
  // Three blocks of 16 bytes cover 48 of the 1000 bytes, so a full read has to drop blocks to stay
  // within the limit.
  auto source = std::make_shared<THexFileSource>(dir.File("f"), 16, 3);
  THexByteStore store;
  store.Reset(source);
  EXPECT_EQ(data, ReadAll(store));
  EXPECT_LE(source->CachedBlocks(), 3u);
  EXPECT_EQ(data, VisitAll(store, 0, 1000));
}

TEST(ByteStoreTest, FileCutShortUnderUsIsAReadErrorNotACrash) {
  TTempDir dir;
  WriteFile(dir.File("f"), TBytes(100, 1));
  THexByteStore store;
  store.Reset(std::make_shared<THexFileSource>(dir.File("f"), 8, 2));
  // The source was opened at 100 bytes, and the positions read below lie within that size.
  ASSERT_EQ(0, truncate(dir.File("f").c_str(), 10));
  uint8_t out[8];
  // The first 8-byte block lies wholly within the 10 bytes that are left, unlike bytes 90 to 97.
  store.Read(0, out, 8);  // still there
  EXPECT_THROW(store.Read(90, out, 8), EHexEditor);
}

TEST(ByteStoreTest, MissingFileIsAnOpenError) {
  TTempDir dir;
  EXPECT_THROW(THexFileSource(dir.File("none")), EFOpenError);
}

TEST(ByteStoreTest, PositionsPastFourGibibytesWork) {
  TTempDir dir;
  const std::string path = dir.File("sparse");
  const int64_t size = (int64_t(5) << 30) + 3;
  {
    const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    // ftruncate extends the file without writing its bytes, so on file systems with sparse files
    // the 5 GiB take hardly any disk space. All but the mark read as zero.
    ASSERT_EQ(0, ftruncate(fd, size));
    const uint8_t mark = 0xAB;
    ASSERT_EQ(1, pwrite(fd, &mark, 1, size - 2));
    ::close(fd);
  }
  THexByteStore store;
  store.Reset(std::make_shared<THexFileSource>(path));
  ASSERT_EQ(size, store.Size());
  const uint8_t front = 0x11;
  // The insert moves every file byte up by one, so the mark goes from size - 2 to size - 1, the
  // third of the four bytes read from size - 3.
  store.Insert(0, &front, 1);
  uint8_t tail[4] = {};
  store.Read(size - 3, tail, 4);
  EXPECT_EQ((TBytes{0, 0, 0xAB, 0}), TBytes(tail, tail + 4));
  store.Remove(size - 1, 1);  // the byte after the mark
  EXPECT_EQ(size, store.Size());
  uint8_t first = 0;
  store.Read(0, &first, 1);
  EXPECT_EQ(0x11, first);
}

}  // namespace
