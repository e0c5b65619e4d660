#include "document/engine/InspectorRows.h"

#include <bit>
#include <cctype>
#include <limits>

#include "document/engine/InspectorNumbers.h"
#include "document/engine/TX86Disassembler.h"

namespace {

using K = TInspectorRowKind;

}  // namespace

// Entries must stand in the order of TInspectorRowIndex, and Parent is itself such an index:
// "8-bit" is entry 11, as ir8Bit is, and sits under irData, entry 10. A forgotten entry would
// still compile, shifting the rows after it and leaving the last one zeroed with a null caption.
const std::array<TInspectorRowInfo, InspectorRowCount> InspectorRowInfo = {{
    {K::rkCategory, -1, false, "Position"},
    {K::rkPlain, irPosition, true, "Start offset"},
    {K::rkHex, irStartOffset, false, "Start offset hex"},
    {K::rkBinary, irStartOffset, false, "Start offset binary"},
    {K::rkPlain, irPosition, true, "Position"},
    {K::rkHex, irCaret, false, "Position hex"},
    {K::rkBinary, irCaret, false, "Position binary"},
    {K::rkPlain, irPosition, true, "Selection"},
    {K::rkPlain, irSelection, false, "Selection CRC 32"},
    {K::rkPlain, irSelection, false, "Selection MD5"},
    {K::rkCategory, -1, false, "Data"},
    {K::rkPlain, irData, true, "8-bit"},
    {K::rkSigned, ir8Bit, false, "8-bit signed"},
    {K::rkHex, ir8Bit, false, "8-bit hex"},
    {K::rkBinary, ir8Bit, false, "8-bit binary"},
    {K::rkPlain, irData, true, "16-bit"},
    {K::rkSigned, ir16Bit, false, "16-bit signed"},
    {K::rkHex, ir16Bit, false, "16-bit hex"},
    {K::rkBinary, ir16Bit, false, "16-bit binary"},
    {K::rkPlain, irData, true, "32-bit"},
    {K::rkSigned, ir32Bit, false, "32-bit signed"},
    {K::rkHex, ir32Bit, false, "32-bit hex"},
    {K::rkBinary, ir32Bit, false, "32-bit binary"},
    {K::rkPlain, irData, true, "64-bit"},
    {K::rkSigned, ir64Bit, false, "64-bit signed"},
    {K::rkHex, ir64Bit, false, "64-bit hex"},
    {K::rkBinary, ir64Bit, false, "64-bit binary"},
    {K::rkPlain, irData, false, "Single"},
    {K::rkPlain, irData, false, "Double"},
    {K::rkCategory, irData, false, "Date-time"},
    {K::rkPlain, irDateTime, false, "WIN SYS 64"},
    {K::rkPlain, irDateTime, false, "WIN FILE 64"},
    {K::rkPlain, irDateTime, false, "UNIX 32"},
    {K::rkPlain, irDateTime, false, "DOS 32"},
    {K::rkPlain, irDateTime, false, "OLE 64"},
    {K::rkPlain, irData, false, "GUID"},
    {K::rkPlain, irData, false, "ASM"},
    {K::rkCategory, -1, false, "Summary"},
    {K::rkPlain, irSummary, false, "CRC 32"},
    {K::rkPlain, irSummary, false, "MD5"},
    {K::rkPlain, irSummary, false, "Data size"},
}};

namespace {

// Decimal, hexadecimal and binary rows of one integer: unsigned, signed (Bits wide) and
// the two texts of the unsigned value.
void SetInteger(TInspectorTexts& Texts, int Row, uint64_t Value, int Bits) {
  // Flipping the sign bit and subtracting its weight sign-extends a narrow value: for 8 bits, 0xFF
  // becomes 0x7F, and 127 - 128 is -1; 0x05 becomes 133, and 133 - 128 is 5. Value must have no
  // bits set above Bits. At 64 bits the subtraction could overflow, so a plain cast is used there.
  const uint64_t signBit = uint64_t{1} << (Bits - 1);
  const int64_t signedValue = Bits == 64
                                  ? static_cast<int64_t>(Value)
                                  : static_cast<int64_t>((Value ^ signBit)) - static_cast<int64_t>(signBit);
  // Row is the unsigned row; the signed, hexadecimal and binary rows must follow it directly in
  // the enumeration.
  Texts.Value[static_cast<size_t>(Row)] = std::to_string(Value);
  Texts.Value[static_cast<size_t>(Row + 1)] = std::to_string(signedValue);
  Texts.Value[static_cast<size_t>(Row + 2)] = HexText(Value);
  Texts.Value[static_cast<size_t>(Row + 3)] = BinaryText(static_cast<int64_t>(Value));
}

void SetDate(TInspectorTexts& Texts, int Row, const std::optional<TInspectorDateTime>& Value,
             const TInspectorContext& Context) {
  const auto index = static_cast<size_t>(Row);
  // Clearing the mark first means an "ERROR" row is left unhighlighted.
  Texts.Highlighted[index] = false;
  if (!Value) {
    Texts.Value[index] = "ERROR";
    return;
  }
  // FormatDate must hold a callable, since invoking an empty std::function throws.
  Texts.Value[index] = Context.FormatDate(*Value);
  Texts.Highlighted[index] = IsRecentDate(*Value, Context.Today);
}

void SetDates(TInspectorTexts& Texts, const TInspectorInput& Input, const TInspectorContext& Context) {
  const uint64_t qword = Input.Window.QWord(Input.Swap);
  const uint32_t dword = Input.Window.DWord(Input.Swap);
  // A null rule means UTC. The pointer refers into Context and is used only during this call; with
  // LocalTime set, UtcOffset must hold a callable.
  const TUtcOffsetRule* local = Input.LocalTime ? &Context.UtcOffset : nullptr;
  // The system-time and Unix readings take no rule, so the LocalTime option does not move them.
  SetDate(Texts, irWinSys, WinSysDate(qword), Context);
  SetDate(Texts, irWinFile, WinFileDate(qword, local), Context);
  SetDate(Texts, irUnix, UnixDate(dword), Context);
  SetDate(Texts, irDos, DosDate(dword, local), Context);
  SetDate(Texts, irOle, OleDate(std::bit_cast<double>(qword), local), Context);
}

void SetPositions(TInspectorTexts& Texts, const TInspectorInput& Input) {
  Texts.Value[irStartOffset] = StartOffsetText(Input.StartOffset);
  Texts.Value[irStartOffsetHex] = StartOffsetHexText(Input.StartOffset);
  Texts.Value[irStartOffsetBinary] = StartOffsetBinaryText(Input.StartOffset);
  // The caret is shown relative to the start offset and may go negative. Caret 10 with offset 16
  // gives -6, shown as FFFFFFFFFFFFFFFA in hexadecimal and 11111010 in binary.
  const int64_t relative = Input.CaretPos - Input.StartOffset;
  Texts.Value[irCaret] = std::to_string(relative);
  Texts.Value[irCaretHex] = HexText(static_cast<uint64_t>(relative));
  Texts.Value[irCaretBinary] = BinaryText(relative);
  Texts.Value[irSelection] = std::to_string(Input.SelCount);
}

}  // namespace

TInspectorTexts InspectorTexts(const TInspectorInput& Input, const TInspectorContext& Context) {
  TInspectorTexts texts;
  texts.Value[irDataSize] = std::to_string(Input.DataSize) + " B";
  if (Input.DataSize <= 0) return texts;
  const TInspectorWindow& window = Input.Window;
  SetPositions(texts, Input);
  SetInteger(texts, ir8Bit, window.Byte(), 8);
  SetInteger(texts, ir16Bit, window.Word(Input.Swap), 16);
  SetInteger(texts, ir32Bit, window.DWord(Input.Swap), 32);
  SetInteger(texts, ir64Bit, window.QWord(Input.Swap), 64);
  texts.Value[irSingle] = FloatText(std::bit_cast<float>(window.DWord(Input.Swap)), Context.DecimalSeparator);
  texts.Value[irDouble] =
      FloatText(std::bit_cast<double>(window.QWord(Input.Swap)), Context.DecimalSeparator);
  SetDates(texts, Input, Context);
  texts.Value[irGuid] = GuidText(window.Block(Input.Swap));
  if (Context.Disassembler)
    texts.Value[irAsm] =
        Context.Disassembler
            ->Decode(window.Bytes.data(), window.Bytes.size(), static_cast<uint64_t>(Input.CaretPos))
            .Text;
  return texts;
}

// Reads leading spaces, a sign, a radix prefix and then digits up to the end of the text. Spaces
// are skipped only at the front, so "12 " gives 0, which is also the answer for a typed zero.
int32_t ParseStartOffset(std::string_view Text) {
  size_t at = 0;
  while (at < Text.size() && Text[at] == ' ') ++at;
  bool negative = false;
  // The increment steps over the sign after it has been compared.
  if (at < Text.size() && (Text[at] == '-' || Text[at] == '+')) negative = Text[at++] == '-';
  int base = 10;
  if (at < Text.size() && Text[at] == '$') {
    base = 16;
    ++at;
  } else if (Text.size() - at > 2 && Text[at] == '0' && (Text[at + 1] == 'x' || Text[at + 1] == 'X')) {
    base = 16;
    at += 2;
  }
  if (at == Text.size()) return 0;
  // Adding the bool raises the decimal limit by one for negative numbers, which admits
  // -2147483648. The hexadecimal limit is the same for either sign.
  const uint64_t limit = base == 16 ? 0xFFFFFFFFu : uint64_t{std::numeric_limits<int32_t>::max()} + negative;
  uint64_t value = 0;
  for (; at < Text.size(); ++at) {
    const auto c = static_cast<unsigned char>(Text[at]);
    int digit = std::isdigit(c) ? c - '0' : std::isxdigit(c) ? std::toupper(c) - 'A' + 10 : 99;
    if (digit >= base) return 0;
    value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
    // Checking after each digit also keeps value far from overflowing 64 bits.
    if (value > limit) return 0;
  }
  // Keeps the low 32 bits in two's complement: "$FFFFFFFF" and "-$1" both give -1.
  const auto bits = static_cast<uint32_t>(negative ? 0 - value : value);
  return static_cast<int32_t>(bits);
}

std::string StartOffsetText(int64_t StartOffset) {
  return std::to_string(StartOffset);
}

std::string StartOffsetHexText(int64_t StartOffset) {
  const bool fits = StartOffset >= INT32_MIN && StartOffset <= INT32_MAX;
  return fits ? HexText(static_cast<uint32_t>(StartOffset)) : HexText(static_cast<uint64_t>(StartOffset));
}

std::string StartOffsetBinaryText(int64_t StartOffset) {
  return BinaryText(StartOffset);
}
