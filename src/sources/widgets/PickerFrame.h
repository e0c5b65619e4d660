#pragma once
// The frame both source pickers share: the picture at the top left, the group of fields
// beside it and the OK/Cancel row under the group, OK accepting and Cancel rejecting.
class QDialog;
class QGroupBox;
class QLabel;
class QPushButton;

void ArrangePickerFrame(QDialog& Dialog, QLabel* Image, QGroupBox* Group, QPushButton* Ok,
                        QPushButton* Cancel);
