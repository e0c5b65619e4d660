/*
 * Gathers a document's edits into a record, and turns records into bytes and back. RecoveryOf
 * decides which pieces stay references to the file and copies the bytes of the others.
 * EncodeRecovery writes the fields through TWriter, and DecodeRecovery reads them through TReader
 * in the same order. Nothing but that matching order ties the two together, so a field added,
 * moved or resized on one side needs the same change on the other.
 */
#include "document/engine/RecoveryRecord.h"

#include <cstring>

#include "hexview/engine/ByteCountText.h"
#include "hexview/engine/THexEditView.h"

namespace {

constexpr char KMagic[8] = {'Q', 'L', 'N', 'R', 'C', 'V', 'R', 1};
constexpr uint32_t KVersion = 1;

uint64_t Fnv1a(std::string_view Bytes) {
  uint64_t hash = 14695981039346656037ull;
  for (const char c : Bytes) {
    // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which would
    // flip the upper bits of the hash and make it differ between platforms.
    hash ^= static_cast<uint8_t>(c);
    hash *= 1099511628211ull;
  }
  return hash;
}

class TWriter {
 public:
  std::string Out;
  void U8(uint8_t Value) { Out.push_back(static_cast<char>(Value)); }
  void U32(uint32_t Value) { Int(Value, 4); }
  void U64(uint64_t Value) { Int(Value, 8); }
  void I64(int64_t Value) { Int(static_cast<uint64_t>(Value), 8); }
  void Text(const std::string& Value) {
    U32(static_cast<uint32_t>(Value.size()));
    Out += Value;
  }

 private:
  // Shifting puts the low byte first whatever the machine's own byte order: 0x0102 in 4 bytes
  // becomes 02 01 00 00.
  void Int(uint64_t Value, int Bytes) {
    for (int i = 0; i < Bytes; ++i) Out.push_back(static_cast<char>((Value >> (8 * i)) & 0xFF));
  }
};

// Reads fields from the front of a span it does not own. Every read goes through Take, so that one
// bounds check covers numbers, strings and the added bytes alike.
class TReader {
 public:
  explicit TReader(std::string_view Bytes) : FBytes(Bytes) {}
  uint8_t U8() { return static_cast<uint8_t>(Int(1)); }
  uint32_t U32() { return static_cast<uint32_t>(Int(4)); }
  uint64_t U64() { return Int(8); }
  int64_t I64() { return static_cast<int64_t>(Int(8)); }
  std::string_view Take(uint64_t Count) {
    // FPos never passes the end, so the subtraction cannot wrap. Testing FPos + Count instead
    // could overflow for a huge Count and let it through.
    if (Count > FBytes.size() - FPos) Damaged();
    const std::string_view out = FBytes.substr(FPos, Count);
    FPos += Count;
    return out;
  }
  std::string Text() { return std::string(Take(U32())); }
  size_t Pos() const { return FPos; }
  [[noreturn]] static void Damaged() { throw ERecoveryFormat("The recovery file is damaged"); }

 private:
  uint64_t Int(int Bytes) {
    const std::string_view raw = Take(static_cast<uint64_t>(Bytes));
    uint64_t value = 0;
    // Starts at the last byte, the most significant one, so 02 01 00 00 gives 0x0102 again.
    for (int i = Bytes - 1; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(raw[i]);
    return value;
  }
  std::string_view FBytes;
  size_t FPos = 0;
};

// A missing stamp still writes its four numbers, from a default one, so this part takes 33 bytes
// either way and the flag alone tells the cases apart.
void WriteStamp(TWriter& W, const std::optional<TFileStamp>& Stamp) {
  const TFileStamp stamp = Stamp.value_or(TFileStamp{});
  W.U8(Stamp ? 1 : 0);
  W.U64(static_cast<uint64_t>(stamp.Identity.Device));
  W.U64(static_cast<uint64_t>(stamp.Identity.Inode));
  W.I64(stamp.Size);
  W.I64(stamp.ModifiedNs);
}

std::optional<TFileStamp> ReadStamp(TReader& R) {
  const uint8_t has = R.U8();
  TFileStamp stamp;
  stamp.Identity.Device = static_cast<dev_t>(R.U64());
  stamp.Identity.Inode = static_cast<ino_t>(R.U64());
  stamp.Size = R.I64();
  stamp.ModifiedNs = R.I64();
  // The writer puts only 0 or 1 here, so a larger flag means damage.
  if (has > 1) TReader::Damaged();
  return has ? std::optional<TFileStamp>(stamp) : std::nullopt;
}

}  // namespace

bool TRecoveryRecord::ReadsFile() const {
  for (const THexPiece& piece : Pieces)
    if (piece.Source == psOriginal) return true;
  return false;
}

int64_t TRecoveryRecord::Size() const {
  int64_t size = 0;
  for (const THexPiece& piece : Pieces) size += piece.Length;
  return size;
}

std::string EncodeRecovery(const TRecoveryRecord& Record) {
  TWriter w;
  w.Out.append(KMagic, sizeof KMagic);
  w.U32(KVersion);
  w.I64(Record.OwnerPid);
  w.U64(Record.OwnerStart);
  w.Text(Record.Path);
  w.Text(Record.Title);
  WriteStamp(w, Record.Stamp);
  w.I64(Record.Caret);
  w.U64(Record.Pieces.size());
  for (const THexPiece& piece : Record.Pieces) {
    // The source is mapped to 0 or 1 by hand, which keeps the format independent of the enum's own
    // values.
    w.U8(piece.Source == psOriginal ? 0 : 1);
    w.I64(piece.Offset);
    w.I64(piece.Length);
  }
  w.U64(Record.Added.size());
  w.Out.append(reinterpret_cast<const char*>(Record.Added.data()), Record.Added.size());
  // The argument is computed before U64 appends to Out, so the hash covers everything up to itself
  // and not its own bytes.
  w.U64(Fnv1a(w.Out));
  // Out is a member of w, not a local variable, so a plain return would copy the whole buffer.
  return std::move(w.Out);
}

TRecoveryRecord DecodeRecovery(std::string_view Bytes) {
  // The size test comes first because memcmp would otherwise read past the end of a short input.
  if (Bytes.size() < sizeof KMagic || std::memcmp(Bytes.data(), KMagic, sizeof KMagic) != 0)
    throw ERecoveryFormat("Not a recovery file");
  TReader r(Bytes);
  r.Take(sizeof KMagic);
  if (r.U32() != KVersion) throw ERecoveryFormat("Not a recovery file");
  TRecoveryRecord record;
  record.OwnerPid = r.I64();
  record.OwnerStart = r.U64();
  record.Path = r.Text();
  record.Title = r.Text();
  record.Stamp = ReadStamp(r);
  record.Caret = r.I64();
  const uint64_t pieces = r.U64();
  // Each piece takes 17 bytes: a count the rest cannot hold is damage, not a reason to
  // reserve memory.
  if (pieces > (Bytes.size() - r.Pos()) / 17) TReader::Damaged();
  for (uint64_t i = 0; i < pieces; ++i) {
    const uint8_t source = r.U8();
    if (source > 1) TReader::Damaged();
    const int64_t offset = r.I64();
    const int64_t length = r.I64();
    record.Pieces.push_back({source == 0 ? psOriginal : psAdded, offset, length});
  }
  const std::string_view added = r.Take(r.U64());
  record.Added.assign(added.begin(), added.end());
  // Taken before the stored hash is read, while Pos() still marks the end of the hashed part.
  const uint64_t hashed = Fnv1a(Bytes.substr(0, r.Pos()));
  // Reading the hash moves the position on, so the second test has to follow it; that test refuses
  // extra bytes after a whole record.
  if (r.U64() != hashed || r.Pos() != Bytes.size()) TReader::Damaged();
  return record;
}

namespace {

// Appends the bytes Piece names in Document's store to Out, from whichever source holds
// them: the shifted tails' temporary file is gone after a crash, so its bytes go in too.
void CopyPiece(const THexByteStore& Store, const THexPiece& Piece, std::vector<uint8_t>& Out) {
  Store.VisitPiece(Piece, [&](const uint8_t* Data, size_t Count) {
    Out.insert(Out.end(), Data, Data + Count);
    return true;
  });
}

}  // namespace

// Adds up the sizes first and copies afterwards, so a record over CopyLimit is refused before any
// byte is copied. With the default limits, 5 MiB from the file and 10 typed bytes give a record
// that refers to the file and copies 10 bytes; with 100 bytes from the file it copies all 110.
TRecoveryRecord RecoveryOf(const THexEditView& View, int64_t InlineLimit, int64_t CopyLimit) {
  const THexDocument& document = View.Document();
  const THexByteStore& store = document.Store();
  const std::vector<THexPiece> pieces = store.Pieces(0, store.Size());
  int64_t fromFile = 0;
  for (const THexPiece& piece : pieces)
    if (piece.Source == psOriginal) fromFile += piece.Length;
  const std::optional<THexDocument::TOriginalFile> original = document.OriginalFile();
  // Exactly InlineLimit bytes are still copied; references start one byte above it.
  const bool references = original && fromFile > InlineLimit;
  const int64_t copied = store.Size() - (references ? fromFile : 0);
  if (copied > CopyLimit)
    throw ERecoveryTooLarge("the unsaved changes hold " + ByteCountText(copied) + " bytes; at most " +
                            ByteCountText(CopyLimit) + " bytes can be kept for recovery");
  TRecoveryRecord record;
  if (references) {
    record.Path = original->Name;
    record.Stamp = original->Stamp;
  } else if (document.FileStamp()) {
    record.Path = document.FileName();
    record.Stamp = document.FileStamp();
  }
  record.Caret = View.CaretPos();
  for (const THexPiece& piece : pieces) {
    if (references && piece.Source == psOriginal) {
      record.Pieces.push_back(piece);
      continue;
    }
    // Copied pieces get new offsets, into the record's Added and not the store's. Two copied
    // neighbours of 10 and 5 bytes start at 0 and 10; as 0 + 10 == 10, they end up as one piece of
    // 15. A file reference between them keeps them apart.
    const auto start = static_cast<int64_t>(record.Added.size());
    CopyPiece(store, piece, record.Added);
    // Neighbours taken into the record become one piece.
    if (!record.Pieces.empty() && record.Pieces.back().Source == psAdded &&
        record.Pieces.back().Offset + record.Pieces.back().Length == start)
      record.Pieces.back().Length += piece.Length;
    else
      record.Pieces.push_back({psAdded, start, piece.Length});
  }
  return record;
}
