// Which language the interface speaks, from QUILLON_LANGUAGE and the desktop's preference.
#include <gtest/gtest.h>

#include "shell/engine/TInterfaceLanguage.h"

namespace {

using ELanguage = TInterfaceLanguage::ELanguage;

struct TCase {
  const char* Forced;
  std::vector<std::string> Languages;
  ELanguage Expected;
};

TEST(InterfaceLanguage, ForcedValueThenFirstPreferredLanguage) {
  const TCase cases[] = {
      {"", {"zh-CN", "en-US"}, ELanguage::Chinese},
      {"", {"zh-Hant-TW"}, ELanguage::Chinese},
      {"", {"zh"}, ELanguage::Chinese},
      {"", {"ZH_cn"}, ELanguage::Chinese},
      {"", {"en-US", "zh-CN"}, ELanguage::English},  // Chinese only second: English
      {"", {"de-DE"}, ELanguage::English},
      {"", {"zu-ZA"}, ELanguage::English},  // starts like "z", but is not Chinese
      {"", {}, ELanguage::English},
      {"en", {"zh-CN"}, ELanguage::English},
      {"EN", {"zh-CN"}, ELanguage::English},
      {"zh", {"en-US"}, ELanguage::Chinese},
      {"fr", {"zh-CN"}, ELanguage::Chinese},  // an unknown value leaves the choice to the desktop
      {"fr", {"en-GB"}, ELanguage::English},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(TInterfaceLanguage::Choose(c.Forced, c.Languages), c.Expected)
        << "forced '" << c.Forced << "', first " << (c.Languages.empty() ? "(none)" : c.Languages.front());
  }
}

// quillon-cli has no Qt: it reads the C library's variables the way the window's
// toolkit does, so both speak the same language.
TEST(InterfaceLanguage, LanguagesFromTheEnvironment) {
  const struct {
    const char* Language;
    const char* LcAll;
    const char* LcMessages;
    const char* Lang;
    std::vector<std::string> Expected;
  } cases[] = {
      {nullptr, nullptr, nullptr, "zh_CN.UTF-8", {"zh_CN.UTF-8"}},
      {nullptr, nullptr, nullptr, "en_US.UTF-8", {"en_US.UTF-8"}},
      {nullptr, "de_DE.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", {"de_DE.UTF-8"}},  // LC_ALL wins
      {nullptr, "", "zh_TW.UTF-8", "en_US.UTF-8", {"zh_TW.UTF-8"}},             // empty counts as unset
      {"zh_CN:en_US", nullptr, nullptr, "en_US.UTF-8", {"zh_CN", "en_US", "en_US.UTF-8"}},
      {nullptr, nullptr, nullptr, "C.UTF-8", {}},
      {nullptr, "POSIX", nullptr, "zh_CN.UTF-8", {}},  // set, and names no language
      {nullptr, nullptr, nullptr, nullptr, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TInterfaceLanguage::EnvironmentLanguages(c.Language, c.LcAll, c.LcMessages, c.Lang), c.Expected)
        << (c.Lang ? c.Lang : "(no LANG)");
  EXPECT_EQ(TInterfaceLanguage::Choose(
                "", TInterfaceLanguage::EnvironmentLanguages(nullptr, nullptr, nullptr, "zh_CN.UTF-8")),
            ELanguage::Chinese);
}

}  // namespace
