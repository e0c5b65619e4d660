#pragma once
// The undo record format, written and read in this one place.
//
// Record layout (integers 32-bit little-endian, signed):
//   0 length L (whole record, trailing copy included)   4 flags   8 caret position
//   12 position   16 count   20 old count   24 translation (1 byte)   25 bytes per unit
//   29 data (n >= 1 bytes, by kind)
//   [description (d bytes), d]            when flag bit 20 is set
//   [first, last, anchor of the selection] when flag bit 16 is set
//   L again (last 4 bytes), so a journal can be walked from either end.
// Flag bits 0..10 hold the kind (THexUndoKind), the others the editing state (THexUndoFlag).
// The data of a group (ukMultiple) is its description as one length byte and at most 255
// characters.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hexview/engine/THexUndoKind.h"

enum THexUndoFlag : uint32_t {
  ufChangedAtPos = 1u << 11,
  ufChangedAfterPos = 1u << 12,
  ufModified = 1u << 13,
  ufSecondNibble = 1u << 14,
  ufInCharField = 1u << 15,
  ufSelection = 1u << 16,
  ufInsertMode = 1u << 17,
  ufUnicode = 1u << 18,
  ufBigEndian = 1u << 19,
  ufDescription = 1u << 20,
};

// The fixed part of a record (or of the redo record).
struct THexUndoHeader {
  int32_t Length = 0;
  uint32_t Flags = 0;
  int32_t CaretPos = 0;
  int32_t Pos = 0;
  int32_t Count = 0;
  int32_t OldCount = 0;
  uint8_t Translation = 0;
  int32_t BytesPerUnit = 1;

  static constexpr int Size = 29;
  // The lowest kind bit set among bits 0..10 (ukChangeBytes when none is).
  THexUndoKind Kind() const;
};

// A selection as a record keeps it; Last -1 means "the caret at First, nothing selected".
struct THexUndoSelection {
  int First = -1;
  int Last = -1;
  int Anchor = -1;
  bool operator==(const THexUndoSelection&) const = default;
};

// One record, taken apart.
struct THexUndoRecord {
  // Encode sets ufDescription and ufSelection (and both lengths) from the fields below.
  THexUndoHeader Header;
  std::vector<uint8_t> Data;
  std::string Description;
  std::optional<THexUndoSelection> Selection;

  THexUndoKind Kind() const { return Header.Kind(); }
};

class THexUndoCodec {
 public:
  // A journal shorter than this holds no record.
  static constexpr int MinRecordSize = 30;

  // Bytes of data a record of Kind holds, for an edit of Count (OldCount) bytes in a
  // document of DataSize bytes, with Description as its text.
  static int64_t DataBytes(THexUndoKind Kind, int Count, int OldCount, int DataSize,
                           const std::string& Description);
  // Whether a record with that much data and text can be written: its length is a 32-bit
  // field, and a journal could not be walked past a record whose length does not fit.
  static bool Fits(int64_t DataBytes, size_t DescriptionBytes);
  // The data of a group record.
  static std::vector<uint8_t> GroupData(const std::string& Description);

  static std::vector<uint8_t> Encode(const THexUndoRecord& Record);
  // The same with Size bytes at Data as the record's data (Record.Data is not read), so a
  // large edit's old bytes go into the record without an intermediate copy.
  static std::vector<uint8_t> Encode(const THexUndoRecord& Record, const uint8_t* Data, size_t Size);
  // The same with Size bytes that Fill writes into the record where they belong, so bytes
  // that do not lie in one block go in without an intermediate copy either.
  static std::vector<uint8_t> Encode(const THexUndoRecord& Record, size_t Size,
                                     const std::function<void(uint8_t* Dest)>& Fill);
  // Record points at the first byte of a record (its leading length).
  static THexUndoHeader DecodeHeader(const uint8_t* Record);
  static THexUndoRecord Decode(const uint8_t* Record);
  // The description text the record stores, or an empty text.
  static std::string StoredDescription(const uint8_t* Record);
  // What undoing the record is called: a group's own text, else the stored description or
  // the kind's default description.
  static std::string Description(const uint8_t* Record);
  // The selection block (flag bit 16 must be set).
  static THexUndoSelection DecodeSelection(const uint8_t* Record);
  // Gives the record at Offset of Buffer the caret position CaretPos and the selection,
  // making room for the block (and growing both lengths) when it has none.
  static void AmendSelection(std::vector<uint8_t>& Buffer, size_t Offset, int CaretPos,
                             const THexUndoSelection& Selection);

  static int32_t GetI32(const uint8_t* P);
  static void PutI32(uint8_t* P, int32_t Value);
  static void WriteHeader(uint8_t* P, const THexUndoHeader& H);
};
