#pragma once
// Shared set-up of the document window tests: one application object for the process
// (kept to the end, so nothing outlives it) and a private settings folder, so tests never
// read or write the user's own settings.
#include <QApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

namespace quillontest {

inline QApplication& App() {
  static int argc = 1;
  static char name[] = "quillon-test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

// Points the settings store at a fresh folder of its own; the previous one is removed.
class TPrivateSettings {
 public:
  TPrivateSettings() {
    App();
    // QSettings(organisation, application) always uses the native format.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, FDir.path());
    // Recovery files too stay in the test's own folder.
    qputenv("XDG_STATE_HOME", QFile::encodeName(FDir.path() + QStringLiteral("/state")));
  }
  QString Path() const { return FDir.path(); }
  // The file the store writes.
  QString File() const { return FDir.path() + QStringLiteral("/Tarvik/Quillon.conf"); }

 private:
  QTemporaryDir FDir;
};

}  // namespace quillontest
