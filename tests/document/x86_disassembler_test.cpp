#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "document/engine/TX86Disassembler.h"

namespace {

struct TCase {
  std::vector<uint8_t> Bytes;
  uint32_t Address;
  bool Valid;
  int Length;
  const char* Text;
};

}  // namespace

TEST(X86Disassembler, DecodesThirtyTwoBitInstructions) {
  const TCase cases[] = {
      {{0x90}, 0, true, 1, "nop"},
      {{0x55}, 0, true, 1, "push ebp"},
      {{0x8B, 0xEC}, 0, true, 2, "mov ebp, esp"},
      {{0xB8, 0x78, 0x56, 0x34, 0x12}, 0, true, 5, "mov eax, 0x12345678"},
      {{0x8B, 0x44, 0x24, 0x08}, 0, true, 4, "mov eax, [esp+0x08]"},
      // An operand-size prefix makes it 16-bit; a segment prefix shows in the operand.
      {{0x66, 0xB8, 0x34, 0x12}, 0, true, 4, "mov ax, 0x1234"},
      {{0x64, 0xA1, 0x30, 0x00, 0x00, 0x00}, 0, true, 6, "mov eax, fs:[0x00000030]"},
      {{0xF3, 0xA4}, 0, true, 2, "rep movsb"},
      {{0xF0, 0x0F, 0xB1, 0x0A}, 0, true, 4, "lock cmpxchg [edx], ecx"},
      {{0xC3}, 0, true, 1, "ret"},
      {{0xCD, 0x80}, 0, true, 2, "int 0x80"},
      // Branch targets are document positions: the instruction's own position plus its
      // length plus the displacement.
      {{0xE8, 0x00, 0x00, 0x00, 0x00}, 0x100, true, 5, "call 0x00000105"},
      {{0xEB, 0xFE}, 0x1000, true, 2, "jmp 0x00001000"},
      {{0x74, 0x10}, 0x20, true, 2, "jz 0x00000032"},
      {{0xE9, 0xFB, 0xFF, 0xFF, 0xFF}, 0, true, 5, "jmp 0x00000000"},
      // In 32-bit mode 0x40 is inc eax, never a REX prefix.
      {{0x40}, 0, true, 1, "inc eax"},
  };
  const TX86Disassembler disassembler;
  for (const auto& c : cases) {
    // The table is const, so a copy is padded with zeros to 16 bytes, one more than the longest
    // legal x86 instruction.
    std::vector<uint8_t> bytes = c.Bytes;
    bytes.resize(16, 0);
    // Address matters only for the branch cases. The jz at 0x20 is 2 bytes long with displacement
    // 0x10, giving 0x20 + 2 + 0x10 = 0x32; the jmp at 0x1000 has displacement -2 and so targets
    // itself.
    const TX86Instruction decoded = disassembler.Decode(bytes.data(), bytes.size(), c.Address);
    EXPECT_EQ(decoded.Valid, c.Valid) << c.Text;
    EXPECT_EQ(decoded.Length, c.Length) << c.Text;
    EXPECT_EQ(decoded.Text, c.Text);
  }
}

// 32-bit code in a document past 4 GiB: a branch lands on a position that needs more than
// 32 bits, and shows it whole; what stays below 4 GiB, a 16-bit target and a memory operand
// print as ever.
TEST(X86Disassembler, BranchTargetsPastFourGigabytesKeepTheirHighBits) {
  const struct {
    std::vector<uint8_t> Bytes;
    uint64_t Address;
    const char* Text;
  } cases[] = {
      {{0xE8, 0x00, 0x00, 0x00, 0x00}, 0x100000100, "call 0x100000105"},
      {{0xEB, 0xFE}, 0x100001000, "jmp 0x100001000"},
      {{0xE2, 0xFE}, 0x200000000, "loop 0x200000000"},
      {{0xE8, 0x00, 0x00, 0x00, 0x00}, 0x123456789AB, "call 0x123456789B0"},
      {{0xE9, 0xF6, 0xFF, 0xFF, 0xFF}, 0x100000005, "jmp 0x100000000"},
      {{0xE9, 0xF6, 0xFF, 0xFF, 0xFF}, 0x100000004, "jmp 0xFFFFFFFF"},  // back below 4 GiB
      {{0xE9, 0x00, 0x00, 0x00, 0x80}, 0x100000000, "jmp 0x80000005"},
      // From just below 4 GiB to just past it.
      {{0x74, 0x10}, 0xFFFFFFF0, "jz 0x100000002"},
      {{0x0F, 0x84, 0x00, 0x00, 0x00, 0x00}, 0xFFFFFFFA, "jz 0x100000000"},
      {{0x0F, 0x84, 0x00, 0x00, 0x00, 0x00}, 0xFFFFFFF9, "jz 0xFFFFFFFF"},
      // A 16-bit operand size keeps a 16-bit instruction pointer wherever the code is.
      {{0x66, 0xE9, 0x10, 0x00}, 0x100000000, "jmp 0x00000014"},
      {{0x64, 0xA1, 0x30, 0x00, 0x00, 0x00}, 0x100000000, "mov eax, fs:[0x00000030]"},
  };
  const TX86Disassembler disassembler;
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes = c.Bytes;
    bytes.resize(16, 0);
    const TX86Instruction decoded = disassembler.Decode(bytes.data(), bytes.size(), c.Address);
    EXPECT_TRUE(decoded.Valid) << c.Text;
    EXPECT_EQ(decoded.Length, static_cast<int>(c.Bytes.size())) << c.Text;
    EXPECT_EQ(decoded.Text, c.Text) << std::hex << c.Address;
  }
}

TEST(X86Disassembler, InvalidBytesSayWhatTheDecoderFound) {
  const TX86Disassembler disassembler;
  const struct {
    std::vector<uint8_t> Bytes;
    const char* Text;
  } cases[] = {
      {{0x0F, 0x0B}, nullptr},  // ud2 is a valid instruction
      {{0x0F, 0x04, 0x00, 0x00}, "invalid (undefined opcode)"},
      {{0xF0, 0x90}, "invalid (illegal LOCK prefix)"},
      {{0xB8, 0x01}, "invalid (instruction cut off by the end of the data)"},
      {{0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x66, 0x90},
       "invalid (instruction longer than 15 bytes)"},
      {{}, "invalid (instruction cut off by the end of the data)"},
  };
  for (const auto& c : cases) {
    // The size must be the real one here: B8 needs four more bytes and has one, and the empty case
    // passes size 0.
    const TX86Instruction decoded = disassembler.Decode(c.Bytes.data(), c.Bytes.size(), 0);
    // A null Text marks the case that must decode as valid, and it is tested before Text is
    // streamed or compared.
    if (!c.Text) {
      EXPECT_TRUE(decoded.Valid);
      EXPECT_EQ(decoded.Text, "ud2");
      continue;
    }
    EXPECT_FALSE(decoded.Valid) << c.Text;
    // The length is 1 whatever the error, even for empty input, where it is more than the data
    // holds.
    EXPECT_EQ(decoded.Length, 1);
    EXPECT_EQ(decoded.Text, c.Text);
  }
}
