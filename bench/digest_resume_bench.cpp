// The whole document's digests after one edit near the end of 256 MiB, against a full pass
// over the same bytes in the same run: the pass goes on from the state it kept before the
// edit, so it reads about one MiB instead of the whole document.
#include <cstdint>
#include <random>
#include <vector>

#include "BenchRatios.h"
#include "document/engine/TDigestPass.h"
#include "document/engine/TResumableDigest.h"
#include "hexview/engine/THexByteSource.h"

namespace {

constexpr size_t DocumentSize = size_t(256) << 20;

std::vector<uint8_t>& Document() {
  static std::vector<uint8_t> bytes = [] {
    std::vector<uint8_t> b(DocumentSize);
    std::mt19937_64 rng(54321);
    for (size_t i = 0; i < b.size(); i += 8) {
      const uint64_t v = rng();
      for (size_t k = 0; k < 8; ++k) b[i + k] = static_cast<uint8_t>(v >> (8 * k));
    }
    return b;
  }();
  return bytes;
}

void BM_Digests_WholePass(benchmark::State& state) {
  const auto& b = Document();
  const THexSpanSource source(b.data(), static_cast<int64_t>(b.size()));
  for (auto _ : state) {
    TDigestPass pass;
    pass.Start(source, 0, source.Size());
    while (!pass.Step(size_t(256) << 10)) {
    }
    benchmark::DoNotOptimize(pass.Texts());
  }
}

void BM_Digests_AfterAnEditNearTheEnd(benchmark::State& state) {
  auto& b = Document();
  const THexSpanSource source(b.data(), static_cast<int64_t>(b.size()));
  TResumableDigest digest;
  digest.Start(source);
  while (!digest.Step(size_t(256) << 10)) {
  }
  const int64_t at = source.Size() - 1000;
  for (auto _ : state) {
    b[static_cast<size_t>(at)] ^= 1;
    digest.Changed(at);
    while (!digest.Step(size_t(256) << 10)) {
    }
    benchmark::DoNotOptimize(digest.Texts());
  }
}

BENCHMARK(BM_Digests_WholePass)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Digests_AfterAnEditNearTheEnd)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(argc, argv,
                                 {{"digests after an edit near the end of 256 MiB",
                                   "BM_Digests_AfterAnEditNearTheEnd", "BM_Digests_WholePass", 50.0}});
}
