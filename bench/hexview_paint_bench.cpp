// Painting the hex view against the plainest way to put the same text on screen: one
// drawText call per row. Both paint a 1920 x 1080 image offscreen, at 16 and at 64 bytes per
// row. A second pair paints the first page and the last page of a 16 GiB file: a paint
// must not cost more far into a document. A third pair types one key into a modified 1 GiB
// file and into a 1 KiB document: a keystroke must not cost more in a large document. Last,
// scrolling a shown 1920 x 1080 view by one row (the scroll bar's step) and by a wheel notch
// (a page): the pixels on screen move, and only what comes in is painted.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <istream>
#include <memory>
#include <set>
#include <span>
#include <streambuf>
#include <string>
#include <vector>

#include "BenchRatios.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexRowText.h"
#include "hexview/widgets/TCustomHexEditor.h"
#include "hexview/widgets/THexBookmarkImages.h"
#include "hexview/widgets/THexColors.h"
#include "hexview/widgets/THexEditorEx.h"
#include "hexview/widgets/THexGlyphCache.h"
#include "hexview/widgets/THexGridMetrics.h"
#include "hexview/widgets/THexPainter.h"

namespace {

const QSize ViewSize(1920, 1080);

void EnsureApp() {
  static int argc = 1;
  static char name[] = "hexview_paint_bench";
  static char* argv[] = {name, nullptr};
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
}

uint8_t PatternByte(int64_t Pos) {
  return static_cast<uint8_t>(Pos * 131 + 7 + (Pos >> 9));
}

// A seekable stream of Size pattern bytes that holds no more than one block in memory.
class TPatternBuf : public std::streambuf {
 public:
  explicit TPatternBuf(int64_t Size) : FSize(Size) {}

 protected:
  pos_type seekoff(off_type Off, std::ios_base::seekdir Dir, std::ios_base::openmode) override {
    const int64_t base = Dir == std::ios_base::beg ? 0 : Dir == std::ios_base::end ? FSize : FPos;
    FPos = std::clamp<int64_t>(base + Off, 0, FSize);
    setg(nullptr, nullptr, nullptr);
    return FPos;
  }
  pos_type seekpos(pos_type Pos, std::ios_base::openmode Mode) override {
    return seekoff(Pos, std::ios_base::beg, Mode);
  }
  std::streamsize xsgetn(char* Dest, std::streamsize Count) override {
    const int64_t n = std::min<int64_t>(Count, FSize - FPos);
    for (int64_t i = 0; i < n; ++i) Dest[i] = static_cast<char>(PatternByte(FPos + i));
    FPos += n;
    return n;
  }
  int_type underflow() override {
    if (FPos >= FSize) return traits_type::eof();
    FOne = static_cast<char>(PatternByte(FPos));
    ++FPos;
    setg(&FOne, &FOne, &FOne + 1);
    return traits_type::to_int_type(FOne);
  }

 private:
  int64_t FSize;
  int64_t FPos = 0;
  char FOne = 0;
};

std::unique_ptr<THexViewedDocument> MakeDocument(int64_t Size) {
  auto doc = std::make_unique<THexViewedDocument>();
  TPatternBuf buffer(Size);
  std::istream stream(&buffer);
  doc->LoadFromStream(stream);
  return doc;
}

THexViewedDocument& SmallDocument() {
  static std::unique_ptr<THexViewedDocument> doc = MakeDocument(1 << 20);
  return *doc;
}

// A sparse 16 GiB file with pattern bytes in its first and last MiB, opened as the editor
// opens it: read on demand.
class TSparseFile {
 public:
  explicit TSparseFile(int64_t Size) {
    char name[] = "/tmp/quillon-paint-bench-XXXXXX";
    const int fd = mkstemp(name);
    FPath = name;
    if (fd < 0 || ftruncate(fd, Size) != 0) std::abort();
    std::vector<uint8_t> block(1 << 20);
    for (int64_t at : {int64_t{0}, Size - int64_t(block.size())}) {
      for (size_t i = 0; i < block.size(); ++i) block[i] = PatternByte(at + static_cast<int64_t>(i));
      if (pwrite(fd, block.data(), block.size(), at) != static_cast<ssize_t>(block.size())) std::abort();
    }
    close(fd);
  }
  ~TSparseFile() { unlink(FPath.c_str()); }
  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

THexViewedDocument& LargestDocument() {
  static TSparseFile file(int64_t{16} << 30);
  static std::unique_ptr<THexViewedDocument> doc = [] {
    auto d = std::make_unique<THexViewedDocument>();
    d->LoadFromFile(file.Path());
    return d;
  }();
  return *doc;
}

// Everything a paint needs besides the document, for one font.
class TPaintRig {
 public:
  explicit TPaintRig(THexViewedDocument& Document, int BytesPerRow) : FDocument(Document) {
    EnsureApp();
    FDocument.SetBytesPerRow(BytesPerRow);
    const QFont font = TCustomHexEditor::DefaultFont();
    const QFontMetrics fm(font);
    const int cw = fm.horizontalAdvance(QLatin1Char('w'));
    FGlyphs.SetFont(font, cw);
    FMetrics.Update(FDocument.Layout(), cw, fm.height());
    FImage = QImage(ViewSize, QImage::Format_ARGB32_Premultiplied);
    // A few rows selected and a few bytes changed, as on a screen being edited.
    const int64_t first = std::max<int64_t>(0, FirstVisible(2)) + 3 * BytesPerRow;
    FDocument.SelectRange(first, first + 3 * BytesPerRow);
  }

  int Rows() const { return (ViewSize.height() - FMetrics.DataTop()) / FMetrics.RowHeight() + 1; }
  int64_t MaxTopRow() const { return std::max<int64_t>(2, FMetrics.RowCount() - Rows() + 1); }
  int64_t FirstVisible(int64_t TopRow) const { return (TopRow - 2) * FDocument.BytesPerRow(); }

  void Paint(int64_t TopRow) {
    THexPaintView view;
    view.TopRow = TopRow;
    view.Focused = true;
    const THexPaintContext context{
        FDocument, FMetrics, FGlyphs, FBookmarks, FColors.Resolve(QApplication::palette()), {}, view, {}};
    QPainter painter(&FImage);
    THexPainter(context).Paint(painter, FImage.rect(), FImage.rect());
  }

  // The same rows as one string each, as a text dump shows them.
  std::vector<QString> RowStrings(int64_t TopRow) const {
    const int64_t size = FDocument.DataSize();
    const int width = RowOffsetWidth(FDocument.Layout());
    std::vector<QString> rows;
    for (int64_t r = TopRow; r < TopRow + Rows() && r < FMetrics.RowCount(); ++r)
      rows.push_back(QString::fromStdU16String(
          BuildRowText(FDocument.Layout(), FDocument, FirstVisible(r), size - 1, width).Text));
    return rows;
  }

  void DrawRows(const std::vector<QString>& Rows) {
    QPainter painter(&FImage);
    painter.setFont(FGlyphs.Font());
    painter.fillRect(FImage.rect(), Qt::white);
    painter.setPen(Qt::black);
    int y = FMetrics.DataTop() + FGlyphs.Ascent();
    for (const QString& row : Rows) {
      painter.drawText(QPoint(0, y), row);
      y += FMetrics.RowHeight();
    }
  }

 private:
  THexViewedDocument& FDocument;
  THexGridMetrics FMetrics;
  THexGlyphCache FGlyphs;
  THexBookmarkImages FBookmarks;
  THexColors FColors;
  QImage FImage;
};

void BM_Paint(benchmark::State& State) {
  TPaintRig rig(SmallDocument(), static_cast<int>(State.range(0)));
  for (auto _ : State) rig.Paint(100);
}

void BM_Reference_DrawTextPerRow(benchmark::State& State) {
  TPaintRig rig(SmallDocument(), static_cast<int>(State.range(0)));
  const std::vector<QString> rows = rig.RowStrings(100);
  for (auto _ : State) rig.DrawRows(rows);
}

void BM_PaintLargestAtStart(benchmark::State& State) {
  TPaintRig rig(LargestDocument(), 16);
  for (auto _ : State) rig.Paint(2);
}

void BM_PaintLargestAtEnd(benchmark::State& State) {
  TPaintRig rig(LargestDocument(), 16);
  const int64_t top = rig.MaxTopRow();
  for (auto _ : State) rig.Paint(top);
}

// The region of every paint of the widget it watches.
class TPaintSpy : public QObject {
 public:
  QRegion Painted;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) Painted += static_cast<QPaintEvent*>(Event)->region();
    return QObject::eventFilter(Watched, Event);
  }
};

void FlushEvents() {
  for (int i = 0; i < 2; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

int64_t Pixels(const QRegion& Region) {
  int64_t n = 0;
  for (const QRect& r : Region) n += int64_t{r.width()} * r.height();
  return n;
}

// Types a hex digit over the byte at Pos once per iteration, from the key event to the end
// of the paints it causes; the caret is put back outside the timing. Returns what the last
// keystroke painted.
QRegion TimeKeystrokes(benchmark::State& State, THexEditorEx& Editor, int64_t Pos) {
  Editor.resize(ViewSize);
  Editor.show();
  Editor.setFocus();
  TPaintSpy spy;
  Editor.viewport()->installEventFilter(&spy);
  QRegion painted;
  for (auto _ : State) {
    State.PauseTiming();
    Editor.Document().SetCaret(Pos, false);
    FlushEvents();
    spy.Painted = QRegion();
    State.ResumeTiming();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&Editor, &press);
    FlushEvents();
    painted = spy.Painted;
  }
  Editor.viewport()->removeEventFilter(&spy);
  return painted;
}

// A hex digit typed over a byte in the middle of a full window, the caret put back each time.
void BM_Keystroke(benchmark::State& State) {
  EnsureApp();
  THexEditorEx editor;
  std::vector<uint8_t> bytes(1 << 20);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = PatternByte(static_cast<int64_t>(i));
  editor.Document().AppendBuffer(bytes.data(), static_cast<int64_t>(bytes.size()), false);
  const QRegion painted = TimeKeystrokes(State, editor, 20 * editor.Document().BytesPerRow() + 5);
  const int rowHeight = editor.RowHeight();
  const int width = editor.viewport()->width();
  std::set<int> rows;
  for (const QRect& r : painted)
    for (int y = r.top(); y <= r.bottom(); ++y) rows.insert((y - editor.Metrics().DataTop()) / rowHeight);
  // Two whole rows, and the caret's cell where it was and where it is.
  const int64_t goal = 2 * int64_t{width} * rowHeight + 2 * int64_t{editor.CharWidth()} * rowHeight;
  State.counters["rows"] = static_cast<double>(rows.size());
  State.counters["pixels"] = static_cast<double>(Pixels(painted));
  State.counters["goal_pixels"] = static_cast<double>(goal);
  State.SetLabel(Pixels(painted) <= goal ? "repaint within two rows and the caret cells"
                                         : "repaint MISSED: more than two rows and the caret cells");
}

// A few edits spread over the document, so that a keystroke meets a modified document with
// a piece list, changed marks and an undo journal, as it does after some editing.
void EditAcross(THexViewedDocument& Document) {
  const int64_t size = Document.DataSize();
  const uint8_t patch[4] = {0xde, 0xad, 0xbe, 0xef};
  for (int64_t at : {int64_t{3}, size / 3, size / 2, size - 8}) Document.WriteBuffer(patch, at, 4);
  Document.InsertBuffer(patch, 4, size / 4, false);
}

// The bare hex view, without a document window: the whole-document digests an inspector
// runs in later slices are not part of a keystroke.
void BM_KeystrokeIn1GiB(benchmark::State& State) {
  EnsureApp();
  static TSparseFile file(int64_t{1} << 30);
  THexEditorEx editor;
  editor.Document().LoadFromFile(file.Path());
  EditAcross(editor.Document());
  TimeKeystrokes(State, editor, 20 * editor.Document().BytesPerRow() + 5);
  State.counters["on_demand"] = editor.Document().ReadsFileOnDemand() ? 1 : 0;
  State.counters["modified"] = editor.Document().Modified() ? 1 : 0;
}

void BM_KeystrokeIn1KiB(benchmark::State& State) {
  EnsureApp();
  THexEditorEx editor;
  std::vector<uint8_t> bytes(1 << 10);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = PatternByte(static_cast<int64_t>(i));
  editor.Document().AppendBuffer(bytes.data(), static_cast<int64_t>(bytes.size()), false);
  TimeKeystrokes(State, editor, 20 * editor.Document().BytesPerRow() + 5);
}

// What one scroll painted, in the counters: the data rows it touched and its pixels.
void CountRepaint(benchmark::State& State, const THexEditorEx& Editor, const QRegion& Painted) {
  const int rowHeight = Editor.RowHeight();
  std::set<int> rows;
  for (const QRect& r : Painted)
    for (int y = std::max(r.top(), Editor.Metrics().DataTop()); y <= r.bottom(); ++y)
      rows.insert((y - Editor.Metrics().DataTop()) / rowHeight);
  State.counters["rows"] = static_cast<double>(rows.size());
  State.counters["pixels"] = static_cast<double>(Pixels(Painted));
  State.counters["view_pixels"] =
      static_cast<double>(int64_t{Editor.viewport()->width()} * Editor.viewport()->height());
}

// Runs Scroll once per iteration in a shown 1920 x 1080 view of 1 MiB, from the event to
// the end of the paints it causes; Reset puts the view back outside the timing.
void TimeScrolls(benchmark::State& State, const std::function<void(THexEditorEx&)>& Reset,
                 const std::function<void(THexEditorEx&)>& Scroll) {
  EnsureApp();
  THexEditorEx editor;
  std::vector<uint8_t> bytes(1 << 20);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = PatternByte(static_cast<int64_t>(i));
  editor.Document().AppendBuffer(bytes.data(), static_cast<int64_t>(bytes.size()), false);
  editor.resize(ViewSize);
  editor.show();
  editor.setFocus();
  FlushEvents();
  TPaintSpy spy;
  editor.viewport()->installEventFilter(&spy);
  QRegion painted;
  for (auto _ : State) {
    State.PauseTiming();
    Reset(editor);
    FlushEvents();
    spy.Painted = QRegion();
    State.ResumeTiming();
    Scroll(editor);
    FlushEvents();
    painted = spy.Painted;
  }
  editor.viewport()->removeEventFilter(&spy);
  CountRepaint(State, editor, painted);
}

void BM_ScrollOneRow(benchmark::State& State) {
  TimeScrolls(
      State, [](THexEditorEx& Editor) { Editor.SetTopLeft(200, 2); },
      [](THexEditorEx& Editor) {
        Editor.verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      });
}

void BM_WheelScroll(benchmark::State& State) {
  TimeScrolls(
      State, [](THexEditorEx& Editor) { Editor.SetTopLeft(200, 2); },
      [](THexEditorEx& Editor) {
        const QPointF at(400, 300);
        QWheelEvent wheel(at, Editor.viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Editor.viewport(), &wheel);
      });
}

BENCHMARK(BM_Paint)->Name("Paint16")->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reference_DrawTextPerRow)
    ->Name("Reference_DrawTextPerRow16")
    ->Arg(16)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Paint)->Name("Paint64")->Arg(64)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Reference_DrawTextPerRow)
    ->Name("Reference_DrawTextPerRow64")
    ->Arg(64)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintLargestAtStart)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintLargestAtEnd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Keystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeIn1GiB)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_KeystrokeIn1KiB)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_ScrollOneRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WheelScroll)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // Goals: a paint costs at most twice the plain text (ratio >= 0.5), and a paint at the end
  // of the largest document at most 1.2 times one at its start (ratio >= 1 / 1.2), and a
  // keystroke in a modified 1 GiB document at most twice one in a 1 KiB document.
  return RunBenchmarksWithRatios(
      argc, argv,
      {{"paint / drawText per row, 16 bytes per row", "Paint16", "Reference_DrawTextPerRow16", 0.5},
       {"paint / drawText per row, 64 bytes per row", "Paint64", "Reference_DrawTextPerRow64", 0.5},
       {"paint at end / at start of 16 GiB document", "BM_PaintLargestAtEnd", "BM_PaintLargestAtStart",
        1 / 1.2},
       {"keystroke in modified 1 GiB / in 1 KiB document", "BM_KeystrokeIn1GiB", "BM_KeystrokeIn1KiB", 0.5}});
}
