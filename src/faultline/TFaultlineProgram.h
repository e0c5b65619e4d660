#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "faultline/TFaultlineStore.h"

class TFaultlineSheet;

// One run of the program: load the settings and set up the launcher entry, run the
// sheet until it closes, then save everything, however the sheet was closed.
class TFaultlineProgram {
 public:
  explicit TFaultlineProgram(QString programPath);
  ~TFaultlineProgram();

  // Shows one of the program's messages (title, text); the message window by default.
  std::function<void(const QString& title, const QString& text)> OnMessage;

  // Loads the settings, writes the launcher entry and builds the sheet.
  void Start();
  // The sheet built by Start().
  TFaultlineSheet& Sheet() { return *FSheet; }
  // Runs the sheet until it closes and saves the settings; returns the exit code.
  int Exec();

 private:
  void WriteDesktopEntry();

  QString FProgramPath;
  TFaultlineStore FStore;
  std::unique_ptr<TFaultlineSheet> FSheet;
};
