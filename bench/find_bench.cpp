// Forward search over one 256 MiB buffer against glibc memmem measured in the same run:
// an absent 8-byte pattern in random data (exact and ignoring case), and the adversarial
// pattern "aaaaaaab" in data that is all "a".
#include <cstring>
#include <random>
#include <string_view>
#include <vector>

#include "BenchRatios.h"
#include "hexview/engine/THexFinder.h"

namespace {

// Each benchmark searches a whole buffer for a pattern that is not in it, so a run cannot end
// early on a match. The data and the absent pattern are built once, on first use, and fetched
// before the timing loop. Our searches go through THexFinder::Find with a table that either folds
// case or leaves bytes as they are, and main compares their times by benchmark name.
constexpr size_t BufferSize = size_t(256) << 20;

const std::vector<uint8_t>& RandomData() {
  static const std::vector<uint8_t> data = [] {
    std::vector<uint8_t> b(BufferSize);
    std::mt19937_64 rng(2026);
    // Needs a BufferSize that is a multiple of 8, as each step writes 8 bytes.
    for (size_t i = 0; i < b.size(); i += 8) {
      const uint64_t v = rng();
      for (size_t k = 0; k < 8; ++k) b[i + k] = static_cast<uint8_t>(v >> (8 * k));
    }
    return b;
  }();
  return data;
}

const std::vector<uint8_t>& UniformData() {
  static const std::vector<uint8_t> data(BufferSize, 'a');
  return data;
}

// What the data is mapped through: 1252 folding, or nothing.
const THexCharTable& Table(bool ignoreCase) {
  // Built on the first call, even when ignoreCase is false, and shared from then on.
  static const THexCharTable fold = THexFinder::FoldingTable(tkAsIs);
  return ignoreCase ? fold : THexFinder::IdentityTable();
}

// Eight lower-case letters that occur nowhere in the random data, in any case mix.
const std::vector<uint8_t>& AbsentPattern() {
  static const std::vector<uint8_t> pattern = [] {
    const auto& data = RandomData();
    std::mt19937 rng(8);
    for (;;) {
      std::string text;
      for (int i = 0; i < 8; ++i) text += static_cast<char>('a' + rng() % 26);
      auto p = THexFinder::PrepareFindData(text, true, true, tkAsIs, false, false).Bytes;
      // A negative result means not found. The check ignores case, so one pattern serves both the
      // exact and the folding benchmarks. A retry is rare: a letter in either case matches 2 of
      // 256 byte values, so eight match at a given place with chance 2^-56, or about 2^-28 over
      // the 2^28 places.
      if (THexFinder::Find(p.data(), 8, Table(true), data.data(), static_cast<int64_t>(data.size()), 0,
                           INT64_MAX) < 0)
        return p;
    }
  }();
  return pattern;
}

void Finish(benchmark::State& state) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(BufferSize));
}

int64_t QuillonFind(const std::vector<uint8_t>& data, const std::vector<uint8_t>& pattern, bool ignoreCase) {
  return THexFinder::Find(pattern.data(), static_cast<int64_t>(pattern.size()), Table(ignoreCase),
                          data.data(), static_cast<int64_t>(data.size()), 0, INT64_MAX);
}

void BM_Find_Quillon(benchmark::State& state) {
  const auto& data = RandomData();
  const auto& pattern = AbsentPattern();
  for (auto _ : state) benchmark::DoNotOptimize(QuillonFind(data, pattern, false));
  Finish(state);
}

void BM_Find_QuillonIgnoreCase(benchmark::State& state) {
  const auto& data = RandomData();
  const auto& pattern = AbsentPattern();
  for (auto _ : state) benchmark::DoNotOptimize(QuillonFind(data, pattern, true));
  Finish(state);
}

void BM_Find_QuillonAdversarial(benchmark::State& state) {
  const auto& data = UniformData();
  // At every position the first seven bytes match and only the eighth fails, so comparing left to
  // right from each start would take 8 comparisons per byte of data.
  const std::vector<uint8_t> pattern{'a', 'a', 'a', 'a', 'a', 'a', 'a', 'b'};
  for (auto _ : state) benchmark::DoNotOptimize(QuillonFind(data, pattern, false));
  Finish(state);
}

void BM_Find_QuillonWithProgress(benchmark::State& state) {
  const auto& data = RandomData();
  const auto& pattern = AbsentPattern();
  int reports = 0;
  // Counts the calls and leaves the bool as it came. Data, pattern and table are those of
  // BM_Find_Quillon, so the difference between the two times is the cost of reporting progress.
  const THexFindProgress progress = [&](int, bool&) { ++reports; };
  for (auto _ : state)
    benchmark::DoNotOptimize(THexFinder::Find(pattern.data(), 8, Table(false), data.data(),
                                              static_cast<int64_t>(data.size()), 0, INT64_MAX, progress));
  benchmark::DoNotOptimize(reports);
  Finish(state);
}

void BM_Find_Memmem(benchmark::State& state) {
  const auto& data = RandomData();
  const auto& pattern = AbsentPattern();
  for (auto _ : state)
    benchmark::DoNotOptimize(memmem(data.data(), data.size(), pattern.data(), pattern.size()));
  Finish(state);
}

BENCHMARK(BM_Find_Quillon)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Find_QuillonIgnoreCase)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Find_QuillonAdversarial)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Find_QuillonWithProgress)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Find_Memmem)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  // Ratios are reference time over ours. In the last pair both sides are our own code, with the
  // random-data search as the reference: 30 ms there and 75 ms for the adversarial data give 0.4,
  // which meets 1/3, while 100 ms would give 0.3 and miss.
  return RunBenchmarksWithRatios(
      argc, argv,
      {{"exact find vs glibc memmem", "BM_Find_Quillon", "BM_Find_Memmem", 0.8},
       {"ignore-case find vs glibc memmem", "BM_Find_QuillonIgnoreCase", "BM_Find_Memmem", 0.5},
       // Adversarial data may cost at most three times the random-data search.
       {"random-data find vs adversarial find", "BM_Find_QuillonAdversarial", "BM_Find_Quillon", 1.0 / 3.0}});
}
