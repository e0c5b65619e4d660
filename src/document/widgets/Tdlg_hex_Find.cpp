/*
 * Collects a search term and its options and refuses hexadecimal input that yields no bytes. Load
 * fills the controls from a TFindData and Store writes them back after the dialog is accepted. In
 * between, the Find button goes through TryAccept, which either closes the dialog or shows the
 * reason in lbProblem.
 */
#include "document/widgets/Tdlg_hex_Find.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "hexview/engine/HexConvert.h"

Tdlg_hex_Find::Tdlg_hex_Find(QWidget* Owner) : QDialog(Owner) {
  setObjectName(QStringLiteral("dlg_hex_Find"));
  setWindowTitle(tr("查找"));
  Label1 = new QLabel(tr("输入文本或十六进制数据搜索："), this);
  edFind = new QLineEdit(this);
  edFind->setObjectName(QStringLiteral("edFind"));
  edFind->setMinimumWidth(320);
  Label1->setBuddy(edFind);
  cbText = new QCheckBox(tr("查找文本"), this);
  cbText->setObjectName(QStringLiteral("cbText"));
  cbText->setChecked(true);
  cbNoCase = new QCheckBox(tr("忽略大小写"), this);
  cbNoCase->setObjectName(QStringLiteral("cbNoCase"));
  btnFind = new QPushButton(tr("查找"), this);
  btnFind->setObjectName(QStringLiteral("btnFind"));
  btnFind->setDefault(true);
  btnCancel = new QPushButton(tr("取消"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  lbProblem = new QLabel(this);
  lbProblem->setObjectName(QStringLiteral("lbProblem"));
  lbProblem->setWordWrap(true);
  lbProblem->setStyleSheet(QStringLiteral("color: #C00000"));
  lbProblem->hide();
  connect(btnFind, &QPushButton::clicked, this, &Tdlg_hex_Find::TryAccept);
  // The reason concerns hexadecimal input only, so it goes stale as soon as the kind of input is
  // switched.
  connect(cbText, &QCheckBox::toggled, lbProblem, &QWidget::hide);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(edFind, &QLineEdit::textChanged, this, &Tdlg_hex_Find::UpdateButtons);

  auto* boxes = new QHBoxLayout;
  boxes->addWidget(cbText);
  boxes->addWidget(cbNoCase);
  boxes->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnFind);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(edFind);
  layout->addLayout(boxes);
  layout->addWidget(lbProblem);
  layout->addLayout(buttons);
  // The dialog keeps its size to its contents, so the reason line fits when it appears.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // No textChanged has been sent yet, so this call disables the Find button for the empty edit.
  UpdateButtons();
}

void Tdlg_hex_Find::TryAccept() {
  // Hexadecimal input without a single digit would search for nothing: the dialog stays
  // and says why, instead of closing without a word.
  if (!cbText->isChecked() && HexTextToBytes(edFind->text().toStdString(), false).empty()) {
    lbProblem->setText(
        tr("“%1”中没有十六进制数字，无法作为十六进制数据搜索。请输入如 4D 5A 的数据，或勾选“查找文本”。")
            .arg(edFind->text()));
    lbProblem->show();
    edFind->setFocus();
    // With the rejected input selected, the next typing replaces it; that change also hides the
    // reason through UpdateButtons.
    edFind->selectAll();
    return;
  }
  accept();
}

void Tdlg_hex_Find::Load(const TFindData& Data) {
  // A text that differs from the empty edit raises textChanged, which enables the Find button.
  edFind->setText(QString::fromStdString(Data.Text));
  // Without a previous text its kind means nothing, so the constructor's checked state stays.
  if (!Data.Text.empty()) cbText->setChecked(Data.IsText);
  cbNoCase->setChecked(Data.IgnoreCase);
  edFind->selectAll();
}

void Tdlg_hex_Find::Store(TFindData& Data) const {
  Data.Text = edFind->text().toStdString();
  Data.IsText = cbText->isChecked();
  Data.IgnoreCase = cbNoCase->isChecked();
}

void Tdlg_hex_Find::UpdateButtons() {
  // Runs on each change of the text, as the reason quotes the text before the change.
  lbProblem->hide();
  btnFind->setEnabled(!edFind->text().isEmpty());
}
