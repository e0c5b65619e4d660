/*
 * Builds each message box from a TMessage and passes it to the virtual Show, so an override there
 * replaces them all. The asking methods check what Show returns and reduce it to an answer the
 * caller offered. Warnings and errors go through EngineMessageText first; questions and
 * information keep their text as given.
 */
#include "document/widgets/TMessageService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>

#include "document/widgets/EngineMessageText.h"

TMessageService::TMessageService(QWidget* Owner) : FOwner(Owner) {}

TMessageService::~TMessageService() = default;

QMessageBox::StandardButton TMessageService::AskYesNoCancel(const QString& Text, const QString& Caption) {
  TMessage message{
      TMessageKind::mkQuestion,
      Caption.isEmpty() ? QCoreApplication::translate("TMessageService", "Confirmation") : Caption, Text};
  const QMessageBox::StandardButton answer = Show(message);
  // Any answer but Yes or No counts as Cancel, including one an override of Show makes up.
  return answer == QMessageBox::Yes || answer == QMessageBox::No ? answer : QMessageBox::Cancel;
}

QMessageBox::StandardButton TMessageService::AskChoice(const QString& Text,
                                                       const QList<TMessageChoice>& Choices,
                                                       QMessageBox::StandardButton Escape,
                                                       QMessageBox::StandardButton Default) {
  TMessage message{TMessageKind::mkQuestion,
                   QCoreApplication::translate("TMessageService", "Confirmation"),
                   Text,
                   Choices,
                   Escape,
                   Default == QMessageBox::NoButton ? Escape : Default};
  const QMessageBox::StandardButton answer = Show(message);
  // Accepts the answer only if it was offered: with Save and Discard as choices, an Ok from Show
  // becomes Escape.
  for (const TMessageChoice& choice : Choices)
    if (choice.Button == answer) return answer;
  return Escape;
}

void TMessageService::ShowWarning(const QString& Text) {
  Show({TMessageKind::mkWarning, QCoreApplication::translate("TMessageService", "Warning"),
        EngineMessageText(Text.toStdString())});
}

void TMessageService::ShowError(const QString& Text) {
  Show({TMessageKind::mkError, QCoreApplication::translate("TMessageService", "Error"),
        EngineMessageText(Text.toStdString())});
}

void TMessageService::ShowInformation(const QString& Text, const QString& Caption) {
  Show({TMessageKind::mkInformation, Caption.isEmpty() ? QApplication::applicationName() : Caption, Text});
}

QMessageBox::StandardButton TMessageService::Show(const TMessage& Message) {
  // Starts from the information box; the other kinds change what differs.
  QMessageBox::Icon icon = QMessageBox::Information;
  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
  switch (Message.Kind) {
    case TMessageKind::mkQuestion:
      icon = QMessageBox::Question;
      buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      break;
    case TMessageKind::mkWarning:
      icon = QMessageBox::Warning;
      break;
    case TMessageKind::mkError:
      icon = QMessageBox::Critical;
      break;
    case TMessageKind::mkInformation:
      break;
  }
  // Choices replace the standard buttons; otherwise Yes, No and Cancel would appear beside them.
  if (!Message.Choices.isEmpty()) buttons = QMessageBox::NoButton;
  QMessageBox box(icon, Message.Caption, Message.Text, buttons, FOwner);
  for (const TMessageChoice& choice : Message.Choices) {
    // The button must exist before its text can be set. It is found again by its standard value,
    // so each choice needs a different one: a repeated value would rename the earlier button.
    box.addButton(choice.Button);
    box.button(choice.Button)->setText(choice.Text);
  }
  // Set after the buttons are added, since both calls look up a button already in the box. A plain
  // question keeps Qt's own choice of default button.
  if (Message.Kind == TMessageKind::mkQuestion) box.setEscapeButton(Message.Escape);
  if (!Message.Choices.isEmpty()) box.setDefaultButton(Message.Default);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}
