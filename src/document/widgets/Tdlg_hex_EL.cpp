/*
 * Shows a list of paths and returns the row chosen. A line can be confirmed with OK or by a
 * double-click, and both depend on Selected, which also supplies the result. With an empty list OK
 * stays disabled and the dialog can only be cancelled.
 */
#include "document/widgets/Tdlg_hex_EL.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

Tdlg_hex_EL::Tdlg_hex_EL(QWidget* Owner, const QStringList& Paths) : QDialog(Owner) {
  setObjectName(QStringLiteral("dlg_hex_EL"));
  setWindowTitle(tr("选择编辑器"));
  setSizeGripEnabled(true);
  Box = new QListWidget(this);
  Box->setObjectName(QStringLiteral("Box"));
  Box->addItems(Paths);
  auto* buttons = new QDialogButtonBox(this);
  bOK = buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
  bCancel = buttons->addButton(tr("取消"), QDialogButtonBox::RejectRole);
  bOK->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(Box, &QListWidget::itemSelectionChanged, this, &Tdlg_hex_EL::UpdateOkButton);
  // A double-click accepts without going through bOK, so it makes its own check for a selected
  // line.
  connect(Box, &QListWidget::itemDoubleClicked, this, [this] {
    if (Selected() >= 0) accept();
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Box, 1);
  layout->addWidget(buttons);
  resize(420, 260);
  // No line is selected at first, and the signal only comes with a change.
  UpdateOkButton();
}

int Tdlg_hex_EL::Selected() const {
  const QList<QListWidgetItem*> items = Box->selectedItems();
  return items.isEmpty() ? -1 : Box->row(items.front());
}

void Tdlg_hex_EL::UpdateOkButton() {
  bOK->setEnabled(Selected() >= 0);
}

// The lines are added in the order of Paths and not sorted, so the row returned is also an index
// into Paths.
int SelectEditor(QWidget* Owner, const QStringList& Paths) {
  auto dialog = std::make_unique<Tdlg_hex_EL>(Owner, Paths);
  if (dialog->exec() != QDialog::Accepted) return -1;
  return dialog->Selected();
}
