#pragma once
// The program's message boxes. The main window owns one service and hands it to every
// window that asks the user something; a test hands a service that answers by script
// instead (override Show). Texts are shown as given: callers translate them; a warning or
// an error that is an engine's English message is shown in the interface's language
// (EngineMessageText).
#include <QList>
#include <QMessageBox>
#include <QString>

class QWidget;

enum class TMessageKind { mkQuestion, mkWarning, mkError, mkInformation };

// One answer of a question with answers of its own: the button it stands for and its text.
struct TMessageChoice {
  QMessageBox::StandardButton Button = QMessageBox::NoButton;
  QString Text;
};

struct TMessage {
  TMessageKind Kind = TMessageKind::mkInformation;
  QString Caption;
  QString Text;
  // A question with these answers instead of Yes, No and Cancel; Escape is the one that
  // closing the box gives, Default the one Enter gives.
  QList<TMessageChoice> Choices = {};
  QMessageBox::StandardButton Escape = QMessageBox::Cancel;
  QMessageBox::StandardButton Default = QMessageBox::Cancel;
};

class TMessageService {
 public:
  // Owner: the parent of the boxes (the main window); may be null.
  explicit TMessageService(QWidget* Owner = nullptr);
  virtual ~TMessageService();
  TMessageService(const TMessageService&) = delete;
  TMessageService& operator=(const TMessageService&) = delete;

  void SetOwner(QWidget* Owner) { FOwner = Owner; }
  QWidget* Owner() const { return FOwner; }

  // Question icon, Yes/No/Cancel, caption "Confirmation" unless one is given. Returns
  // QMessageBox::Yes, No or Cancel (closing the box counts as Cancel).
  QMessageBox::StandardButton AskYesNoCancel(const QString& Text, const QString& Caption = QString());
  // Question icon with the given answers, caption "Confirmation"; returns the button of the
  // answer chosen, Escape when the box was closed. Enter takes Default (Escape unless given).
  QMessageBox::StandardButton AskChoice(const QString& Text, const QList<TMessageChoice>& Choices,
                                        QMessageBox::StandardButton Escape,
                                        QMessageBox::StandardButton Default = QMessageBox::NoButton);
  // Warning icon, OK, caption "Warning".
  void ShowWarning(const QString& Text);
  // Error icon, OK, caption "Error".
  void ShowError(const QString& Text);
  // Information icon, OK, caption given (the application name when empty).
  void ShowInformation(const QString& Text, const QString& Caption = QString());

 protected:
  // Shows one box modally and returns the button pressed.
  virtual QMessageBox::StandardButton Show(const TMessage& Message);

 private:
  QWidget* FOwner;
};
