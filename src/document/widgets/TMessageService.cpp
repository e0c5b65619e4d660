#include "document/widgets/TMessageService.h"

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
  return answer == QMessageBox::Yes || answer == QMessageBox::No ? answer : QMessageBox::Cancel;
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
  QMessageBox box(icon, Message.Caption, Message.Text, buttons, FOwner);
  if (Message.Kind == TMessageKind::mkQuestion) box.setEscapeButton(QMessageBox::Cancel);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}
