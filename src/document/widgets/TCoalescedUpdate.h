#pragma once
// One update of what a window shows per turn of the event loop, however many changes ask
// for it: each change calls Request, and Due comes once, after the events queued so far,
// when the changes of the input event (or command) that caused them are all in. A Request
// made while Due is being handled asks again.
//
// A command must act on what the user sees, though: before a key that may be a shortcut
// (anything but a typed character) or a mouse press reaches its target, every pending
// update runs, so that an action the last event enabled is enabled for the next one even
// when both arrive in the same turn. Typing runs no update until its turn is over.
//
// Due is a queued call to this object (a window that goes away takes its update with it).
#include <QObject>

class TCoalescedUpdate : public QObject {
  Q_OBJECT
 public:
  explicit TCoalescedUpdate(QObject* Parent = nullptr);
  ~TCoalescedUpdate() override;

  void Request();
  bool Pending() const { return FPending; }

 signals:
  void Due();

 private:
  class TInputWatch;
  // Runs every pending update, and the ones they ask for in turn.
  static void RunPending();
  void Queued();
  void Run();
  bool FPending = false;
  // The queued call is on its way (it may come after the update ran early).
  bool FQueued = false;
};
