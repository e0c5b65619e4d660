/*
 * Edits the text and the two options of a TFindData. The caller runs Load before showing the
 * dialog and Store after it was accepted; the dialog itself neither searches nor changes the data
 * in between. The Find button follows the edit through textChanged.
 */
#include "document/widgets/Tdlg_hex_Find.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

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
  connect(btnFind, &QPushButton::clicked, this, &QDialog::accept);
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
  layout->addLayout(buttons);
  setFixedSize(sizeHint());
  // The edit is still empty and has sent no signal, so the button has to be disabled here. Loading
  // an empty text sends none either.
  UpdateButtons();
}

void Tdlg_hex_Find::Load(const TFindData& Data) {
  edFind->setText(QString::fromStdString(Data.Text));
  // With no text from an earlier search, the box keeps the constructor's setting, checked,
  // whatever IsText holds.
  if (!Data.Text.empty()) cbText->setChecked(Data.IsText);
  cbNoCase->setChecked(Data.IgnoreCase);
  // With the old text selected, typing replaces it at once.
  edFind->selectAll();
}

// Writes these three fields only. Prepared still belongs to the previous text afterwards, so the
// caller has to renew it before searching, as cmFind does. The text is kept as UTF-8, which Load
// reads back.
void Tdlg_hex_Find::Store(TFindData& Data) const {
  Data.Text = edFind->text().toStdString();
  Data.IsText = cbText->isChecked();
  Data.IgnoreCase = cbNoCase->isChecked();
}

// Tests only for emptiness: a single space enables the button, and whether the input gives bytes
// to search for is settled after the dialog closes.
void Tdlg_hex_Find::UpdateButtons() {
  btnFind->setEnabled(!edFind->text().isEmpty());
}
