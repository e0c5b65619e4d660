/*
 * Turns the bytes of one instruction into text with the Zydis library. The constructor sets up a
 * decoder and a formatter for one processor mode, and Decode runs the bytes through both. A
 * failure in either gives an invalid result whose text comes from RefusalText.
 */
#include "document/engine/TX86Disassembler.h"

#include <Zydis/Zydis.h>

#include <stdexcept>

namespace {

// The decoder's reason for refusing bytes, in the words a user can act on.
const char* RefusalText(ZyanStatus Status) {
  switch (Status) {
    case ZYDIS_STATUS_NO_MORE_DATA:
      return "invalid (instruction cut off by the end of the data)";
    case ZYDIS_STATUS_INSTRUCTION_TOO_LONG:
      return "invalid (instruction longer than 15 bytes)";
    case ZYDIS_STATUS_BAD_REGISTER:
      return "invalid (bad register)";
    case ZYDIS_STATUS_ILLEGAL_LOCK:
      return "invalid (illegal LOCK prefix)";
    case ZYDIS_STATUS_ILLEGAL_LEGACY_PFX:
      return "invalid (illegal prefix)";
    case ZYDIS_STATUS_ILLEGAL_REX:
      return "invalid (illegal REX prefix)";
    case ZYDIS_STATUS_INVALID_MAP:
      return "invalid (invalid opcode map)";
    case ZYDIS_STATUS_MALFORMED_EVEX:
      return "invalid (malformed EVEX prefix)";
    case ZYDIS_STATUS_MALFORMED_MVEX:
      return "invalid (malformed MVEX prefix)";
    case ZYDIS_STATUS_INVALID_MASK:
      return "invalid (invalid mask register)";
    // Also the answer for a failed formatting, which Decode passes in as a general decoding error.
    default:
      return "invalid (undefined opcode)";
  }
}

}  // namespace

// Defined here so that the header needs no Zydis types.
struct TX86Disassembler::TImpl {
  ZydisDecoder Decoder;
  ZydisFormatter Formatter;
};

TX86Disassembler::TX86Disassembler(bool LongMode) : F(std::make_unique<TImpl>()) {
  // Machine mode and stack width have to agree, so both follow from LongMode.
  const ZydisMachineMode mode = LongMode ? ZYDIS_MACHINE_MODE_LONG_64 : ZYDIS_MACHINE_MODE_LEGACY_32;
  const ZydisStackWidth stack = LongMode ? ZYDIS_STACK_WIDTH_64 : ZYDIS_STACK_WIDTH_32;
  if (ZYAN_FAILED(ZydisDecoderInit(&F->Decoder, mode, stack)) ||
      ZYAN_FAILED(ZydisFormatterInit(&F->Formatter, ZYDIS_FORMATTER_STYLE_INTEL)))
    throw std::runtime_error("the x86 decoder cannot be set up");
}

// Must stand after TImpl is defined: unique_ptr can't delete an incomplete type.
TX86Disassembler::~TX86Disassembler() = default;

TX86Instruction TX86Disassembler::Decode(const uint8_t* Data, size_t Size, uint64_t Address) const {
  TX86Instruction result;
  ZydisDecodedInstruction instruction;
  ZydisDecodedOperand operands[ZYDIS_MAX_OPERAND_COUNT];
  // Empty input is answered here, without passing Data to the decoder.
  const ZyanStatus status = Size == 0
                                ? ZYDIS_STATUS_NO_MORE_DATA
                                : ZydisDecoderDecodeFull(&F->Decoder, Data, Size, &instruction, operands);
  if (ZYAN_FAILED(status)) {
    result.Text = RefusalText(status);
    return result;
  }
  char text[256];
  // Only visible operands are printed; implicit ones, such as the stack pointer of a push, are
  // left out. Address turns relative targets into absolute ones: the bytes EB 05 at 0x100 take 2
  // bytes and jump to 0x107.
  if (ZYAN_FAILED(ZydisFormatterFormatInstruction(&F->Formatter, &instruction, operands,
                                                  instruction.operand_count_visible, text, sizeof text,
                                                  Address, nullptr))) {
    result.Text = RefusalText(ZYDIS_STATUS_DECODING_ERROR);
    return result;
  }
  // Set after both steps have succeeded; the early returns above rely on the defaults, Valid false
  // and Length 1.
  result.Valid = true;
  result.Length = instruction.length;
  result.Text = text;
  return result;
}
