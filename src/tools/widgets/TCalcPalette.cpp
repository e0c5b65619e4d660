/*
 * Builds a scrollable column of category headers, each followed by a hidden flow box with its
 * buttons. Toggling a header shows or hides its box, and a click on a button is passed on as
 * ButtonClicked with the palette entry behind it. Headers are also kept in FHeaders, which gives
 * access by index and tells them apart from ordinary buttons.
 */
#include "tools/widgets/TCalcPalette.h"

#include <QCoreApplication>
#include <QToolButton>
#include <QVBoxLayout>

#include "tools/widgets/TCalcButtonFlow.h"

namespace {

QString Tr(std::string_view Text) {
  // The copy into a std::string supplies the terminating zero that translate needs and a
  // string_view does not promise.
  return QCoreApplication::translate("TfrmCalculator", std::string(Text).c_str());
}

QString Rgb(uint32_t Colour) {
  return QColor(static_cast<QRgb>(Colour)).name();
}

// The fills are fixed light colours, so the text is dark under any theme.
QString ButtonSheet() {
  return QStringLiteral(
             "QToolButton { color: black; border: 1px solid #a8a59a; border-radius: 2px;"
             " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 white, stop:1 %1); }"
             "QToolButton:pressed, QToolButton:hover { background: %2; }")
      .arg(Rgb(CalculatorButtonColour), Rgb(CalculatorSelectedButtonColour));
}

}  // namespace

TCalcPalette::TCalcPalette(QWidget* Parent) : QScrollArea(Parent) {
  setObjectName(QStringLiteral("catbut"));
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* holder = new QWidget(this);
  // The layout must be installed on the holder before the loop, because AddCategory reaches it
  // through Holder->layout().
  auto* layout = new QVBoxLayout(holder);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  for (const TCalcPaletteCategory& category : CalculatorPalette()) AddCategory(holder, category);
  // The stretch takes up the spare height, so collapsed headers stay together at the top.
  layout->addStretch(1);
  setWidget(holder);
}

void TCalcPalette::AddCategory(QWidget* Holder, const TCalcPaletteCategory& Category) {
  auto* header = new QToolButton(Holder);
  header->setText(Tr(Category.Caption));
  header->setCheckable(true);
  header->setArrowType(Qt::RightArrow);
  header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  header->setStyleSheet(
      QStringLiteral("QToolButton { color: black; background: %1; border: 1px solid #b8b8b8;"
                     " text-align: left; font-weight: bold; }")
          .arg(Rgb(Category.Colour)));
  auto* body = new TCalcButtonFlow(Holder);
  body->setStyleSheet(ButtonSheet());
  for (const TCalcPaletteButton& button : Category.Buttons) {
    auto* b = new QToolButton;
    b->setText(Tr(button.Caption));
    b->setToolTip(Tr(button.Hint));
    b->setMinimumSize(40, 20);
    // The lambda keeps a reference to the palette entry, not a copy, so the table must outlive
    // this widget.
    connect(b, &QToolButton::clicked, this, [this, &button] { emit ButtonClicked(button); });
    body->AddButton(b);
  }
  // Hidden to match the header's unchecked start; from then on the toggled signal keeps arrow and
  // box in step.
  body->hide();
  connect(header, &QToolButton::toggled, body, [header, body](bool Open) {
    header->setArrowType(Open ? Qt::DownArrow : Qt::RightArrow);
    body->setVisible(Open);
  });
  Holder->layout()->addWidget(header);
  Holder->layout()->addWidget(body);
  FHeaders.append(header);
}

QToolButton* TCalcPalette::CategoryHeader(int Index) const {
  // An index out of range gives a null pointer.
  return FHeaders.value(Index);
}

QToolButton* TCalcPalette::FindButton(const QString& Caption) const {
  // The search also finds buttons in collapsed categories. Captions are compared as translated,
  // and headers are skipped because they are tool buttons too.
  for (QToolButton* button : widget()->findChildren<QToolButton*>())
    if (!FHeaders.contains(button) && button->text() == Caption) return button;
  return nullptr;
}
