#pragma once
// What a move of the view's scroll position does to the pixels already on screen: the data
// rows (with the offsets beside them) move up or down under the ruler, which stays; the
// scrolling columns (with their ruler cells) move left or right beside the offsets, which
// stay. Everything else the painter draws there depends only on where a cell is in the grid,
// not on where the window stands, so shifting those pixels leaves them right, and only the
// strip that comes into the window needs painting.
//
// A move of both the top row and the left column is the rows' shift, then the columns': the
// pixels under the ruler move up or down, then those beside the offsets left or right, and
// the toolkit moves what it has yet to paint with them. Not shifted (the whole view is
// painted again): a move of a screen or more either way, and a device pixel ratio that is not
// a whole number (a shift by whole logical pixels would not move by whole device pixels).
#include <QRect>
#include <QSize>
#include <cstdint>
#include <optional>

class THexGridMetrics;

struct THexPixelShift {
  // The part of the window that moves, in logical pixels; empty when nothing moved.
  QRect Area;
  int Dx = 0;
  int Dy = 0;
};

struct THexPixelShifts {
  THexPixelShift Rows;  // Dy only
  THexPixelShift Cols;  // Dx only
};

struct THexScrollPosition {
  int64_t TopRow = 2;
  int LeftCol = 2;
};

// How to go from the picture of Before to that of After, in a window of size Client painted
// with Metrics at DevicePixelRatio; nothing when the whole window must be painted again.
std::optional<THexPixelShifts> HexPixelShift(const THexGridMetrics& Metrics, QSize Client,
                                             qreal DevicePixelRatio, THexScrollPosition Before,
                                             THexScrollPosition After);
