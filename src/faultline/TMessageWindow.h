#pragma once

#include <QDialog>
#include <QString>

// The program's own message window: a small modal box above every other window,
// centred on the desktop, with the title as its caption and an OK button. Messages
// titled "Error" carry the error icon.
class TMessageWindow : public QDialog {
 public:
  TMessageWindow(const QString& title, const QString& text, QWidget* parent = nullptr);

  // The text as shown: for "Error" messages the first "): " becomes ")" and two line
  // breaks; carriage returns (alone or before a line feed) become line breaks.
  static QString DisplayText(const QString& title, const QString& text);

  // Shows the message and waits until it is closed.
  static void ShowMessage(const QString& title, const QString& text);
};
