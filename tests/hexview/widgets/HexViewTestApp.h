#pragma once
// The application object the hex view's widget tests run in (offscreen).
#include <QApplication>

inline QApplication& HexViewTestApp() {
  static int argc = 1;
  static char name[] = "hexview_widget_test";
  static char* argv[] = {name, nullptr};
  // Never destroyed: Qt's globals go at exit in an order a static application cannot follow.
  static QApplication* app = new QApplication(argc, argv);
  return *app;
}
