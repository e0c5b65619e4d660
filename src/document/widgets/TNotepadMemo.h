#pragma once
// The notepad's text: a plain-text editor with undo, line numbers in a gutter that grows
// with the line count, the caret line on a yellow background once the caret has been
// placed, automatic indentation, tabs typed as spaces, blanks trimmed from the end of a
// line when Enter ends it, and files dropped on it appended as text (in the order given)
// instead of inserted as links.
#include <QPlainTextEdit>

class TNotepadMemo : public QPlainTextEdit {
  Q_OBJECT
 public:
  static constexpr int TabWidth = 8;

  explicit TNotepadMemo(QWidget* Parent = nullptr);

  // The highlighted line (from 0), -1 until the caret has been placed once.
  int NotepadLine() const { return FNotepadLine; }
  // The caret status in the notepad's tab: line, column, line count, the character code
  // at the caret (0 at the end of a line) and the selection length.
  QString StatusText() const;
  // Appends each file's text as lines; stops at the first file that cannot be read,
  // reports it through ReadFailed and returns false.
  bool AppendFiles(const QStringList& Paths);

  int GutterWidth() const;
  void PaintGutter(QPaintEvent* Event);

 signals:
  // The caret moved or the text changed.
  void StatusChanged();
  void ReadFailed(const QString& Path, const QString& Reason);

 protected:
  void resizeEvent(QResizeEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  bool canInsertFromMimeData(const QMimeData* Source) const override;
  void insertFromMimeData(const QMimeData* Source) override;

 private:
  void CaretMoved();
  void UpdateGutterWidth();
  void UpdateGutter(const QRect& Rect, int Dy);
  void HighlightLine();

  QWidget* FGutter;
  int FNotepadLine = -1;
};
