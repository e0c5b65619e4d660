// Loading a 256 MiB file into a document against a plain read() into a fresh malloc'd
// buffer, in the same run: the document's block is mapped so the kernel can back it with
// huge pages, which saves most of the page faults the plain buffer pays one 4 KiB page
// at a time.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

#include "BenchFiles.h"
#include "BenchRatios.h"
#include "hexview/engine/THexDocument.h"

namespace {

constexpr int64_t LargeSize = int64_t(256) << 20;

const TBenchFile& LargeFile() {
  static const TBenchFile file(LargeSize, FillRandom);
  return file;
}

void BM_Load_Document(benchmark::State& state) {
  const std::string& path = LargeFile().Path();
  for (auto _ : state) {
    THexDocument doc;
    doc.LoadFromFile(path);
    benchmark::DoNotOptimize(doc.ReadByte(0));
  }
  state.SetBytesProcessed(state.iterations() * LargeSize);
}

void BM_Load_ReadIntoMalloc(benchmark::State& state) {
  const std::string& path = LargeFile().Path();
  for (auto _ : state) {
    const int fd = open(path.c_str(), O_RDONLY);
    auto* buffer = static_cast<uint8_t*>(std::malloc(LargeSize));
    for (int64_t done = 0; done < LargeSize;) {
      const ssize_t n = read(fd, buffer + done, static_cast<size_t>(LargeSize - done));
      if (n <= 0) break;
      done += n;
    }
    close(fd);
    benchmark::DoNotOptimize(buffer);
    std::free(buffer);
  }
  state.SetBytesProcessed(state.iterations() * LargeSize);
}

// Enough iterations for a stable minimum on a shared machine.
BENCHMARK(BM_Load_Document)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(BM_Load_ReadIntoMalloc)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  // At most half the time of the plain read.
  return RunBenchmarksWithRatios(
      argc, argv, {{"load vs read() into malloc", "BM_Load_Document", "BM_Load_ReadIntoMalloc", 2.0}});
}
