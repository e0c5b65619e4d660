/*
 * Lets the user pick one path from a list and returns its index. SelectEditor runs the dialog; the
 * selection drives the OK button, and both a double-click and the final result go through
 * Selected, so the index matches the order of Paths.
 */
#include "document/widgets/Tdlg_hex_EL.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "hexview/widgets/DialogButtons.h"

Tdlg_hex_EL::Tdlg_hex_EL(QWidget* Owner, const QStringList& Paths) : QDialog(Owner) {
  setObjectName(QStringLiteral("dlg_hex_EL"));
  setWindowTitle(tr("选择编辑器"));
  setSizeGripEnabled(true);
  Box = new QListWidget(this);
  Box->setObjectName(QStringLiteral("Box"));
  Box->addItems(Paths);
  const TOkCancelRow buttons = MakeOkCancelRow(*this, tr("确定"), tr("取消"));
  bOK = buttons.Ok;
  bCancel = buttons.Cancel;
  connect(Box, &QListWidget::itemSelectionChanged, this, &Tdlg_hex_EL::UpdateOkButton);
  connect(Box, &QListWidget::itemDoubleClicked, this, [this] {
    if (Selected() >= 0) accept();
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Box, 1);
  layout->addLayout(buttons.Row);
  resize(420, 260);
  // Sets the button before any selection signal has come; with an empty Paths it stays disabled
  // and only cancelling is left.
  UpdateOkButton();
}

int Tdlg_hex_EL::Selected() const {
  const QList<QListWidgetItem*> items = Box->selectedItems();
  return items.isEmpty() ? -1 : Box->row(items.front());
}

void Tdlg_hex_EL::UpdateOkButton() {
  bOK->setEnabled(Selected() >= 0);
}

int SelectEditor(QWidget* Owner, const QStringList& Paths) {
  auto dialog = std::make_unique<Tdlg_hex_EL>(Owner, Paths);
  if (dialog->exec() != QDialog::Accepted) return -1;
  // The list is read after exec has returned, while the dialog object still exists.
  return dialog->Selected();
}
