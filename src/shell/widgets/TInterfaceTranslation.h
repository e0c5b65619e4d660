#pragma once

#include <QTranslator>

// Installs the translations of the interface language into the application, and removes
// them again when destroyed. English: the English of Quillon's texts. Chinese: the texts
// are written in Chinese already; our Chinese catalogue adds the few that are not (engine
// messages, the words of the undo and comparison commands), and Qt's own Chinese catalogue
// (from the qt6-translations-l10n package) the texts of Qt's buttons and dialogs. Our two
// catalogues are built into the program, so they need no installed file.
class TInterfaceTranslation {
 public:
  TInterfaceTranslation() = default;
  ~TInterfaceTranslation();
  TInterfaceTranslation(const TInterfaceTranslation&) = delete;
  TInterfaceTranslation& operator=(const TInterfaceTranslation&) = delete;

  // Decides the language from QUILLON_LANGUAGE and the desktop's preference, and
  // installs the translations it needs; true when the interface is English.
  bool Install();

  // The compiled catalogues inside the program.
  static QString EnglishFile();
  static QString ChineseFile();
  // Whether Qt's own Chinese catalogue was found and installed.
  bool QtChineseInstalled() const { return FQtInstalled; }

 private:
  void InstallChinese();

  QTranslator FTranslator;
  QTranslator FQtTranslator;
  bool FInstalled = false;
  bool FQtInstalled = false;
};
