#pragma once
// The hourglass, the one way every window of both programs shows that it is busy: a
// TWaitCursor shows it for as long as it lives, whatever way the scope is left, and nests
// (the application keeps a stack of override cursors). Push and Pop are the same two steps
// for code that cannot hold a scope, such as the document's wait-cursor hooks.
#include <QCursor>
#include <QGuiApplication>

class TWaitCursor {
 public:
  TWaitCursor() { Push(); }
  ~TWaitCursor() { Pop(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;

  static void Push() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
  static void Pop() { QGuiApplication::restoreOverrideCursor(); }
};
