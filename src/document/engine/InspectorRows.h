#pragma once
// The inspector's rows and what one refresh writes into them, as pure functions of the
// bytes at the caret, the document's numbers, the user's options and the environment
// (today's date, time-zone rules, date and decimal formats) handed in.
//
// Rows are addressed by their index in the tree, counted from 0 in display order.
// Category rows carry no value. The digest rows are filled by the digest passes
// (TDigestPass), not here.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "document/engine/InspectorDates.h"
#include "document/engine/TInspectorWindow.h"

class TX86Disassembler;

enum TInspectorRowIndex : int {
  irPosition,
  irStartOffset,
  irStartOffsetHex,
  irStartOffsetBinary,
  irCaret,
  irCaretHex,
  irCaretBinary,
  irSelection,
  irSelectionCrc,
  irSelectionMd5,
  irData,
  ir8Bit,
  ir8Signed,
  ir8Hex,
  ir8Binary,
  ir16Bit,
  ir16Signed,
  ir16Hex,
  ir16Binary,
  ir32Bit,
  ir32Signed,
  ir32Hex,
  ir32Binary,
  ir64Bit,
  ir64Signed,
  ir64Hex,
  ir64Binary,
  irSingle,
  irDouble,
  irDateTime,
  irWinSys,
  irWinFile,
  irUnix,
  irDos,
  irOle,
  irGuid,
  irAsm,
  irSummary,
  irCrc,
  irMd5,
  irDataSize,
  InspectorRowCount
};

// How a row's value is coloured: navy for decimal numbers, dates and everything else,
// red for hexadecimal, green for binary and blue for signed numbers.
enum class TInspectorRowKind { rkCategory, rkPlain, rkHex, rkBinary, rkSigned };

struct TInspectorRowInfo {
  TInspectorRowKind Kind;
  // The row it sits under, -1 for a top-level category.
  int Parent;
  // Rows with children that start collapsed.
  bool Collapsed;
  // Unique English caption (quillon-cli prints it).
  const char* EnglishCaption;
};

extern const std::array<TInspectorRowInfo, InspectorRowCount> InspectorRowInfo;

// What one refresh reads.
struct TInspectorInput {
  TInspectorWindow Window;
  int64_t CaretPos = 0;
  int64_t DataSize = 0;
  int64_t StartOffset = 0;
  int64_t SelCount = 0;
  bool Swap = false;
  bool LocalTime = false;
};

// Where the refresh runs: today's local date (for the recent-date mark), the time-zone
// rules for local time, the date text format, the decimal separator and the decoder.
struct TInspectorContext {
  TInspectorDateTime Today;
  TUtcOffsetRule UtcOffset = SystemUtcOffset;
  std::function<std::string(const TInspectorDateTime&)> FormatDate = IsoDateText;
  char DecimalSeparator = '.';
  const TX86Disassembler* Disassembler = nullptr;
};

struct TInspectorTexts {
  // No value: the row keeps the text it has.
  std::array<std::optional<std::string>, InspectorRowCount> Value;
  // Meaningful for the date rows that got a value: the recent-date mark.
  std::array<bool, InspectorRowCount> Highlighted{};
};

// Every row but the categories and the digests. An empty document (DataSize 0) changes
// nothing but the data-size row, so the other rows keep their texts.
TInspectorTexts InspectorTexts(const TInspectorInput& Input, const TInspectorContext& Context);

// The start offset as the user types it: decimal, or hexadecimal after "$" (or "0x"),
// with an optional sign; a hexadecimal value up to FFFFFFFF wraps to 32 bits. Text that
// is not such a number, or a decimal number outside 32 bits, gives 0.
int32_t ParseStartOffset(std::string_view Text);
// The start offset's own rows: decimal, hexadecimal and binary. A value that fits 32 bits
// (as every typed one does) shows its 32-bit two's complement in hexadecimal; a caret
// position beyond them, taken by a double click, shows all its digits.
std::string StartOffsetText(int64_t StartOffset);
std::string StartOffsetHexText(int64_t StartOffset);
std::string StartOffsetBinaryText(int64_t StartOffset);
