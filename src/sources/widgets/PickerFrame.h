#pragma once
// The frame both source pickers share: the picture at the top left, the group of fields
// beside it and the dialogs' OK/Cancel row under the group. Returns the row's buttons.
#include <QString>

#include "hexview/widgets/DialogButtons.h"

class QDialog;
class QGroupBox;
class QLabel;

TOkCancelRow ArrangePickerFrame(QDialog& Dialog, QLabel* Image, QGroupBox* Group, const QString& OkText,
                                const QString& CancelText);
