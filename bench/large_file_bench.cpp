// A 4 GiB file written out on disk (not sparse), against the plain tools on the same file
// in the same run: saving it over itself after inserting one byte at the front against
// `cp` of it (both flushed to disk, wall-clock time, as the disk is what both wait for),
// and the editor's find of an absent text across the whole document against
// `quillon-cli find` of it (CPU time of this process and of the child). The saves after an
// insert at the front and after an overwrite in the middle also run with the kernel's copy
// refused, so that the run shows what the kernel copy gains or costs on its file system.
//
// Needs 13 GiB free where TMPDIR points (the file, its backup and the copy); with less, the
// benchmarks say so and skip.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "BenchChild.h"
#include "BenchFiles.h"
#include "BenchRatios.h"
#include "hexview/engine/THexEditView.h"

namespace {

constexpr int64_t FileSize = int64_t(4) << 30;
// Ten letters that the pseudo-random bytes never hold, so both finds read every byte.
const char* const AbsentText = "qzxjvwkqpb";
const std::string Cli = QUILLON_CLI_PATH;

const TBenchFile& LargeFile() {
  static const TBenchFile file(FileSize, FillRandom);
  return file;
}

// Whether the scratch folder holds the file, its backup and the copy, with 1 GiB to spare.
bool RoomForFiles() {
  static const bool room = [] {
    const char* folder = std::getenv("TMPDIR");
    struct statvfs fs {};
    if (statvfs(folder && *folder ? folder : "/tmp", &fs) != 0) return false;
    return static_cast<int64_t>(fs.f_bavail) * static_cast<int64_t>(fs.f_frsize) >
           3 * FileSize + (int64_t(1) << 30);
  }();
  return room;
}

bool Skipped(benchmark::State& State) {
  if (RoomForFiles()) return false;
  State.SkipWithError("needs 13 GiB free in TMPDIR (or /tmp)");
  return true;
}

double CpuSecondsOfThisProcess() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
  };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

double SecondsSince(std::chrono::steady_clock::time_point Start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

// The editor's find as the Find dialog runs it: progress reported, the pattern prepared by
// the document under its own translation.
void BM_Large_EditorFind(benchmark::State& State) {
  if (Skipped(State)) return;
  THexViewedDocument doc;
  doc.LoadFromFile(LargeFile().Path());
  doc.SetFindProgress(true);
  int reports = 0;
  doc.OnProgress = [&](THexProgressKind, const std::string&, int, bool&) { ++reports; };
  const THexFindPattern pattern = doc.PrepareFindData(AbsentText, false, true);
  for (auto _ : State) {
    const double before = CpuSecondsOfThisProcess();
    if (doc.Find(pattern, 0, doc.DataSize() - 1) >= 0) State.SkipWithError("the absent text was found");
    State.SetIterationTime(CpuSecondsOfThisProcess() - before);
  }
  benchmark::DoNotOptimize(reports);
  State.SetBytesProcessed(State.iterations() * doc.DataSize());
}

void BM_Large_CliFind(benchmark::State& State) {
  if (Skipped(State)) return;
  RunCommand(State, FileSize, {Cli, "find", LargeFile().Path(), AbsentText});
}

// Save as the editor does it: over the file itself, the old one kept as FILE.bak, after
// Edit. Each run saves the file the previous run wrote. The file's own bytes are copied by
// the kernel where their blocks can line up with the new file's, or (Tuning says so) all
// through memory, as where the kernel cannot copy them.
void SaveAfterEdit(benchmark::State& State, const THexStoreTuning& Tuning,
                   const std::function<void(THexViewedDocument&)>& Edit) {
  if (Skipped(State)) return;
  const std::string& path = LargeFile().Path();
  for (auto _ : State) {
    THexViewedDocument doc(Tuning);
    doc.LoadFromFile(path);
    Edit(doc);
    const auto start = std::chrono::steady_clock::now();
    doc.SaveToFile(path);
    State.SetIterationTime(SecondsSince(start));
  }
  unlink((path + ".bak").c_str());
  State.SetBytesProcessed(State.iterations() * FileSize);
}

THexStoreTuning ThroughMemory() {
  THexStoreTuning tuning;
  tuning.SaveCopy = [](int, int64_t, int, size_t) -> ssize_t {
    errno = EXDEV;
    return -1;
  };
  return tuning;
}

// One byte more at the front: every byte of the file moves, no block can be shared.
void InsertAtFront(THexViewedDocument& Doc) {
  const uint8_t b = 0x5A;
  Doc.InsertBuffer(&b, 1, 0);
}

// One byte overwritten inside a block in the middle: the runs on both sides stay in line.
void OverwriteInMiddle(THexViewedDocument& Doc) {
  const uint8_t b = 0xA5;
  Doc.ReplaceRange(&b, Doc.DataSize() / 2 + 1234, 1, 1, false);
}

void BM_Large_SaveAfterInsertAtFront(benchmark::State& State) {
  SaveAfterEdit(State, THexStoreTuning(), InsertAtFront);
}
void BM_Large_SaveAfterInsertAtFrontThroughMemory(benchmark::State& State) {
  SaveAfterEdit(State, ThroughMemory(), InsertAtFront);
}
void BM_Large_SaveAfterOverwrite(benchmark::State& State) {
  SaveAfterEdit(State, THexStoreTuning(), OverwriteInMiddle);
}
void BM_Large_SaveAfterOverwriteThroughMemory(benchmark::State& State) {
  SaveAfterEdit(State, ThroughMemory(), OverwriteInMiddle);
}

// cp of the same file to a new name in the same folder, then flushed to disk as the save is.
void BM_Reference_Cp(benchmark::State& State) {
  if (Skipped(State)) return;
  const std::string& path = LargeFile().Path();
  const std::string target = path + ".cp";
  for (auto _ : State) {
    unlink(target.c_str());
    const auto start = std::chrono::steady_clock::now();
    if (ChildCpuSeconds({"cp", path, target}) < 0) {
      State.SkipWithError("cp could not run");
      break;
    }
    const int fd = open(target.c_str(), O_WRONLY);
    struct stat st {};
    if (fd < 0 || fsync(fd) != 0 || fstat(fd, &st) != 0 || st.st_size < FileSize)
      State.SkipWithError("the copy is not complete");
    if (fd >= 0) close(fd);
    State.SetIterationTime(SecondsSince(start));
  }
  unlink(target.c_str());
  State.SetBytesProcessed(State.iterations() * FileSize);
}

// One run each is seconds long; the best of three evens out the other work on the machine.
BENCHMARK(BM_Large_EditorFind)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Large_CliFind)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);
BENCHMARK(BM_Large_SaveAfterInsertAtFront)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(BM_Large_SaveAfterInsertAtFrontThroughMemory)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(BM_Large_SaveAfterOverwrite)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(BM_Large_SaveAfterOverwriteThroughMemory)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(BM_Reference_Cp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
  return RunBenchmarksWithRatios(
      argc, argv,
      {{"find in the editor vs quillon-cli find (4 GiB)", "BM_Large_EditorFind", "BM_Large_CliFind", 0.8,
        true},
       {"save after insert at 0 vs cp + sync (4 GiB)", "BM_Large_SaveAfterInsertAtFront", "BM_Reference_Cp",
        1.0 / 1.5, true},
       {"save after insert at 0: kernel copy vs memory, CPU", "BM_Large_SaveAfterInsertAtFront",
        "BM_Large_SaveAfterInsertAtFrontThroughMemory", 0.8},
       {"save after overwrite: kernel copy vs memory, wall", "BM_Large_SaveAfterOverwrite",
        "BM_Large_SaveAfterOverwriteThroughMemory", 0.8, true},
       {"save after overwrite: kernel copy vs memory, CPU", "BM_Large_SaveAfterOverwrite",
        "BM_Large_SaveAfterOverwriteThroughMemory", 0.8}});
}
