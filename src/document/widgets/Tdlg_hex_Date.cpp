/*
 * Asks for a date and a tolerance in years. AskDateSearch fills a new dialog from the preset, runs
 * it and turns the fields into a result; the tolerance text is checked by ToleranceOf only after
 * the dialog has been accepted.
 */
#include "document/widgets/Tdlg_hex_Date.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

#include "hexview/widgets/DialogButtons.h"

Tdlg_hex_Date::Tdlg_hex_Date(QWidget* Owner) : QDialog(Owner) {
  setObjectName(QStringLiteral("dlg_hex_Date"));
  setWindowTitle(tr("日期时间分析"));
  dtpDate = new QDateEdit(this);
  dtpDate->setObjectName(QStringLiteral("dtpDate"));
  dtpDate->setCalendarPopup(true);
  dtpDate->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
  edTolerance = new QLineEdit(QStringLiteral("3"), this);
  edTolerance->setObjectName(QStringLiteral("edTolerance"));
  const TOkCancelRow buttons = MakeOkCancelRow(*this, tr("确定"), tr("取消"));
  bOK = buttons.Ok;
  bCancel = buttons.Cancel;
  auto* form = new QFormLayout;
  form->addRow(tr("搜索日期："), dtpDate);
  form->addRow(tr("过去公差[年]："), edTolerance);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons.Row);
  setFixedSize(sizeHint());
}

// Blanks around the number are ignored, so " 12 " gives 12, while an empty text, "3.5", "-1" and
// "256" throw. The message quotes the text as it was typed, blanks included.
int ToleranceOf(const QString& Text) {
  bool ok = false;
  const int value = Text.trimmed().toInt(&ok);
  // The tolerance is a count of years held in a byte: anything else would wrap round.
  if (!ok || value < 0 || value > 255)
    throw std::invalid_argument(
        QObject::tr("'%1' is not a valid number of years (0 to 255)").arg(Text).toStdString());
  return value;
}

std::optional<TDateSearchChoice> AskDateSearch(QWidget* Owner, const TDateSearchChoice& Preset) {
  auto dialog = std::make_unique<Tdlg_hex_Date>(Owner);
  dialog->dtpDate->setDate(Preset.SearchDate);
  // Replaces the "3" that the constructor puts in the edit.
  dialog->edTolerance->setText(QString::number(Preset.Tolerance));
  if (dialog->exec() != QDialog::Accepted) return std::nullopt;
  // An exception from ToleranceOf leaves this function with the dialog already closed; the
  // unique_ptr deletes it on the way out.
  return TDateSearchChoice{dialog->dtpDate->date(), ToleranceOf(dialog->edTolerance->text())};
}
