// The inspector's two costs on a 256 MiB document: the refresh after a keystroke (every
// row but the digests, computed from the 16 bytes at the caret; goal: at most 50
// microseconds), and the whole-document digests, CRC-32 and MD5 in one pass (goal: within
// 1.1 times the time of MD5 alone).
#include <cstdint>
#include <random>
#include <vector>

#include "BenchRatios.h"
#include "document/engine/InspectorRows.h"
#include "document/engine/TDigestPass.h"
#include "document/engine/TX86Disassembler.h"
#include "tools/engine/Md5.h"

namespace {

constexpr size_t BufferSize = size_t(256) << 20;

const std::vector<uint8_t>& Buffer() {
  static const std::vector<uint8_t> buffer = [] {
    std::vector<uint8_t> b(BufferSize);
    std::mt19937_64 rng(777);
    for (size_t i = 0; i < b.size(); i += 8) {
      const uint64_t v = rng();
      for (size_t k = 0; k < 8; ++k) b[i + k] = static_cast<uint8_t>(v >> (8 * k));
    }
    return b;
  }();
  return buffer;
}

void BM_InspectorRefresh(benchmark::State& state) {
  const auto& b = Buffer();
  const TX86Disassembler disassembler;
  TInspectorContext context;
  context.Today = SystemToday();
  context.Disassembler = &disassembler;
  TInspectorInput input;
  input.DataSize = static_cast<int64_t>(b.size());
  input.SelCount = 0;
  input.LocalTime = true;
  int64_t caret = 12345;
  for (auto _ : state) {
    // Each keystroke moves on, so no two refreshes read the same bytes.
    caret = (caret + 4097) % input.DataSize;
    input.CaretPos = caret;
    input.Window = TInspectorWindow::Read(b.data(), input.DataSize, caret);
    benchmark::DoNotOptimize(InspectorTexts(input, context));
  }
}

void BM_DigestPass(benchmark::State& state) {
  const auto& b = Buffer();
  for (auto _ : state) {
    TDigestPass pass;
    pass.Start(b.data(), b.size());
    // Slices as the inspector takes them between events.
    while (!pass.Step(size_t(4) << 20)) {
    }
    benchmark::DoNotOptimize(pass.Texts());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(BufferSize));
}

void BM_Md5Alone(benchmark::State& state) {
  const auto& b = Buffer();
  for (auto _ : state) benchmark::DoNotOptimize(Md5Of(b.data(), b.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(BufferSize));
}

}  // namespace

BENCHMARK(BM_InspectorRefresh)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DigestPass)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Md5Alone)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char** argv) {
  // 1 / 1.1: the pass may take at most 10 % longer than MD5 alone.
  return RunBenchmarksWithRatios(
      argc, argv, {{"CRC-32 + MD5 pass vs MD5 alone", "BM_DigestPass", "BM_Md5Alone", 1 / 1.1}});
}
