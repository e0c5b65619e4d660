/*
 * Keeps three labels filled and shares the path label between the source's text and a note about a
 * saved copy. FSource holds the plain text, so the note can be taken back. BytesChanged only
 * raises a flag; the next ShowState acts on it, puts the source's text back and lowers it.
 */
#include "document/widgets/TEditorStatusBar.h"

#include <QLabel>

namespace {

// How long a notice stays.
constexpr int NoticeMs = 15000;

}  // namespace

TEditorStatusBar::TEditorStatusBar(QWidget* Parent)
    : QStatusBar(Parent), FModified(new QLabel(this)), FMode(new QLabel(this)), FPath(new QLabel(this)) {
  setObjectName(QStringLiteral("sb"));
  setSizeGripEnabled(false);
  FModified->setObjectName(QStringLiteral("ModifiedPanel"));
  FModified->setAlignment(Qt::AlignCenter);
  FModified->setMinimumWidth(50);
  FPath->setObjectName(QStringLiteral("PathPanel"));
  FPath->setTextInteractionFlags(Qt::TextSelectableByMouse);
  FMode->setObjectName(QStringLiteral("ModePanel"));
  FMode->setAlignment(Qt::AlignCenter);
  FMode->setMinimumWidth(40);
  addWidget(FModified);
  addWidget(FMode);
  // Stretch 1 hands the path the width that the two labels before it leave.
  addWidget(FPath, 1);
}

void TEditorStatusBar::SetSource(const QString& Text) {
  FSource = Text;
  FPath->setText(Text);
}

void TEditorStatusBar::ShowSavedCopy(const QString& Path) {
  FPath->setText(tr("%1   (saved as %2)").arg(FSource, Path));
  // A change flagged before the save must not wipe the note at the next ShowState; one flagged
  // afterwards does.
  FBytesChanged = false;
}

void TEditorStatusBar::ShowState(bool Modified, bool InsertMode) {
  FModified->setText(Modified ? tr("Modified") : QString());
  ShowTypingMode(InsertMode);
  if (FBytesChanged) FPath->setText(FSource);
  FBytesChanged = false;
}

void TEditorStatusBar::ShowTypingMode(bool InsertMode) {
  FMode->setText(InsertMode ? tr("插入", "status bar: typing inserts")
                            : tr("改写", "status bar: typing overwrites"));
  FMode->setToolTip(
      InsertMode ? tr("插入模式：输入的字节插入到光标处。按 Insert 键切换。")
                 : tr("改写模式：输入的字节替换光标处的字节，文档末尾之后不能输入。按 Insert 键切换。"));
}

void TEditorStatusBar::ShowNotice(const QString& Text) {
  showMessage(Text, NoticeMs);
}
