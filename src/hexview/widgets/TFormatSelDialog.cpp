/*
 * Lets the user pick one clipboard format and remembers the pick for the next dialog. The current
 * list row is the shared state: row i stands for FFormats[i], and both the check box and accept
 * work from it through SelectedFormat. Results are stored only in accept, so cancelling leaves
 * them and LastChosenFormat as they were.
 */
#include "hexview/widgets/TFormatSelDialog.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>

#include "hexview/engine/HexClipFormats.h"

int TFormatSelDialog::LastChosenFormat = -1;

TFormatSelDialog::TFormatSelDialog(const std::vector<uint16_t>& Formats, bool HexText, QWidget* Parent)
    : QDialog(Parent), FFormats(Formats), FHexText(HexText) {
  setWindowTitle(tr("Select data format"));
  const QScreen* screen = Parent ? Parent->screen() : QGuiApplication::primaryScreen();
  const QSize area = screen ? screen->size() : QSize(1024, 768);
  // Qt holds back the resize event of a hidden widget until it is shown, so resizeEvent runs only
  // after the children created below exist.
  resize(area.width() / 4, area.height() / 4);
  FList = new QListWidget(this);
  int selected = 0;
  for (size_t i = 0; i < Formats.size(); ++i) {
    // Format names are the clipboard's own names, the same in every language.
    FList->addItem(QString::fromStdString(ClipFormatDisplayName(Formats[i])));
    // If a format occurs twice, the last matching row wins; with no match, as with the initial -1,
    // row 0 is preselected.
    if (Formats[i] == LastChosenFormat) selected = static_cast<int>(i);
  }
  FOk = new QPushButton(tr("确定"), this);
  FOk->setDefault(true);
  FOk->setEnabled(!Formats.empty());
  FCancel = new QPushButton(tr("取消"), this);
  FHexBox = new QCheckBox(tr("Hex text"), this);
  FHexBox->setChecked(HexText);
  connect(FOk, &QPushButton::clicked, this, &QDialog::accept);
  connect(FCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(FList, &QListWidget::currentRowChanged, this, [this] { UpdateHexTextBox(); });
  connect(FList, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
  if (!Formats.empty()) FList->setCurrentRow(selected);
  // An empty list sends no row change, so this call is what disables the check box then.
  UpdateHexTextBox();
}

uint16_t TFormatSelDialog::SelectedFormat() const {
  const int row = FList->currentRow();
  return row >= 0 && row < static_cast<int>(FFormats.size()) ? FFormats[static_cast<size_t>(row)] : 0;
}

void TFormatSelDialog::UpdateHexTextBox() {
  const uint16_t format = SelectedFormat();
  FHexBox->setEnabled(format == cfText || format == cfOemText);
}

void TFormatSelDialog::resizeEvent(QResizeEvent* Event) {
  QDialog::resizeEvent(Event);
  const int w = width();
  const int h = height();
  // A window 400 pixels wide gets two buttons of 168, at x = 16 and x = 216, with a gap of 32
  // between them.
  const int buttonWidth = w / 2 - 32;
  const int buttonHeight = FOk->sizeHint().height();
  const int buttonTop = h - buttonHeight - 8;
  FOk->setGeometry(16, buttonTop, buttonWidth, buttonHeight);
  FCancel->setGeometry(w - 16 - buttonWidth, buttonTop, buttonWidth, buttonHeight);
  const int boxHeight = FHexBox->sizeHint().height();
  FHexBox->setGeometry(16, buttonTop - 8 - boxHeight, w - 16, boxHeight);
  FList->setGeometry(0, 0, w, std::max(0, h - buttonHeight - boxHeight - 24));
}

void TFormatSelDialog::accept() {
  // Without a current row there is nothing to return, so the dialog stays open.
  if (FList->currentRow() < 0) return;
  FChosen = SelectedFormat();
  if (FChosen == cfText || FChosen == cfOemText) FHexText = FHexBox->isChecked();
  LastChosenFormat = FChosen;
  QDialog::accept();
}
