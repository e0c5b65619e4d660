// The aligned comparison against what a user has today: quillon-cli compare --align on a
// 256 MiB file and a copy with 100 planted insertions and deletions of 1 to 4,096 bytes,
// against cmp -l on two 256 MiB files with 1% of their bytes changed (cmp cannot align, so
// that is the time of a comparison that only walks both files), and against
// diff <(xxd A) <(xxd B) on a smaller pair of the same kind (xxd's rows make diff far too
// slow for 256 MiB; both sides run on the smaller pair). Two wholly different 256 MiB files
// compare the in-program aligned comparison with the in-program position-by-position walk
// over the same reader, which is the fallback it must reach. The peak memory of the 256 MiB
// command is printed against its goal.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchChild.h"
#include "BenchFiles.h"
#include "BenchRatios.h"
#include "document/engine/CompareBytes.h"
#include "document/engine/TAlignedCompare.h"

namespace {

constexpr int64_t FileSize = int64_t(256) << 20;
constexpr int64_t SmallSize = int64_t(8) << 20;
const std::string Cli = QUILLON_CLI_PATH;

// A stretch of the planted copy: bytes of the base from Pos, or bytes of its own.
struct TSegment {
  int64_t Start;  // in the copy
  int64_t Length;
  int64_t Pos;                 // in the base, when Fresh is empty
  std::vector<uint8_t> Fresh;  // inserted bytes
};

// The base with Edits insertions and deletions of 1 to 4,096 bytes at random places, as
// the copy's stretches. Everything is written in blocks, so this process stays small and
// the memory a child command reports is its own.
std::vector<TSegment> PlantedSegments(int64_t Size, int Edits) {
  std::mt19937_64 random(2024);
  std::vector<int64_t> places;
  for (int e = 0; e < Edits; ++e)
    places.push_back(static_cast<int64_t>(random() % static_cast<uint64_t>(Size - 8192)));
  std::sort(places.begin(), places.end());
  std::vector<TSegment> segments;
  int64_t pos = 0, start = 0;
  const auto add = [&](int64_t Length, int64_t From, std::vector<uint8_t> Fresh) {
    if (Length <= 0) return;
    segments.push_back({start, Length, From, std::move(Fresh)});
    start += Length;
  };
  for (int e = 0; e < Edits; ++e) {
    const int64_t at = std::max(places[static_cast<size_t>(e)], pos);
    const auto length = static_cast<int64_t>(1 + random() % 4096);
    add(at - pos, pos, {});
    pos = at;
    if (e % 2 == 0) {
      std::vector<uint8_t> fresh(static_cast<size_t>(length));
      for (auto& b : fresh) b = static_cast<uint8_t>(random());
      add(length, 0, std::move(fresh));
    } else {
      pos = std::min(Size, pos + length);
    }
  }
  add(Size - pos, pos, {});
  return segments;
}

struct TPair {
  std::unique_ptr<TBenchFile> A, B;
};

// The base and its planted copy, of Size bytes with Edits edits.
const TPair& PlantedPair(int64_t Size, int Edits) {
  static std::map<int64_t, TPair> pairs;
  TPair& pair = pairs[Size];
  if (pair.A) return pair;
  pair.A = std::make_unique<TBenchFile>(Size, FillRandom);
  const std::vector<TSegment> segments = PlantedSegments(Size, Edits);
  const int fd = open(pair.A->Path().c_str(), O_RDONLY);
  const int64_t copySize = segments.back().Start + segments.back().Length;
  pair.B = std::make_unique<TBenchFile>(copySize, [&](std::vector<uint8_t>& Block, int64_t Offset) {
    auto s = std::upper_bound(segments.begin(), segments.end(), Offset,
                              [](int64_t At, const TSegment& Segment) { return At < Segment.Start; }) -
             1;
    for (size_t done = 0; done < Block.size(); ++s) {
      const int64_t into = Offset + static_cast<int64_t>(done) - s->Start;
      const auto n =
          static_cast<size_t>(std::min<int64_t>(s->Length - into, static_cast<int64_t>(Block.size() - done)));
      if (!s->Fresh.empty())
        std::copy_n(s->Fresh.begin() + into, n, Block.begin() + static_cast<std::ptrdiff_t>(done));
      else if (pread(fd, Block.data() + done, n, s->Pos + into) != static_cast<ssize_t>(n))
        std::abort();
      done += n;
    }
  });
  close(fd);
  return pair;
}

const TBenchFile& BaseFile() {
  return *PlantedPair(FileSize, 100).A;
}

// The base with every hundredth byte changed, for cmp -l.
const TBenchFile& OnePercentFile() {
  static const TBenchFile file(FileSize, [](std::vector<uint8_t>& Block, int64_t Offset) {
    FillRandom(Block, Offset);
    for (size_t i = static_cast<size_t>((100 - Offset % 100) % 100); i < Block.size(); i += 100)
      Block[i] ^= 0x5A;
  });
  return file;
}

const TBenchFile& OtherFile() {
  static const TBenchFile file(FileSize, [](std::vector<uint8_t>& Block, int64_t Offset) {
    FillRandom(Block, Offset ^ 0x5555555555);
  });
  return file;
}

long PeakKiB = 0;

void BM_AlignPlanted_Quillon(benchmark::State& state) {
  const TPair& pair = PlantedPair(FileSize, 100);
  for (auto _ : state) {
    const double seconds =
        ChildCpuSeconds({Cli, "compare", "--align", pair.A->Path(), pair.B->Path()}, &PeakKiB);
    if (seconds < 0) {
      state.SkipWithError("quillon-cli compare --align could not run");
      break;
    }
    state.SetIterationTime(seconds);
  }
  state.SetBytesProcessed(state.iterations() * 2 * FileSize);
}
void BM_Cmp_OnePercent(benchmark::State& state) {
  RunCommand(state, 2 * FileSize, {"cmp", "-l", BaseFile().Path(), OnePercentFile().Path()});
}
void BM_AlignPlantedSmall_Quillon(benchmark::State& state) {
  const TPair& pair = PlantedPair(SmallSize, 100 * SmallSize / FileSize);
  RunCommand(state, 2 * SmallSize, {Cli, "compare", "--align", pair.A->Path(), pair.B->Path()});
}
// Whole rows only: every step is waited for, so its CPU time counts.
void BM_XxdDiffSmall(benchmark::State& state) {
  const TPair& pair = PlantedPair(SmallSize, 100 * SmallSize / FileSize);
  const std::string rows = pair.A->Path() + ".rows";
  RunCommand(
      state, 2 * SmallSize,
      {"sh", "-c",
       "xxd '" + pair.A->Path() + "' > '" + rows + "A'; xxd '" + pair.B->Path() + "' > '" + rows +
           "B'; diff '" + rows + "A' '" + rows + "B'; r=$?; rm -f '" + rows + "A' '" + rows + "B'; exit $r"});
}

// A file read with pread, as quillon-cli reads one.
class TFileSource : public TByteSource {
 public:
  explicit TFileSource(const std::string& Path) : FFd(open(Path.c_str(), O_RDONLY)) {
    FSize = FFd < 0 ? 0 : lseek(FFd, 0, SEEK_END);
  }
  ~TFileSource() override {
    if (FFd >= 0) close(FFd);
  }
  int64_t Size() const override { return FSize; }
  void Read(int64_t Pos, uint8_t* Dest, size_t Count) const override {
    if (pread(FFd, Dest, Count, Pos) != static_cast<ssize_t>(Count)) throw std::runtime_error("short read");
  }

 private:
  int FFd;
  int64_t FSize;
};

void BM_WhollyDifferent_Aligned(benchmark::State& state) {
  const TFileSource a(BaseFile().Path()), b(OtherFile().Path());
  for (auto _ : state) {
    int64_t hunks = 0;
    TAlignedCompare(a, b).Run([&](const TAlignHunk&) { ++hunks; }, {});
    benchmark::DoNotOptimize(hunks);
  }
  state.SetBytesProcessed(state.iterations() * 2 * FileSize);
}
void BM_WhollyDifferent_ByPosition(benchmark::State& state) {
  const TFileSource a(BaseFile().Path()), b(OtherFile().Path());
  std::vector<uint8_t> blockA(size_t(1) << 20), blockB(size_t(1) << 20);
  for (auto _ : state) {
    int64_t differences = 0;
    for (int64_t at = 0; at < FileSize; at += int64_t(blockA.size())) {
      a.Read(at, blockA.data(), blockA.size());
      b.Read(at, blockB.data(), blockB.size());
      ForEachDifference(blockA.data(), blockB.data(), int64_t(blockA.size()),
                        [&](int64_t) { ++differences; });
    }
    benchmark::DoNotOptimize(differences);
  }
  state.SetBytesProcessed(state.iterations() * 2 * FileSize);
}

#define QUILLON_COMMAND_BENCH(name, iterations) \
  BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(iterations)->Repetitions(3)

QUILLON_COMMAND_BENCH(BM_AlignPlanted_Quillon, 2);
QUILLON_COMMAND_BENCH(BM_Cmp_OnePercent, 2);
QUILLON_COMMAND_BENCH(BM_AlignPlantedSmall_Quillon, 2);
QUILLON_COMMAND_BENCH(BM_XxdDiffSmall, 1);
BENCHMARK(BM_WhollyDifferent_Aligned)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);
BENCHMARK(BM_WhollyDifferent_ByPosition)->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  // Goals: the aligned comparison at most twice cmp -l's time and at least 20 times faster
  // than diff over xxd; wholly different files at most twice the walk by position; at most
  // 64 MiB of memory.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  reporter.PrintRatios({{"compare --align (100 edits) vs cmp -l (1% differing)", "BM_AlignPlanted_Quillon",
                         "BM_Cmp_OnePercent", 0.5, true},
                        {"compare --align vs diff <(xxd A) <(xxd B), 8 MiB", "BM_AlignPlantedSmall_Quillon",
                         "BM_XxdDiffSmall", 20.0, true},
                        {"aligned vs by position, wholly different", "BM_WhollyDifferent_Aligned",
                         "BM_WhollyDifferent_ByPosition", 0.5}});
  if (PeakKiB > 0) {
    const double mib = static_cast<double>(PeakKiB) / 1024.0;
    std::printf("%-48s %6.1f MiB %6d MiB %s\n", "peak memory of compare --align on 256 MiB", mib, 64,
                mib <= 64 ? "ok" : "MISSED");
  }
  return 0;
}
