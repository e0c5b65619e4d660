#include "document/engine/TX86Disassembler.h"

#include <Zydis/Zydis.h>

#include <cinttypes>
#include <cstdio>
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

namespace {

// 32-bit code wraps a branch target to 32 bits, as the processor would; but the address we
// give is a document position, and in a document past 4 GiB the position a branch lands on
// needs all its bits. A relative target at or past 4 GiB is therefore printed whole; every
// other address (below 4 GiB, a 16-bit target, a memory operand) prints as the decoder has it.
ZyanStatus PrintWideTarget(const ZydisFormatter* Formatter, ZydisFormatterBuffer* Buffer,
                           ZydisFormatterContext* Context) {
  // The formatter's own printing, which this hook replaced, comes as the user data.
  const ZydisFormatterFunc printAbsolute = *static_cast<const ZydisFormatterFunc*>(Context->user_data);
  const ZydisDecodedOperand& operand = *Context->operand;
  const bool relative = operand.type == ZYDIS_OPERAND_TYPE_IMMEDIATE && operand.imm.is_relative &&
                        Context->instruction->operand_width != 16;
  const uint64_t target =
      Context->runtime_address + Context->instruction->length + static_cast<uint64_t>(operand.imm.value.s);
  if (!relative || Context->runtime_address == ZYDIS_RUNTIME_ADDRESS_NONE || target <= UINT32_MAX)
    return printAbsolute(Formatter, Buffer, Context);
  char text[24];
  std::snprintf(text, sizeof text, "0x%08" PRIX64, target);
  ZYAN_CHECK(ZydisFormatterBufferAppend(Buffer, ZYDIS_TOKEN_ADDRESS_ABS));
  ZyanString* string = nullptr;
  ZYAN_CHECK(ZydisFormatterBufferGetString(Buffer, &string));
  ZyanStringView view;
  ZYAN_CHECK(ZyanStringViewInsideBuffer(&view, text));
  return ZyanStringAppend(string, &view);
}

}  // namespace

struct TX86Disassembler::TImpl {
  ZydisDecoder Decoder;
  ZydisFormatter Formatter;
  // The decoder's own printing of an absolute address, for all the wide targets leave to it.
  ZydisFormatterFunc PrintAbsolute = nullptr;
};

TX86Disassembler::TX86Disassembler(bool LongMode) : F(std::make_unique<TImpl>()) {
  const ZydisMachineMode mode = LongMode ? ZYDIS_MACHINE_MODE_LONG_64 : ZYDIS_MACHINE_MODE_LEGACY_32;
  const ZydisStackWidth stack = LongMode ? ZYDIS_STACK_WIDTH_64 : ZYDIS_STACK_WIDTH_32;
  if (ZYAN_FAILED(ZydisDecoderInit(&F->Decoder, mode, stack)) ||
      ZYAN_FAILED(ZydisFormatterInit(&F->Formatter, ZYDIS_FORMATTER_STYLE_INTEL)))
    throw std::runtime_error("the x86 decoder cannot be set up");
  if (LongMode) return;  // 64-bit code has 64-bit targets already
  // The hook goes in, and the formatter's own printing comes back in its place.
  const void* hook = reinterpret_cast<const void*>(&PrintWideTarget);
  if (ZYAN_FAILED(ZydisFormatterSetHook(&F->Formatter, ZYDIS_FORMATTER_FUNC_PRINT_ADDRESS_ABS, &hook)))
    throw std::runtime_error("the x86 decoder cannot be set up");
  F->PrintAbsolute = reinterpret_cast<ZydisFormatterFunc>(const_cast<void*>(hook));
}

// Must stand after TImpl is defined: unique_ptr can't delete an incomplete type.
TX86Disassembler::~TX86Disassembler() = default;

TX86Instruction TX86Disassembler::Decode(const uint8_t* Data, size_t Size, uint64_t Address) const {
  TX86Instruction result;
  ZydisDecodedInstruction instruction;
  ZydisDecodedOperand operands[ZYDIS_MAX_OPERAND_COUNT];
  const ZyanStatus status = Size == 0
                                ? ZYDIS_STATUS_NO_MORE_DATA
                                : ZydisDecoderDecodeFull(&F->Decoder, Data, Size, &instruction, operands);
  if (ZYAN_FAILED(status)) {
    result.Text = RefusalText(status);
    return result;
  }
  char text[256];
  if (ZYAN_FAILED(ZydisFormatterFormatInstruction(&F->Formatter, &instruction, operands,
                                                  instruction.operand_count_visible, text, sizeof text,
                                                  Address, &F->PrintAbsolute))) {
    result.Text = RefusalText(ZYDIS_STATUS_DECODING_ERROR);
    return result;
  }
  result.Valid = true;
  result.Length = instruction.length;
  result.Text = text;
  return result;
}
