#include "shell/engine/TInterfaceLanguage.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

bool TInterfaceLanguage::IsChinese(const std::string& name) {
  const std::string lower = Lower(name);
  return lower == "zh" || lower.rfind("zh-", 0) == 0 || lower.rfind("zh_", 0) == 0;
}

TInterfaceLanguage::ELanguage TInterfaceLanguage::Choose(const std::string& forced,
                                                         const std::vector<std::string>& uiLanguages) {
  const std::string choice = Lower(forced);
  if (choice == "zh") return ELanguage::Chinese;
  if (choice == "en") return ELanguage::English;
  // Only the most preferred language counts: a Chinese reader who lists English second
  // still gets the texts as written.
  if (!uiLanguages.empty() && IsChinese(uiLanguages.front())) return ELanguage::Chinese;
  return ELanguage::English;
}
