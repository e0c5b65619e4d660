/*
 * Connects the notepad's popup menu to the editor and moves its text to and from files. Undo, redo
 * and the clipboard actions go straight to the memo, while opening and saving run through Load and
 * Save here. Both ask for a path first, do nothing when it comes back empty, and report failures
 * through the message service.
 */
#include "document/widgets/TNotepadFiles.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTextCursor>

#include "document/widgets/TEditorMenus.h"
#include "document/widgets/TFileDialogs.h"
#include "document/widgets/TMessageService.h"
#include "document/widgets/TNotepadMemo.h"
#include "hexview/engine/AtomicFileWriter.h"

TNotepadFiles::TNotepadFiles(TNotepadMemo& Memo, TEditorMenus& Menus, TFileDialogs& Dialogs,
                             TMessageService& Messages, QObject* Parent)
    : QObject(Parent), FMemo(Memo), FMenus(Menus), FDialogs(Dialogs), FMessages(Messages) {
  TNotepadMemo* memo = &FMemo;
  // Makes the memo emit a signal instead of opening QPlainTextEdit's built-in menu.
  memo->setContextMenuPolicy(Qt::CustomContextMenu);
  // A scroll area reports this point in viewport coordinates, so the viewport maps it; mapping
  // from the memo would shift the menu by the margins.
  connect(memo, &QWidget::customContextMenuRequested, this,
          [this, memo](const QPoint& At) { FMenus.TextMenu->popup(memo->viewport()->mapToGlobal(At)); });
  // The states are worked out as the menu opens, so edits need not keep them up to date.
  connect(FMenus.TextMenu, &QMenu::aboutToShow, this, &TNotepadFiles::ShowMenuStates);
  connect(FMenus.tmUndo, &QAction::triggered, memo, &QPlainTextEdit::undo);
  connect(FMenus.tmRedo, &QAction::triggered, memo, &QPlainTextEdit::redo);
  connect(FMenus.tmCut, &QAction::triggered, memo, &QPlainTextEdit::cut);
  connect(FMenus.tmCopy, &QAction::triggered, memo, &QPlainTextEdit::copy);
  connect(FMenus.tmPaste, &QAction::triggered, memo, &QPlainTextEdit::paste);
  connect(FMenus.mmOpenFile, &QAction::triggered, this, &TNotepadFiles::Load);
  connect(FMenus.mmSavetoFile, &QAction::triggered, this, &TNotepadFiles::Save);
  connect(memo, &TNotepadMemo::ReadFailed, this, [this](const QString& Path, const QString& Reason) {
    FMessages.ShowError(tr("Cannot open %1. (%2)").arg(Path, Reason));
  });
}

void TNotepadFiles::ShowMenuStates() {
  FMenus.tmUndo->setEnabled(FMemo.document()->isUndoAvailable());
  FMenus.tmRedo->setEnabled(FMemo.document()->isRedoAvailable());
  const bool selected = FMemo.textCursor().hasSelection();
  FMenus.tmCut->setEnabled(selected);
  FMenus.tmCopy->setEnabled(selected);
  FMenus.tmPaste->setEnabled(FMemo.canPaste());
}

void TNotepadFiles::Load() {
  const QString path = FDialogs.AskOpenFile();
  if (path.isEmpty()) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    FMessages.ShowError(tr("Cannot open %1. (%2)").arg(path, file.errorString()));
    return;
  }
  // Bytes that are not valid UTF-8 become replacement characters rather than an error.
  QString text = QString::fromUtf8(file.readAll());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Replaced as one edit, so Undo brings the previous notes back.
  QTextCursor all(FMemo.document());
  // Inserting over the selection keeps the undo history, which setPlainText would clear.
  all.select(QTextCursor::Document);
  all.insertText(text);
}

void TNotepadFiles::Save() {
  const QString path = FDialogs.AskSaveFile();
  if (path.isEmpty()) return;
  QByteArray text = FMemo.toPlainText().toUtf8();
  // Ends the last line: "a" and "b" on two lines are saved as "a\nb\n". Empty notes give an empty
  // file, not a lone line break.
  if (!text.isEmpty()) text += '\n';
  // Save runs as a slot, and exceptions must not travel through Qt's signal delivery, so a failed
  // write ends here as a message.
  try {
    WriteFileAtomically(path.toStdString(), [&](const TAtomicWriteSink& Sink) {
      Sink(reinterpret_cast<const uint8_t*>(text.constData()), static_cast<size_t>(text.size()));
    });
  } catch (const std::exception& error) {
    FMessages.ShowError(QString::fromStdString(error.what()));
  }
}
