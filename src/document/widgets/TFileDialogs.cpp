/*
 * Runs the file choosers and remembers a folder for opening and another for saving. The Ask
 * methods handle the folder memory and delegate the dialog itself to the virtual Run methods, so
 * an override keeps that memory working.
 */
#include "document/widgets/TFileDialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>

namespace {

// Only the label is translated; the pattern in parentheses is what Qt filters by and must stay
// intact.
QString AllFilesFilter() {
  return QCoreApplication::translate("TFileDialogs", "All files") + QStringLiteral(" (*)");
}

void ShowHidden(QFileDialog& Dialog) {
  // Adds to the existing filter flags, since setting Hidden alone would drop the ones that list
  // files and folders.
  Dialog.setFilter(Dialog.filter() | QDir::Hidden);
  Dialog.setNameFilter(AllFilesFilter());
}

}  // namespace

TFileDialogs::TFileDialogs(QWidget* Owner) : FOwner(Owner) {}

TFileDialogs::~TFileDialogs() = default;

QString TFileDialogs::AskOpenFile() {
  const QStringList files = AskOpenFiles(false);
  return files.isEmpty() ? QString() : files.front();
}

QStringList TFileDialogs::AskOpenFiles(bool Multiple) {
  QStringList files = RunOpenDialog(FOpenFolder, Multiple);
  // Enforces the single-file promise even when an overridden RunOpenDialog returns more.
  if (!Multiple && files.size() > 1) files = files.mid(0, 1);
  // Cancelling leaves the folder unchanged; choosing /data/a.bin makes it /data.
  if (!files.isEmpty()) FOpenFolder = QFileInfo(files.front()).absolutePath();
  return files;
}

QString TFileDialogs::AskSaveFile() {
  const QString file = RunSaveDialog(FSaveFolder);
  if (!file.isEmpty()) FSaveFolder = QFileInfo(file).absolutePath();
  return file;
}

QStringList TFileDialogs::RunOpenDialog(const QString& Folder, bool Multiple) {
  QFileDialog dialog(FOwner, QString(), Folder);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(Multiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  ShowHidden(dialog);
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

QString TFileDialogs::RunSaveDialog(const QString& Folder) {
  QFileDialog dialog(FOwner, QString(), Folder);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  // AnyFile accepts a name that does not exist yet.
  dialog.setFileMode(QFileDialog::AnyFile);
  ShowHidden(dialog);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().front();
}
