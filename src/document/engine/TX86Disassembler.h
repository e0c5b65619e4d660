#pragma once
// Decodes x86 instructions (32-bit, or x86-64 on request) one at a time into Intel-syntax
// text (mnemonic and operands), for the inspector's instruction row and the disassembly
// listing.
//
// Addresses are document positions: the caller says where the first byte sits, so a
// relative branch or call shows the position it lands on (a memory address would mean
// nothing to the user); in 32-bit code too, a target past 4 GiB shows in full. The decoder and formatter are
// set up once; Decode keeps no state between calls and may be called from any number of places in turn.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

struct TX86Instruction {
  // False when the bytes do not start a valid instruction; Text then says why.
  bool Valid = false;
  // Bytes the instruction takes; 1 for invalid bytes, so a listing moves on by one.
  int Length = 1;
  std::string Text;
};

class TX86Disassembler {
 public:
  // LongMode: x86-64 instead of 32-bit code.
  explicit TX86Disassembler(bool LongMode = false);
  ~TX86Disassembler();
  TX86Disassembler(const TX86Disassembler&) = delete;
  TX86Disassembler& operator=(const TX86Disassembler&) = delete;

  // One instruction from Data[0 .. Size) (at most 15 bytes are read) placed at Address.
  // Size 0 gives an invalid instruction whose text says the data ended.
  TX86Instruction Decode(const uint8_t* Data, size_t Size, uint64_t Address) const;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> F;
};
