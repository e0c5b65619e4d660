/*
 * Asks where a disassembly listing starts and whether it ends at a bad instruction.
 * AskDisasmOptions runs a fresh dialog each time, so the defaults set in the constructor apply on
 * each call and earlier answers are not remembered.
 */
#include "document/widgets/Tdlg_hex_DA.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

#include "hexview/widgets/DialogButtons.h"

Tdlg_hex_DA::Tdlg_hex_DA(QWidget* Owner) : QDialog(Owner) {
  setObjectName(QStringLiteral("dlg_hex_DA"));
  setWindowTitle(tr("反汇编器选项"));
  rbStart = new QRadioButton(tr("从头开始"), this);
  rbStart->setObjectName(QStringLiteral("rbStart"));
  rbStart->setChecked(true);
  rbCaret = new QRadioButton(tr("从光标处开始"), this);
  rbCaret->setObjectName(QStringLiteral("rbCaret"));
  cbStop = new QCheckBox(tr("停止在第一次坏块"), this);
  cbStop->setObjectName(QStringLiteral("cbStop"));
  cbStop->setChecked(true);
  const TOkCancelRow buttons = MakeOkCancelRow(*this, tr("确定"), tr("取消"));
  bOK = buttons.Ok;
  bCancel = buttons.Cancel;
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(rbStart);
  layout->addWidget(rbCaret);
  layout->addWidget(cbStop);
  layout->addLayout(buttons.Row);
  setFixedSize(sizeHint());
}

std::optional<TDisasmChoice> AskDisasmOptions(QWidget* Owner) {
  auto dialog = std::make_unique<Tdlg_hex_DA>(Owner);
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  // Radio buttons with the same parent exclude each other, so rbCaret alone tells the start:
  // unchecked means from the beginning.
  return TDisasmChoice{dialog->rbCaret->isChecked(), dialog->cbStop->isChecked()};
}
