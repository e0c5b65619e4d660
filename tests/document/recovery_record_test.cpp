// Recovery files: a record survives writing and reading bit for bit, every damage is
// refused, a document's record rebuilds its exact bytes over the file it was made to, the
// folder keeps the files to their user, and the rules of what a start offers.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/engine/RecoveryRecord.h"
#include "document/engine/RecoveryRules.h"
#include "document/engine/TRecoveryFolder.h"
#include "glimmer/TTempDir.h"
#include "hexview/engine/THexEditView.h"

namespace {

using TBytes = std::vector<uint8_t>;

// Holds values that a careless encoding would lose: numbers beyond 32 bits, a negative one, a path
// with a space and non-ASCII letters, and added bytes that include a zero and a line feed.
TRecoveryRecord Sample() {
  TRecoveryRecord r;
  r.OwnerPid = 4242;
  r.OwnerStart = 0x1122334455667788ull;
  r.Path = "/home/u/文件 with space.bin";
  r.Title = "文件 with space.bin";
  r.Stamp = TFileStamp{{0x801, 0xFFFFFFFF01ull}, 5000000000ll, -3};
  r.Caret = 77;
  // Each piece names its source, offset and length. The added piece covers exactly the three bytes
  // of Added, and the last piece starts at 6 GiB, past what 32 bits can hold.
  r.Pieces = {{psOriginal, 0, 10}, {psAdded, 0, 3}, {psOriginal, int64_t(6) << 30, 1}};
  r.Added = {0, 0xFF, 0x0A};
  return r;
}

TEST(RecoveryRecord, ARecordReadsBackAsItWasWritten) {
  // Without a file there is nothing for an original piece to refer to, so this variant has only an
  // added piece.
  TRecoveryRecord withoutFile = Sample();
  withoutFile.Path.clear();
  withoutFile.Stamp.reset();
  withoutFile.Pieces = {{psAdded, 0, 3}};
  for (const TRecoveryRecord& record : {Sample(), withoutFile, TRecoveryRecord{}})
    EXPECT_EQ(record, DecodeRecovery(EncodeRecovery(record)));
}

TEST(RecoveryRecord, EveryCutAndEveryChangedByteIsRefused) {
  const std::string bytes = EncodeRecovery(Sample());
  // Starts with the empty text and ends one byte short of the full record.
  for (size_t n = 0; n < bytes.size(); ++n)
    EXPECT_THROW(DecodeRecovery(std::string_view(bytes).substr(0, n)), ERecoveryFormat) << "cut at " << n;
  for (size_t i = 0; i < bytes.size(); ++i) {
    std::string changed = bytes;
    // The exclusive or flips one bit, so the byte differs from the original whatever its value
    // was.
    changed[i] = static_cast<char>(changed[i] ^ 0x20);
    EXPECT_THROW(DecodeRecovery(changed), ERecoveryFormat) << "byte " << i;
  }
  EXPECT_THROW(DecodeRecovery(bytes + "x"), ERecoveryFormat) << "trailing bytes";
}

// Compares a live document with one rebuilt from its record: BytesOf reads the first, and
// Recovered encodes, decodes and applies the record to make the second. Each test has its own
// temporary directory.
class RecoveryOfDocument : public ::testing::Test {
 protected:
  std::string MakeFile(const std::string& Name, const TBytes& Bytes) {
    const std::string path = (FDir.Path() / Name).string();
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before a test loads it and takes its stamp.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(Bytes.data()), Bytes.size());
    return path;
  }
  static TBytes BytesOf(const THexViewedDocument& Doc) {
    TBytes out(static_cast<size_t>(Doc.Size()));
    // An empty vector may have a null data pointer, so an empty document is not read at all.
    if (!out.empty()) Doc.Read(0, out.data(), Doc.Size());
    return out;
  }
  // The record as the next start reads it, put back over a fresh load of its file.
  static TBytes Recovered(const TRecoveryRecord& Written) {
    const TRecoveryRecord record = DecodeRecovery(EncodeRecovery(Written));
    THexViewedDocument doc;
    if (!record.Path.empty()) {
      // Original pieces are offsets into this file, so it has to be loaded before they are
      // applied. The stamp check confirms that the offsets still refer to the same content.
      doc.LoadFromFile(record.Path);
      EXPECT_EQ(record.Stamp, doc.FileStamp());
    }
    doc.ApplyRecoveredPieces(record.Pieces, record.Added);
    return BytesOf(doc);
  }
  // Makes the document one byte longer: two bytes go in, one of them is deleted again, and the
  // last byte is replaced. A file of 400 bytes becomes 401, of which 399 still come from the file
  // and 2 do not.
  static void Edit(THexViewedDocument& Doc) {
    const uint8_t head[] = {0xE1, 0xE2};
    Doc.InsertBuffer(head, 2, 1);
    Doc.DeleteAtCaret(false);
    const uint8_t tail = 0xEE;
    Doc.ReplaceRange(&tail, Doc.Size() - 1, 1, 1, false);
  }
  TTempDir FDir;
};

TEST_F(RecoveryOfDocument, AFileDocumentsRecordRebuildsItsBytesWhetherItReferencesTheFileOrNot) {
  TBytes content(300);
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<uint8_t>(i * 7);
  const std::string path = MakeFile("f.bin", content);
  // The limit selects the form of the record. At 0 the 300-byte file is only referred to; at 1 MiB
  // it counts as small and its bytes are copied into the record.
  for (const int64_t limit : {int64_t(0), int64_t(1) << 20}) {
    THexViewedDocument doc;
    doc.LoadFromFile(path);
    Edit(doc);
    const TRecoveryRecord record = RecoveryOf(doc, limit);
    EXPECT_EQ(path, record.Path);
    // The stamp is recorded in both forms, because a start also compares it when the record holds
    // all the bytes.
    EXPECT_EQ(doc.FileStamp(), record.Stamp);
    EXPECT_EQ(limit == 0, record.ReadsFile()) << limit;
    EXPECT_EQ(doc.Size(), record.Size());
    if (limit == 0) {
      EXPECT_LT(record.Added.size(), 8u) << "only the added bytes, not the document";
    }
    EXPECT_EQ(BytesOf(doc), Recovered(record)) << limit;
  }
}

TEST_F(RecoveryOfDocument, AfterASaveInPlaceTheEditsAreMeasuredAgainstTheSavedFile) {
  const std::string path = MakeFile("s.bin", TBytes(100, 0x10));
  THexViewedDocument doc;
  doc.LoadFromFile(path);
  Edit(doc);
  // Saving changes the file, so the stamp taken at loading no longer fits. Recovered compares the
  // record's stamp with that of a fresh load and fails unless the document took a new one here.
  doc.SaveToFile(path);
  const uint8_t more = 0x77;
  doc.InsertBuffer(&more, 1, 0);
  // However small the limit: the bytes held in memory are no longer that file's.
  const TRecoveryRecord record = RecoveryOf(doc, 0);
  EXPECT_FALSE(record.ReadsFile());
  EXPECT_EQ(doc.FileStamp(), record.Stamp);
  EXPECT_EQ(BytesOf(doc), Recovered(record));
}

TEST_F(RecoveryOfDocument, ShiftedTailsGoIntoTheRecordWhileTheFileIsReferenced) {
  // The temporary file of a nibble shift dies with the program: its bytes must be in the
  // record, the file's own bytes before the shift still referred to.
  TBytes content(300);
  // The factor 13 is odd, so no value repeats within 256 bytes and a misplaced byte shows in the
  // comparison.
  for (size_t i = 0; i < content.size(); ++i) content[i] = static_cast<uint8_t>(i * 13 + 1);
  const std::string path = MakeFile("n.bin", content);
  THexViewedDocument doc;
  doc.LoadFromFile(path);
  ASSERT_TRUE(doc.InsertNibble(100, true));
  ASSERT_TRUE(doc.DeleteNibble(250, false));
  // The shifted bytes are not counted among the added ones, so a record made from the added bytes
  // alone would miss them.
  ASSERT_EQ(0, doc.Store().AddedBytes());
  const TRecoveryRecord record = RecoveryOf(doc, 0);
  EXPECT_TRUE(record.ReadsFile());
  // Bytes before position 100 are untouched by both shifts and stay references; what follows has
  // to be copied.
  EXPECT_EQ(201u, record.Added.size()) << "the shifted tail, not the whole document";
  EXPECT_EQ(BytesOf(doc), Recovered(record));
}

TEST_F(RecoveryOfDocument, ANewDocumentKeepsEveryByteAndNoFile) {
  THexViewedDocument doc;
  doc.NewDocument("<new>");
  const uint8_t bytes[] = {1, 2, 3, 4, 5};
  doc.InsertBuffer(bytes, 5, 0);
  doc.DeleteAtCaret(true);
  const TRecoveryRecord record = RecoveryOf(doc, 0);
  EXPECT_TRUE(record.Path.empty());
  EXPECT_FALSE(record.Stamp);
  // Every byte left is one that was typed in, so a single run in Added can describe them all.
  EXPECT_EQ(1u, record.Pieces.size()) << "neighbouring pieces are joined";
  EXPECT_EQ(BytesOf(doc), Recovered(record));
}

TEST_F(RecoveryOfDocument, ARecordCopiesAtMostItsLimitWhateverTheFileReferredToHolds) {
  // The bytes a record copies are held in memory while it is written; the file's own bytes
  // that it only refers to cost nothing and do not count.
  TBytes content(400, 0x42);
  const std::string path = MakeFile("big.bin", content);
  THexViewedDocument onFile;
  onFile.LoadFromFile(path);
  Edit(onFile);  // one byte more, one replaced: two bytes not from the file
  EXPECT_NO_THROW(RecoveryOf(onFile, 0, 2)) << "referring to 399 bytes of the file, copying 2";
  EXPECT_THROW(RecoveryOf(onFile, 0, 1), ERecoveryTooLarge);
  // The larger second argument selects the copying form, which needs all 401 bytes and so exceeds
  // 400 by one.
  EXPECT_THROW(RecoveryOf(onFile, int64_t(1) << 20, 400), ERecoveryTooLarge)
      << "a small file goes in whole, and whole it is over the limit";
  THexViewedDocument fresh;
  fresh.NewDocument("<new>");
  const TBytes bytes(10, 7);
  fresh.InsertBuffer(bytes.data(), 10, 0);
  // The limit is inclusive: ten bytes pass at 10 and are refused at 9.
  EXPECT_EQ(10, RecoveryOf(fresh, 0, 10).Size());
  // A try block instead of EXPECT_THROW, because the message with both numbers is checked too.
  try {
    RecoveryOf(fresh, 0, 9);
    ADD_FAILURE() << "a record over its limit was made";
  } catch (const ERecoveryTooLarge& error) {
    EXPECT_STREQ("the unsaved changes hold 10 bytes; at most 9 bytes can be kept for recovery", error.what());
  }
}

TEST(RecoveryRules, WhatAStartOffersForEachRecord) {
  using O = TRecoveryOffer;
  const TFileStamp was{{1, 2}, 10, 100};
  // Differs from the first stamp in its last value alone, which must be enough to count as a
  // changed file.
  const TFileStamp now{{1, 2}, 10, 200};
  // The facts stand in this order: the owner runs, the record names a file, it refers to that
  // file's bytes, the recorded stamp, the stamp found now. A running owner decides before
  // everything else. Equal stamps let the record be applied; otherwise a record with all its bytes
  // can still open as a new document, while one with references can only be kept or discarded.
  struct TCase {
    const char* Name;
    TRecoveryFacts Facts;
    O Want;
  } cases[] = {
      {"owner running", {true, true, true, was, was}, O::roLeave},
      {"owner running, new document", {true, false, false, {}, {}}, O::roLeave},
      {"file unchanged, references", {false, true, true, was, was}, O::roApply},
      {"file unchanged, all bytes kept", {false, true, false, was, was}, O::roApply},
      {"file changed, all bytes kept", {false, true, false, was, now}, O::roNewOrDiscard},
      {"file gone, all bytes kept", {false, true, false, was, {}}, O::roNewOrDiscard},
      {"file changed, references", {false, true, true, was, now}, O::roKeepOrDiscard},
      {"file gone, references", {false, true, true, was, {}}, O::roKeepOrDiscard},
      {"no stamp recorded", {false, true, false, {}, now}, O::roNewOrDiscard},
      {"new document or dump", {false, false, false, {}, {}}, O::roAsNew},
  };
  for (const TCase& c : cases) EXPECT_EQ(c.Want, DecideRecovery(c.Facts)) << c.Name;
}

TEST(RecoveryFolder, TheFolderAndItsFilesAreTheUsersAlone) {
  TTempDir home;
  // An absolute first argument is used as the base; a null or relative one falls back to the state
  // directory under the home path.
  EXPECT_EQ("/s/Quillon/recovery", TRecoveryFolder::DefaultPath("/s", "/h"));
  EXPECT_EQ("/h/.local/state/Quillon/recovery", TRecoveryFolder::DefaultPath(nullptr, "/h"));
  EXPECT_EQ("/h/.local/state/Quillon/recovery", TRecoveryFolder::DefaultPath("relative", "/h"));
  const TRecoveryFolder folder((home.Path() / "state/Quillon/recovery").string());
  // Listing has to work before the folder exists; the first Write creates it together with its
  // missing parents.
  EXPECT_TRUE(folder.Names().empty()) << "no folder yet";
  folder.Write("1-1.qrec", "abc");
  folder.Write("1-2.qrec", "de");
  home.Write("state/Quillon/recovery/notes.txt", "not ours");
  struct stat st {};
  ASSERT_EQ(0, ::stat(folder.Path().c_str(), &st));
  // The mask drops the file type bits, so only the permissions are compared.
  EXPECT_EQ(0700u, st.st_mode & 0777);
  ASSERT_EQ(0, ::stat(folder.FileOf("1-1.qrec").c_str(), &st));
  EXPECT_EQ(0600u, st.st_mode & 0777);
  EXPECT_EQ((std::vector<std::string>{"1-1.qrec", "1-2.qrec"}), folder.Names());
  EXPECT_EQ("de", folder.Read("1-2.qrec"));
  folder.Remove("1-1.qrec");
  // Removing a file that is already gone must not throw.
  folder.Remove("1-1.qrec");
  EXPECT_EQ((std::vector<std::string>{"1-2.qrec"}), folder.Names());
  // What a writer killed in mid-write leaves goes once its process is gone; a running
  // writer's stays.
  const std::string self = "." + std::to_string(::getpid()) + "-9.qrec.abcdef";
  home.Write("state/Quillon/recovery/.999999999-1.qrec.abcdef", "half");
  home.Write("state/Quillon/recovery/" + self, "half");
  folder.RemoveStaleTemporaries();
  EXPECT_FALSE(std::filesystem::exists(folder.FileOf(".999999999-1.qrec.abcdef")));
  EXPECT_TRUE(std::filesystem::exists(folder.FileOf(self)));
  EXPECT_TRUE(std::filesystem::exists(folder.FileOf("notes.txt")));
  EXPECT_EQ((std::vector<std::string>{"1-2.qrec"}), folder.Names());
  // A link in place of the folder would hand the edits to whoever made it.
  const TRecoveryFolder linked((home.Path() / "linked").string());
  // The link leads to a folder with the right owner and mode, so the refusal can only come from
  // its being a link.
  std::filesystem::create_symlink(folder.Path(), linked.Path());
  EXPECT_THROW(linked.Write("1-3.qrec", "x"), EHexEditor);
}

TEST(RecoveryFolder, AnOwnerIsRunningOnlyUnderItsOwnStartTime) {
  const pid_t self = ::getpid();
  const uint64_t start = ProcessStartTime(self);
  ASSERT_NE(0u, start);
  EXPECT_TRUE(RecordOwnerRunning(self, start));
  // Process ids are reused, so an id counts as the owner only together with the start time
  // recorded for it.
  EXPECT_FALSE(RecordOwnerRunning(self, start + 1)) << "the id came to another process";
  const pid_t child = ::fork();
  // Leaves through _exit so that the child neither flushes output buffers copied from the test
  // program nor runs its exit handlers.
  if (child == 0) ::_exit(0);
  // Ended and not yet waited for, as a killed program may linger.
  siginfo_t info{};
  // WNOWAIT reports the end of the child without collecting it, so its id and process entry still
  // exist for the next check.
  ASSERT_EQ(0, ::waitid(P_PID, child, &info, WEXITED | WNOWAIT));
  EXPECT_FALSE(RecordOwnerRunning(child, ProcessStartTime(child))) << "a zombie";
  // This wait collects the child, after which its id no longer names a process.
  ASSERT_EQ(child, ::waitpid(child, nullptr, 0));
  EXPECT_FALSE(RecordOwnerRunning(child, 0));
  EXPECT_FALSE(RecordOwnerRunning(0, 0));
}

}  // namespace
