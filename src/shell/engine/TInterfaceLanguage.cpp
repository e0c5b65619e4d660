/*
 * Settles on one of two languages from a forced setting and an ordered list of language names.
 * Choose makes the whole decision; FromEnvironment feeds it from the process environment, with
 * EnvironmentLanguages turning the raw variables into that list. Nothing is cached, so each call
 * reads the variables again.
 */
#include "shell/engine/TInterfaceLanguage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

bool TInterfaceLanguage::IsChinese(const std::string& name) {
  const std::string lower = Lower(name);
  // The separator is required so that another code with the same start, such as "zha", does not
  // match, while "zh-CN" and "zh_TW.UTF-8" do.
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
  // An unrecognised forced value, "zh-CN" included, is no error: it falls through to the list, and
  // an empty list ends here.
  return ELanguage::English;
}

std::vector<std::string> TInterfaceLanguage::EnvironmentLanguages(const char* Language, const char* LcAll,
                                                                  const char* LcMessages, const char* Lang) {
  const auto named = [](const char* Value) {
    const std::string text = Value ? Value : "";
    return !text.empty() && text != "C" && text != "POSIX" && text.rfind("C.", 0) != 0;
  };
  std::vector<std::string> out;
  if (Language && *Language) {
    std::istringstream list(Language);
    for (std::string entry; std::getline(list, entry, ':');)
      if (named(entry.c_str())) out.push_back(entry);
  }
  for (const char* value : {LcAll, LcMessages, Lang}) {
    if (!value || !*value) continue;
    if (named(value)) out.push_back(value);
    // The first variable that is set ends the search even when it names no language: LC_ALL=C
    // hides LANG=zh_CN.
    break;
  }
  return out;
}

TInterfaceLanguage::ELanguage TInterfaceLanguage::FromEnvironment() {
  const char* forced = std::getenv("QUILLON_LANGUAGE");
  return Choose(forced ? forced : "", EnvironmentLanguages(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                                           std::getenv("LC_MESSAGES"), std::getenv("LANG")));
}
