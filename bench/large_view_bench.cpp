// The document window over sparse files of 16 GiB and 16 MiB, large against small in one
// run: opening the file in a new window and painting it the first time, the peak resident
// memory of a process that does just that, and paging (a Page Down or Page Up followed by
// the repaint it causes) at the start and at the end of the 16 GiB document. Windows are
// drawn offscreen (QT_QPA_PLATFORM=offscreen unless set otherwise).
//
// The memory is measured in a child: this program started again with --open-and-paint
// FILE, which opens one window, paints it and ends.
#include <unistd.h>

#include <QApplication>
#include <QKeyEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "BenchChild.h"
#include "BenchRatios.h"
#include "document/widgets/TDigestSlicer.h"
#include "document/widgets/TFileDialogs.h"
#include "document/widgets/TInspectorUpdater.h"
#include "document/widgets/TMessageService.h"
#include "document/widgets/Tmdi_hex_Editor.h"
#include "hexview/widgets/THexEditorEx.h"

namespace {

constexpr int64_t LargeSize = int64_t(16) << 30;
constexpr int64_t SmallSize = int64_t(16) << 20;
const QSize WindowSize(1280, 800);

// A sparse file: it reads as zeros and costs no disk.
class TSparseFile {
 public:
  explicit TSparseFile(int64_t Size) {
    const char* folder = std::getenv("TMPDIR");
    FPath = std::string(folder && *folder ? folder : "/tmp") + "/quillon-view-bench-XXXXXX";
    const int fd = mkstemp(FPath.data());
    if (fd < 0 || ftruncate(fd, Size) != 0) std::abort();
    close(fd);
  }
  ~TSparseFile() { unlink(FPath.c_str()); }
  TSparseFile(const TSparseFile&) = delete;
  TSparseFile& operator=(const TSparseFile&) = delete;
  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

const TSparseFile& FileOf(int64_t Size) {
  static const TSparseFile large(LargeSize), small(SmallSize);
  return Size == LargeSize ? large : small;
}

// One application for the process, with settings in a folder of its own so that the
// user's window settings neither shape the runs nor get written.
void EnsureApp() {
  // The offscreen platform warns about every window it cannot size as asked; nothing here
  // acts on Qt's messages, and they would bury the results.
  qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
  static int argc = 1;
  static char name[] = "large_view_bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  static QTemporaryDir settings;
  static const bool pointed = [] {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    return true;
  }();
  (void)app;
  (void)pointed;
}

// Counts the paint events an object receives.
class TPaintCounter : public QObject {
 public:
  int Count = 0;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) ++Count;
    return QObject::eventFilter(Watched, Event);
  }
};

// A document window as the frame makes one: shown first, then the file is loaded into it.
// It is painted as a shown window is, by the event loop into the window's backing store,
// so what is measured is the paint the program does and nothing twice.
class TWindowRig {
 public:
  TWindowRig() : FWindow(std::make_unique<Tmdi_hex_Editor>(FMessages, FDialogs)) {
    FWindow->resize(WindowSize);
    FWindow->show();
    FWindow->Hexed()->viewport()->installEventFilter(&FPaints);
  }
  void Open(const std::string& Path) { FWindow->OpenFromFile(QString::fromStdString(Path)); }
  // Runs the events waiting, the repaint among them; false when the hex view was not
  // painted (the platform shows nothing), so that nothing is measured by mistake.
  bool Paint() {
    const int before = FPaints.Count;
    QApplication::processEvents();
    return FPaints.Count > before;
  }
  void Key(int Key, Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, Key, Modifiers);
    QApplication::sendEvent(FWindow->Hexed(), &press);
  }
  const Tmdi_hex_Editor& Window() const { return *FWindow; }
  // Turns of the event loop then digest nothing: the pass stays where it is.
  void PauseDigests() { FWindow->Inspection().Digests().SetSliceMilliseconds(0); }

 private:
  TMessageService FMessages;
  TFileDialogs FDialogs;
  TPaintCounter FPaints;
  std::unique_ptr<Tmdi_hex_Editor> FWindow;
};

void OpenAndPaint(benchmark::State& State, int64_t Size) {
  EnsureApp();
  const std::string& path = FileOf(Size).Path();
  for (auto _ : State) {
    auto rig = std::make_unique<TWindowRig>();
    rig->Open(path);
    if (!rig->Paint()) State.SkipWithError("the window was not painted");
    State.PauseTiming();  // closing the window is not part of opening it
    rig.reset();
    State.ResumeTiming();
  }
}
void BM_OpenAndPaint_16GiB(benchmark::State& State) {
  OpenAndPaint(State, LargeSize);
}
void BM_OpenAndPaint_16MiB(benchmark::State& State) {
  OpenAndPaint(State, SmallSize);
}

// Page Down and Page Up in turn, each with its repaint; AtEnd starts from the last byte, so
// the first key there goes up.
void Paging(benchmark::State& State, bool AtEnd) {
  EnsureApp();
  TWindowRig rig;
  rig.Open(FileOf(LargeSize).Path());
  if (AtEnd) rig.Key(Qt::Key_End, Qt::ControlModifier);
  if (!rig.Paint()) State.SkipWithError("the window was not painted");
  // The whole document's digests run a few milliseconds in every turn of the event loop
  // for as long as 16 GiB takes; they would pad both sides alike and hide the paging.
  rig.PauseDigests();
  bool down = !AtEnd;
  for (auto _ : State) {
    rig.Key(down ? Qt::Key_PageDown : Qt::Key_PageUp);
    if (!rig.Paint()) {
      State.SkipWithError("the page was not painted");
      break;
    }
    down = !down;
  }
  State.counters["top_row"] = static_cast<double>(rig.Window().Hexed()->TopRow());
}
void BM_PagingAtStart_16GiB(benchmark::State& State) {
  Paging(State, false);
}
void BM_PagingAtEnd_16GiB(benchmark::State& State) {
  Paging(State, true);
}

// Peak resident memory, in MiB, of a child that opens Path in a window and paints it.
struct TPeaks {
  double Large = -1, Small = -1;
};
TPeaks& Peaks() {
  static TPeaks peaks;
  return peaks;
}

// The child's own high-water mark: what wait4 reports would include this process's
// memory, which the child starts as.
double PeakMiBOfOpening(const std::string& Path) {
  std::string output;
  if (ChildCpuSeconds({"/proc/self/exe", "--open-and-paint", Path}, nullptr, &output) < 0) return -1;
  const long peakKiB = std::strtol(output.c_str(), nullptr, 10);
  return peakKiB > 0 ? static_cast<double>(peakKiB) / 1024.0 : -1;
}

// This process's largest resident set so far in KiB, from /proc/self/status (0 if unknown).
long OwnPeakKiB() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 0;
  char line[256];
  long kib = 0;
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, "VmHWM:", 6) == 0) kib = std::strtol(line + 6, nullptr, 10);
  std::fclose(status);
  return kib;
}

void BM_PeakMemoryOfOpening(benchmark::State& State) {
  for (auto _ : State) {
    Peaks().Large = PeakMiBOfOpening(FileOf(LargeSize).Path());
    Peaks().Small = PeakMiBOfOpening(FileOf(SmallSize).Path());
  }
  if (Peaks().Large < 0 || Peaks().Small < 0) State.SkipWithError("the child could not open the files");
  State.counters["peak_16GiB_MiB"] = Peaks().Large;
  State.counters["peak_16MiB_MiB"] = Peaks().Small;
}

int OpenAndPaintOnce(const char* Path) {
  EnsureApp();
  try {
    TWindowRig rig;
    rig.Open(Path);
    if (!rig.Paint()) return 2;
    std::printf("%ld\n", OwnPeakKiB());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 2;
  }
  return 0;
}

// The memory goals, printed as the time ratios are so that scripts/bench lists them too.
int PrintMemoryGoals() {
  const TPeaks& p = Peaks();
  if (p.Large <= 0 || p.Small <= 0) return 0;
  const double ratio = p.Small / p.Large;
  const bool ratioMet = ratio >= 1.0 / 1.2, limitMet = p.Large < 100.0;
  std::printf("%-48s %7.2fx %7.2fx %s\n", "peak RSS after open: 16 MiB / 16 GiB", ratio, 1.0 / 1.2,
              ratioMet ? "ok" : "MISSED");
  std::printf("%-48s %7.1fM %7.1fM %s\n", "peak RSS after opening 16 GiB (MiB, at most)", p.Large, 100.0,
              limitMet ? "ok" : "MISSED");
  return (ratioMet ? 0 : 1) + (limitMet ? 0 : 1);
}

// Each pair keeps the best of three runs: the machine is shared.
BENCHMARK(BM_OpenAndPaint_16GiB)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_OpenAndPaint_16MiB)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_PagingAtStart_16GiB)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_PagingAtEnd_16GiB)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->Repetitions(3);
BENCHMARK(BM_PeakMemoryOfOpening)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--open-and-paint") == 0) return OpenAndPaintOnce(argv[2]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  reporter.PrintRatios(
      {{"open + first paint: 16 MiB / 16 GiB", "BM_OpenAndPaint_16GiB", "BM_OpenAndPaint_16MiB", 1.0 / 1.2},
       {"paging at end / at start of 16 GiB document", "BM_PagingAtEnd_16GiB", "BM_PagingAtStart_16GiB",
        1.0 / 1.2}});
  PrintMemoryGoals();
  return 0;
}
