#include "document/widgets/EngineMessageText.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QStringList>
#include <iterator>
#include <vector>

namespace {

const char* const KContext = "EngineMessage";

const char* const KWordings[] = {
    // documents and files
    QT_TRANSLATE_NOOP("EngineMessage", "Cannot open %1.\n(%2.)"),
    QT_TRANSLATE_NOOP("EngineMessage", "Cannot save readonly file %1."),
    QT_TRANSLATE_NOOP("EngineMessage", "Cannot save %1. (%2)"),
    QT_TRANSLATE_NOOP("EngineMessage", "Cannot write %1."),
    QT_TRANSLATE_NOOP("EngineMessage", "Cannot read %1: the data ended early."),
    QT_TRANSLATE_NOOP("EngineMessage", "Cannot read %1: its size cannot be determined."),
    QT_TRANSLATE_NOOP("EngineMessage", "Cannot read %1: another program changed the file while it was open."),
    QT_TRANSLATE_NOOP("EngineMessage", "Cannot read %1: %2."),
    QT_TRANSLATE_NOOP("EngineMessage", "Cannot insert: %1."),
    QT_TRANSLATE_NOOP("EngineMessage", "Cannot write recovery file %1. (%2)"),
    QT_TRANSLATE_NOOP("EngineMessage", "Cannot recover the changes to %1: the file has changed since."),
    QT_TRANSLATE_NOOP("EngineMessage", "The recovery file is damaged"),
    QT_TRANSLATE_NOOP("EngineMessage", "Not a recovery file"),
    QT_TRANSLATE_NOOP("EngineMessage",
                      "the unsaved changes hold %1 bytes; at most %2 bytes can be kept for recovery"),
    QT_TRANSLATE_NOOP("EngineMessage", "the document would be %1 bytes; at most %2 bytes can be edited"),
    // what is held in memory whole has a limit, whatever the document's size
    QT_TRANSLATE_NOOP("EngineMessage", "the data holds %1 bytes; at most %2 bytes can be read at once"),
    QT_TRANSLATE_NOOP("EngineMessage", "the text holds %1 bytes; at most %2 bytes can be inserted at once"),
    QT_TRANSLATE_NOOP("EngineMessage", "The file is %1 bytes; at most %2 bytes can be dropped at once"),
    QT_TRANSLATE_NOOP("EngineMessage", "Not a regular file"),
    QT_TRANSLATE_NOOP("EngineMessage", "Cannot update undo storage"),
    QT_TRANSLATE_NOOP("EngineMessage", "Cannot create backup %1. (%2)"),
    QT_TRANSLATE_NOOP("EngineMessage", "Cannot delete previous backup %1. (%2)"),
    QT_TRANSLATE_NOOP("EngineMessage", "Cannot create temporary file %1. (%2)"),
    QT_TRANSLATE_NOOP("EngineMessage", "Cannot use temporary file %1. (%2)"),
    QT_TRANSLATE_NOOP("EngineMessage", "Operation cancelled"),
    QT_TRANSLATE_NOOP("EngineMessage", "Data position/length out of data bounds"),
    QT_TRANSLATE_NOOP("EngineMessage", "Invalid selection start"),
    QT_TRANSLATE_NOOP("EngineMessage", "Invalid selection end"),
    QT_TRANSLATE_NOOP("EngineMessage", "Invalid bookmark index"),
    QT_TRANSLATE_NOOP("EngineMessage", "Cannot use unicode mode with odd-sized files"),
    QT_TRANSLATE_NOOP("EngineMessage", "Translations cannot be used in unicode mode"),
    // printing
    QT_TRANSLATE_NOOP("EngineMessage", "No row fits on the page"),
    QT_TRANSLATE_NOOP("EngineMessage", "Invalid page index"),
    QT_TRANSLATE_NOOP("EngineMessage", "Printing failed"),
    // disks and memory
    QT_TRANSLATE_NOOP("EngineMessage", "'%1' is not a valid integer value."),
    QT_TRANSLATE_NOOP("EngineMessage", "Cannot get disk access. There is no drive %1 (%2 found)."),
    QT_TRANSLATE_NOOP("EngineMessage", "Cannot get disk geometry."),
    QT_TRANSLATE_NOOP("EngineMessage", "Number of bytes to read must be aligned to 512 bytes."),
    QT_TRANSLATE_NOOP("EngineMessage", "Number of bytes to read must not be negative."),
    QT_TRANSLATE_NOOP("EngineMessage", "The number of sectors to read must not be negative."),
    QT_TRANSLATE_NOOP("EngineMessage", "Cannot move before the first sector of the drive."),
    QT_TRANSLATE_NOOP("EngineMessage", "Read-only access granted."),
    QT_TRANSLATE_NOOP("EngineMessage", "Drive %1 has no partition %2 (it lists %3)."),
    QT_TRANSLATE_NOOP("EngineMessage", "Cannot write the sectors read from %1."),
    QT_TRANSLATE_NOOP("EngineMessage", "Cannot write the memory read."),
    QT_TRANSLATE_NOOP("EngineMessage", "No physical memory has been read."),
};

// Each wording as a pattern: its text exactly, any text for each %n.
struct TPattern {
  const char* Wording;
  QRegularExpression Match;
};

const std::vector<TPattern>& Patterns() {
  static const std::vector<TPattern> patterns = [] {
    std::vector<TPattern> out;
    for (const char* wording : KWordings) {
      QString expression = QRegularExpression::escape(QString::fromUtf8(wording));
      expression.replace(QRegularExpression(QStringLiteral("\\\\%(\\d)")), QStringLiteral("(.*?)"));
      out.push_back({wording, QRegularExpression(QStringLiteral("^") + expression + QStringLiteral("$"),
                                                 QRegularExpression::DotMatchesEverythingOption)});
    }
    return out;
  }();
  return patterns;
}

QString Translate(const QString& Message, int Depth) {
  if (Depth > 3) return Message;
  for (const TPattern& pattern : Patterns()) {
    const QRegularExpressionMatch match = pattern.Match.match(Message);
    if (!match.hasMatch()) continue;
    const QString text = QCoreApplication::translate(KContext, pattern.Wording);
    QStringList parts;
    for (int i = 1; i <= match.lastCapturedIndex(); ++i) parts << Translate(match.captured(i), Depth + 1);
    // All parts in one pass, so a part that holds "%1" itself is never filled in again.
    switch (parts.size()) {
      case 0:
        return text;
      case 1:
        return text.arg(parts[0]);
      case 2:
        return text.arg(parts[0], parts[1]);
      default:
        return text.arg(parts[0], parts[1], parts[2]);
    }
  }
  return Message;
}

}  // namespace

QString EngineMessageText(const std::string& Message) {
  // Some engines end a line with CR LF; the wordings end it with LF alone.
  return Translate(QString::fromStdString(Message).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), 0);
}

int EngineMessageCount() {
  return static_cast<int>(std::size(KWordings));
}

const char* EngineMessageWording(int Index) {
  return KWordings[Index];
}
