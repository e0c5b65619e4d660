#pragma once
// The conversion dialog: the character set the bytes are in (From) and the one they
// should be in (To), as two lists of the same five lines; a line's index is the ordinal
// of its translation kind. OK is usable exactly when both lists have a line selected and
// the two lines differ.
#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

class Tdlg_hex_Convert : public QDialog {
  Q_OBJECT
 public:
  explicit Tdlg_hex_Convert(QWidget* Owner);

  QLabel* Label1;
  QListWidget* lb1;
  QLabel* Label2;
  QListWidget* lb2;
  QPushButton* bOK;
  QPushButton* bCancel;

  static constexpr int KindCount = 5;

 private:
  void UpdateOkButton();
};

// Shows the dialog modally with line From preselected in the From list (none when From is
// not 0..4). On OK sets From and To to the chosen lines and returns true; on Cancel
// returns false and changes nothing.
bool ChooseConversion(QWidget* Owner, int& From, int& To);
