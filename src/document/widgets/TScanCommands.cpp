#include "document/widgets/TScanCommands.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <algorithm>
#include <climits>

#include "common/widgets/TWaitCursor.h"
#include "document/engine/FormatText.h"
#include "document/engine/TDateScanner.h"
#include "document/engine/TDisasmListing.h"
#include "document/engine/TX86Disassembler.h"
#include "document/widgets/TCellHooks.h"
#include "document/widgets/TMessageService.h"
#include "document/widgets/TProgressDialog.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/widgets/THexEditorEx.h"

namespace {

int64_t StampOf(const QDate& Date) {
  return *TDateReadings::Encode(Date.year(), Date.month(), Date.day());
}

}  // namespace

TScanCommands::TScanCommands(QWidget& Window, THexEditorEx& Hexed, QPlainTextEdit& Notepad, TCellHooks& Hooks,
                             TMessageService& Messages)
    : QObject(&Window),
      FWindow(Window),
      FHexed(Hexed),
      FNotepad(Notepad),
      FHooks(Hooks),
      FMessages(Messages) {}

QWidget* TScanCommands::DialogOwner() const {
  return FMessages.Owner() ? FMessages.Owner() : &FWindow;
}

QString TScanCommands::DateText(int64_t Stamp) {
  const int64_t day = TDateReadings::MillisPerDay;
  // Stamp counts milliseconds from 30 December 1899. Plain division rounds towards zero, so
  // negative stamps are rounded down by hand to keep ms within 0 to MillisPerDay - 1. Stamp -1
  // gives day -1 and the last millisecond of 29 December 1899.
  const int64_t days = Stamp >= 0 ? Stamp / day : -((-Stamp + day - 1) / day);
  const int64_t ms = Stamp - days * day;
  const QDate date = QDate(1899, 12, 30).addDays(days);
  static const QLocale locale;
  // The long time without the time-zone name: the readings carry no zone of their own.
  static const QString timeFormat =
      locale.timeFormat(QLocale::LongFormat).remove(QRegularExpression(QStringLiteral("\\s*t+"))).trimmed();
  QString text = locale.toString(date, QLocale::ShortFormat);
  // A reading at exactly midnight shows the date alone.
  if (ms != 0)
    text += QLatin1Char(' ') + locale.toString(QTime::fromMSecsSinceStartOfDay(int(ms)), timeFormat);
  return text;
}

bool TScanCommands::RunScan(const QString& Text, int64_t Maximum,
                            const std::function<bool(const TScanProgress&)>& Scan) {
  const TWaitCursor cursor;
  const int maximum = static_cast<int>(std::clamp<int64_t>(Maximum, 1, INT_MAX));
  // Shown at once: a scan is long by nature.
  TProgressDialog dialog(DialogOwner(), FWindow.windowTitle(), Text, maximum, 0);
  dialog.setValue(0);
  QElapsedTimer sinceEvents;
  sinceEvents.start();
  // The engine reports every few thousand positions; messages run only every StepInterval
  // milliseconds, so they cost the scan nothing noticeable.
  const TScanProgress progress = [&](int64_t Position) {
    if (sinceEvents.elapsed() < StepInterval) return !dialog.Cancelled();
    bool cancel = false;
    dialog.Report(static_cast<int>(std::clamp<int64_t>(Position, 0, maximum)), cancel);
    sinceEvents.restart();
    return !cancel;
  };
  try {
    return Scan(progress);
  } catch (const std::exception& error) {
    dialog.hide();
    FMessages.ShowError(QString::fromUtf8(error.what()));
    return false;
  }
}

// The whole text goes in as one edit, so the notepad lays out and repaints once.
void TScanCommands::AppendToNotepad(std::string& Lines) {
  // appendPlainText begins a new paragraph itself, so a final line break would leave an empty
  // line.
  if (!Lines.empty() && Lines.back() == '\n') Lines.pop_back();
  FNotepad.appendPlainText(QString::fromUtf8(Lines.data(), static_cast<qsizetype>(Lines.size())));
  FNotepad.verticalScrollBar()->setValue(FNotepad.verticalScrollBar()->maximum());
}

void TScanCommands::NoteDropped(const TScanLineBudget& Budget, std::string& Lines) {
  if (Budget.Dropped() == 0) return;
  Lines += FormatText(tr("另外找到 %d 个结果未列出（列表上限为 %d 行）").toStdString(),
                      {Budget.Dropped(), Budget.Limit()});
  Lines += '\n';
}

bool TScanCommands::StringPass(const TStringScanOptions& Options, bool Wide, TScanLineBudget& Budget,
                               std::string& Lines) {
  const THexViewedDocument& document = FHexed.Document();
  const auto onFound = [&Lines, &Budget](int64_t Offset, std::string_view Text) {
    if (!Budget.Take()) return;
    char prefix[24];
    Lines.append(prefix, WriteScanLinePrefix(prefix, Offset));
    Lines.append(Text);
    Lines += '\n';
  };
  const QString text = Wide ? tr("搜索Unicode字符串...请稍候") : tr("搜索ASCII字符串...请等待");
  return RunScan(text, document.DataSize(), [&](const TScanProgress& Progress) {
    return TStringScanner::ScanAll(Options, Wide, document, onFound, Progress);
  });
}

void TScanCommands::mmStringsearchClick() {
  const std::optional<TStringScanOptions> options = AskStrings(DialogOwner());
  if (!options) return;
  FWindow.repaint();
  std::string lines = tr("ASCII字符串搜索").toStdString() + '\n';
  TScanLineBudget budget(LineLimit);
  if (StringPass(*options, false, budget, lines)) {
    NoteDropped(budget, lines);
    TScanLineBudget wide(LineLimit);
    lines += '\n' + tr("Unicode字符串搜索").toStdString() + '\n';
    StringPass(*options, true, wide, lines);
    NoteDropped(wide, lines);
  } else {
    NoteDropped(budget, lines);
  }
  AppendToNotepad(lines);
}

void TScanCommands::Datetime1Click() {
  std::optional<TDateSearchChoice> choice;
  try {
    choice = AskDate(DialogOwner(), TDateSearchChoice{QDate::currentDate(), 3});
  } catch (const std::exception& error) {
    FMessages.ShowError(QString::fromUtf8(error.what()));
    return;
  }
  if (!choice) return;
  FWindow.repaint();
  const int64_t searchDate = StampOf(choice->SearchDate);
  TDTAResults& results = FHooks.DateResults();
  results.Clear();
  std::string lines = FormatText(tr("日期时间分析结果(%s,%d)").toStdString(),
                                 {DateText(searchDate).toStdString(), int64_t(choice->Tolerance)}) +
                      '\n';
  const THexViewedDocument& document = FHexed.Document();
  const TDateScanner scanner(searchDate, choice->Tolerance, LocalTime && LocalTime());
  TScanLineBudget budget(LineLimit);
  const auto onHit = [&](const TDateHit& Hit) {
    if (!budget.Take()) return;
    lines += TDateScanner::HitLine(Hit, DateText(Hit.Stamp).toStdString());
    lines += '\n';
    results.Append(Hit.Offset, TDateReadings::Length(Hit.Kind));
  };
  RunScan(tr("搜索日期时间...请稍候"), document.DataSize() - 8,
          [&](const TScanProgress& Progress) { return scanner.ScanAll(document, onHit, Progress); });
  NoteDropped(budget, lines);
  AppendToNotepad(lines);
  FHooks.Repaint();
}

void TScanCommands::cmDisasm() {
  const std::optional<TDisasmChoice> choice = AskDisasm(DialogOwner());
  if (!choice) return;
  const THexViewedDocument& document = FHexed.Document();
  const int64_t start = choice->FromCaret ? std::min(document.CaretPos(), document.DataSize()) : 0;
  std::string lines;
  TScanLineBudget budget(LineLimit);
  const auto onLine = [&lines, &budget](std::string_view Line) {
    if (!budget.Take()) return;
    lines.append(Line);
    lines += '\n';
  };
  RunScan(tr("Disassembling...please wait"), 10000, [&](const TScanProgress& Progress) {
    const TX86Disassembler disassembler;
    return TDisasmListing::ListAll(disassembler, document, start, choice->StopAtFirstBad, onLine, Progress);
  });
  NoteDropped(budget, lines);
  AppendToNotepad(lines);
}

void TScanCommands::Clearresults1Click() {
  // Removes the marks only; lines already written to the notepad stay.
  FHooks.DateResults().Clear();
  FHooks.Repaint();
}

void TScanCommands::mmMarkzerosClick(bool Checked) {
  FHooks.SetMarkZeros(Checked);
}
