/*
 * Joins the store, the launcher entry and the sheet into one run. Start must come before Sheet and
 * Exec, since it creates the sheet both dereference; Exec then blocks in the dialog and saves the
 * settings the sheet holds afterwards.
 */
#include "faultline/TFaultlineProgram.h"

#include <QGuiApplication>
#include <QScreen>

#include "faultline/TDesktopEntry.h"
#include "faultline/TFaultlineSheet.h"
#include "faultline/TMessageWindow.h"

TFaultlineProgram::TFaultlineProgram(QString programPath)
    : FProgramPath(std::move(programPath)), FStore(FProgramPath) {
  OnMessage = [](const QString& title, const QString& text) { TMessageWindow::ShowMessage(title, text); };
}

// Defined here, where TFaultlineSheet is a complete type, because unique_ptr needs that to delete
// the sheet.
TFaultlineProgram::~TFaultlineProgram() = default;

void TFaultlineProgram::WriteDesktopEntry() {
  if (const auto failure = TDesktopEntry::Write(FProgramPath))
    OnMessage(QStringLiteral("Setup"), TDesktopEntry::FailureMessage(*failure));
}

void TFaultlineProgram::Start() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QSize desktop = screen != nullptr ? screen->geometry().size() : QSize(800, 600);
  // A first run has no values yet: make sure the launcher entry is there before them.
  if (!FStore.UserValuesExist()) WriteDesktopEntry();
  const FaultlineSettings settings = FStore.Load(desktop);
  WriteDesktopEntry();
  FSheet = std::make_unique<TFaultlineSheet>(FProgramPath, settings, FStore.WebAddress());
  // Calls through the member instead of copying it, so a handler replaced after Start also
  // receives the sheet's messages.
  FSheet->OnMessage = [this](const QString& title, const QString& text) { OnMessage(title, text); };
}

int TFaultlineProgram::Exec() {
  FSheet->exec();
  FStore.Save(FSheet->Settings());
  return 0;
}
