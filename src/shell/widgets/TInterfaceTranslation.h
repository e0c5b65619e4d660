#pragma once

#include <QTranslator>

// Installs the English translation of Quillon's texts into the application when the
// interface language is English, and removes it again when destroyed. The translation
// is built into the program, so it needs no installed file.
class TInterfaceTranslation {
 public:
  TInterfaceTranslation() = default;
  ~TInterfaceTranslation();
  TInterfaceTranslation(const TInterfaceTranslation&) = delete;
  TInterfaceTranslation& operator=(const TInterfaceTranslation&) = delete;

  // Decides the language from QUILLON_LANGUAGE and the desktop's preference, and
  // installs the translation it needs; true when the interface is English.
  bool Install();

  // The compiled English translation inside the program.
  static QString EnglishFile();

 private:
  QTranslator FTranslator;
  bool FInstalled = false;
};
