#pragma once
// A pair of arrow buttons that step a position between a minimum and a maximum by an
// increment, without wrapping, and show it in the read-only edit they are bound to. The
// position is the value; the edit only shows it. The edit's Up and Down keys step as the
// arrows do; the arrows themselves take no keyboard focus.
#include <QWidget>

class QLineEdit;
class QToolButton;

class TUpDown : public QWidget {
  Q_OBJECT
 public:
  TUpDown(QLineEdit* Buddy, int Min, int Max, int Increment, int Position, QWidget* Parent = nullptr);

  int Position() const { return FPosition; }
  // Clamped to Min..Max; the edit follows. Emits nothing.
  void SetPosition(int Value);
  int Min() const { return FMin; }
  int Max() const { return FMax; }
  // A maximum below the position lowers the position.
  void SetMax(int Value);
  QToolButton* UpButton() const { return FUp; }
  QToolButton* DownButton() const { return FDown; }

 signals:
  // An arrow was clicked (even when the position stayed at its limit).
  void Clicked();

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void changeEvent(QEvent* Event) override;

 private:
  void Step(int Direction);

  QLineEdit* FBuddy;
  QToolButton* FUp;
  QToolButton* FDown;
  int FMin;
  int FMax;
  int FIncrement;
  int FPosition;
};
