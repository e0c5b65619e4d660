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

 private:
  static bool IsChinese(const std::string& name);
};
