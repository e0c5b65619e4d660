#pragma once
// A side panel with a header line above its content, as the frame's right-hand panel
// ("计算器") uses: the content is handed in by whoever fills the panel.
#include <QWidget>

class QLabel;
class QVBoxLayout;

class THeaderPanel : public QWidget {
  Q_OBJECT
 public:
  THeaderPanel(const QString& caption, QWidget* parent = nullptr);

  QString Caption() const;
  // Replaces the content below the header; the panel takes ownership. Null leaves it empty.
  void SetContent(QWidget* content);
  QWidget* Content() const { return FContent; }

 private:
  QLabel* FHeader;
  QVBoxLayout* FLayout;
  QWidget* FContent = nullptr;
};
