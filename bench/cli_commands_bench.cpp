// Whole quillon-cli commands against the standard tools that do the same job, run side
// by side on the same 256 MiB files: find against grep, dump against xxd, digest against
// md5sum. Each run is one child process; its CPU time (user + system, taken from wait4)
// is what is compared, as that is what a shared machine disturbs least. Output goes to a
// pipe that this process drains, never to /dev/null, which grep recognises and stops at
// the first match for.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "BenchChild.h"
#include "BenchFiles.h"
#include "BenchRatios.h"

namespace {

constexpr int64_t FileSize = int64_t(256) << 20;
const char* const Needle = "qzxjvwkq";

// Random bytes, for the commands that look at every byte the same way.
const TBenchFile& BinaryFile() {
  static const TBenchFile file(FileSize, FillRandom);
  return file;
}

// Lines of lower-case letters, so grep sees text; "needle" every 4 KiB for the commands
// that list every match, and the rare Needle once, 1000 bytes before the end.
const TBenchFile& TextFile() {
  static const TBenchFile file(FileSize, [](std::vector<uint8_t>& Block, int64_t Offset) {
    FillRandom(Block, Offset);
    for (size_t i = 0; i < Block.size(); ++i) {
      Block[i] = static_cast<uint8_t>('a' + Block[i] % 26);
      if ((Offset + static_cast<int64_t>(i)) % 80 == 79) Block[i] = '\n';
    }
    for (size_t i = 100; i + 6 < Block.size(); i += 4096) std::memcpy(&Block[i], "needle", 6);
    const int64_t late = FileSize - 1000;
    if (late >= Offset && late + 8 <= Offset + static_cast<int64_t>(Block.size()))
      std::memcpy(&Block[static_cast<size_t>(late - Offset)], Needle, 8);
  });
  return file;
}

const std::string Cli = QUILLON_CLI_PATH;

void BM_Find_Late_Quillon(benchmark::State& state) {
  RunCommand(state, FileSize, {Cli, "find", TextFile().Path(), Needle});
}
void BM_Find_Late_Grep(benchmark::State& state) {
  RunCommand(state, FileSize, {"grep", "-c", "-F", Needle, TextFile().Path()});
}
void BM_Find_None_Quillon(benchmark::State& state) {
  RunCommand(state, FileSize, {Cli, "find", TextFile().Path(), "absentword"});
}
void BM_Find_None_Grep(benchmark::State& state) {
  RunCommand(state, FileSize, {"grep", "-c", "-F", "absentword", TextFile().Path()});
}
void BM_Find_All_Quillon(benchmark::State& state) {
  RunCommand(state, FileSize, {Cli, "find", TextFile().Path(), "needle", "--all"});
}
void BM_Find_All_Grep(benchmark::State& state) {
  RunCommand(state, FileSize, {"grep", "-obaF", "needle", TextFile().Path()});
}
void BM_Dump_Quillon(benchmark::State& state) {
  RunCommand(state, FileSize, {Cli, "dump", BinaryFile().Path()});
}
void BM_Dump_Xxd(benchmark::State& state) {
  RunCommand(state, FileSize, {"xxd", BinaryFile().Path()});
}
void BM_Digest_Quillon(benchmark::State& state) {
  RunCommand(state, FileSize, {Cli, "digest", BinaryFile().Path()});
}
void BM_Digest_QuillonMd5(benchmark::State& state) {
  RunCommand(state, FileSize, {Cli, "digest", "--md5", BinaryFile().Path()});
}
void BM_Digest_Md5sum(benchmark::State& state) {
  RunCommand(state, FileSize, {"md5sum", BinaryFile().Path()});
}

#define QUILLON_COMMAND_BENCH(name, iterations) \
  BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(iterations)->Repetitions(3)

QUILLON_COMMAND_BENCH(BM_Find_Late_Quillon, 5);
QUILLON_COMMAND_BENCH(BM_Find_Late_Grep, 5);
QUILLON_COMMAND_BENCH(BM_Find_None_Quillon, 5);
QUILLON_COMMAND_BENCH(BM_Find_None_Grep, 5);
QUILLON_COMMAND_BENCH(BM_Find_All_Quillon, 5);
QUILLON_COMMAND_BENCH(BM_Find_All_Grep, 5);
QUILLON_COMMAND_BENCH(BM_Dump_Quillon, 1);
QUILLON_COMMAND_BENCH(BM_Dump_Xxd, 1);
QUILLON_COMMAND_BENCH(BM_Digest_Quillon, 3);
QUILLON_COMMAND_BENCH(BM_Digest_QuillonMd5, 3);
QUILLON_COMMAND_BENCH(BM_Digest_Md5sum, 3);

}  // namespace

int main(int argc, char** argv) {
  // Goals: at most the reference's time (ratio 1), find --all at most 1.5 times.
  return RunBenchmarksWithRatios(
      argc, argv,
      {{"find, match near the end vs grep -c -F", "BM_Find_Late_Quillon", "BM_Find_Late_Grep", 1.0, true},
       {"find, no match vs grep -c -F", "BM_Find_None_Quillon", "BM_Find_None_Grep", 1.0, true},
       {"find --all vs grep -obaF", "BM_Find_All_Quillon", "BM_Find_All_Grep", 1.0 / 1.5, true},
       {"dump vs xxd", "BM_Dump_Quillon", "BM_Dump_Xxd", 1.0, true},
       {"digest --md5 vs md5sum", "BM_Digest_QuillonMd5", "BM_Digest_Md5sum", 1.0, true},
       {"digest (CRC-32 and MD5) vs md5sum", "BM_Digest_Quillon", "BM_Digest_Md5sum", 1.0, true}});
}
