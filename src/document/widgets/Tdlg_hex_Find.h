#pragma once
// The Find dialog: the text or hexadecimal digits to look for, whether they are text and
// whether case is ignored. "查找" is the default button and usable only while edFind holds
// something; hexadecimal input without a digit keeps the dialog open with the reason
// under the boxes. Created anew for each use.
#include <QDialog>

#include "document/engine/TFindData.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Tdlg_hex_Find : public QDialog {
  Q_OBJECT
 public:
  explicit Tdlg_hex_Find(QWidget* Owner);

  QLabel* Label1;
  QLineEdit* edFind;
  QCheckBox* cbText;
  QCheckBox* cbNoCase;
  QPushButton* btnFind;
  QPushButton* btnCancel;
  // Why the input cannot be searched for; shown only then.
  QLabel* lbProblem;

  // Presets the dialog: the text, its kind only when there is a text (the box is checked
  // otherwise), and the ignore-case box.
  void Load(const TFindData& Data);
  // The text and both boxes back into Data; the prepared bytes are the caller's.
  void Store(TFindData& Data) const;

 private:
  void UpdateButtons();
  void TryAccept();
};
