#pragma once
// Tells when the application has become idle after the user did something: once after
// each burst of key, mouse, focus, drop and window-activation events, when the events
// queued behind them have run. Menu and toolbar states are refreshed from it, as
// nothing else announces every change that may enable or disable a command. Other
// events (painting, timers) do not count, so an idle handler that repaints never wakes
// itself up again.
#include <QObject>

class TApplicationIdle : public QObject {
  Q_OBJECT
 public:
  explicit TApplicationIdle(QObject* parent = nullptr);
  ~TApplicationIdle() override;

  // Asks for one Idle after the events now queued, as user input does.
  void Schedule();

 signals:
  void Idle();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool FPending = false;
};
