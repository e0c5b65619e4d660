/*
 * Turns typed text into bytes and writes them at the caret. Write takes the byte order and time
 * options from the updater, lets the engine parse the text, then asks it to change the document.
 * ParseLocaleDate is passed along as a callback for dates in the locale's format. Refusals end in
 * Refuse, which restores the rows and throws, so a normal return from Write means the value was
 * written or was already there.
 */
#include "document/widgets/TInspectorValueWriter.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <stdexcept>

#include "document/engine/InspectorEntry.h"
#include "document/widgets/TInspectorUpdater.h"
#include "hexview/engine/THexEditView.h"

namespace {

char DecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  return point.size() == 1 && point[0].unicode() < 0x80 ? static_cast<char>(point[0].unicode()) : '.';
}

// A two-digit year format reads 1900 to 1999; the century nearest to today is meant.
int NearestCentury(int Year, const QString& Format) {
  // Moves the year into the 100 years from today - 50 to today + 49, where each two-digit year
  // occurs once. With 2024 as today, 1924 becomes 2024, while 1980 becomes 2080, exceeds 2073 and
  // goes back to 1980. A "yyyy" format means the year was typed in full, so it stays.
  if (Format.contains(QStringLiteral("yyyy")) || Year < 1900 || Year > 1999) return Year;
  const int today = QDate::currentDate().year();
  int year = today / 100 * 100 + Year % 100;
  if (year > today + 49) year -= 100;
  if (year < today - 50) year += 100;
  return year;
}

}  // namespace

std::optional<TInspectorDateTime> TInspectorValueWriter::ParseLocaleDate(std::string_view Text) {
  const QLocale locale;
  const QString text = QString::fromUtf8(Text.data(), static_cast<qsizetype>(Text.size())).trimmed();
  // Must match the zone removal in the updater's LocaleDateText, so that a date can be typed back
  // as the row shows it.
  static const QRegularExpression zone(QStringLiteral("\\s*t+\\s*"));
  const QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
  const QString timeFormat =
      locale.timeFormat(QLocale::LongFormat).replace(zone, QStringLiteral(" ")).trimmed();
  QDateTime value = locale.toDateTime(text, dateFormat + QLatin1Char(' ') + timeFormat);
  // Second try, for a date without a time, which counts as midnight. If the date does not parse
  // either, the QDateTime stays invalid and the result is nullopt.
  if (!value.isValid()) value = QDateTime(locale.toDate(text, dateFormat), QTime(0, 0));
  if (!value.isValid()) return std::nullopt;
  TInspectorDateTime result;
  result.Year = NearestCentury(value.date().year(), dateFormat);
  result.Month = value.date().month();
  result.Day = value.date().day();
  result.Hour = value.time().hour();
  result.Minute = value.time().minute();
  result.Second = value.time().second();
  return result;
}

// Refreshes before throwing, because nothing after the throw would run and the typed text would
// stay in the row.
void TInspectorValueWriter::Refuse(const QString& Message) {
  FUpdater.Refresh();
  throw std::runtime_error(Message.toStdString());
}

void TInspectorValueWriter::Write(int Row, const QString& Text) {
  TInspectorEntryContext context;
  context.Swap = FUpdater.Swap();
  context.LocalTime = FUpdater.LocalTime();
  context.ParseLocaleDate = ParseLocaleDate;
  context.DecimalSeparator = DecimalSeparator();
  // Checked before parsing, so a read-only document is reported as such even when the text is bad
  // too.
  if (FDocument.ReadOnlyView()) Refuse(tr("文档是只读的，不能编辑值。"));
  const TInspectorEntry entry = InspectorEntryBytes(Row, Text.toStdString(), context);
  if (entry.Problem) {
    // The cases need no break because Refuse never returns; a case that can return would fall into
    // the next message.
    switch (*entry.Problem) {
      case TInspectorEntryProblem::NotEditable:
        Refuse(tr("这一行的值不能编辑。"));
      case TInspectorEntryProblem::NotANumber:
        Refuse(tr("“%1”不是这一行能读的数字。").arg(Text));
      case TInspectorEntryProblem::OutOfRange:
        Refuse(tr("%1 超出了这一行的 %2 个字节能容纳的范围。")
                   .arg(Text)
                   .arg(InspectorEntryWidth(Row, context.Swap)));
      case TInspectorEntryProblem::InvalidDate:
        Refuse(tr("“%1”不是有效的日期时间（可用 ISO 8601，如 2024-03-05 14:07:09，或本地格式）。").arg(Text));
      case TInspectorEntryProblem::DateOutOfRange:
        Refuse(tr("%1 超出了这一行能表示的日期范围。").arg(Text));
      case TInspectorEntryProblem::DateNotExact:
        Refuse(tr("这一行不能精确表示 %1（只有日期、两秒的步长，或本地时钟跳过的时间）。").arg(Text));
      case TInspectorEntryProblem::NotAGuid:
        Refuse(tr("“%1”不是 GUID（格式如 {00112233-4455-6677-8899-AABBCCDDEEFF}）。").arg(Text));
    }
  }
  switch (WriteInspectorValue(FDocument, entry.Bytes, tr("编辑值").toStdString())) {
    case TInspectorWriteOutcome::Written:
      return;
    // The same value may have been typed in another form than the row uses, so the refresh brings
    // back the usual one.
    case TInspectorWriteOutcome::Unchanged:
      FUpdater.Refresh();
      return;
    case TInspectorWriteOutcome::ReadOnly:
      Refuse(tr("文档是只读的，不能编辑值。"));
    case TInspectorWriteOutcome::PastTheEnd:
      Refuse(tr("在改写模式下，这 %1 个字节会超出数据的末尾。").arg(entry.Bytes.size()));
  }
}
