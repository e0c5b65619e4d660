/*
 * Computes MD5 digests piecewise: the context carries the chaining state, the bit count and an
 * unfinished block from one update to the next. Md5Update completes the buffered block first, then
 * runs the remaining whole blocks from the input and stores the tail. Md5Final pads by calling
 * Md5Update itself, so both must be given the same transform. Md5Of wraps the sequence for a
 * single buffer.
 */
#include "tools/engine/Md5.h"

#include <bit>
#include <cstring>

namespace {

inline uint32_t RotateLeft(uint32_t x, int s) {
  return std::rotl(x, s);
}

// Round functions, written so that as little work as possible waits for the newest
// chaining value (the first argument): the rest can be computed in parallel.
inline uint32_t F(uint32_t x, uint32_t y, uint32_t z) {
  // Picks bit by bit: y where x is 1, z where x is 0. With x = 0 the result is z ^ 0; with x all
  // ones it is z ^ y ^ z, which is y.
  return z ^ (x & (y ^ z));
}
inline uint32_t H(uint32_t x, uint32_t y, uint32_t z) {
  return x ^ (y ^ z);
}
inline uint32_t I(uint32_t x, uint32_t y, uint32_t z) {
  return y ^ (x | ~z);
}

// Step routines: add the round function, the message word and the constant, rotate, add
// the second input. G's two terms never share a set bit, so they may be added separately,
// which lets the term without x start early.
inline void StepF(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t m, int s, uint32_t k) {
  a = b + RotateLeft(a + m + k + F(b, c, d), s);
}
inline void StepG(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t m, int s, uint32_t k) {
  // The two masked terms select c where d is 0 and b where d is 1. Since they never overlap, the
  // additions produce no carry between them and equal a bitwise or.
  a = b + RotateLeft(a + m + k + (c & ~d) + (b & d), s);
}
inline void StepH(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t m, int s, uint32_t k) {
  a = b + RotateLeft(a + m + k + H(b, c, d), s);
}
inline void StepI(uint32_t& a, uint32_t b, uint32_t c, uint32_t d, uint32_t m, int s, uint32_t k) {
  a = b + RotateLeft(a + m + k + I(b, c, d), s);
}

inline uint32_t LoadLE32(const uint8_t* p) {
  // MD5 reads message words low byte first. memcpy does this on little-endian hosts for any
  // alignment of p; other hosts assemble the word by shifts.
  if constexpr (std::endian::native == std::endian::little) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
  } else {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
  }
}

// Transforms Blocks consecutive blocks, keeping the chaining values in registers.
inline void TransformBlocks(uint32_t* state, const uint8_t* p, size_t blocks) {
  uint32_t sa = state[0], sb = state[1], sc = state[2], sd = state[3];
  for (; blocks; --blocks, p += 64) {
    uint32_t m[16];
    for (int i = 0; i < 16; ++i) m[i] = LoadLE32(p + 4 * i);
    // Work on copies, because the values from before the block are needed again after the last
    // step.
    uint32_t a = sa, b = sb, c = sc, d = sd;

    // Each step overwrites its first argument, and the roles then move round by one: a is updated
    // first, then d using the new a, then c and b. After four steps the order repeats. Every step
    // needs its predecessor's result, so the calls cannot be reordered.
    StepF(a, b, c, d, m[0], 7, 0xd76aa478);
    StepF(d, a, b, c, m[1], 12, 0xe8c7b756);
    StepF(c, d, a, b, m[2], 17, 0x242070db);
    StepF(b, c, d, a, m[3], 22, 0xc1bdceee);
    StepF(a, b, c, d, m[4], 7, 0xf57c0faf);
    StepF(d, a, b, c, m[5], 12, 0x4787c62a);
    StepF(c, d, a, b, m[6], 17, 0xa8304613);
    StepF(b, c, d, a, m[7], 22, 0xfd469501);
    StepF(a, b, c, d, m[8], 7, 0x698098d8);
    StepF(d, a, b, c, m[9], 12, 0x8b44f7af);
    StepF(c, d, a, b, m[10], 17, 0xffff5bb1);
    StepF(b, c, d, a, m[11], 22, 0x895cd7be);
    StepF(a, b, c, d, m[12], 7, 0x6b901122);
    StepF(d, a, b, c, m[13], 12, 0xfd987193);
    StepF(c, d, a, b, m[14], 17, 0xa679438e);
    StepF(b, c, d, a, m[15], 22, 0x49b40821);

    // The second round takes the message words in steps of 5 from 1, modulo 16: 1, 6, 11, 0, 5 and
    // so on. The third goes in steps of 3 from 5, the fourth in steps of 7 from 0.
    StepG(a, b, c, d, m[1], 5, 0xf61e2562);
    StepG(d, a, b, c, m[6], 9, 0xc040b340);
    StepG(c, d, a, b, m[11], 14, 0x265e5a51);
    StepG(b, c, d, a, m[0], 20, 0xe9b6c7aa);
    StepG(a, b, c, d, m[5], 5, 0xd62f105d);
    StepG(d, a, b, c, m[10], 9, 0x02441453);
    StepG(c, d, a, b, m[15], 14, 0xd8a1e681);
    StepG(b, c, d, a, m[4], 20, 0xe7d3fbc8);
    StepG(a, b, c, d, m[9], 5, 0x21e1cde6);
    StepG(d, a, b, c, m[14], 9, 0xc33707d6);
    StepG(c, d, a, b, m[3], 14, 0xf4d50d87);
    StepG(b, c, d, a, m[8], 20, 0x455a14ed);
    StepG(a, b, c, d, m[13], 5, 0xa9e3e905);
    StepG(d, a, b, c, m[2], 9, 0xfcefa3f8);
    StepG(c, d, a, b, m[7], 14, 0x676f02d9);
    StepG(b, c, d, a, m[12], 20, 0x8d2a4c8a);

    StepH(a, b, c, d, m[5], 4, 0xfffa3942);
    StepH(d, a, b, c, m[8], 11, 0x8771f681);
    StepH(c, d, a, b, m[11], 16, 0x6d9d6122);
    StepH(b, c, d, a, m[14], 23, 0xfde5380c);
    StepH(a, b, c, d, m[1], 4, 0xa4beea44);
    StepH(d, a, b, c, m[4], 11, 0x4bdecfa9);
    StepH(c, d, a, b, m[7], 16, 0xf6bb4b60);
    StepH(b, c, d, a, m[10], 23, 0xbebfbc70);
    StepH(a, b, c, d, m[13], 4, 0x289b7ec6);
    StepH(d, a, b, c, m[0], 11, 0xeaa127fa);
    StepH(c, d, a, b, m[3], 16, 0xd4ef3085);
    StepH(b, c, d, a, m[6], 23, 0x04881d05);
    StepH(a, b, c, d, m[9], 4, 0xd9d4d039);
    StepH(d, a, b, c, m[12], 11, 0xe6db99e5);
    StepH(c, d, a, b, m[15], 16, 0x1fa27cf8);
    StepH(b, c, d, a, m[2], 23, 0xc4ac5665);

    StepI(a, b, c, d, m[0], 6, 0xf4292244);
    StepI(d, a, b, c, m[7], 10, 0x432aff97);
    StepI(c, d, a, b, m[14], 15, 0xab9423a7);
    StepI(b, c, d, a, m[5], 21, 0xfc93a039);
    StepI(a, b, c, d, m[12], 6, 0x655b59c3);
    StepI(d, a, b, c, m[3], 10, 0x8f0ccc92);
    StepI(c, d, a, b, m[10], 15, 0xffeff47d);
    StepI(b, c, d, a, m[1], 21, 0x85845dd1);
    StepI(a, b, c, d, m[8], 6, 0x6fa87e4f);
    StepI(d, a, b, c, m[15], 10, 0xfe2ce6e0);
    StepI(c, d, a, b, m[6], 15, 0xa3014314);
    StepI(b, c, d, a, m[13], 21, 0x4e0811a1);
    StepI(a, b, c, d, m[4], 6, 0xf7537e82);
    StepI(d, a, b, c, m[11], 10, 0xbd3af235);
    StepI(c, d, a, b, m[2], 15, 0x2ad7d2bb);
    StepI(b, c, d, a, m[9], 21, 0xeb86d391);

    // Adding the earlier values, modulo 2^32, chains this block to those before it.
    sa += a;
    sb += b;
    sc += c;
    sd += d;
  }
  state[0] = sa;
  state[1] = sb;
  state[2] = sc;
  state[3] = sd;
}

// Runs whole blocks through Transform; our own transform gets the loop that keeps the
// state in registers instead of one call per block.
void TransformRun(TMd5Transform transform, uint32_t* state, const uint8_t* p, size_t blocks) {
  // Both paths give the same digest for Md5Transform; the comparison only saves calls. Any other
  // transform is called once per block, in input order.
  if (transform == Md5Transform) {
    TransformBlocks(state, p, blocks);
    return;
  }
  for (; blocks; --blocks, p += 64) transform(state, p);
}

}  // namespace

void Md5Transform(uint32_t* State, const uint8_t* Block) {
  TransformBlocks(State, Block, 1);
}

void Md5Init(TMd5Context& Context) {
  Context.State[0] = 0x67452301;
  Context.State[1] = 0xefcdab89;
  Context.State[2] = 0x98badcfe;
  Context.State[3] = 0x10325476;
  Context.Count[0] = Context.Count[1] = 0;
}

void Md5Update(TMd5Context& Context, const void* Data, size_t Length, TMd5Transform Transform) {
  if (Length == 0) return;
  const auto* p = static_cast<const uint8_t*>(Data);
  // Bytes waiting in Buffer, 0 to 63, derived from the bit count: 560 bits are 70 bytes, so 6 are
  // waiting. Must be read before Count is advanced.
  const size_t index = (Context.Count[0] >> 3) & 63;
  // Joined to 64 bits so that a carry out of the low word reaches the high one; the total wraps
  // modulo 2^64.
  const uint64_t bits = (uint64_t(Context.Count[1]) << 32 | Context.Count[0]) + (uint64_t(Length) << 3);
  Context.Count[0] = static_cast<uint32_t>(bits);
  Context.Count[1] = static_cast<uint32_t>(bits >> 32);

  const size_t room = 64 - index;
  // Strictly less: a piece that exactly fills the block is transformed at once, so Buffer never
  // stays full between calls.
  if (Length < room) {
    std::memcpy(Context.Buffer + index, p, Length);
    return;
  }
  // The first block completed in a call goes through Buffer even when nothing was waiting; the
  // blocks after it are read in place.
  std::memcpy(Context.Buffer + index, p, room);
  TransformRun(Transform, Context.State, Context.Buffer, 1);
  p += room;
  Length -= room;
  const size_t blocks = Length / 64;
  TransformRun(Transform, Context.State, p, blocks);
  p += blocks * 64;
  Length -= blocks * 64;
  if (Length) std::memcpy(Context.Buffer, p, Length);
}

std::string Md5Final(TMd5Context& Context, TMd5Transform Transform) {
  // Saved before padding, since the Md5Update calls below advance Count and the digest must cover
  // the message length alone.
  uint8_t countBytes[8];
  for (int i = 0; i < 4; ++i) {
    countBytes[i] = static_cast<uint8_t>(Context.Count[0] >> (8 * i));
    countBytes[4 + i] = static_cast<uint8_t>(Context.Count[1] >> (8 * i));
  }
  static const uint8_t padding[64] = {0x80};
  const size_t index = (Context.Count[0] >> 3) & 63;
  // Pads to 56 bytes within a block, leaving room for the 8 length bytes. With 55 bytes waiting
  // one padding byte is enough; with 56 there is no room left, so 64 are added and the length
  // lands in the next block.
  Md5Update(Context, padding, index < 56 ? 56 - index : 120 - index, Transform);
  // These 8 bytes fill the block exactly, which triggers the last transform.
  Md5Update(Context, countBytes, sizeof countBytes, Transform);

  static const char digits[] = "0123456789abcdef";
  std::string text(32, '0');
  for (int i = 0; i < 16; ++i) {
    // State words are written low byte first: 0x67452301 would appear as "01234567".
    const uint8_t byte = static_cast<uint8_t>(Context.State[i / 4] >> (8 * (i % 4)));
    text[2 * i] = digits[byte >> 4];
    text[2 * i + 1] = digits[byte & 15];
  }
  std::memset(&Context, 0, sizeof Context);
  return text;
}

std::string Md5Of(const void* Data, size_t Length) {
  TMd5Context context;
  Md5Init(context);
  Md5Update(context, Data, Length);
  return Md5Final(context);
}
