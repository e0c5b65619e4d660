/*
 * Turns an undo step's description into display text by comparing it with a fixed table of source
 * strings; a match goes through Qt's translation lookup, and other text is converted from UTF-8 as
 * it stands.
 */
#include "document/widgets/UndoDescriptionText.h"

#include <QCoreApplication>
#include <iterator>

#include "hexview/engine/THexUndoKind.h"

namespace {

const char* const KContext = "THexUndoKind";

// The engine's UndoKindDescriptions, kind by kind, listed here for the translation tools.
const char* const KKindDescriptions[] = {
    QT_TRANSLATE_NOOP("THexUndoKind", "Change byte(s)"),
    QT_TRANSLATE_NOOP("THexUndoKind", "Remove data"),
    QT_TRANSLATE_NOOP("THexUndoKind", "Insert buffer"),
    QT_TRANSLATE_NOOP("THexUndoKind", "替换"),
    QT_TRANSLATE_NOOP("THexUndoKind", "Append buffer"),
    QT_TRANSLATE_NOOP("THexUndoKind", "插入半字节"),
    QT_TRANSLATE_NOOP("THexUndoKind", "删除半字节"),
    QT_TRANSLATE_NOOP("THexUndoKind", "转换"),
    QT_TRANSLATE_NOOP("THexUndoKind", "Cursor movement"),
    QT_TRANSLATE_NOOP("THexUndoKind", "Multiple modification"),
    QT_TRANSLATE_NOOP("THexUndoKind", "All data saved"),
};
// Ties the table's length to the engine's count of kinds, so a kind added there without a row here
// stops the build. Order and wording are not checked.
static_assert(std::size(KKindDescriptions) == HexUndoKindCount);

}  // namespace

QString UndoDescriptionText(const std::string& description) {
  for (const char* known : KKindDescriptions) {
    if (description == known) return QCoreApplication::translate(KContext, known);
  }
  return QString::fromStdString(description);
}
