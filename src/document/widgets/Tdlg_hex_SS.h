#pragma once
// The string search options: shortest and longest run listed and whether runs may hold
// characters other than letters, digits, ":" and space. Created for each use with its
// defaults (5, 1024, off).
#include <QDialog>
#include <optional>

#include "document/engine/TStringScanner.h"

class QCheckBox;
class QPushButton;
class QSpinBox;

class Tdlg_hex_SS : public QDialog {
  Q_OBJECT
 public:
  explicit Tdlg_hex_SS(QWidget* Owner);

  QSpinBox* seMin;
  QSpinBox* seMax;
  QCheckBox* cbNonAlpha;
  QPushButton* bOK;
  QPushButton* bCancel;

  TStringScanOptions Options() const;
};

// Shows the dialog modally; the options on OK, nothing on Cancel.
std::optional<TStringScanOptions> AskStringSearchOptions(QWidget* Owner);
