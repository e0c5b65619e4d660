#pragma once
// Standard output for commands that write a lot: bytes gather in one large buffer that
// goes out with write(2), bypassing the C library's stream.
#include <cstddef>
#include <string_view>
#include <vector>

class TOutputBuffer {
 public:
  explicit TOutputBuffer(int Fd = 1, size_t Capacity = size_t(1) << 20);
  TOutputBuffer(const TOutputBuffer&) = delete;
  TOutputBuffer& operator=(const TOutputBuffer&) = delete;

  // Room for Count more bytes at the returned address; Commit says how many were written.
  char* Reserve(size_t Count) {
    if (FBuffer.size() - FUsed < Count) MakeRoom(Count);
    return FBuffer.data() + FUsed;
  }
  void Commit(size_t Count) { FUsed += Count; }
  void Append(std::string_view Text) {
    std::copy(Text.begin(), Text.end(), Reserve(Text.size()));
    FUsed += Text.size();
  }
  // Writes everything gathered; std::runtime_error with the system's reason on failure.
  void Flush();

 private:
  void MakeRoom(size_t Count);

  int FFd;
  std::vector<char> FBuffer;
  size_t FUsed = 0;
};
