/*
 * Lays out a picker's existing controls and ties its two buttons to the dialog's result, so the
 * dialog must have created all of them before the call.
 */
#include "sources/widgets/PickerFrame.h"

#include <QDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void ArrangePickerFrame(QDialog& Dialog, QLabel* Image, QGroupBox* Group, QPushButton* Ok,
                        QPushButton* Cancel) {
  Ok->setDefault(true);
  QObject::connect(Ok, &QPushButton::clicked, &Dialog, &QDialog::accept);
  QObject::connect(Cancel, &QPushButton::clicked, &Dialog, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Ok);
  buttons->addWidget(Cancel);
  auto* right = new QVBoxLayout;
  // The stretch of 1 gives the group whatever height the button row leaves over.
  right->addWidget(Group, 1);
  right->addLayout(buttons);
  auto* main = new QHBoxLayout(&Dialog);
  main->addWidget(Image, 0, Qt::AlignTop);
  main->addLayout(right, 1);
}
