#pragma once
// A box that lays its buttons out in rows, left to right, wrapping at its width, and
// asks for the height the rows need.
#include <QWidget>

class TCalcButtonFlow : public QWidget {
  Q_OBJECT
 public:
  explicit TCalcButtonFlow(QWidget* Parent = nullptr);

  // The box takes ownership.
  void AddButton(QWidget* Button);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int Width) const override;
  QSize sizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  // Places the buttons for Width (when Apply) and returns the height used.
  int Arrange(int Width, bool Apply) const;
  QList<QWidget*> FButtons;
};
