#pragma once
// The undo record format, written and read in this one place.
//
// Record layout (little-endian; the length, flags and unit are 32-bit, the positions 32-bit
// or, with flag bit 21, 64-bit):
//   0 length L (whole record, trailing copy included)   4 flags   8 caret position
//   then the position, the count and the old count, the translation (1 byte) and the
//   bytes per unit; 29 bytes in all, 45 when wide
//   data (n >= 1 bytes, by kind)
//   [description (d bytes), d]            when flag bit 20 is set
//   [first, last, anchor of the selection] when flag bit 16 is set (12 bytes, 24 when wide)
//   L again (last 4 bytes), so a journal can be walked from either end.
// Flag bits 0..10 hold the kind (THexUndoKind), the others the editing state (THexUndoFlag).
// The data of a group (ukMultiple) is its description as one length byte and at most 255
// characters. With flag bit 22 the data is not the old bytes but the pieces of the byte
// store that hold them, 17 bytes each (source, 64-bit offset, 64-bit length): the store
// never drops a byte a piece may name, so a large edit's record costs its pieces only.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hexview/engine/THexPiece.h"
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
  ufWide = 1u << 21,
  ufPieces = 1u << 22,
};

// The fixed part of a record.
struct THexUndoHeader {
  int32_t Length = 0;
  uint32_t Flags = 0;
  int64_t CaretPos = 0;
  int64_t Pos = 0;
  int64_t Count = 0;
  int64_t OldCount = 0;
  uint8_t Translation = 0;
  int32_t BytesPerUnit = 1;

  static constexpr int Size = 29;
  static constexpr int WideSize = 45;
  // Bytes the header takes in a record with these flags.
  int Bytes() const { return (Flags & ufWide) != 0 ? WideSize : Size; }
  // The lowest kind bit set among bits 0..10 (ukChangeBytes when none is).
  THexUndoKind Kind() const;
};

// A selection as a record keeps it; Last -1 means "the caret at First, nothing selected".
struct THexUndoSelection {
  int64_t First = -1;
  int64_t Last = -1;
  int64_t Anchor = -1;
  bool operator==(const THexUndoSelection&) const = default;
};

// One record, taken apart.
struct THexUndoRecord {
  // Encode sets ufDescription, ufSelection, ufPieces and ufWide (and both lengths) from the
  // fields below; ufWide stays set when the header asks for it.
  THexUndoHeader Header;
  // The old bytes (or a group's text); ignored when Pieces is not empty.
  std::vector<uint8_t> Data;
  std::vector<THexPiece> Pieces;
  std::string Description;
  std::optional<THexUndoSelection> Selection;

  THexUndoKind Kind() const { return Header.Kind(); }
};

class THexUndoCodec {
 public:
  // A journal shorter than this holds no record.
  static constexpr int MinRecordSize = 30;
  static constexpr int PieceBytes = 17;

  // Whether a record with that much data and text can be written: its length is a 32-bit
  // field, and a journal could not be walked past a record whose length does not fit.
  static bool Fits(int64_t DataBytes, size_t DescriptionBytes);
  // The data of a group record.
  static std::vector<uint8_t> GroupData(const std::string& Description);

  static std::vector<uint8_t> Encode(const THexUndoRecord& Record);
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
  static void AmendSelection(std::vector<uint8_t>& Buffer, size_t Offset, int64_t CaretPos,
                             const THexUndoSelection& Selection);

  static int32_t GetI32(const uint8_t* P);
  static void PutI32(uint8_t* P, int32_t Value);
  static int64_t GetI64(const uint8_t* P);
  static void PutI64(uint8_t* P, int64_t Value);
};
