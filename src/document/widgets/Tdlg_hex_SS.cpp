/*
 * Asks for the limits of a string search in a small modal dialog and hands them back as one value,
 * or as nothing when the user does not accept.
 */
#include "document/widgets/Tdlg_hex_SS.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <memory>

#include "hexview/widgets/DialogButtons.h"

Tdlg_hex_SS::Tdlg_hex_SS(QWidget* Owner) : QDialog(Owner) {
  setObjectName(QStringLiteral("dlg_hex_SS"));
  setWindowTitle(tr("字符串搜索选项"));
  seMin = new QSpinBox(this);
  seMin->setObjectName(QStringLiteral("seMin"));
  // The range goes in before the value: a new spin box ends at 99, so setting seMax to 1024 first
  // would leave 99.
  seMin->setRange(1, 1024);
  seMin->setValue(5);
  seMax = new QSpinBox(this);
  seMax->setObjectName(QStringLiteral("seMax"));
  seMax->setRange(1, 4096);
  seMax->setValue(1024);
  cbNonAlpha = new QCheckBox(tr("可以包含非字母数字字符"), this);
  cbNonAlpha->setObjectName(QStringLiteral("cbNonAlpha"));
  const TOkCancelRow buttons = MakeOkCancelRow(*this, tr("确定"), tr("取消"));
  bOK = buttons.Ok;
  bCancel = buttons.Cancel;
  auto* form = new QFormLayout;
  form->addRow(tr("最小字符串长度："), seMin);
  form->addRow(tr("最大字符串长度："), seMax);
  form->addRow(cbNonAlpha);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons.Row);
  // Comes last, since the size hint is taken from the finished layout.
  setFixedSize(sizeHint());
}

TStringScanOptions Tdlg_hex_SS::Options() const {
  return {seMin->value(), seMax->value(), cbNonAlpha->isChecked()};
}

std::optional<TStringScanOptions> AskStringSearchOptions(QWidget* Owner) {
  auto dialog = std::make_unique<Tdlg_hex_SS>(Owner);
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  // Closing only hides the dialog, so its boxes can still be read here.
  return dialog->Options();
}
