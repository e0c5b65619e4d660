#pragma once
// The Replace dialog: the find part of the Find dialog, and the replacement as text or
// hexadecimal digits. "替换" (the default) and "全部替换" are usable exactly while edFind
// holds something; "全部替换" closes the dialog with OK and sets ReplaceAllChosen, which
// starts cleared. Created anew for each use.
#include <QDialog>

#include "document/engine/TReplaceData.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class Tdlg_hex_Replace : public QDialog {
  Q_OBJECT
 public:
  explicit Tdlg_hex_Replace(QWidget* Owner);

  QLabel* Label1;
  QLineEdit* edFind;
  QCheckBox* cbFindText;
  QCheckBox* cbNoCase;
  QLabel* Label2;
  QLineEdit* edReplace;
  QCheckBox* cbReplaceText;
  QPushButton* btnReplace;
  QPushButton* btnReplaceAll;
  QPushButton* btnCancel;
  bool ReplaceAllChosen = false;

  // Presets both texts, each kind box only when its text is not empty, and ignore case.
  void Load(const TReplaceData& Data);
  // Texts, boxes and the replace-all choice back into Data; prepared bytes are the caller's.
  void Store(TReplaceData& Data) const;

 private:
  void UpdateButtons();
};
