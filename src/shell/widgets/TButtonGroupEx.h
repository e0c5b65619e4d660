#pragma once
// A strip of equal buttons in rows, each with an icon and a caption of up to three lines
// (split at tabs), drawn flat or glass-shaded in the regular, hot (under the mouse) and
// selected colours. A click selects a button and reports it; a button dragged with the
// left mouse button is moved to where the insert mark shows; the hint of the button under
// the mouse is its tooltip; the strip's popup menu opens on a right click.
//
// With AutoSize the strip's height follows its rows; otherwise it shows one row at a time
// and scrolls (the wheel, or ScrollIntoView).
//
// Colours: an invalid QColor is "no colour" (no fill; for the edge colour: a frame
// derived from the fill).
#include <QColor>
#include <QIcon>
#include <QList>
#include <QMenu>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "shell/engine/TButtonLayout.h"

class QMenu;
struct TButtonLook;

struct TButtonItem {
  QString Caption;
  QString Hint;
  int ImageIndex = -1;
  QObject* Data = nullptr;  // a reference only; never owned
};

class TButtonGroupEx : public QWidget {
  Q_OBJECT
 public:
  explicit TButtonGroupEx(QWidget* parent = nullptr);
  ~TButtonGroupEx() override;

  // ---- items -----------------------------------------------------------------------
  int Count() const { return static_cast<int>(FItems.size()); }
  const TButtonItem& Item(int index) const { return FItems[index]; }
  int AddItem(const TButtonItem& item);
  void RemoveItem(int index);
  // Moves the button at FROM so that it ends at index TO; the selection moves with it.
  void MoveItem(int from, int to);
  void SetCaption(int index, const QString& caption);
  void SetHint(int index, const QString& hint);
  void SetImageIndex(int index, int imageIndex);

  // The selected button, or -1.
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int index);
  // The button under the mouse at the last mouse press, -1 when the press hit none.
  int LastPressedIndex() const { return FLastPressed; }
  int HotIndex() const { return FHot; }
  void ScrollIntoView(int index);
  // The button's cell in widget coordinates (after scrolling).
  QRect ItemRect(int index) const;

  // ---- properties ------------------------------------------------------------------
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  bool GlassButtonStyle() const { return FGlass; }
  void SetGlassButtonStyle(bool value);
  QColor GlassButtonColor() const { return FGlassColor; }
  void SetGlassButtonColor(const QColor& value);
  QColor EdgeButtonColor() const { return FEdgeColor; }
  void SetEdgeButtonColor(const QColor& value);
  QColor HotButtonColor() const { return FHotColor; }
  void SetHotButtonColor(const QColor& value);
  QColor SelectedButtonColor() const { return FSelectedColor; }
  void SetSelectedButtonColor(const QColor& value);
  QColor RegularButtonColor() const { return FRegularColor; }
  void SetRegularButtonColor(const QColor& value);
  int TextIndent() const { return FTextIndent; }
  void SetTextIndent(int value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);
  QString About() const;

  QSize ButtonSize() const { return FButtonSize; }
  void SetButtonSize(const QSize& size);
  void SetFullSize(bool value);
  void SetBordered(bool value);
  void SetShowCaptions(bool value);
  void SetAllowReorder(bool value) { FAllowReorder = value; }
  // The image list the buttons' image indexes refer to.
  void SetImages(const QList<QIcon>& images);
  // Opened on a right click; not owned.
  void SetPopupMenu(QMenu* menu) { FPopup = menu; }
  QMenu* PopupMenu() const { return FPopup; }

  // Fired after a click on a button (and whatever a derived strip adds).
  std::function<void()> OnChange;

 protected:
  // A click on button INDEX (a press and a release on the same button without a drag).
  // Selects it and fires OnChange.
  virtual void ItemClicked(int index);
  // A middle click on button INDEX; nothing here.
  virtual void ItemMiddleClicked(int index);
  void FireChange();
  // The strip's height for its width and buttons.
  virtual int WantedHeight() const;
  void UpdateHeight();
  int BorderWidth() const;

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  bool event(QEvent* event) override;

 private:
  TButtonLayout Layout() const;
  TButtonLook Look() const;
  int VisibleRows() const;
  int IndexAt(const QPoint& point) const;
  void SetHot(int index);
  void DragTo(const QPoint& point);
  void FinishDrag();
  void Changed();

  QList<TButtonItem> FItems;
  QList<QIcon> FImages;
  // Not owned: a menu that goes first leaves none.
  QPointer<QMenu> FPopup;
  int FItemIndex = -1;
  int FHot = -1;
  int FLastPressed = -1;
  int FPressed = -1;
  Qt::MouseButton FPressButton = Qt::NoButton;
  QPoint FPressPoint;
  bool FDragging = false;
  TDropTarget FDrop;
  int FTopRow = 0;

  bool FAutoSize = false;
  bool FGlass = false;
  QColor FGlassColor{Qt::white};
  QColor FEdgeColor;
  QColor FHotColor;
  QColor FSelectedColor;
  QColor FRegularColor;
  int FTextIndent = 5;
  bool FWordWrap = false;
  QSize FButtonSize{100, 22};
  bool FFullSize = false;
  bool FBordered = false;
  bool FShowCaptions = true;
  bool FAllowReorder = true;
};
