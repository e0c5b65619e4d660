#pragma once
// A two-part splitter whose second part (a side panel) can be collapsed to nothing and
// brought back at its former width: double-click the handle, or drag it to the edge and
// back. The first part takes every change of the splitter's own size; the panel keeps
// its width.
#include <QSplitter>

class TCollapsibleSplitter : public QSplitter {
  Q_OBJECT
 public:
  static constexpr int DefaultPanelWidth = 240;
  static constexpr int MinPanelWidth = 60;
  static constexpr int MaxPanelWidth = 2000;

  explicit TCollapsibleSplitter(Qt::Orientation orientation, QWidget* parent = nullptr);

  bool IsCollapsed() const { return FCollapsed; }
  void SetCollapsed(bool collapsed);
  void ToggleCollapsed() { SetCollapsed(!FCollapsed); }

  // The panel's width when shown (kept while collapsed). Values outside
  // MinPanelWidth..MaxPanelWidth are taken as DefaultPanelWidth.
  int PanelWidth() const { return FPanelWidth; }
  void SetPanelWidth(int width);

 protected:
  QSplitterHandle* createHandle() override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void ApplySizes();
  void Moved();

  bool FCollapsed = false;
  bool FSized = false;
  int FPanelWidth = DefaultPanelWidth;
};
