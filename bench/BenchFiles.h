#pragma once
// Large scratch files for the benchmarks, written once per run and removed at exit.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

class TBenchFile {
 public:
  // Size bytes; Fill writes each 1 MiB block, given the block and its file offset.
  TBenchFile(int64_t Size, const std::function<void(std::vector<uint8_t>& Block, int64_t Offset)>& Fill) {
    const char* folder = std::getenv("TMPDIR");
    std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/quillon-bench-XXXXXX";
    const int fd = mkstemp(pattern.data());
    if (fd < 0) std::abort();
    FPath = pattern;
    std::vector<uint8_t> block;
    for (int64_t done = 0; done < Size;) {
      block.assign(static_cast<size_t>(std::min<int64_t>(Size - done, int64_t(1) << 20)), 0);
      Fill(block, done);
      if (write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size())) std::abort();
      done += static_cast<int64_t>(block.size());
    }
    close(fd);
  }
  ~TBenchFile() { unlink(FPath.c_str()); }
  TBenchFile(const TBenchFile&) = delete;
  TBenchFile& operator=(const TBenchFile&) = delete;

  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

// Pseudo-random bytes, the same in every run.
inline void FillRandom(std::vector<uint8_t>& Block, int64_t Offset) {
  uint64_t x = 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(Offset);
  for (auto& b : Block) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    b = static_cast<uint8_t>(x >> 24);
  }
}
