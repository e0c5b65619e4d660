#pragma once
// One application object for the whole test process, kept to the end so nothing
// outlives it.
#include <QApplication>

namespace quillontest {

inline QApplication& ToolsApp() {
  static int argc = 1;
  static char name[] = "quillon-test";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace quillontest
