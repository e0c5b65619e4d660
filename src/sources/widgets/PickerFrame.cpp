#include "sources/widgets/PickerFrame.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "hexview/widgets/DialogButtons.h"

TOkCancelRow ArrangePickerFrame(QDialog& Dialog, QLabel* Image, QGroupBox* Group, const QString& OkText,
                                const QString& CancelText) {
  const TOkCancelRow buttons = MakeOkCancelRow(Dialog, OkText, CancelText);
  auto* right = new QVBoxLayout;
  right->addWidget(Group, 1);
  right->addLayout(buttons.Row);
  auto* main = new QHBoxLayout(&Dialog);
  main->addWidget(Image, 0, Qt::AlignTop);
  main->addLayout(right, 1);
  return buttons;
}
