#include "document/widgets/TScanMenus.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace {

// The menu becomes the action's parent and deletes it, so the pointer is valid only as long as the
// menu lives.
QAction* Item(QMenu* Menu, const char* Name, const QString& Caption) {
  QAction* action = Menu->addAction(Caption);
  action->setObjectName(QString::fromLatin1(Name));
  return action;
}

}  // namespace

TScanMenus::TScanMenus(QWidget* Owner, QMenu* Tools, QMenu* HexPopup) : QObject(Owner) {
  mmDisasm = Item(Tools, "mmDisasm", tr("反汇编"));
  mmMarkzeros = Item(Tools, "mmMarkzeros", tr("标记为0"));
  mmMarkzeros->setCheckable(true);
  Datetime1 = Item(Tools, "Datetime1", tr("日期时间搜索"));
  mmStringsearch = Item(Tools, "mmStringsearch", tr("字符串搜索"));
  Clearresults1 = Item(Tools, "Clearresults1", tr("清除结果"));
  Tools->addSeparator();
  mmNextDifference = Item(Tools, "mmNextDifference", tr("Next difference"));
  mmPrevDifference = Item(Tools, "mmPrevDifference", tr("Previous difference"));
  // Only while the focus is inside this document window, so windows never compete.
  mmNextDifference->setShortcut(QKeySequence(Qt::Key_F6));
  mmPrevDifference->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
  mmCopyDifference = Item(Tools, "mmCopyDifference", tr("复制此差异到另一侧"));
  for (QAction* action : {mmNextDifference, mmPrevDifference}) {
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    Owner->addAction(action);
  }
  HexPopup->addSeparator();
  pmClearCR = Item(HexPopup, "pmClearCR", tr("清除比较结果"));
}

void TScanMenus::ApplyState(bool HasData, bool Comparing, bool Aligned) {
  mmCopyDifference->setEnabled(Comparing && Aligned);
  for (QAction* item : {mmDisasm, mmMarkzeros, Datetime1, mmStringsearch, Clearresults1})
    item->setEnabled(HasData);
  mmNextDifference->setEnabled(HasData && Comparing);
  mmPrevDifference->setEnabled(HasData && Comparing);
  pmClearCR->setEnabled(Comparing);
}
