#pragma once
// The date-time analysis options: the search date (a date picker with a calendar) and
// the tolerance in years back (an edit holding a number).
#include <QDate>
#include <QDialog>
#include <optional>

class QDateEdit;
class QLineEdit;
class QPushButton;

struct TDateSearchChoice {
  QDate SearchDate;
  int Tolerance = 3;
};

class Tdlg_hex_Date : public QDialog {
  Q_OBJECT
 public:
  explicit Tdlg_hex_Date(QWidget* Owner);

  QDateEdit* dtpDate;
  QLineEdit* edTolerance;
  QPushButton* bOK;
  QPushButton* bCancel;
};

// Shows the dialog modally, preset with Preset. On OK the date and the tolerance; nothing
// on Cancel. A tolerance that is not a whole number from 0 to 255 raises
// std::invalid_argument with a message for the user (the command ends there).
std::optional<TDateSearchChoice> AskDateSearch(QWidget* Owner, const TDateSearchChoice& Preset);
// The tolerance text as a number of years; std::invalid_argument when it is none.
int ToleranceOf(const QString& Text);
