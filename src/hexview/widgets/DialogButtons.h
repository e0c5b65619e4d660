#pragma once
// The closing row every OK/Cancel dialog shares: the two buttons at the right, OK the
// default button and accepting the dialog, Cancel rejecting it. The texts are the
// caller's, so each dialog keeps them in its own translation context.
#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;

struct TOkCancelRow {
  QPushButton* Ok = nullptr;
  QPushButton* Cancel = nullptr;
  // Not yet in any layout: the dialog places it.
  QHBoxLayout* Row = nullptr;
};

TOkCancelRow MakeOkCancelRow(QDialog& Dialog, const QString& OkText, const QString& CancelText);
