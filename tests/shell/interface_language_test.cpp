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

}  // namespace
