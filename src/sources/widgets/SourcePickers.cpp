/*
 * Runs each picker dialog modally, copies the raw field texts out, destroys the dialog and only
 * then turns the texts into numbers and a title. A cancelled dialog yields the default result,
 * with Accepted false. Accepted is set last, after the parsing that can raise.
 */
#include "sources/widgets/SourcePickers.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <memory>

#include "sources/engine/DeviceDumps.h"
#include "sources/widgets/TdlgDD.h"
#include "sources/widgets/TdlgMD.h"

namespace {

QWidget* OwnerOrActive(QWidget* Owner) {
  return Owner ? Owner : QApplication::activeWindow();
}

}  // namespace

TDiskPickerResult ExecuteDiskPicker(QWidget* Owner, const TDevicePaths& Paths) {
  auto dialog = std::make_unique<TdlgDD>(OwnerOrActive(Owner), Paths);
  TDiskPickerResult result;
  if (dialog->exec() != QDialog::Accepted) return result;
  const std::string sector = dialog->eSector->text().toStdString();
  const std::string count = dialog->eCount->text().toStdString();
  const TDiskCode code = dialog->SelectedCode();
  const std::string text = dialog->SelectedText();
  // SelectedText returns a reference into the dialog, so it was copied by value above, like the
  // field texts; nothing read below depends on the destroyed window.
  dialog.reset();
  result.Start = ParseDecimalField(sector);
  result.Count = ParseDecimalField(count);
  result.Code = code;
  result.Title = DiskDumpTitle(text, result.Start, result.Count);
  result.Accepted = true;
  return result;
}

TMemoryPickerResult ExecuteMemoryPicker(QWidget* Owner) {
  auto dialog = std::make_unique<TdlgMD>(OwnerOrActive(Owner));
  TMemoryPickerResult result;
  if (dialog->exec() != QDialog::Accepted) return result;
  // The four radio buttons exclude one another, so none of the first three being checked means the
  // custom range.
  TMemoryChoiceKind kind = dialog->rb1->isChecked()   ? mcBios
                           : dialog->rb2->isChecked() ? mcSmbios
                           : dialog->rb3->isChecked() ? mcVideoBios
                                                      : mcCustom;
  const std::string start = dialog->eStart->text().toStdString();
  const std::string size = dialog->eSize->text().toStdString();
  dialog.reset();
  // The two fields are parsed only for the custom range; with a fixed choice their text is ignored
  // and cannot raise.
  TMemoryChoice choice =
      kind == mcCustom ? MemoryChoice(kind, ParseHexField(start), ParseHexField(size)) : MemoryChoice(kind);
  result.Start = choice.Start;
  result.Size = choice.Size;
  result.Title = choice.Title;
  result.Accepted = true;
  return result;
}
