/*
 * Asks TInterfaceLanguage for the language and, for English, loads the built-in translation into a
 * translator this object owns. FInstalled makes a repeated Install skip the load and tells the
 * destructor whether there is something to remove. Texts are looked up when tr runs, so Install
 * belongs before the widgets are built.
 */
#include "shell/widgets/TInterfaceTranslation.h"

#include <QCoreApplication>
#include <QLocale>
#include <string>
#include <vector>

#include "shell/engine/TInterfaceLanguage.h"

TInterfaceTranslation::~TInterfaceTranslation() {
  if (FInstalled) QCoreApplication::removeTranslator(&FTranslator);
}

QString TInterfaceTranslation::EnglishFile() {
  return QStringLiteral(":/i18n/quillon_en.qm");
}

bool TInterfaceTranslation::Install() {
  std::vector<std::string> languages;
  for (const QString& name : QLocale::system().uiLanguages()) languages.push_back(name.toStdString());
  const std::string forced = qEnvironmentVariable("QUILLON_LANGUAGE").toStdString();
  if (TInterfaceLanguage::Choose(forced, languages) != TInterfaceLanguage::ELanguage::English) return false;
  if (!FInstalled) {
    if (!FTranslator.load(EnglishFile())) {
      // FInstalled stays false here, so a later call tries the load again.
      qWarning("quillon: the English translation is missing; the interface stays Chinese");
      return false;
    }
    FInstalled = QCoreApplication::installTranslator(&FTranslator);
  }
  return FInstalled;
}
