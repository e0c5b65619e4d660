#pragma once
// Keeps the region and the number of every paint event of the widget it watches (installed
// as an event filter on the view's viewport).
#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>

class TPaintSpy : public QObject {
 public:
  QRegion Painted;
  int Paints = 0;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) {
      Painted += static_cast<QPaintEvent*>(Event)->region();
      ++Paints;
    }
    return QObject::eventFilter(Watched, Event);
  }
};
