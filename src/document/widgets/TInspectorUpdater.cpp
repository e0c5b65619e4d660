/*
 * Fills the inspector's rows by two routes. Refresh rebuilds the value rows from a small window at
 * the caret, while the digest slicer's callbacks fill the CRC and MD5 rows as its passes advance.
 * A change record goes to the slicer at once, but its row refresh is queued, so a burst of records
 * ends in one refresh. FSelectionTexts holds the last finished selection digests, ready to go back
 * on show when a running pass is abandoned.
 */
#include "document/widgets/TInspectorUpdater.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QRegularExpression>
#include <QTime>

#include "document/engine/InspectorRows.h"
#include "document/widgets/TDigestSlicer.h"
#include "document/widgets/TInspector.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexViewChange.h"

namespace {

// What a digest row shows when its bytes cannot be read: the inspector's own word for a
// value that is none, in the interface's language.
QString Unreadable() {
  return QCoreApplication::translate("TInspector", "ERROR");
}

// The locale's short date and long time, without a time-zone name (the values have none).
std::string LocaleDateText(const TInspectorDateTime& Value) {
  const QLocale locale;
  QString text = locale.toString(QDate(Value.Year, Value.Month, Value.Day), QLocale::ShortFormat);
  if (Value.HasTime()) {
    // Takes the zone marker out of the time format: "HH:mm:ss t" becomes "HH:mm:ss". A space
    // replaces it so that the parts on either side stay apart; trimmed() drops that space at the
    // ends.
    static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
    const QString format =
        locale.timeFormat(QLocale::LongFormat).replace(zone, QStringLiteral(" ")).trimmed();
    text += QLatin1Char(' ') + locale.toString(QTime(Value.Hour, Value.Minute, Value.Second), format);
  }
  return text.toStdString();
}

// The engine takes one char, so a separator that is longer or not ASCII falls back to '.'. A comma
// passes through; U+066B does not.
char DecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  return point.size() == 1 && point[0].unicode() < 0x80 ? static_cast<char>(point[0].unicode()) : '.';
}

}  // namespace

TInspectorUpdater::TInspectorUpdater(THexViewedDocument& Document, TInspector& Inspector, QObject* Parent)
    : QObject(Parent), FDocument(Document), FInspector(Inspector), FDigests(new TDigestSlicer(this)) {
  // The callbacks are set before StartWhole, so no report of the first pass can miss them.
  FDigests->OnDone = [this](TDigestSlicer::TTarget Target, const TDigestTexts& Texts) {
    DigestDone(Target, Texts);
  };
  FDigests->OnProgress = [this](TDigestSlicer::TTarget Target, int Percent) {
    const QString text = tr("正在计算… %1%").arg(Percent);
    ShowDigestTexts(Target, text, text);
  };
  // Bypasses DigestDone, so a failed pass leaves FSelectionTexts with the last digests that did
  // finish.
  FDigests->OnFailed = [this](TDigestSlicer::TTarget Target) {
    ShowDigestTexts(Target, Unreadable(), Unreadable());
  };
  Refresh();
  FDigests->StartWhole(FDocument);
}

void TInspectorUpdater::DocumentChanged(const THexViewChange& Change) {
  if (Change.DataChanged()) FDigests->WholeChanged(Change.From);
  if (!Change.DataChanged() && !Change.CursorChanged) return;
  // The data flag forces a new pass even when the range is the same, since the bytes inside it may
  // differ.
  RefreshSelectionDigest(Change.DataChanged());
  ScheduleRefresh();
}

void TInspectorUpdater::ScheduleRefresh() {
  if (FRefreshPending) return;
  FRefreshPending = true;
  // With this as the context object, Qt drops the queued call if the updater is destroyed first.
  QMetaObject::invokeMethod(
      this, [this] { Refresh(); }, Qt::QueuedConnection);
}

void TInspectorUpdater::Refresh() {
  // Cleared before the read that may fail; otherwise the early return would leave it set and
  // ScheduleRefresh would never queue again.
  FRefreshPending = false;
  const int64_t size = FDocument.DataSize();
  const int64_t caret = FDocument.CaretPos();
  TInspectorInput input;
  try {
    input.Window = TInspectorWindow::Read(FDocument, caret);
  } catch (const std::exception&) {
    // Bytes the document cannot read now (its file changed or shrank under it): the rows
    // keep what they showed, and the window says why elsewhere.
    return;
  }
  input.CaretPos = caret;
  input.DataSize = size;
  input.StartOffset = FStartOffset;
  input.SelCount = FDocument.SelCount();
  input.Swap = FSwap;
  input.LocalTime = FLocalTime;
  TInspectorContext context;
  context.Today = SystemToday();
  context.FormatDate = LocaleDateText;
  context.DecimalSeparator = DecimalSeparator();
  context.Disassembler = &FDisassembler;
  FInspector.ShowTexts(InspectorTexts(input, context));
}

void TInspectorUpdater::RefreshSelectionDigest(bool DataChanged) {
  const int64_t first = FDocument.SelFirst();
  const int64_t count = FDocument.SelCount();
  // A pass cut short has left a percentage in the rows, so the last finished digests are put back.
  // Deselecting at 40% of a second selection shows the first one's digests again.
  if (count == 0) {
    // Nothing selected: the last selection's digests stay on show.
    if (FDigests->Running(TDigestSlicer::dtSelection)) {
      FDigests->StopSelection();
      DigestDone(TDigestSlicer::dtSelection, FSelectionTexts);
    }
    // Forgets the range, so selecting the same bytes again starts a new pass.
    FSelFirst = -1;
    FSelCount = 0;
    return;
  }
  if (!DataChanged && first == FSelFirst && count == FSelCount) return;
  FSelFirst = first;
  FSelCount = count;
  FDigests->StartSelection(FDocument, first, count);
}

// Target is an int because the header only forward-declares TDigestSlicer and so cannot name its
// nested enum.
void TInspectorUpdater::DigestDone(int Target, const TDigestTexts& Texts) {
  if (Target == TDigestSlicer::dtSelection) FSelectionTexts = Texts;
  ShowDigestTexts(Target, QString::fromStdString(Texts.Crc32), QString::fromStdString(Texts.Md5));
}

void TInspectorUpdater::ShowDigestTexts(int Target, const QString& Crc, const QString& Md5) {
  const bool selection = Target == TDigestSlicer::dtSelection;
  FInspector.SetValueText(selection ? irSelectionCrc : irCrc, Crc);
  FInspector.SetValueText(selection ? irSelectionMd5 : irMd5, Md5);
}

// The setters refresh directly instead of queuing, so the rows are current when they return. The
// digests do not depend on these options and are left alone.
void TInspectorUpdater::SetSwap(bool Value) {
  FSwap = Value;
  Refresh();
}

void TInspectorUpdater::SetLocalTime(bool Value) {
  FLocalTime = Value;
  Refresh();
}

void TInspectorUpdater::SetStartOffset(int64_t Value) {
  FStartOffset = Value;
  Refresh();
}
