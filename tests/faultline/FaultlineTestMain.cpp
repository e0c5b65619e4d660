// main() of the tests that build real settings, files and windows: every run gets a
// private home, config and data folder, set before Qt first reads them.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "FaultlineTestHome.h"

namespace {
std::string GHome;
}

const std::string& FaultlineTestHome() {
  return GHome;
}

int main(int argc, char** argv) {
  char pattern[] = "/tmp/faultline-test-XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  GHome = pattern;
  setenv("HOME", GHome.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (GHome + "/config").c_str(), 1);
  setenv("XDG_DATA_HOME", (GHome + "/data").c_str(), 1);
  unsetenv("XDG_CONFIG_DIRS");
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  std::error_code ignored;
  std::filesystem::remove_all(GHome, ignored);
  return result;
}
