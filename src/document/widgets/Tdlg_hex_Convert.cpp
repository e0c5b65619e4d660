/*
 * Lets the user pick two different lines from two equal lists and returns their row numbers. Each
 * selection change in either list runs UpdateOkButton, which decides whether OK is enabled;
 * ChooseConversion reads that state again before it writes to the caller's variables.
 */
#include "document/widgets/Tdlg_hex_Convert.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <memory>

namespace {

// Goes by the selection rather than the current row, since a list widget can have a current row
// that is not selected. The result is -1 when nothing is selected.
int SelectedRow(const QListWidget* List) {
  const QList<QListWidgetItem*> items = List->selectedItems();
  return items.isEmpty() ? -1 : List->row(items.front());
}

}  // namespace

Tdlg_hex_Convert::Tdlg_hex_Convert(QWidget* Owner) : QDialog(Owner) {
  setWindowTitle(tr("转换"));
  setFixedSize(300, 239);
  // The order matters, because the row numbers go back to the caller as the result. The number of
  // lines must agree with KindCount, which limits the preselected row.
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
  bOK = new QPushButton(tr("确定"), this);
  bCancel = new QPushButton(tr("取消"), this);
  bOK->setDefault(true);
  connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(bCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(lb1, &QListWidget::itemSelectionChanged, this, &Tdlg_hex_Convert::UpdateOkButton);
  connect(lb2, &QListWidget::itemSelectionChanged, this, &Tdlg_hex_Convert::UpdateOkButton);

  auto* grid = new QGridLayout;
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Label2, 0, 1);
  grid->addWidget(lb1, 1, 0);
  grid->addWidget(lb2, 1, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bOK);
  buttons->addWidget(bCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  // Nothing is selected yet and no signal has fired, so this call is what disables OK at the
  // start.
  UpdateOkButton();
}

// Rows 0 and 3 enable OK; rows 2 and 2, or a list without a selection, disable it.
void Tdlg_hex_Convert::UpdateOkButton() {
  const int from = SelectedRow(lb1);
  const int to = SelectedRow(lb2);
  bOK->setEnabled(from >= 0 && to >= 0 && from != to);
}

bool ChooseConversion(QWidget* Owner, int& From, int& To) {
  auto dialog = std::make_unique<Tdlg_hex_Convert>(Owner);
  if (From >= 0 && From < Tdlg_hex_Convert::KindCount) dialog->lb1->setCurrentRow(From);
  // The second test guards against a dialog accepted by some way other than the button: From and
  // To never receive -1 or two equal rows.
  if (dialog->exec() != QDialog::Accepted || !dialog->bOK->isEnabled()) return false;
  From = SelectedRow(dialog->lb1);
  To = SelectedRow(dialog->lb2);
  return true;
}
