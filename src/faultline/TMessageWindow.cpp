/*
 * Builds a fixed-size modal box from dialog-unit measurements and centres it on the primary
 * screen. The text passes through DisplayText before it reaches the label, and ShowMessage wraps
 * construction and the modal wait in one call.
 */
#include "faultline/TMessageWindow.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "faultline/FaultlineArt.h"

TMessageWindow::TMessageWindow(const QString& title, const QString& text, QWidget* parent) : QDialog(parent) {
  setWindowTitle(title);
  setWindowIcon(ProgramIcon());
  setModal(true);
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  // Sizes are in dialog units of the window's font: a quarter of the average
  // character width across, an eighth of the character height down.
  const QFontMetrics metrics(font());
  const double unitX = metrics.averageCharWidth() / 4.0;
  const double unitY = metrics.height() / 8.0;
  // With an average character width of 8 and a height of 16 both units are 2 pixels, so the OK
  // button's box(92, 80, 46, 14) becomes 92 by 28 pixels at (184, 160).
  auto box = [&](int x, int y, int w, int h) {
    return QRect(qRound(x * unitX), qRound(y * unitY), qRound(w * unitX), qRound(h * unitY));
  };

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("icon100"));
  icon->setGeometry(box(8, 9, 18, 20));
  if (title == QStringLiteral("Error")) {
    const int side = std::min(icon->width(), icon->height());
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(side, side));
  }

  auto* message = new QLabel(DisplayText(title, text), this);
  message->setObjectName(QStringLiteral("text101"));
  // Keeps markup characters in a message, such as "<", from being read as rich text.
  message->setTextFormat(Qt::PlainText);
  message->setWordWrap(true);
  message->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  message->setGeometry(box(37, 8, 185, 64));

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("ok"));
  ok->setDefault(true);
  ok->setGeometry(box(92, 80, 46, 14));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  setFixedSize(box(0, 0, 230, 100).size());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // The screen's origin is added because a primary screen need not start at (0, 0).
    const QRect desktop = screen->geometry();
    move(desktop.left() + (desktop.width() - width()) / 2, desktop.top() + (desktop.height() - height()) / 2);
  }
}

QString TMessageWindow::DisplayText(const QString& title, const QString& text) {
  QString shown = text;
  if (title == QStringLiteral("Error")) {
    const int at = shown.indexOf(QStringLiteral("): "));
    // "Error (5): Access denied" is shown as "Error (5)", an empty line, then "Access denied".
    if (at >= 0) shown.replace(at, 3, QStringLiteral(")\r\r"));
  }
  // Pairs go first; replacing single carriage returns first would turn each CR LF into two line
  // breaks.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.replace(u'\r', u'\n');
  return shown;
}

void TMessageWindow::ShowMessage(const QString& title, const QString& text) {
  // The window lives on the stack, which works because exec returns only after it is closed.
  TMessageWindow window(title, text);
  window.exec();
}
