/*
 * Creates the buttons as children of the dialog, which deletes them, while the layout has no
 * parent and stays the caller's to delete until it is installed.
 */
#include "hexview/widgets/DialogButtons.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

TOkCancelRow MakeOkCancelRow(QDialog& Dialog, const QString& OkText, const QString& CancelText) {
  TOkCancelRow row;
  row.Ok = new QPushButton(OkText, &Dialog);
  row.Ok->setDefault(true);
  row.Cancel = new QPushButton(CancelText, &Dialog);
  QObject::connect(row.Ok, &QPushButton::clicked, &Dialog, &QDialog::accept);
  QObject::connect(row.Cancel, &QPushButton::clicked, &Dialog, &QDialog::reject);
  row.Row = new QHBoxLayout;
  row.Row->addStretch(1);
  row.Row->addWidget(row.Ok);
  row.Row->addWidget(row.Cancel);
  return row;
}
