#pragma once
// The window bar of a multiple-document frame: one button per document window (icon,
// caption, the window's path as its hint) that follows the window's caption, is
// selected while its window is active and goes when its window is destroyed. Clicking a
// button activates its window (restoring it when minimised); a middle click closes it
// (through the window's own save question).
//
// The strip is put on a top-level window that holds a QMdiArea, at most one per window;
// anything else raises std::runtime_error with the reason. It listens to the area and to
// the windows; it never calls into the frame.
#include "shell/widgets/TButtonGroupEx.h"

class QMdiArea;
class QMdiSubWindow;

class TMDIButtonGroup : public TButtonGroupEx {
  Q_OBJECT
 public:
  explicit TMDIButtonGroup(QWidget* owner);

  // A button for WINDOW (caption = its title, hint = HINT, image = IMAGEINDEX), selected
  // and scrolled into view. Nothing for no window or one that has a button already.
  void AddDocument(QMdiSubWindow* window, int imageIndex, const QString& hint);
  // The window of the button at INDEX; null outside the buttons.
  QMdiSubWindow* WindowAt(int index) const;
  int IndexOfWindow(const QMdiSubWindow* window) const;
  // Closes every document window, the bottom of the stack first and the active one last;
  // each asks its own save question. Stops at the first window that stays open (a
  // Cancel) and returns false then.
  bool CloseAll();
  // Minimises every document window (the area lines the minimised ones up).
  void MinimizeAll();
  static void Minimize(QMdiSubWindow* window);
  QMdiArea* MdiArea() const { return FArea; }

 protected:
  void ItemClicked(int index) override;
  void ItemMiddleClicked(int index) override;
  int WantedHeight() const override;

 private:
  static QWidget* CheckedOwner(QWidget* owner);
  void WindowActivated(QMdiSubWindow* window);
  void WindowDestroyed(QObject* window);
  void TitleChanged(QMdiSubWindow* window, const QString& title);

  QMdiArea* FArea;
};
