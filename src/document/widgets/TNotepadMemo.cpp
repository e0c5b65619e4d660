/*
 * Extends the plain-text editor through its signals and event overrides. Signals for line count,
 * scrolling and caret keep the gutter, the yellow line and the status current. Tab and Enter are
 * handled here when pressed without modifiers, and other keys go to the base class. Pasted or
 * dropped data takes the file path through AppendFiles if it holds local files, else the normal
 * one.
 */
#include "document/widgets/TNotepadMemo.h"

#include <QFile>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QUrl>

#include "document/engine/FormatText.h"

namespace {

// The strip left of the text. It forwards its painting to the memo, because the block geometry it
// needs is protected in QPlainTextEdit.
class TGutter : public QWidget {
 public:
  explicit TGutter(TNotepadMemo* Memo) : QWidget(Memo), FMemo(Memo) {}
  QSize sizeHint() const override { return QSize(FMemo->GutterWidth(), 0); }

 protected:
  void paintEvent(QPaintEvent* Event) override { FMemo->PaintGutter(Event); }

 private:
  TNotepadMemo* FMemo;
};

// Returns the local paths in the order given. Web links are left out, so data holding only those
// gives an empty list and is inserted as usual.
QStringList LocalFiles(const QMimeData* Source) {
  QStringList files;
  if (!Source->hasUrls()) return files;
  for (const QUrl& url : Source->urls())
    if (url.isLocalFile()) files << url.toLocalFile();
  return files;
}

}  // namespace

TNotepadMemo::TNotepadMemo(QWidget* Parent) : QPlainTextEdit(Parent), FGutter(new TGutter(this)) {
  QFont font(QStringLiteral("Courier New"));
  font.setStyleHint(QFont::TypeWriter);
  font.setPixelSize(11);
  setFont(font);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  // Measured in the current font, so it has to follow setFont.
  setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * TabWidth);
  connect(this, &QPlainTextEdit::blockCountChanged, this, &TNotepadMemo::UpdateGutterWidth);
  connect(this, &QPlainTextEdit::updateRequest, this, &TNotepadMemo::UpdateGutter);
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, &TNotepadMemo::CaretMoved);
  connect(this, &QPlainTextEdit::textChanged, this, &TNotepadMemo::StatusChanged);
  connect(this, &QPlainTextEdit::selectionChanged, this, &TNotepadMemo::StatusChanged);
  // No blockCountChanged comes for the line that already exists, so the first margin is set by
  // hand.
  UpdateGutterWidth();
}

QString TNotepadMemo::StatusText() const {
  const QTextCursor cursor = textCursor();
  const QChar at = document()->characterAt(cursor.position());
  // At the end of a line Qt returns a separator, and at the end of the text possibly a null
  // character; both are shown as code 0.
  const bool lineEnd = at.isNull() || at == QChar::ParagraphSeparator || at == QChar::LineSeparator;
  const std::string format = tr(" Line: %d   Col: %d   Lines: %d   Char: %2.2x   Sel: %d ").toStdString();
  return QString::fromStdString(FormatText(
      format,
      {int64_t(cursor.blockNumber() + 1), int64_t(cursor.positionInBlock() + 1), int64_t(blockCount()),
       int64_t(lineEnd ? 0 : at.unicode()), int64_t(cursor.selectedText().size())}));
}

bool TNotepadMemo::AppendFiles(const QStringList& Paths) {
  for (const QString& path : Paths) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
      emit ReadFailed(path, file.errorString());
      return false;
    }
    QString text = QString::fromUtf8(file.readAll());
    // Removes one line end, "\n" before "\r", so that "a\r\n" becomes "a". appendPlainText starts
    // a new paragraph itself, and a kept line end would add an empty line. "a\n\n" still keeps its
    // one empty line.
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    if (text.endsWith(QLatin1Char('\r'))) text.chop(1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    appendPlainText(text);
  }
  return true;
}

void TNotepadMemo::CaretMoved() {
  // Must be set before HighlightLine, which shows no highlight while it is -1.
  FNotepadLine = textCursor().blockNumber();
  HighlightLine();
  emit StatusChanged();
}

void TNotepadMemo::HighlightLine() {
  QTextEdit::ExtraSelection line;
  line.format.setBackground(QColor(Qt::yellow));
  line.format.setProperty(QTextFormat::FullWidthSelection, true);
  line.cursor = textCursor();
  // A full-width format colours the caret's line only if the cursor has no selection of its own.
  line.cursor.clearSelection();
  setExtraSelections(FNotepadLine >= 0 ? QList<QTextEdit::ExtraSelection>{line}
                                       : QList<QTextEdit::ExtraSelection>{});
}

int TNotepadMemo::GutterWidth() const {
  const int digits = QString::number(qMax(1, blockCount())).size();
  return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * qMax(2, digits);
}

void TNotepadMemo::UpdateGutterWidth() {
  setViewportMargins(GutterWidth(), 0, 0, 0);
}

void TNotepadMemo::UpdateGutter(const QRect& Rect, int Dy) {
  // Dy is the scroll distance in pixels: the numbers already painted move along with the text.
  // Without scrolling, only the changed strip is repainted.
  if (Dy)
    FGutter->scroll(0, Dy);
  else
    FGutter->update(0, Rect.y(), FGutter->width(), Rect.height());
  if (Rect.contains(viewport()->rect())) UpdateGutterWidth();
}

void TNotepadMemo::resizeEvent(QResizeEvent* Event) {
  QPlainTextEdit::resizeEvent(Event);
  const QRect r = contentsRect();
  // The gutter is a child of the memo, not of the viewport, and fills the left margin that
  // UpdateGutterWidth keeps free.
  FGutter->setGeometry(QRect(r.left(), r.top(), GutterWidth(), r.height()));
}

void TNotepadMemo::PaintGutter(QPaintEvent* Event) {
  QPainter painter(FGutter);
  painter.fillRect(Event->rect(), palette().color(QPalette::Button));
  painter.setPen(palette().color(QPalette::ButtonText));
  QTextBlock block = firstVisibleBlock();
  // contentOffset turns document coordinates into viewport coordinates, so each number stands
  // level with its line.
  int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
  while (block.isValid() && top <= Event->rect().bottom()) {
    const int height = qRound(blockBoundingRect(block).height());
    if (block.isVisible() && top + height >= Event->rect().top())
      painter.drawText(0, top, FGutter->width() - 4, fontMetrics().height(), Qt::AlignRight,
                       QString::number(block.blockNumber() + 1));
    block = block.next();
    top += height;
  }
}

void TNotepadMemo::keyPressEvent(QKeyEvent* Event) {
  if (Event->key() == Qt::Key_Tab && Event->modifiers() == Qt::NoModifier) {
    const int column = textCursor().positionInBlock();
    // Fills up to the next multiple of TabWidth: column 3 gets 5 blanks, column 8 gets 8.
    insertPlainText(QString(TabWidth - column % TabWidth, QLatin1Char(' ')));
    return;
  }
  if ((Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) &&
      Event->modifiers() == Qt::NoModifier) {
    QTextCursor cursor = textCursor();
    const QString line = cursor.block().text();
    int indent = 0;
    while (indent < line.size() && (line[indent] == QLatin1Char(' ') || line[indent] == QLatin1Char('\t')))
      ++indent;
    // With the caret inside the indentation, only the blanks before it are copied. The rest move
    // down with the text, which so keeps its column.
    indent = qMin(indent, cursor.positionInBlock());
    // One edit block, so a single undo takes back the trimming, the new line and its indentation.
    // The trimming reads the copy in line, whose indexes stay valid because it deletes backwards
    // from the caret. It stops at the indentation.
    cursor.beginEditBlock();
    // The line being ended keeps no blanks at its end.
    while (cursor.positionInBlock() > indent && line[cursor.positionInBlock() - 1] == QLatin1Char(' '))
      cursor.deletePreviousChar();
    cursor.insertBlock();
    cursor.insertText(line.left(indent));
    cursor.endEditBlock();
    setTextCursor(cursor);
    return;
  }
  QPlainTextEdit::keyPressEvent(Event);
}

bool TNotepadMemo::canInsertFromMimeData(const QMimeData* Source) const {
  // Files are accepted even if the base class would refuse the data.
  return !LocalFiles(Source).isEmpty() || QPlainTextEdit::canInsertFromMimeData(Source);
}

void TNotepadMemo::insertFromMimeData(const QMimeData* Source) {
  const QStringList files = LocalFiles(Source);
  if (files.isEmpty())
    QPlainTextEdit::insertFromMimeData(Source);
  else
    AppendFiles(files);
}
