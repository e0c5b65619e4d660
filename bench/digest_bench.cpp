// CRC-32 and MD5 throughput on one 256 MiB buffer, against zlib's crc32 and OpenSSL's MD5
// measured in the same run.
#include <zlib.h>

#include <cstdint>
#include <random>
#include <vector>

#include "BenchRatios.h"
#include "tools/engine/Crc32.h"
#include "tools/engine/Md5.h"

#ifdef QUILLON_HAVE_OPENSSL
#include <openssl/evp.h>
#endif

namespace {

// Each benchmark runs one checksum over the same pseudo-random buffer, ours or a library's. The
// buffer is built on first use and fetched before the timing loop, so filling it is not measured.
// main then pairs our times with the references by benchmark name and prints each ratio beside its
// goal.
constexpr size_t BufferSize = size_t(256) << 20;

const std::vector<uint8_t>& Buffer() {
  static const std::vector<uint8_t> buffer = [] {
    std::vector<uint8_t> b(BufferSize);
    std::mt19937_64 rng(12345);
    // Steps of 8 need a BufferSize that is a multiple of 8, or b[i + k] would run past the end.
    for (size_t i = 0; i < b.size(); i += 8) {
      const uint64_t v = rng();
      for (size_t k = 0; k < 8; ++k) b[i + k] = static_cast<uint8_t>(v >> (8 * k));
    }
    return b;
  }();
  return buffer;
}

void Finish(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(BufferSize));
}

void BM_Crc32_Quillon(benchmark::State& state) {
  const auto& b = Buffer();
  for (auto _ : state) benchmark::DoNotOptimize(Crc32Of(b.data(), b.size()));
  Finish(state);
}

void BM_Crc32_QuillonSlicing(benchmark::State& state) {
  const auto& b = Buffer();
  for (auto _ : state) {
    uint32_t r;
    // Starting r afresh makes each iteration a checksum of one whole buffer, not a continuation of
    // the last.
    Crc32Init(r);
    Crc32UpdateWith(TCrc32Method::cmSlicing, r, b.data(), b.size());
    benchmark::DoNotOptimize(r);
  }
  Finish(state);
}

void BM_Crc32_Zlib(benchmark::State& state) {
  const auto& b = Buffer();
  for (auto _ : state) benchmark::DoNotOptimize(crc32_z(0, b.data(), b.size()));
  Finish(state);
}

void BM_Md5_Quillon(benchmark::State& state) {
  const auto& b = Buffer();
  for (auto _ : state) benchmark::DoNotOptimize(Md5Of(b.data(), b.size()));
  Finish(state);
}

#ifdef QUILLON_HAVE_OPENSSL
// Without QUILLON_HAVE_OPENSSL this is not registered, and PrintRatios skips the MD5 pair because
// it finds no reference time.
void BM_Md5_OpenSSL(benchmark::State& state) {
  const auto& b = Buffer();
  for (auto _ : state) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(b.data(), b.size(), digest, &length, EVP_md5(), nullptr);
    benchmark::DoNotOptimize(digest);
  }
  Finish(state);
}
BENCHMARK(BM_Md5_OpenSSL)->Unit(benchmark::kMillisecond)->MinTime(2.0);
#endif

BENCHMARK(BM_Crc32_Quillon)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Crc32_QuillonSlicing)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Crc32_Zlib)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Md5_Quillon)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  // Ratios are reference time over ours: 640 ms for zlib and 400 ms for ours give 1.6, which meets
  // 1.5. A missed goal is only printed; the exit code stays 0.
  return RunBenchmarksWithRatios(argc, argv,
                                 {{"CRC-32 vs zlib crc32", "BM_Crc32_Quillon", "BM_Crc32_Zlib", 1.5},
                                  {"MD5 vs OpenSSL MD5", "BM_Md5_Quillon", "BM_Md5_OpenSSL", 0.9}});
}
