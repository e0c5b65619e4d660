/*
 * Turns undo records into flat byte runs and back, and edits a record in place inside a journal
 * buffer. Encode settles the flags first, because the width of the positions and the presence of
 * each optional block follow from them, then writes front to back. Reading goes the other way for
 * the tail: the selection and description are located by counting back from the record's length,
 * and the data is whatever remains between them and the header. Nothing is kept between calls, and
 * the readers take the leading length on trust, so they need a pointer to a complete record.
 */
#include "hexview/engine/THexUndoCodec.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

bool Narrow(int64_t V) {
  return V >= INT32_MIN && V <= INT32_MAX;
}

// Whether a record must be written with 64-bit positions.
bool NeedsWide(const THexUndoRecord& R) {
  const THexUndoHeader& h = R.Header;
  // A header that already asks for the wide form keeps it, even when its values would now fit 32
  // bits.
  if ((h.Flags & ufWide) != 0) return true;
  if (!Narrow(h.CaretPos) || !Narrow(h.Pos) || !Narrow(h.Count) || !Narrow(h.OldCount)) return true;
  const auto& s = R.Selection;
  return s && (!Narrow(s->First) || !Narrow(s->Last) || !Narrow(s->Anchor));
}

int PositionBytes(uint32_t Flags) {
  return (Flags & ufWide) != 0 ? 8 : 4;
}

int SelectionBytes(uint32_t Flags) {
  return 3 * PositionBytes(Flags);
}

// Writes (or reads) one position field of the record's width and moves past it.
void PutPos(uint8_t*& P, uint32_t Flags, int64_t V) {
  // The narrowing cast loses nothing as long as the flags come from Encode, which sets ufWide
  // whenever a position falls outside 32 bits.
  if ((Flags & ufWide) != 0)
    THexUndoCodec::PutI64(P, V);
  else
    THexUndoCodec::PutI32(P, static_cast<int32_t>(V));
  P += PositionBytes(Flags);
}

int64_t GetPos(const uint8_t*& P, uint32_t Flags) {
  const int64_t v = (Flags & ufWide) != 0 ? THexUndoCodec::GetI64(P) : THexUndoCodec::GetI32(P);
  P += PositionBytes(Flags);
  return v;
}

// Offsets from the record's start of its selection block and of its description's length.
int64_t SelectionAt(const THexUndoHeader& H) {
  return H.Length - 4 - SelectionBytes(H.Flags);
}
// With a narrow header, 10 data bytes, the text "abc" and a selection, the length is 29 + 10 + 3 +
// 4 + 12 + 4 = 62. The selection then starts at 62 - 4 - 12 = 46, and the text's length field at
// 42, right behind the text at 39 to 41.
int64_t DescriptionLengthAt(const THexUndoHeader& H) {
  return H.Length - 4 - ((H.Flags & ufSelection) != 0 ? SelectionBytes(H.Flags) : 0) - 4;
}

void WriteHeader(uint8_t* P, const THexUndoHeader& H) {
  THexUndoCodec::PutI32(P, H.Length);
  THexUndoCodec::PutI32(P + 4, static_cast<int32_t>(H.Flags));
  uint8_t* w = P + 8;
  for (int64_t v : {H.CaretPos, H.Pos, H.Count, H.OldCount}) PutPos(w, H.Flags, v);
  *w = H.Translation;
  THexUndoCodec::PutI32(w + 1, H.BytesPerUnit);
}

void WritePieces(uint8_t* P, const std::vector<THexPiece>& Pieces) {
  for (const THexPiece& p : Pieces) {
    P[0] = static_cast<uint8_t>(p.Source);
    THexUndoCodec::PutI64(P + 1, p.Offset);
    THexUndoCodec::PutI64(P + 9, p.Length);
    P += THexUndoCodec::PieceBytes;
  }
}

std::vector<THexPiece> ReadPieces(const uint8_t* P, int64_t Bytes) {
  std::vector<THexPiece> out;
  // A negative byte count would become a huge size_t here, so it is raised to zero first.
  out.reserve(static_cast<size_t>(std::max<int64_t>(Bytes, 0) / THexUndoCodec::PieceBytes));
  // Only whole pieces are read: 40 bytes give two, and the last 6 are ignored.
  for (int64_t at = 0; at + THexUndoCodec::PieceBytes <= Bytes; at += THexUndoCodec::PieceBytes) {
    const uint8_t* q = P + at;
    out.push_back(
        {static_cast<THexPieceSource>(q[0]), THexUndoCodec::GetI64(q + 1), THexUndoCodec::GetI64(q + 9)});
  }
  return out;
}

}  // namespace

THexUndoKind THexUndoHeader::Kind() const {
  for (int k = 0; k < HexUndoKindCount; ++k)
    if ((Flags & (1u << k)) != 0) return static_cast<THexUndoKind>(k);
  return ukChangeBytes;
}

int32_t THexUndoCodec::GetI32(const uint8_t* P) {
  // Each byte is widened to unsigned before shifting, since a plain uint8_t promotes to int and
  // the top byte could reach its sign bit.
  const uint32_t v = static_cast<uint32_t>(P[0]) | static_cast<uint32_t>(P[1]) << 8 |
                     static_cast<uint32_t>(P[2]) << 16 | static_cast<uint32_t>(P[3]) << 24;
  return static_cast<int32_t>(v);
}

void THexUndoCodec::PutI32(uint8_t* P, int32_t Value) {
  const auto v = static_cast<uint32_t>(Value);
  for (int i = 0; i < 4; ++i) P[i] = static_cast<uint8_t>(v >> (8 * i));
}

int64_t THexUndoCodec::GetI64(const uint8_t* P) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | P[i];
  return static_cast<int64_t>(v);
}

void THexUndoCodec::PutI64(uint8_t* P, int64_t Value) {
  const auto v = static_cast<uint64_t>(Value);
  for (int i = 0; i < 8; ++i) P[i] = static_cast<uint8_t>(v >> (8 * i));
}

THexUndoHeader THexUndoCodec::DecodeHeader(const uint8_t* Record) {
  THexUndoHeader h;
  h.Length = GetI32(Record);
  // The flags must be known before any position is read, as they decide whether each takes 4 or 8
  // bytes.
  h.Flags = static_cast<uint32_t>(GetI32(Record + 4));
  const uint8_t* r = Record + 8;
  h.CaretPos = GetPos(r, h.Flags);
  h.Pos = GetPos(r, h.Flags);
  h.Count = GetPos(r, h.Flags);
  h.OldCount = GetPos(r, h.Flags);
  h.Translation = r[0];
  h.BytesPerUnit = GetI32(r + 1);
  return h;
}

bool THexUndoCodec::Fits(int64_t DataBytes, size_t DescriptionBytes) {
  // Takes the worst case: wide header, selection present, and at least 256 data bytes, the most
  // GroupData returns. No data and no text thus count as 45 + 256 + 24 + 4 = 329.
  const int64_t longest = int64_t{THexUndoHeader::WideSize} + std::max<int64_t>(DataBytes, 256) +
                          (DescriptionBytes == 0 ? 0 : int64_t(DescriptionBytes) + 4) + 24 + 4;
  return DataBytes >= 0 && longest <= INT32_MAX;
}

std::vector<uint8_t> THexUndoCodec::GroupData(const std::string& Description) {
  // The length has to fit the single leading byte, so a 300-byte text is cut to its first 255
  // bytes.
  const size_t len = std::min<size_t>(Description.size(), 255);
  std::vector<uint8_t> data(len + 1);
  data[0] = static_cast<uint8_t>(len);
  if (len > 0) std::memcpy(data.data() + 1, Description.data(), len);
  return data;
}

std::vector<uint8_t> THexUndoCodec::Encode(const THexUndoRecord& Record) {
  THexUndoHeader h = Record.Header;
  // These flags are derived anew from the fields, so a header taken from a decoded record cannot
  // announce a block that is no longer there.
  h.Flags &= ~(uint32_t{ufDescription} | uint32_t{ufSelection} | uint32_t{ufPieces} | uint32_t{ufWide});
  const bool described = !Record.Description.empty();
  if (described) h.Flags |= ufDescription;
  if (Record.Selection) h.Flags |= ufSelection;
  if (!Record.Pieces.empty()) h.Flags |= ufPieces;
  // Must precede the length calculation below, because both h.Bytes() and SelectionBytes depend on
  // ufWide. It looks at the caller's record, whose own ufWide has not been masked off.
  if (NeedsWide(Record)) h.Flags |= ufWide;
  // Empty data still occupies one byte, which stays zero from the vector's initialisation, so
  // decoding such a record yields one zero byte instead of none.
  const size_t dataBytes =
      !Record.Pieces.empty() ? Record.Pieces.size() * PieceBytes : std::max<size_t>(Record.Data.size(), 1);
  const size_t length = static_cast<size_t>(h.Bytes()) + dataBytes +
                        (described ? Record.Description.size() + 4 : 0) +
                        (Record.Selection ? static_cast<size_t>(SelectionBytes(h.Flags)) : 0) + 4;
  std::vector<uint8_t> out(length);
  // Encode does not test the range itself; Fits is the check to make beforehand.
  h.Length = static_cast<int32_t>(length);
  WriteHeader(out.data(), h);
  uint8_t* w = out.data() + h.Bytes();
  if (!Record.Pieces.empty())
    WritePieces(w, Record.Pieces);
  else if (!Record.Data.empty())
    std::memcpy(w, Record.Data.data(), Record.Data.size());
  w += dataBytes;
  if (described) {
    std::memcpy(w, Record.Description.data(), Record.Description.size());
    w += Record.Description.size();
    PutI32(w, static_cast<int32_t>(Record.Description.size()));
    w += 4;
  }
  if (Record.Selection)
    for (int64_t v : {Record.Selection->First, Record.Selection->Last, Record.Selection->Anchor})
      PutPos(w, h.Flags, v);
  PutI32(w, static_cast<int32_t>(length));
  return out;
}

std::string THexUndoCodec::StoredDescription(const uint8_t* Record) {
  const THexUndoHeader h = DecodeHeader(Record);
  if ((h.Flags & ufDescription) == 0) return std::string();
  const int64_t lenAt = DescriptionLengthAt(h);
  const int32_t d = GetI32(Record + lenAt);
  // The stored length must be positive and fit between the header and its own field; otherwise the
  // text counts as empty and nothing before the data is read.
  if (d <= 0 || d > lenAt - h.Bytes()) return std::string();
  return std::string(reinterpret_cast<const char*>(Record + lenAt - d), static_cast<size_t>(d));
}

std::string THexUndoCodec::Description(const uint8_t* Record) {
  const THexUndoHeader h = DecodeHeader(Record);
  // A group's text sits in its data behind a length byte, so it is returned before any stored
  // description is considered.
  if (h.Kind() == ukMultiple) {
    const uint8_t* data = Record + h.Bytes();
    return std::string(reinterpret_cast<const char*>(data + 1), data[0]);
  }
  const std::string d = StoredDescription(Record);
  return d.empty() ? std::string(UndoKindDescriptions[h.Kind()]) : d;
}

THexUndoSelection THexUndoCodec::DecodeSelection(const uint8_t* Record) {
  const THexUndoHeader h = DecodeHeader(Record);
  const uint8_t* s = Record + SelectionAt(h);
  THexUndoSelection out;
  out.First = GetPos(s, h.Flags);
  out.Last = GetPos(s, h.Flags);
  out.Anchor = GetPos(s, h.Flags);
  return out;
}

THexUndoRecord THexUndoCodec::Decode(const uint8_t* Record) {
  THexUndoRecord r;
  r.Header = DecodeHeader(Record);
  const uint32_t flags = r.Header.Flags;
  if ((flags & ufSelection) != 0) r.Selection = DecodeSelection(Record);
  r.Description = StoredDescription(Record);
  // The 4-byte length field is counted whenever the flag is set, even if the text came back empty.
  const int64_t described = (flags & ufDescription) != 0 ? int64_t(r.Description.size()) + 4 : 0;
  const int64_t dataLen = r.Header.Length - r.Header.Bytes() - 4 -
                          ((flags & ufSelection) != 0 ? SelectionBytes(flags) : 0) - described;
  const uint8_t* data = Record + r.Header.Bytes();
  if ((flags & ufPieces) != 0)
    r.Pieces = ReadPieces(data, dataLen);
  else
    r.Data.assign(data, data + std::max<int64_t>(0, dataLen));
  return r;
}

void THexUndoCodec::AmendSelection(std::vector<uint8_t>& Buffer, size_t Offset, int64_t CaretPos,
                                   const THexUndoSelection& Selection) {
  // Written anew: a selection far out may need the record's wide form.
  THexUndoRecord r = Decode(Buffer.data() + Offset);
  const auto oldLength = static_cast<size_t>(r.Header.Length);
  r.Header.CaretPos = CaretPos;
  r.Selection = Selection;
  // Encoding finishes before the buffer is touched, so a failed allocation here leaves the journal
  // unchanged.
  const std::vector<uint8_t> bytes = Encode(r);
  const auto at = Buffer.begin() + static_cast<long>(Offset);
  // Room is made or removed at the record's end, so later records shift as a whole. A narrow
  // record of 34 bytes gaining a selection grows to 46, or to 74 if it must also turn wide.
  if (bytes.size() > oldLength)
    Buffer.insert(at + static_cast<long>(oldLength), bytes.size() - oldLength, 0);
  else
    Buffer.erase(at + static_cast<long>(bytes.size()), at + static_cast<long>(oldLength));
  // The address is taken afresh because the insertion may have moved the buffer's storage.
  std::memcpy(Buffer.data() + Offset, bytes.data(), bytes.size());
}
