#pragma once

#include <QSize>
#include <QString>

#include "faultline/engine/FaultlineSettings.h"

// Where Faultline keeps what it writes about itself:
// - the user's values in QSettings("Marrowby", "Faultline"): window options under
//   "DeskTop/Window" and "Options", the notice under "Abstract" and the program's
//   name, version and maker under "Application";
// - the machine values (version, program path and folder, help folder) in the
//   system-wide QSettings of the same name; writing them needs administrator rights
//   and a failure is ignored;
// - the version entry of the shared profile file "win.ini" in the user's config folder
//   (section "Marrowby", key "Faultline");
// - the sound-event names in "AppEvents/Schemes/Apps/Faultline.conf" in the user's
//   config folder, one empty section per event, so a desktop can attach sounds there.
class TFaultlineStore {
 public:
  explicit TFaultlineStore(QString programPath);

  // True once the user's values exist (after the first run).
  bool UserValuesExist() const;

  // Every field with its default where it is missing or unreadable, the position
  // pulled back onto a desktop of `desktop` size.
  FaultlineSettings Load(QSize desktop) const;

  // Everything written at exit, in this order: the profile entry, the machine values,
  // the notice and application values, the sound events, the window options.
  void Save(const FaultlineSettings& settings) const;

  // The maker's web address (About page and report footer); a user setting.
  QString WebAddress() const;

  // The program's folder without a trailing slash; the root keeps its slash.
  static QString ProgramFolder(const QString& programPath);

  static QString ProfilePath();
  static QString SoundEventsPath();

 private:
  void SaveProfile() const;
  void SaveMachineValues() const;
  void SaveSoundEvents() const;

  QString FProgramPath;
};
