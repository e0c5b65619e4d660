#pragma once
// Draws one button of a button strip: its fill (flat or glass-shaded), frame, icon, up to
// three caption lines and the insert mark of a drag. It only draws; what the button looks
// like in each state is decided by TButtonFace.
#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRect>
#include <QString>

#include "shell/engine/TButtonFace.h"
#include "shell/engine/TButtonLayout.h"

class QPainter;

// How every button of a strip is drawn.
struct TButtonLook {
  TButtonPalette Palette;
  bool Glass = false;
  TRgb GlassColor{255, 255, 255};
  QFont Font;
  QColor TextColor{Qt::black};
  int TextIndent = 5;
  bool WordWrap = false;
  bool ShowCaptions = true;
  bool FullSize = false;
  QSize IconSize{16, 16};
};

// One button as it is to be drawn now.
struct TButtonDrawState {
  QString Caption;
  QIcon Icon;  // null: no image
  bool Selected = false;
  bool Hot = false;
  bool Pressed = false;
  TInsertSide Mark = TInsertSide::isNone;
};

class TButtonPainter {
 public:
  static QColor ToQColor(TRgb color) { return QColor(color.R, color.G, color.B); }
  static TRgb ToRgb(const QColor& color) {
    return {static_cast<uint8_t>(color.red()), static_cast<uint8_t>(color.green()),
            static_cast<uint8_t>(color.blue())};
  }

  // Draws the button whose cell is RECT.
  static void Paint(QPainter& painter, const QRect& rect, const TButtonDrawState& state,
                    const TButtonLook& look);

 private:
  static void PaintFace(QPainter& painter, const QRect& r, const TButtonColours& colours,
                        const TButtonLook& look);
  static void PaintMark(QPainter& painter, const QRect& r, TInsertSide side, const QColor& colour);
  // Returns the left edge of the text.
  static int PaintIcon(QPainter& painter, const QRect& r, const TButtonDrawState& state,
                       const TButtonLook& look);
  static void PaintText(QPainter& painter, const QRect& r, int left, const TButtonDrawState& state,
                        const TButtonLook& look);
};
