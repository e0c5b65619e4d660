#include "hexview/engine/THexUndoCodec.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace {

// Offset of the selection block, and of the description's length field, from the record's
// start, for a record of Length bytes.
int64_t SelectionAt(int64_t Length) {
  return Length - 16;
}
int64_t DescriptionLengthAt(const THexUndoHeader& H) {
  return H.Length - 4 - ((H.Flags & ufSelection) != 0 ? 12 : 0) - 4;
}

}  // namespace

THexUndoKind THexUndoHeader::Kind() const {
  for (int k = 0; k < HexUndoKindCount; ++k)
    if ((Flags & (1u << k)) != 0) return static_cast<THexUndoKind>(k);
  return ukChangeBytes;
}

int32_t THexUndoCodec::GetI32(const uint8_t* P) {
  const uint32_t v = static_cast<uint32_t>(P[0]) | static_cast<uint32_t>(P[1]) << 8 |
                     static_cast<uint32_t>(P[2]) << 16 | static_cast<uint32_t>(P[3]) << 24;
  return static_cast<int32_t>(v);
}

void THexUndoCodec::PutI32(uint8_t* P, int32_t Value) {
  const auto v = static_cast<uint32_t>(Value);
  P[0] = static_cast<uint8_t>(v);
  P[1] = static_cast<uint8_t>(v >> 8);
  P[2] = static_cast<uint8_t>(v >> 16);
  P[3] = static_cast<uint8_t>(v >> 24);
}

void THexUndoCodec::WriteHeader(uint8_t* P, const THexUndoHeader& H) {
  PutI32(P, H.Length);
  PutI32(P + 4, static_cast<int32_t>(H.Flags));
  PutI32(P + 8, H.CaretPos);
  PutI32(P + 12, H.Pos);
  PutI32(P + 16, H.Count);
  PutI32(P + 20, H.OldCount);
  P[24] = H.Translation;
  PutI32(P + 25, H.BytesPerUnit);
}

THexUndoHeader THexUndoCodec::DecodeHeader(const uint8_t* Record) {
  THexUndoHeader h;
  h.Length = GetI32(Record);
  h.Flags = static_cast<uint32_t>(GetI32(Record + 4));
  h.CaretPos = GetI32(Record + 8);
  h.Pos = GetI32(Record + 12);
  h.Count = GetI32(Record + 16);
  h.OldCount = GetI32(Record + 20);
  h.Translation = Record[24];
  h.BytesPerUnit = GetI32(Record + 25);
  return h;
}

int64_t THexUndoCodec::DataBytes(THexUndoKind Kind, int Count, int OldCount, int DataSize,
                                 const std::string& Description) {
  switch (Kind) {
    case ukChangeBytes:
    case ukRemoveData:
    case ukConvert:
      return std::max(Count, 1);
    case ukReplace:
      return std::max(OldCount, 1);
    case ukAllData:
      return std::max(DataSize, 1);
    case ukMultiple:
      return 1 + static_cast<int64_t>(std::min<size_t>(Description.size(), 255));
    default:
      return 1;
  }
}

bool THexUndoCodec::Fits(int64_t DataBytes, size_t DescriptionBytes) {
  const int64_t longest = int64_t{THexUndoHeader::Size} + std::max<int64_t>(DataBytes, 256) +
                          (DescriptionBytes == 0 ? 0 : int64_t(DescriptionBytes) + 4) + 12 + 4;
  return longest <= INT32_MAX;
}

std::vector<uint8_t> THexUndoCodec::GroupData(const std::string& Description) {
  const size_t len = std::min<size_t>(Description.size(), 255);
  std::vector<uint8_t> data(len + 1);
  data[0] = static_cast<uint8_t>(len);
  if (len > 0) std::memcpy(data.data() + 1, Description.data(), len);
  return data;
}

std::vector<uint8_t> THexUndoCodec::Encode(const THexUndoRecord& Record) {
  return Encode(Record, Record.Data.data(), Record.Data.size());
}

std::vector<uint8_t> THexUndoCodec::Encode(const THexUndoRecord& Record, const uint8_t* Data, size_t Size) {
  return Encode(Record, Size, [&](uint8_t* Dest) {
    if (Size > 0) std::memcpy(Dest, Data, Size);
  });
}

std::vector<uint8_t> THexUndoCodec::Encode(const THexUndoRecord& Record, size_t Size,
                                           const std::function<void(uint8_t* Dest)>& Fill) {
  const bool described = !Record.Description.empty();
  const size_t dataBytes = std::max<size_t>(Size, 1);
  const size_t length = THexUndoHeader::Size + dataBytes + (described ? Record.Description.size() + 4 : 0) +
                        (Record.Selection ? 12 : 0) + 4;
  std::vector<uint8_t> out(length);
  THexUndoHeader h = Record.Header;
  h.Length = static_cast<int32_t>(length);
  h.Flags &= ~(uint32_t{ufDescription} | uint32_t{ufSelection});
  if (described) h.Flags |= ufDescription;
  if (Record.Selection) h.Flags |= ufSelection;
  WriteHeader(out.data(), h);
  uint8_t* w = out.data() + THexUndoHeader::Size;
  Fill(w);
  w += dataBytes;
  if (described) {
    std::memcpy(w, Record.Description.data(), Record.Description.size());
    w += Record.Description.size();
    PutI32(w, static_cast<int32_t>(Record.Description.size()));
    w += 4;
  }
  if (Record.Selection) {
    PutI32(w, Record.Selection->First);
    PutI32(w + 4, Record.Selection->Last);
    PutI32(w + 8, Record.Selection->Anchor);
    w += 12;
  }
  PutI32(w, static_cast<int32_t>(length));
  return out;
}

std::string THexUndoCodec::StoredDescription(const uint8_t* Record) {
  const THexUndoHeader h = DecodeHeader(Record);
  if ((h.Flags & ufDescription) == 0) return std::string();
  const int64_t lenAt = DescriptionLengthAt(h);
  const int32_t d = GetI32(Record + lenAt);
  if (d <= 0 || d > lenAt) return std::string();
  return std::string(reinterpret_cast<const char*>(Record + lenAt - d), static_cast<size_t>(d));
}

std::string THexUndoCodec::Description(const uint8_t* Record) {
  const THexUndoHeader h = DecodeHeader(Record);
  if (h.Kind() == ukMultiple) {
    const uint8_t n = Record[THexUndoHeader::Size];
    return std::string(reinterpret_cast<const char*>(Record + THexUndoHeader::Size + 1), n);
  }
  const std::string d = StoredDescription(Record);
  return d.empty() ? std::string(UndoKindDescriptions[h.Kind()]) : d;
}

THexUndoSelection THexUndoCodec::DecodeSelection(const uint8_t* Record) {
  const uint8_t* s = Record + SelectionAt(GetI32(Record));
  return {GetI32(s), GetI32(s + 4), GetI32(s + 8)};
}

THexUndoRecord THexUndoCodec::Decode(const uint8_t* Record) {
  THexUndoRecord r;
  r.Header = DecodeHeader(Record);
  const bool withSelection = (r.Header.Flags & ufSelection) != 0;
  if (withSelection) r.Selection = DecodeSelection(Record);
  r.Description = StoredDescription(Record);
  const int64_t described = (r.Header.Flags & ufDescription) != 0 ? int64_t(r.Description.size()) + 4 : 0;
  const int64_t dataLen = r.Header.Length - THexUndoHeader::Size - 4 - (withSelection ? 12 : 0) - described;
  const uint8_t* data = Record + THexUndoHeader::Size;
  r.Data.assign(data, data + std::max<int64_t>(0, dataLen));
  return r;
}

void THexUndoCodec::AmendSelection(std::vector<uint8_t>& Buffer, size_t Offset, int CaretPos,
                                   const THexUndoSelection& Selection) {
  THexUndoHeader h = DecodeHeader(Buffer.data() + Offset);
  if ((h.Flags & ufSelection) == 0) {
    // Room for the block just before the trailing length.
    const size_t trailer = Offset + static_cast<size_t>(h.Length) - 4;
    Buffer.insert(Buffer.begin() + static_cast<long>(trailer), 12, 0);
    h.Flags |= ufSelection;
    h.Length += 12;
    uint8_t* r = Buffer.data() + Offset;
    PutI32(r, h.Length);
    PutI32(r + 4, static_cast<int32_t>(h.Flags));
    PutI32(r + h.Length - 4, h.Length);
  }
  uint8_t* r = Buffer.data() + Offset;
  PutI32(r + 8, CaretPos);
  uint8_t* s = r + SelectionAt(h.Length);
  PutI32(s, Selection.First);
  PutI32(s + 4, Selection.Last);
  PutI32(s + 8, Selection.Anchor);
}
