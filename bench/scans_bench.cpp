// Content scans against the standard tools: quillon-cli strings against GNU strings on a
// 256 MiB binary made of real programs, quillon-cli compare against cmp -l on two 256 MiB
// files with 1% of the bytes changed, quillon-cli disasm against objdump on 1 MiB of code, and the in-program
// string scan over a buffer of the same binary (the time a user waits for the notepad to fill, less the
// notepad itself).
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "BenchChild.h"
#include "BenchFiles.h"
#include "BenchRatios.h"
#include "document/engine/TStringScanner.h"

namespace {

constexpr int64_t FileSize = int64_t(256) << 20;
const std::string Cli = QUILLON_CLI_PATH;

// Real machine code and data to repeat: the command-line program and the C library.
const std::vector<uint8_t>& Programs() {
  static const std::vector<uint8_t> bytes = [] {
    std::vector<uint8_t> all;
    for (const char* path : {QUILLON_CLI_PATH, "/lib/x86_64-linux-gnu/libc.so.6", "/bin/ls"}) {
      std::ifstream in(path, std::ios::binary);
      all.insert(all.end(), std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (all.empty()) all.assign(size_t(1) << 20, 'x');
    return all;
  }();
  return bytes;
}

void FillPrograms(std::vector<uint8_t>& Block, int64_t Offset) {
  const std::vector<uint8_t>& source = Programs();
  for (size_t i = 0; i < Block.size(); ++i)
    Block[i] =
        source[static_cast<size_t>((Offset + static_cast<int64_t>(i)) % static_cast<int64_t>(source.size()))];
}

const TBenchFile& BinaryFile() {
  static const TBenchFile file(FileSize, FillPrograms);
  return file;
}

const TBenchFile& RandomFile() {
  static const TBenchFile file(FileSize, FillRandom);
  return file;
}

// The random file with every hundredth byte changed.
const TBenchFile& ChangedFile() {
  static const TBenchFile file(FileSize, [](std::vector<uint8_t>& Block, int64_t Offset) {
    FillRandom(Block, Offset);
    for (size_t i = static_cast<size_t>((100 - Offset % 100) % 100); i < Block.size(); i += 100)
      Block[i] ^= 0x5A;
  });
  return file;
}

void BM_Strings_Ascii_Quillon(benchmark::State& state) {
  RunCommand(state, FileSize, {Cli, "strings", BinaryFile().Path(), "--ascii", "--min", "4", "--all-chars"});
}
void BM_Strings_Both_Quillon(benchmark::State& state) {
  RunCommand(state, FileSize, {Cli, "strings", BinaryFile().Path(), "--min", "4", "--all-chars"});
}
void BM_Strings_Gnu(benchmark::State& state) {
  RunCommand(state, FileSize, {"strings", "-a", BinaryFile().Path()});
}
// 1 MiB of machine code: the C library's bytes from 256 KiB on, where its code lies.
const TBenchFile& CodeFile() {
  static const TBenchFile file(int64_t(1) << 20, [](std::vector<uint8_t>& Block, int64_t Offset) {
    static const std::vector<uint8_t> library = [] {
      std::ifstream in("/lib/x86_64-linux-gnu/libc.so.6", std::ios::binary);
      return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }();
    for (size_t i = 0; i < Block.size(); ++i) {
      const size_t at = (size_t(256) << 10) + static_cast<size_t>(Offset) + i;
      Block[i] = library.empty() ? static_cast<uint8_t>(i) : library[at % library.size()];
    }
  });
  return file;
}

void BM_Disasm_Quillon(benchmark::State& state) {
  RunCommand(state, int64_t(1) << 20, {Cli, "disasm", CodeFile().Path(), "--keep-going"});
}
void BM_Disasm_Objdump(benchmark::State& state) {
  RunCommand(state, int64_t(1) << 20,
             {"objdump", "-D", "-b", "binary", "-m", "i386", "-M", "intel", CodeFile().Path()});
}
void BM_Compare_Quillon(benchmark::State& state) {
  RunCommand(state, 2 * FileSize, {Cli, "compare", RandomFile().Path(), ChangedFile().Path()});
}
void BM_Compare_Cmp(benchmark::State& state) {
  RunCommand(state, 2 * FileSize, {"cmp", "-l", RandomFile().Path(), ChangedFile().Path()});
}

// The in-program scan: both passes over a buffer, lines gathered as the notepad gets them.
void BM_StringScan_Buffer(benchmark::State& state) {
  std::vector<uint8_t> buffer(size_t(64) << 20);
  FillPrograms(buffer, 0);
  const TStringScanOptions options;
  for (auto _ : state) {
    std::string lines;
    const auto onFound = [&](int64_t Offset, std::string_view Text) {
      lines += StringScanLine(Offset, Text);
      lines += '\n';
    };
    for (bool wide : {false, true})
      TStringScanner::ScanAll(options, wide, buffer.data(), buffer.size(), onFound,
                              [](int64_t) { return true; });
    benchmark::DoNotOptimize(lines.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(buffer.size()));
}

#define QUILLON_COMMAND_BENCH(name, iterations) \
  BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(iterations)->Repetitions(3)

QUILLON_COMMAND_BENCH(BM_Strings_Ascii_Quillon, 2);
QUILLON_COMMAND_BENCH(BM_Strings_Both_Quillon, 2);
QUILLON_COMMAND_BENCH(BM_Strings_Gnu, 2);
QUILLON_COMMAND_BENCH(BM_Disasm_Quillon, 3);
QUILLON_COMMAND_BENCH(BM_Disasm_Objdump, 3);
QUILLON_COMMAND_BENCH(BM_Compare_Quillon, 2);
QUILLON_COMMAND_BENCH(BM_Compare_Cmp, 2);
BENCHMARK(BM_StringScan_Buffer)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Goals: the ASCII pass at most GNU strings' time, both passes at most twice it, compare
  // at most half of cmp -l's time, disasm at most 1.5 times objdump's.
  return RunBenchmarksWithRatios(
      argc, argv,
      {{"strings, ASCII pass vs strings -a", "BM_Strings_Ascii_Quillon", "BM_Strings_Gnu", 1.0, true},
       {"strings, both passes vs strings -a", "BM_Strings_Both_Quillon", "BM_Strings_Gnu", 0.5, true},
       {"compare vs cmp -l (1% differing)", "BM_Compare_Quillon", "BM_Compare_Cmp", 2.0, true},
       {"disasm of 1 MiB vs objdump -D -M intel", "BM_Disasm_Quillon", "BM_Disasm_Objdump", 1.0 / 1.5,
        true}});
}
