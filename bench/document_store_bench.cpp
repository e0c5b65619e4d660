// The document over its byte store, large against small in one run: opening a file and
// reading its first screen, inserting a byte at the front and undoing it, a run of edits at
// the front undone and redone all the way, and saving after such an insert against a plain
// copy of the file. The goal is the small (or plain) case's time over ours; the open pair
// also prints each side's peak resident memory.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchRatios.h"
#include "hexview/engine/THexEditView.h"

namespace {

std::string TempPattern(const char* Name) {
  const char* folder = std::getenv("TMPDIR");
  return std::string(folder && *folder ? folder : "/tmp") + "/" + Name + "-XXXXXX";
}

// A file of Size bytes, sparse (reads as zeros, costs no disk) or written out.
class TFile {
 public:
  TFile(int64_t Size, bool Sparse) : FPath(TempPattern("quillon-docstore-bench")) {
    const int fd = mkstemp(FPath.data());
    if (fd < 0 || ftruncate(fd, Sparse ? Size : 0) != 0) std::abort();
    std::vector<uint8_t> block(size_t(1) << 20);
    for (int64_t done = 0; !Sparse && done < Size; done += static_cast<int64_t>(block.size())) {
      for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>((done >> 20) + i * 131);
      if (write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size())) std::abort();
    }
    close(fd);
  }
  ~TFile() { unlink(FPath.c_str()); }
  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

constexpr int64_t MiB = int64_t(1) << 20;
constexpr int64_t LargestDocument = int64_t(16) << 30;  // a sparse file: nothing is read until shown

const TFile& SparseFile(int64_t Size) {
  static TFile largest(LargestDocument, true), small(16 * MiB, true);
  static TFile gib(1024 * MiB, true), mib(1 * MiB, true);
  if (Size == LargestDocument) return largest;
  if (Size == 16 * MiB) return small;
  return Size == MiB ? mib : gib;
}

void OpenAndFirstRead(const std::string& Path) {
  THexViewedDocument doc;
  doc.LoadFromFile(Path);
  uint8_t screen[4096];
  doc.Read(0, screen, sizeof screen);
  benchmark::DoNotOptimize(screen);
}

// Peak resident memory of a child that opens the file and reads its first screen, in MiB.
double PeakMiBOfOpening(const std::string& Path) {
  const pid_t pid = fork();
  if (pid == 0) {
    OpenAndFirstRead(Path);
    _exit(0);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return -1;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void OpenBench(benchmark::State& State, int64_t Size) {
  const std::string& path = SparseFile(Size).Path();
  for (auto _ : State) OpenAndFirstRead(path);
  State.counters["peak_rss_MiB"] = PeakMiBOfOpening(path);
}
void BM_Doc_OpenAndFirstRead_Largest(benchmark::State& State) {
  OpenBench(State, LargestDocument);
}
void BM_Doc_OpenAndFirstRead_16MiB(benchmark::State& State) {
  OpenBench(State, 16 * MiB);
}

void InsertAndUndoAtFront(benchmark::State& State, int64_t Size) {
  THexViewedDocument doc;
  doc.LoadFromFile(SparseFile(Size).Path());
  const uint8_t b = 0x5A;
  for (auto _ : State) {
    doc.InsertBuffer(&b, 1, 0);
    doc.Undo();
  }
}
void BM_Doc_InsertAndUndoAtFront_1GiB(benchmark::State& State) {
  InsertAndUndoAtFront(State, 1024 * MiB);
}
void BM_Doc_InsertAndUndoAtFront_1MiB(benchmark::State& State) {
  InsertAndUndoAtFront(State, MiB);
}

// Many steps each way: 64 edits at the front (inserts, overwrites, removals, nibbles), all
// undone, then all redone. Every step costs the pieces it touches, whatever the size.
void UndoAndRedoDeep(benchmark::State& State, int64_t Size) {
  THexViewedDocument doc;
  doc.LoadFromFile(SparseFile(Size).Path());
  doc.SetMaxUndo(0);
  const uint8_t b[] = {0x5A, 0xA5};
  for (auto _ : State) {
    for (int i = 0; i < 16; ++i) {
      doc.InsertBuffer(b, 2, i, false);
      doc.ChangeBytes(i + 1, &b[1], 1);
      doc.ReplaceRange(b, i, 2, 1, true);
      doc.SelectRange(i, i);
      doc.DeleteSelection();
    }
    while (doc.CanUndo()) doc.Undo();
    while (doc.CanRedo()) doc.Redo();
    State.PauseTiming();
    doc.ResetUndo();
    State.ResumeTiming();
  }
}
void BM_Doc_UndoAndRedoDeep_1GiB(benchmark::State& State) {
  UndoAndRedoDeep(State, 1024 * MiB);
}
void BM_Doc_UndoAndRedoDeep_1MiB(benchmark::State& State) {
  UndoAndRedoDeep(State, MiB);
}

constexpr int64_t SaveSize = 256 * MiB;
const TFile& SaveFile() {
  static TFile file(SaveSize, false);
  return file;
}

// Saving under a new name after inserting one byte at the front (the atomic writer's
// temporary file, flush to disk and rename included).
void BM_Doc_SaveAfterInsertAtFront_256MiB(benchmark::State& State) {
  const std::string target = SaveFile().Path() + ".saved";
  for (auto _ : State) {
    State.PauseTiming();
    THexViewedDocument doc;
    doc.LoadFromFile(SaveFile().Path());
    const uint8_t b = 1;
    doc.InsertBuffer(&b, 1, 0);
    State.ResumeTiming();
    doc.SaveToFile(target, false);
  }
  unlink(target.c_str());
}

// The plain copy: read and write 1 MiB at a time, then flush to disk, as cp and sync would.
void BM_Reference_CopyFile_256MiB(benchmark::State& State) {
  const std::string target = SaveFile().Path() + ".copy";
  std::vector<uint8_t> block(size_t(1) << 20);
  for (auto _ : State) {
    const int in = open(SaveFile().Path().c_str(), O_RDONLY);
    const int out = open(target.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0600);
    ssize_t got = 0;
    while ((got = read(in, block.data(), block.size())) > 0)
      if (write(out, block.data(), static_cast<size_t>(got)) != got) std::abort();
    fsync(out);
    close(out);
    close(in);
  }
  unlink(target.c_str());
}

BENCHMARK(BM_Doc_OpenAndFirstRead_Largest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Doc_OpenAndFirstRead_16MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Doc_InsertAndUndoAtFront_1GiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Doc_InsertAndUndoAtFront_1MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Doc_UndoAndRedoDeep_1GiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Doc_UndoAndRedoDeep_1MiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Doc_SaveAfterInsertAtFront_256MiB)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Reference_CopyFile_256MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(
      argc, argv,
      {{"open + first read: 16 MiB / 16 GiB", "BM_Doc_OpenAndFirstRead_Largest",
        "BM_Doc_OpenAndFirstRead_16MiB", 1.0 / 1.2},
       {"insert + undo at 0: 1 MiB / 1 GiB", "BM_Doc_InsertAndUndoAtFront_1GiB",
        "BM_Doc_InsertAndUndoAtFront_1MiB", 0.5},
       {"64 edits at 0, all undone and redone: 1 MiB / 1 GiB", "BM_Doc_UndoAndRedoDeep_1GiB",
        "BM_Doc_UndoAndRedoDeep_1MiB", 0.5},
       {"save after insert at 0 vs copy + sync (256 MiB)", "BM_Doc_SaveAfterInsertAtFront_256MiB",
        "BM_Reference_CopyFile_256MiB", 1.0 / 1.5, true}});
}
