#pragma once
// The notepad under the hex control: a header, the text (TNotepadMemo) and a one-tab strip
// under it whose tab shows the caret status ("<无文本>" until the caret first moves).
#include <QWidget>

class QLabel;
class QTabBar;
class TNotepadMemo;

class TNotepadPanel : public QWidget {
  Q_OBJECT
 public:
  explicit TNotepadPanel(QWidget* Parent = nullptr);

  QLabel* Header;
  TNotepadMemo* SynMemo;
  QTabBar* tsText;

 private:
  void SynMemoStatusChange();
};
