/*
 * Shows the inspector's rows as a tree of captions and values, some of which can be edited in
 * place. InspectorRowInfo, FRows and FHighlighted share one row number, and BuildRows makes an
 * item for each. ShowTexts brings results in through SetValueText and SetHighlighted; the user's
 * edits go out through ValueEdited to OnValueEdited or OnStartOffsetEdited. Both directions raise
 * itemChanged, so once that signal is connected, code that writes to an item sets FWriting to keep
 * its own change from passing for an edit.
 */
#include "document/widgets/TInspector.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLocale>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

#include "document/engine/InspectorEntry.h"

namespace {

constexpr int CaptionColumn = 0;
constexpr int ValueColumn = 1;

// The rows' captions, in the order of TInspectorRowIndex.
QString Caption(int Index) {
  // QT_TRANSLATE_NOOP only marks the literals; tr looks them up when a row is built. An entry left
  // out would still compile: the captions after it would move up one row and the last pointer
  // would be null.
  static const char* const Captions[InspectorRowCount] = {
      QT_TRANSLATE_NOOP("TInspector", "位置"),       QT_TRANSLATE_NOOP("TInspector", "开始偏移"),
      QT_TRANSLATE_NOOP("TInspector", "十六进制"),   QT_TRANSLATE_NOOP("TInspector", "二进制"),
      QT_TRANSLATE_NOOP("TInspector", "位置"),       QT_TRANSLATE_NOOP("TInspector", "十六进制"),
      QT_TRANSLATE_NOOP("TInspector", "二进制"),     QT_TRANSLATE_NOOP("TInspector", "选择"),
      QT_TRANSLATE_NOOP("TInspector", "CRC 32"),     QT_TRANSLATE_NOOP("TInspector", "MD5"),
      QT_TRANSLATE_NOOP("TInspector", "数据"),       QT_TRANSLATE_NOOP("TInspector", "8位"),
      QT_TRANSLATE_NOOP("TInspector", "签署"),       QT_TRANSLATE_NOOP("TInspector", "十六进制"),
      QT_TRANSLATE_NOOP("TInspector", "二进制"),     QT_TRANSLATE_NOOP("TInspector", "16位"),
      QT_TRANSLATE_NOOP("TInspector", "签署"),       QT_TRANSLATE_NOOP("TInspector", "十六进制"),
      QT_TRANSLATE_NOOP("TInspector", "二进制"),     QT_TRANSLATE_NOOP("TInspector", "32位"),
      QT_TRANSLATE_NOOP("TInspector", "签署"),       QT_TRANSLATE_NOOP("TInspector", "十六进制"),
      QT_TRANSLATE_NOOP("TInspector", "二进制"),     QT_TRANSLATE_NOOP("TInspector", "64位"),
      QT_TRANSLATE_NOOP("TInspector", "签署"),       QT_TRANSLATE_NOOP("TInspector", "十六进制"),
      QT_TRANSLATE_NOOP("TInspector", "二进制"),     QT_TRANSLATE_NOOP("TInspector", "单"),
      QT_TRANSLATE_NOOP("TInspector", "双"),         QT_TRANSLATE_NOOP("TInspector", "日期时间"),
      QT_TRANSLATE_NOOP("TInspector", "WIN SYS 64"), QT_TRANSLATE_NOOP("TInspector", "WIN FILE 64"),
      QT_TRANSLATE_NOOP("TInspector", "UNIX 32"),    QT_TRANSLATE_NOOP("TInspector", "DOS 32"),
      QT_TRANSLATE_NOOP("TInspector", "OLE 64"),     QT_TRANSLATE_NOOP("TInspector", "GUID"),
      QT_TRANSLATE_NOOP("TInspector", "ASM"),        QT_TRANSLATE_NOOP("TInspector", "摘要"),
      QT_TRANSLATE_NOOP("TInspector", "CRC 32"),     QT_TRANSLATE_NOOP("TInspector", "MD5"),
      QT_TRANSLATE_NOOP("TInspector", "数据大小"),
  };
  return TInspector::tr(Captions[Index]);
}

bool IsDark(const QPalette& Palette) {
  // Lightness runs from 0 to 255, so a white base (255) counts as light and a grey of 0x30 (48) as
  // dark.
  return Palette.color(QPalette::Base).lightness() < 128;
}

}  // namespace

TInspector::TInspector(QWidget* Parent) : QTreeWidget(Parent) {
  setObjectName(QStringLiteral("di"));
  setColumnCount(2);
  setHeaderHidden(true);
  setRootIsDecorated(true);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  // No built-in trigger opens an editor. Double click and F2 go through EditValue, which checks
  // the item's flag and opens the value column even when the caption was clicked.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setMouseTracking(true);
  header()->setStretchLastSection(true);
  // Rows are filled and coloured before itemChanged is connected below, so none of this reaches
  // ValueEdited. The caption column can be measured only once its texts are there.
  BuildRows();
  ApplyColours();
  resizeColumnToContents(CaptionColumn);
  connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* Item) { EditValue(Item); });
  connect(this, &QTreeWidget::itemChanged, this, &TInspector::ValueEdited);
}

// Measures sample values, a GUID of 38 characters and a date with two-digit parts, instead of the
// texts now shown, so the result does not vary with the bytes being inspected. The caption part
// does depend on the rows that are there.
int TInspector::PreferredWidth() const {
  const QFontMetrics metrics(font());
  const QString guid = QStringLiteral("{00000000-0000-0000-0000-000000000000}");
  const QString date =
      QLocale().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58, 58)), QLocale::ShortFormat);
  const int value =
      qMax(metrics.horizontalAdvance(guid), metrics.horizontalAdvance(date + QStringLiteral(" 00")));
  // The cell margins of both columns and room for the scroll bar.
  const int slack = 4 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 12;
  return sizeHintForColumn(CaptionColumn) + value + slack + 2 * frameWidth() +
         verticalScrollBar()->sizeHint().width();
}

void TInspector::BuildRows() {
  QFont bold = font();
  bold.setBold(true);
  for (int i = 0; i < InspectorRowCount; ++i) {
    const TInspectorRowInfo& info = InspectorRowInfo[static_cast<size_t>(i)];
    // A child is created inside its parent's item, so a parent must come before its children in
    // InspectorRowInfo; otherwise its slot in FRows would not be filled yet.
    auto* item = info.Parent < 0 ? new QTreeWidgetItem(this)
                                 : new QTreeWidgetItem(FRows[static_cast<size_t>(info.Parent)]);
    item->setText(CaptionColumn, Caption(i));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (info.Kind == TInspectorRowKind::rkCategory) {
      item->setFont(CaptionColumn, bold);
      // Spanning takes effect only for an item already in the tree, which creating it under its
      // parent has seen to.
      item->setFirstColumnSpanned(true);
    }
    FRows[static_cast<size_t>(i)] = item;
  }
  FRows[irStartOffset]->setText(ValueColumn, QStringLiteral("0"));
  FRows[irStartOffset]->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
  for (int i = 0; i < InspectorRowCount; ++i)
    if (InspectorRowTakesValue(i))
      FRows[static_cast<size_t>(i)]->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
  for (int i = 0; i < InspectorRowCount; ++i)
    FRows[static_cast<size_t>(i)]->setExpanded(!InspectorRowInfo[static_cast<size_t>(i)].Collapsed);
}

QColor TInspector::ValueColour(TInspectorRowKind Kind) const {
  // Read from the palette on each call, so a caller gets shades that suit the present background;
  // kinds without a case of their own share the default pair.
  const bool dark = IsDark(palette());
  switch (Kind) {
    case TInspectorRowKind::rkHex:
      return dark ? QColor(0xFF, 0x80, 0x80) : QColor(Qt::red);
    case TInspectorRowKind::rkBinary:
      return dark ? QColor(0x70, 0xE0, 0x70) : QColor(0x00, 0x80, 0x00);
    case TInspectorRowKind::rkSigned:
      return dark ? QColor(0x80, 0xA8, 0xFF) : QColor(Qt::blue);
    default:
      return dark ? QColor(0xA0, 0xC0, 0xFF) : QColor(0x00, 0x00, 0x80);
  }
}

void TInspector::ApplyColours() {
  // Put back at the end instead of cleared, so a call made while another writer has the flag
  // raised does not lower it too early. Colours raise itemChanged just as text does.
  const bool old = FWriting;
  FWriting = true;
  for (int i = 0; i < InspectorRowCount; ++i) {
    const TInspectorRowKind kind = InspectorRowInfo[static_cast<size_t>(i)].Kind;
    if (kind == TInspectorRowKind::rkCategory) continue;
    QTreeWidgetItem* item = FRows[static_cast<size_t>(i)];
    // On the yellow mark the light shades of a dark palette would vanish: navy always.
    item->setForeground(ValueColumn,
                        FHighlighted[static_cast<size_t>(i)] ? QColor(0x00, 0x00, 0x80) : ValueColour(kind));
    item->setBackground(ValueColumn, FHighlighted[static_cast<size_t>(i)] ? QBrush(Qt::yellow) : QBrush());
  }
  FWriting = old;
}

QTreeWidgetItem* TInspector::Row(int Index) const {
  return FRows[static_cast<size_t>(Index)];
}

QString TInspector::ValueText(int Index) const {
  return Row(Index)->text(ValueColumn);
}

QString TInspector::CaptionText(int Index) const {
  return Row(Index)->text(CaptionColumn);
}

bool TInspector::IsHighlighted(int Index) const {
  return FHighlighted[static_cast<size_t>(Index)];
}

void TInspector::SetValueText(int Index, const QString& Text) {
  QTreeWidgetItem* item = Row(Index);
  // The comparison is with the cell itself, so text the user typed is replaced as soon as the
  // value to show differs from it, while an unchanged row costs nothing.
  if (item->text(ValueColumn) == Text) return;
  FWriting = true;
  item->setText(ValueColumn, Text);
  // The caption carries the value as its tooltip too, so a value cut off by a narrow column can be
  // read from either cell.
  item->setToolTip(CaptionColumn, Text);
  item->setToolTip(ValueColumn, Text);
  FWriting = false;
}

void TInspector::SetHighlighted(int Index, bool Value) {
  if (FHighlighted[static_cast<size_t>(Index)] == Value) return;
  // Recorded as well as painted: ApplyColours reads this to keep the mark when the palette
  // changes.
  FHighlighted[static_cast<size_t>(Index)] = Value;
  FWriting = true;
  QTreeWidgetItem* item = Row(Index);
  item->setForeground(ValueColumn, Value ? QColor(0x00, 0x00, 0x80)
                                         : ValueColour(InspectorRowInfo[static_cast<size_t>(Index)].Kind));
  item->setBackground(ValueColumn, Value ? QBrush(Qt::yellow) : QBrush());
  FWriting = false;
}

namespace {

// The engine's words for a value that is none, in the interface's language.
QString ValueWord(const std::string& Text) {
  static const char* const words[] = {QT_TRANSLATE_NOOP("TInspector", "ERROR"),
                                      QT_TRANSLATE_NOOP("TInspector", "unknown")};
  // Only an exact match is translated; a number or any other text passes through as it is.
  for (const char* word : words)
    if (Text == word) return QCoreApplication::translate("TInspector", word);
  return QString::fromStdString(Text);
}

}  // namespace

void TInspector::ShowTexts(const TInspectorTexts& Texts) {
  for (int i = 0; i < InspectorRowCount; ++i) {
    const auto& text = Texts.Value[static_cast<size_t>(i)];
    // A row without a text keeps its value and its mark, so a partial set of results updates just
    // the rows it holds.
    if (!text) continue;
    SetValueText(i, ValueWord(*text));
    // The test relies on the order of the row numbers: a row moved into or out of the span from
    // irWinSys to irOle gains or loses its mark.
    if (i >= irWinSys && i <= irOle) SetHighlighted(i, Texts.Highlighted[static_cast<size_t>(i)]);
  }
}

void TInspector::CollapseRows() {
  collapseAll();
}

void TInspector::ExpandRows() {
  expandAll();
}

void TInspector::keyPressEvent(QKeyEvent* Event) {
  // Modifiers must match exactly: Ctrl+Shift+Page Up, for one, goes on to the tree. A key handled
  // here returns early, so the tree does not act on it as well.
  if (Event->modifiers() == Qt::ControlModifier && Event->key() == Qt::Key_PageUp) {
    CollapseRows();
    return;
  }
  if (Event->modifiers() == Qt::ControlModifier && Event->key() == Qt::Key_PageDown) {
    ExpandRows();
    return;
  }
  if (Event->key() == Qt::Key_F2 && Event->modifiers() == Qt::NoModifier) {
    EditValue(currentItem());
    return;
  }
  QTreeWidget::keyPressEvent(Event);
}

void TInspector::changeEvent(QEvent* Event) {
  QTreeWidget::changeEvent(Event);
  // The items store their colours, so a new palette does not reach them until they are painted
  // again.
  if (Event->type() == QEvent::PaletteChange) ApplyColours();
}

void TInspector::EditValue(QTreeWidgetItem* Item) {
  // F2 passes the current item, which is null while no row is current.
  if (Item != nullptr && (Item->flags() & Qt::ItemIsEditable)) editItem(Item, ValueColumn);
}

void TInspector::ValueEdited(QTreeWidgetItem* Item, int Column) {
  if (FWriting || Column != ValueColumn) return;
  if (Item != FRows[irStartOffset]) {
    // An item that is not in FRows gives the array's size here, which the range test below turns
    // away before it can be used as a row.
    const auto row = std::find(FRows.begin(), FRows.end(), Item) - FRows.begin();
    if (row >= InspectorRowCount || !InspectorRowTakesValue(static_cast<int>(row))) return;
    // The editor is still closing: the value is handed on (and any message shown) after.
    QMetaObject::invokeMethod(
        this,
        [this, row = static_cast<int>(row), text = Item->text(ValueColumn).trimmed()] {
          // Row and text were captured by value, since the cell may have been rewritten by the
          // time this runs. With this object as the context, the call is dropped if the inspector
          // is destroyed first.
          if (OnValueEdited) OnValueEdited(row, text);
        },
        Qt::QueuedConnection);
    return;
  }
  // Unlike the other rows, the start offset is handled at once: one parsed number feeds the hex
  // row, the binary row and the handler, while the edited cell keeps the text as typed.
  const int32_t value = ParseStartOffset(Item->text(ValueColumn).trimmed().toStdString());
  // Without the flag, the value column's new tooltip would come back here as a second edit, and
  // the offset would be reported twice.
  FWriting = true;
  Item->setToolTip(CaptionColumn, Item->text(ValueColumn));
  Item->setToolTip(ValueColumn, Item->text(ValueColumn));
  FWriting = false;
  SetValueText(irStartOffsetHex, QString::fromStdString(StartOffsetHexText(value)));
  SetValueText(irStartOffsetBinary, QString::fromStdString(StartOffsetBinaryText(value)));
  if (OnStartOffsetEdited) OnStartOffsetEdited(value);
}
