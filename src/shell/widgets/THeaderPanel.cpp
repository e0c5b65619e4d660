/*
 * Stacks a bold, highlighted label above one exchangeable content widget. Between calls the layout
 * holds two items: the header at index 0 and, at index 1, the content or a stretch in its place.
 * SetContent relies on that index.
 */
#include "shell/widgets/THeaderPanel.h"

#include <QLabel>
#include <QVBoxLayout>

THeaderPanel::THeaderPanel(const QString& caption, QWidget* parent)
    : QWidget(parent), FHeader(new QLabel(caption, this)), FLayout(new QVBoxLayout(this)) {
  FLayout->setContentsMargins(0, 0, 0, 0);
  FLayout->setSpacing(0);
  FHeader->setObjectName(QStringLiteral("PanelHeader"));
  FHeader->setContentsMargins(6, 3, 6, 3);
  QFont font = FHeader->font();
  font.setBold(true);
  FHeader->setFont(font);
  // A label does not fill its background by default; without this the highlight colour would not
  // show.
  FHeader->setAutoFillBackground(true);
  QPalette colours = FHeader->palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::Highlight));
  colours.setColor(QPalette::WindowText, colours.color(QPalette::HighlightedText));
  FHeader->setPalette(colours);
  FLayout->addWidget(FHeader);
  FLayout->addStretch(1);
}

QString THeaderPanel::Caption() const {
  return FHeader->text();
}

// The old content is deleted before the new one is added, so CONTENT must not be the widget
// already shown.
void THeaderPanel::SetContent(QWidget* content) {
  if (FContent != nullptr) {
    FLayout->removeWidget(FContent);
    delete FContent;
  } else {
    delete FLayout->takeAt(1);  // the stretch that keeps the header at the top
  }
  FContent = content;
  if (FContent != nullptr) {
    FLayout->addWidget(FContent, 1);
  } else {
    FLayout->addStretch(1);
  }
}
