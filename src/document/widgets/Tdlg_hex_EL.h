#pragma once
// The select-editor dialog: the document path of each candidate window in a list; OK is
// usable exactly while a line is selected, and a double-click on a line chooses it.
#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

class Tdlg_hex_EL : public QDialog {
  Q_OBJECT
 public:
  Tdlg_hex_EL(QWidget* Owner, const QStringList& Paths);

  QListWidget* Box;
  QPushButton* bOK;
  QPushButton* bCancel;

  // The selected line, or -1.
  int Selected() const;

 private:
  void UpdateOkButton();
};

// Shows the dialog modally; the index of the chosen line on OK, -1 on Cancel.
int SelectEditor(QWidget* Owner, const QStringList& Paths);
