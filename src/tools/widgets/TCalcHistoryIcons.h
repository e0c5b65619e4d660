#pragma once
// The small pictures in front of the calculator's history lines, one per line kind
// (error, variable, input, decimal, hexadecimal, binary), drawn by the program itself.
#include <QPixmap>

class TCalcHistoryIcons {
 public:
  static constexpr int Size = 14;
  // The picture for Kind; an empty pixmap for a kind without one.
  static QPixmap Icon(int Kind);
};
