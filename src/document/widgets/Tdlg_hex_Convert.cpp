/*
 * Asks for a source and a target character set and hands the two row numbers back to the caller.
 * ChooseConversion creates the dialog, presets the source list, runs it and reads both selections;
 * while it is open, each selection change in either list re-evaluates whether OK may be used.
 */
#include "document/widgets/Tdlg_hex_Convert.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <memory>

#include "hexview/widgets/DialogButtons.h"

namespace {

// The row of the first selected item, or -1 when nothing is selected; it goes by the selection,
// not by the list's current item.
int SelectedRow(const QListWidget* List) {
  const QList<QListWidgetItem*> items = List->selectedItems();
  return items.isEmpty() ? -1 : List->row(items.front());
}

}  // namespace

Tdlg_hex_Convert::Tdlg_hex_Convert(QWidget* Owner) : QDialog(Owner) {
  setWindowTitle(tr("转换"));
  const QStringList lines = {tr("ANSI"), tr("OEM代码页850"), tr("ASCII 7位"), tr("MAC"),
                             tr("EBCDIC代码页038")};
  Label1 = new QLabel(tr("From :"), this);
  Label2 = new QLabel(tr("To :"), this);
  lb1 = new QListWidget(this);
  lb2 = new QListWidget(this);
  lb1->setObjectName(QStringLiteral("lb1"));
  lb2->setObjectName(QStringLiteral("lb2"));
  lb1->addItems(lines);
  lb2->addItems(lines);
  const TOkCancelRow buttons = MakeOkCancelRow(*this, tr("确定"), tr("取消"));
  bOK = buttons.Ok;
  bCancel = buttons.Cancel;
  connect(lb1, &QListWidget::itemSelectionChanged, this, &Tdlg_hex_Convert::UpdateOkButton);
  connect(lb2, &QListWidget::itemSelectionChanged, this, &Tdlg_hex_Convert::UpdateOkButton);

  auto* grid = new QGridLayout;
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Label2, 0, 1);
  grid->addWidget(lb1, 1, 0);
  grid->addWidget(lb2, 1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons.Row);
  // Wide enough for the longest name in the interface's language (the English names are
  // longer than the Chinese ones), never narrower than the usual 300 pixels.
  const int listWidth = lb1->sizeHintForColumn(0) + 2 * lb1->frameWidth() + 8;
  lb1->setMinimumWidth(listWidth);
  lb2->setMinimumWidth(listWidth);
  setFixedSize(qMax(300, sizeHint().width()), 239);
  // No selection signal has come yet, so the button's first state has to be set by hand: both rows
  // are -1 and OK starts disabled.
  UpdateOkButton();
}

void Tdlg_hex_Convert::UpdateOkButton() {
  const int from = SelectedRow(lb1);
  const int to = SelectedRow(lb2);
  bOK->setEnabled(from >= 0 && to >= 0 && from != to);
}

bool ChooseConversion(QWidget* Owner, int& From, int& To) {
  auto dialog = std::make_unique<Tdlg_hex_Convert>(Owner);
  // Setting the current row also selects it. The target list gets no preset, so the incoming value
  // of To is not used and OK waits for a choice there.
  if (From >= 0 && From < Tdlg_hex_Convert::KindCount) dialog->lb1->setCurrentRow(From);
  // Acceptance alone is not enough: the rows are read only while the button's rule holds, so From
  // and To never receive -1 or the same row twice.
  if (dialog->exec() != QDialog::Accepted || !dialog->bOK->isEnabled()) return false;
  From = SelectedRow(dialog->lb1);
  To = SelectedRow(dialog->lb2);
  return true;
}
