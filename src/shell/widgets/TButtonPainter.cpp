/*
 * Paints a button in layers, with the face first, then the icon, the insert mark and the caption
 * on top. PaintIcon returns the x where PaintText starts, so it has to run before it. The class
 * keeps no state; save and restore in Paint stop the font, pen and brush set by the steps from
 * reaching the next button.
 */
#include "shell/widgets/TButtonPainter.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

void TButtonPainter::Paint(QPainter& painter, const QRect& rect, const TButtonDrawState& state,
                           const TButtonLook& look) {
  // A one-pixel margin inside the cell leaves two pixels between adjoining buttons.
  const QRect r = rect.adjusted(1, 1, -1, -1);
  painter.save();
  painter.setFont(look.Font);
  const TButtonColours colours = TButtonFace::Colours(look.Palette, state.Selected, state.Hot);
  PaintFace(painter, r, colours, look);
  const int textLeft = PaintIcon(painter, r, state, look);
  if (state.Mark != TInsertSide::isNone && colours.Mark) {
    PaintMark(painter, r, state.Mark, ToQColor(*colours.Mark));
  }
  if (look.ShowCaptions) PaintText(painter, r, textLeft, state, look);
  painter.restore();
}

void TButtonPainter::PaintFace(QPainter& painter, const QRect& r, const TButtonColours& colours,
                               const TButtonLook& look) {
  if (colours.Fill) {
    if (look.Glass) {
      const int highlight = r.height() / 2;
      for (int i = 0; i < r.height(); ++i) {
        const TRgb row = TColorShade::GlassRow(i, r.height(), look.GlassColor, *colours.Fill, highlight);
        painter.fillRect(r.left(), r.top() + i, r.width(), 1, ToQColor(row));
      }
    } else {
      painter.fillRect(r, ToQColor(*colours.Fill));
    }
  }
  if (colours.Frame) {
    painter.setPen(ToQColor(*colours.Frame));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws the outline one pixel beyond the given width and height, so the
    // rectangle is shrunk to keep the frame inside the face.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
  }
}

void TButtonPainter::PaintMark(QPainter& painter, const QRect& r, TInsertSide side, const QColor& colour) {
  switch (side) {
    case TInsertSide::isBefore:
      painter.fillRect(r.left(), r.top(), 2, r.height(), colour);
      break;
    case TInsertSide::isAfter:
      // QRect::right() is the last column inside, so starting one before it covers the last two.
      painter.fillRect(r.right() - 1, r.top(), 2, r.height(), colour);
      break;
    case TInsertSide::isNone:
      break;
  }
}

int TButtonPainter::PaintIcon(QPainter& painter, const QRect& r, const TButtonDrawState& state,
                              const TButtonLook& look) {
  const int shift = state.Pressed ? 1 : 0;
  const int x = r.left() + 4 + (look.FullSize ? 4 : 0) + shift;
  // With r.left() 1, an indent of 5 and no press, x is 5: text starts at 10 without an icon and at
  // 27 beside a 16-pixel one.
  if (state.Icon.isNull()) return x + look.TextIndent;
  const QSize size = look.IconSize;
  // The max keeps an icon taller than the button from starting above it.
  const int y = std::max(r.top() + (r.height() - size.height()) / 2, r.top()) + shift;
  state.Icon.paint(&painter, QRect(QPoint(x - 1, y), size));
  return x + size.width() + 1 + look.TextIndent;
}

void TButtonPainter::PaintText(QPainter& painter, const QRect& r, int left, const TButtonDrawState& state,
                               const TButtonLook& look) {
  const std::vector<std::string> lines = TButtonFace::CaptionLines(state.Caption.toStdString());
  const QFontMetrics metrics(look.Font);
  const int lineHeight = metrics.boundingRect(QStringLiteral("Wg")).height();
  const int right = r.right() - 2;
  const int width = std::max(right - left, 0);
  // Only a caption of one line may grow in height; with more lines the first keeps a single row,
  // as the next is placed directly from it.
  const bool wrapFirst = look.WordWrap && lines.size() == 1;
  const QString first = QString::fromStdString(lines[0]);
  int firstHeight = lineHeight;
  if (wrapFirst) {
    // The very tall box lets the wrapped text take the height it needs.
    firstHeight = metrics.boundingRect(QRect(0, 0, width, 10000), Qt::TextWordWrap, first).height();
  }
  const int shift = state.Pressed ? 1 : 0;
  int top = r.top() +
            TButtonFace::TextTop(static_cast<int>(lines.size()), r.height(), lineHeight, firstHeight) + shift;
  painter.setPen(look.TextColor);
  // Captures top by reference, so each later call draws at the advanced position.
  const auto drawLine = [&](const QString& text, int height, bool wrap) {
    const QRect box(left, top, width, height);
    if (wrap) {
      painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    } else {
      painter.drawText(box, Qt::AlignLeft | Qt::AlignTop, metrics.elidedText(text, Qt::ElideRight, width));
    }
  };
  drawLine(first, wrapFirst ? firstHeight : lineHeight, wrapFirst);
  if (lines.size() < 2) return;
  QFont normal = look.Font;
  normal.setBold(false);
  normal.setItalic(false);
  normal.setUnderline(false);
  painter.setFont(normal);
  // Three extra pixels set the first line apart: with 13-pixel lines and top at 2, the lines start
  // at 2, 18 and 31.
  top += lineHeight + 3;
  drawLine(QString::fromStdString(lines[1]), lineHeight, look.WordWrap);
  if (lines.size() < 3) return;
  top += lineHeight;
  drawLine(QString::fromStdString(lines[2]), lineHeight, look.WordWrap);
}
