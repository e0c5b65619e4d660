#pragma once
// The disassembler options: list from the beginning (the default) or from the caret, and
// whether to stop at the first bad instruction (on).
#include <QDialog>
#include <optional>

class QCheckBox;
class QPushButton;
class QRadioButton;

struct TDisasmChoice {
  bool FromCaret = false;
  bool StopAtFirstBad = true;
};

class Tdlg_hex_DA : public QDialog {
  Q_OBJECT
 public:
  explicit Tdlg_hex_DA(QWidget* Owner);

  QRadioButton* rbStart;
  QRadioButton* rbCaret;
  QCheckBox* cbStop;
  QPushButton* bOK;
  QPushButton* bCancel;
};

// Shows the dialog modally; the choice on OK, nothing on Cancel.
std::optional<TDisasmChoice> AskDisasmOptions(QWidget* Owner);
