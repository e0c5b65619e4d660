#pragma once
// Inflates a zlib stream (two-byte header, deflate data, Adler-32 trailer) held in
// memory, reading and writing in blocks of 32 KiB. Bytes after the end of the stream
// are left alone. The output is capped: a stream that inflates to more than Limit bytes
// yields its first Limit bytes and is marked Truncated, so a small "bomb" cannot
// exhaust memory.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr size_t InflateBlockSize = 32768;
inline constexpr size_t InflateDefaultLimit = size_t{256} << 20;

struct TInflateResult {
  bool Ok = false;         // a complete stream, or one cut off at the limit
  bool Truncated = false;  // stopped at the limit; Data holds the first Limit bytes
  std::vector<uint8_t> Data;
  size_t Consumed = 0;  // input bytes the stream took (up to its end when complete)
  std::string Error;    // why it failed, when !Ok
};

TInflateResult InflateZlib(const uint8_t* Data, size_t Size, size_t Limit = InflateDefaultLimit);
