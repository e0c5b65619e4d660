/*
 * Collects a search text, its replacement and their options for a replace command. A caller uses
 * Load to preset the fields, runs the dialog and fetches the answers with Store; the dialog itself
 * replaces nothing. UpdateButtons follows the edits and keeps both replace buttons off while there
 * is nothing to look for.
 */
#include "document/widgets/Tdlg_hex_Replace.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Creates a check box with its object name and initial state; the owner deletes it.
QCheckBox* Box(QWidget* Owner, const char* Name, const QString& Caption, bool Checked) {
  auto* box = new QCheckBox(Caption, Owner);
  box->setObjectName(QString::fromLatin1(Name));
  box->setChecked(Checked);
  return box;
}

// Creates a named edit, wide enough for longer texts, that the owner deletes.
QLineEdit* Edit(QWidget* Owner, const char* Name) {
  auto* edit = new QLineEdit(Owner);
  edit->setObjectName(QString::fromLatin1(Name));
  edit->setMinimumWidth(320);
  return edit;
}

}  // namespace

Tdlg_hex_Replace::Tdlg_hex_Replace(QWidget* Owner) : QDialog(Owner) {
  setObjectName(QStringLiteral("dlg_hex_Replace"));
  setWindowTitle(tr("替换"));
  Label1 = new QLabel(tr("输入文本或十六进制数据搜索："), this);
  edFind = Edit(this, "edFind");
  Label1->setBuddy(edFind);
  cbFindText = Box(this, "cbFindText", tr("查找文本"), true);
  cbNoCase = Box(this, "cbNoCase", tr("忽略大小写"), false);
  Label2 = new QLabel(tr("输入替换文本或十六进制数据："), this);
  edReplace = Edit(this, "edReplace");
  Label2->setBuddy(edReplace);
  cbReplaceText = Box(this, "cbReplaceText", tr("文本"), true);
  btnReplace = new QPushButton(tr("替换"), this);
  btnReplace->setObjectName(QStringLiteral("btnReplace"));
  btnReplace->setDefault(true);
  btnReplaceAll = new QPushButton(tr("全部替换"), this);
  btnReplaceAll->setObjectName(QStringLiteral("btnReplaceAll"));
  btnCancel = new QPushButton(tr("取消"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  connect(btnReplace, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnReplaceAll, &QPushButton::clicked, this, [this] {
    // Set before accept, so that the choice is in place when the modal call returns and Store
    // reads it.
    ReplaceAllChosen = true;
    accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(edFind, &QLineEdit::textChanged, this, &Tdlg_hex_Replace::UpdateButtons);
  connect(edReplace, &QLineEdit::textChanged, this, &Tdlg_hex_Replace::UpdateButtons);

  auto* findBoxes = new QHBoxLayout;
  findBoxes->addWidget(cbFindText);
  findBoxes->addWidget(cbNoCase);
  findBoxes->addStretch(1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnReplace);
  buttons->addWidget(btnReplaceAll);
  buttons->addWidget(btnCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(edFind);
  layout->addLayout(findBoxes);
  layout->addSpacing(6);
  layout->addWidget(Label2);
  layout->addWidget(edReplace);
  layout->addWidget(cbReplaceText);
  layout->addLayout(buttons);
  // Taken after the layout is filled, as the size hint depends on its contents.
  setFixedSize(sizeHint());
  // No signal has fired yet for the empty edit, so the buttons are switched off here.
  UpdateButtons();
}

// An empty text leaves its kind box at the constructor's default, checked. setText emits
// textChanged when the text differs, which updates the buttons.
void Tdlg_hex_Replace::Load(const TReplaceData& Data) {
  edFind->setText(QString::fromStdString(Data.FindText));
  edReplace->setText(QString::fromStdString(Data.ReplaceText));
  if (!Data.FindText.empty()) cbFindText->setChecked(Data.FindIsText);
  if (!Data.ReplaceText.empty()) cbReplaceText->setChecked(Data.ReplaceIsText);
  cbNoCase->setChecked(Data.IgnoreCase);
  // Selected so that typing replaces the previous search text at once.
  edFind->selectAll();
}

void Tdlg_hex_Replace::Store(TReplaceData& Data) const {
  Data.FindText = edFind->text().toStdString();
  Data.ReplaceText = edReplace->text().toStdString();
  Data.FindIsText = cbFindText->isChecked();
  Data.ReplaceIsText = cbReplaceText->isChecked();
  Data.IgnoreCase = cbNoCase->isChecked();
  Data.ReplaceAll = ReplaceAllChosen;
}

// Looks only at the search text: an empty replacement is allowed.
void Tdlg_hex_Replace::UpdateButtons() {
  const bool usable = !edFind->text().isEmpty();
  btnReplace->setEnabled(usable);
  btnReplaceAll->setEnabled(usable);
}
