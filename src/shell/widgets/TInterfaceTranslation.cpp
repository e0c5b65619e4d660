/*
 * Picks the interface language and installs the matching translators in the application. The two
 * flags record which translators are in place, so that a repeated call does not install one twice
 * and the destructor removes only those.
 */
#include "shell/widgets/TInterfaceTranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <string>
#include <vector>

#include "shell/engine/TInterfaceLanguage.h"

TInterfaceTranslation::~TInterfaceTranslation() {
  if (FInstalled) QCoreApplication::removeTranslator(&FTranslator);
  if (FQtInstalled) QCoreApplication::removeTranslator(&FQtTranslator);
}

QString TInterfaceTranslation::EnglishFile() {
  return QStringLiteral(":/i18n/quillon_en.qm");
}

QString TInterfaceTranslation::ChineseFile() {
  return QStringLiteral(":/i18n/quillon_zh.qm");
}

bool TInterfaceTranslation::Install() {
  std::vector<std::string> languages;
  for (const QString& name : QLocale::system().uiLanguages()) languages.push_back(name.toStdString());
  // An unset variable arrives at Choose as an empty string.
  const std::string forced = qEnvironmentVariable("QUILLON_LANGUAGE").toStdString();
  // Any result other than English leads to Chinese.
  if (TInterfaceLanguage::Choose(forced, languages) != TInterfaceLanguage::ELanguage::English) {
    InstallChinese();
    return false;
  }
  if (!FInstalled) {
    // If loading fails, nothing is installed and the texts stay as written in the source.
    if (!FTranslator.load(EnglishFile())) {
      qWarning("quillon: the English translation is missing; the interface stays Chinese");
      return false;
    }
    FInstalled = QCoreApplication::installTranslator(&FTranslator);
  }
  return FInstalled;
}

void TInterfaceTranslation::InstallChinese() {
  // FTranslator serves either language, so at most one of our two catalogues is loaded.
  if (!FInstalled && FTranslator.load(ChineseFile()))
    FInstalled = QCoreApplication::installTranslator(&FTranslator);
  // The search below combines prefix, separator and locale into names such as qtbase_zh_CN.
  if (FQtInstalled) return;
  // Without the package Qt's buttons stay English; everything else still works.
  if (FQtTranslator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    FQtInstalled = QCoreApplication::installTranslator(&FQtTranslator);
}
