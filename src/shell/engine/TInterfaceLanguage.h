#pragma once

#include <string>
#include <vector>

// Which language Quillon's interface speaks. Its texts are written in Chinese; a user
// whose preferred language is not Chinese gets the English translation. The environment
// variable QUILLON_LANGUAGE ("zh" or "en") overrides the desktop's preference.
class TInterfaceLanguage {
 public:
  enum class ELanguage { Chinese, English };

  // forced: the value of QUILLON_LANGUAGE (empty when unset); uiLanguages: the desktop's
  // languages, most preferred first, as BCP 47 names ("zh-CN", "en-US", "de").
  static ELanguage Choose(const std::string& forced, const std::vector<std::string>& uiLanguages);

  // The user's languages as the C library's variables name them, most preferred first:
  // the entries of LANGUAGE (a colon-separated list), then the first of LC_ALL,
  // LC_MESSAGES and LANG that is set. "C" and "POSIX" name no language. Null for unset.
  static std::vector<std::string> EnvironmentLanguages(const char* Language, const char* LcAll,
                                                       const char* LcMessages, const char* Lang);
  // The choice for a program without Qt (quillon-cli), from QUILLON_LANGUAGE and the
  // variables above, as the window makes it from the desktop's.
  static ELanguage FromEnvironment();

 private:
  static bool IsChinese(const std::string& name);
};
