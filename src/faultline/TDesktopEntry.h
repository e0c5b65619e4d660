#pragma once

#include <QString>
#include <optional>

// What went wrong while writing the desktop entry: the file, the step's name, its
// error number and the system's words for it.
struct TSetupFailure {
  QString File;
  QString Step;
  int Code = 0;
  QString Reason;
};

// The program's launcher entry "Faultline.desktop" in the user's applications folder,
// sub-folder "Marrowby". It is rewritten at every start so it follows the program
// when it is moved.
class TDesktopEntry {
 public:
  // The folder of the entry: $XDG_DATA_HOME/applications/Marrowby (empty when the
  // applications folder is unknown).
  static QString Folder();

  // The entry's text for a program at `programPath`.
  static QString Text(const QString& programPath);

  // `path` quoted for the entry's Exec key: always in double quotes, with the
  // characters the launcher would otherwise expand escaped.
  static QString QuoteExec(const QString& path);

  // The entry's file in Folder() (empty when the folder is unknown).
  static QString Path();

  // Writes the entry (atomically, replacing an older one). Nothing happens when the
  // applications folder is unknown.
  static std::optional<TSetupFailure> Write(const QString& programPath);

  // The "Setup" message for a failure: the file that could not be written and why.
  static QString FailureMessage(const TSetupFailure& failure);
};
