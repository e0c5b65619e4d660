#pragma once
// The memory dump dialog: the system BIOS, the SMBIOS table, the video BIOS or a custom
// range in hexadecimal. The range fields are enabled exactly when "custom" is chosen.
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TdlgMD : public QDialog {
  Q_OBJECT
 public:
  explicit TdlgMD(QWidget* Owner);

  QLabel* Image1;
  QGroupBox* GroupBox1;
  QRadioButton* rb1;
  QRadioButton* rb2;
  QRadioButton* rb3;
  QRadioButton* rb4;
  QLabel* Label1;
  QLineEdit* eStart;
  QLabel* Label2;
  QLineEdit* eSize;
  QPushButton* Button1;
  QPushButton* bCancel;

 private:
  void RbClick();
};
