/*
 * Stacks the header, the memo and the tab strip without gaps and copies the memo's status text
 * into the tab whenever the memo signals a change.
 */
#include "document/widgets/TNotepadPanel.h"

#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

#include "document/widgets/TNotepadMemo.h"

TNotepadPanel::TNotepadPanel(QWidget* Parent) : QWidget(Parent) {
  setObjectName(QStringLiteral("ToolPanel"));
  Header = new QLabel(tr("记事本"), this);
  Header->setAutoFillBackground(true);
  Header->setBackgroundRole(QPalette::Mid);
  Header->setContentsMargins(6, 2, 6, 2);
  SynMemo = new TNotepadMemo(this);
  SynMemo->setObjectName(QStringLiteral("SynMemo"));
  tsText = new QTabBar(this);
  tsText->setObjectName(QStringLiteral("tsText"));
  // Draws the tabs hanging down, to suit their place under the text.
  tsText->setShape(QTabBar::RoundedSouth);
  tsText->setExpanding(false);
  tsText->addTab(tr("<无文本>"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Header);
  // The stretch of 1 gives the memo the spare height; header and tabs keep theirs.
  layout->addWidget(SynMemo, 1);
  layout->addWidget(tsText);
  connect(SynMemo, &TNotepadMemo::StatusChanged, this, &TNotepadPanel::SynMemoStatusChange);
}

void TNotepadPanel::SynMemoStatusChange() {
  tsText->setTabText(0, SynMemo->StatusText());
}
