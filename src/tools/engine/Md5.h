#pragma once
// MD5 message digest (RFC 1321) over in-memory buffers.
//
// The caller owns the context (88 bytes): Md5Init, then Md5Update with as many pieces as
// it likes, then Md5Final, which writes the digest as 32 lower-case hexadecimal digits
// and zero-fills the context so no trace of the data stays behind in it.
#include <cstddef>
#include <cstdint>
#include <string>

struct TMd5Context {
  uint32_t State[4];   // chaining values A, B, C, D
  uint32_t Count[2];   // bits processed, low word first
  uint8_t Buffer[64];  // partial input block
};
static_assert(sizeof(TMd5Context) == 88, "the context layout is part of the contract");

// A block transform: updates State with one 64-byte block.
using TMd5Transform = void (*)(uint32_t* State, const uint8_t* Block);

// The MD5 compression function (64 steps in four rounds).
void Md5Transform(uint32_t* State, const uint8_t* Block);

void Md5Init(TMd5Context& Context);
// Appends Length bytes. Whole blocks are transformed straight from Data without copying.
// Data may be null only when Length is 0.
void Md5Update(TMd5Context& Context, const void* Data, size_t Length, TMd5Transform Transform = Md5Transform);
// Pads, finishes and returns the digest as 32 lower-case hexadecimal digits; the context
// is zero-filled afterwards and must be initialised again before reuse.
std::string Md5Final(TMd5Context& Context, TMd5Transform Transform = Md5Transform);

// Lower-case MD5 text of one whole buffer.
std::string Md5Of(const void* Data, size_t Length);
