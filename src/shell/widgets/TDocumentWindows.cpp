/*
 * Manages the editors as sub-windows of the MDI area, with one button each on the window bar. It
 * keeps no list of its own: queries read the area's sub-window list in the order the task needs
 * and map each sub-window to its editor. Create connects the editor's signals to those of this
 * object, while Discard and CloseAll delete sub-windows directly, which sends no close event.
 */
#include "shell/widgets/TDocumentWindows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>

#include "document/widgets/Tmdi_hex_Editor.h"
#include "shell/engine/TTileLayout.h"
#include "shell/widgets/TFrameIcons.h"
#include "shell/widgets/TMDIButtonGroup.h"

namespace {

// Gives null for a null sub-window and for one that holds some other widget, so callers must test
// the result.
Tmdi_hex_Editor* DocumentOf(const QMdiSubWindow* Window) {
  return Window != nullptr ? qobject_cast<Tmdi_hex_Editor*>(Window->widget()) : nullptr;
}

}  // namespace

TDocumentWindows::TDocumentWindows(QMdiArea& Mdi, TMDIButtonGroup& Bar, TMessageService& Messages,
                                   TFileDialogs& Dialogs, QObject* Parent)
    : QObject(Parent), FMdi(Mdi), FBar(Bar), FMessages(Messages), FDialogs(Dialogs) {}

Tmdi_hex_Editor* TDocumentWindows::Create(const QString& Caption, int IconIndex,
                                          const QString& PathOrDescription) {
  auto* document = new Tmdi_hex_Editor(FMessages, FDialogs);
  document->setWindowTitle(Caption);
  document->setWindowIcon(TFrameIcons::Document(IconIndex));
  // The area wraps the editor in a sub-window that owns it, so deleting the sub-window deletes the
  // editor too.
  QMdiSubWindow* window = FMdi.addSubWindow(document);
  // Without this attribute a closed sub-window would only be hidden, and the destroyed signal used
  // below would not come.
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowIcon(TFrameIcons::Document(IconIndex));
  window->setStatusTip(PathOrDescription);
  FBar.AddDocument(window, IconIndex, PathOrDescription);
  connect(document, &Tmdi_hex_Editor::StateChanged, this, &TDocumentWindows::Changed);
  connect(document, &Tmdi_hex_Editor::InterpreterRequested, this,
          [this, document] { emit InterpreterRequested(document); });
  // The zero timer puts WindowGone off until control is back in the event loop, because during
  // destroyed the area is still dealing with the loss. With this object as context, nothing is
  // called once it is gone itself.
  connect(window, &QObject::destroyed, this,
          [this] { QTimer::singleShot(0, this, &TDocumentWindows::WindowGone); });
  window->showMaximized();
  FMdi.setActiveSubWindow(window);
  return document;
}

void TDocumentWindows::Discard(Tmdi_hex_Editor* Document) {
  QWidget* window = Document->parentWidget();
  // Read before the delete, which takes the sub-window and Document with it. Callers must not
  // touch Document afterwards.
  const bool maximized = window->isMaximized();
  delete window;
  // The window that was active before comes back as it was shown (showing the new one
  // maximised restored it), so the commands reach it again.
  const QList<QMdiSubWindow*> windows = FMdi.subWindowList(QMdiArea::ActivationHistoryOrder);
  // Activation history runs from oldest to newest, so the last entry is the window used most
  // recently. It is needed only when the deletion left no current window.
  if (FMdi.currentSubWindow() == nullptr && !windows.isEmpty()) FMdi.setActiveSubWindow(windows.last());
  if (maximized && FMdi.currentSubWindow() != nullptr) FMdi.currentSubWindow()->showMaximized();
  emit Changed();
}

Tmdi_hex_Editor* TDocumentWindows::Active() const {
  // The current sub-window, unlike the active one, stays set while the application itself is in
  // the background.
  return DocumentOf(FMdi.currentSubWindow());
}

QList<Tmdi_hex_Editor*> TDocumentWindows::All() const {
  QList<Tmdi_hex_Editor*> documents;
  for (const QMdiSubWindow* window : FMdi.subWindowList(QMdiArea::CreationOrder)) {
    if (Tmdi_hex_Editor* document = DocumentOf(window)) documents << document;
  }
  return documents;
}

Tmdi_hex_Editor* TDocumentWindows::FindByPath(const QString& Path) const {
  for (Tmdi_hex_Editor* document : All()) {
    if (document->DocumentPath().compare(Path, Qt::CaseInsensitive) == 0) return document;
  }
  return nullptr;
}

Tmdi_hex_Editor* TDocumentWindows::NextAfter(const Tmdi_hex_Editor* Window) const {
  const QList<Tmdi_hex_Editor*> documents = All();
  // The cast only satisfies the list's element type; the pointer is compared and not written
  // through.
  const auto at = documents.indexOf(const_cast<Tmdi_hex_Editor*>(Window));
  if (at < 0) return nullptr;
  // With three windows, index 2 gives (2 + 1) % 3 = 0, the first one. A lone window gives itself,
  // so callers that need a different window must check.
  return documents[(at + 1) % documents.size()];
}

bool TDocumentWindows::CloseAll() {
  // Bottom of the stack first, so the active window is asked last.
  const QList<QMdiSubWindow*> windows = FMdi.subWindowList(QMdiArea::StackingOrder);
  // This pass only asks and deletes nothing, so a refusal at the third window leaves the first two
  // open as well.
  for (const QMdiSubWindow* window : windows) {
    Tmdi_hex_Editor* document = DocumentOf(window);
    if (document != nullptr && !document->ConfirmSave()) return false;
  }
  // Every question is answered: close without asking a second time.
  for (QMdiSubWindow* window : windows) {
    // Settings have to be saved while the editor still exists. The list is a copy, so deleting its
    // windows does not upset the loop.
    if (Tmdi_hex_Editor* document = DocumentOf(window)) document->SaveSettings();
    delete window;
  }
  return true;
}

void TDocumentWindows::ShowAsFile(Tmdi_hex_Editor& Document, const QString& Path) {
  // The icon is held in three places, the editor, its sub-window and the bar button, and all three
  // have to change together. The last two are found through the current sub-window, so Document
  // must be the one it holds.
  Document.setWindowIcon(TFrameIcons::Document(0));
  QMdiSubWindow* window = FMdi.currentSubWindow();
  if (window == nullptr) return;
  window->setWindowIcon(TFrameIcons::Document(0));
  const int button = FBar.IndexOfWindow(window);
  FBar.SetImageIndex(button, 0);
  FBar.SetHint(button, Path);
}

void TDocumentWindows::Cascade() {
  for (QMdiSubWindow* window : FMdi.subWindowList()) {
    if (window->isMaximized()) window->showNormal();
  }
  FMdi.cascadeSubWindows();
}

void TDocumentWindows::Tile(Qt::Orientation Orientation) {
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* window : FMdi.subWindowList(QMdiArea::CreationOrder)) {
    // Minimised and hidden windows get no share of the area.
    if (!window->isMinimized() && window->isVisible()) windows << window;
  }
  const QRect area = FMdi.viewport()->rect();
  // Qt's "horizontal" splitter lays its parts side by side; tiling "horizontally" stacks
  // the windows like horizontal bands.
  const auto direction =
      Orientation == Qt::Horizontal ? TTileLayout::TDirection::Horizontal : TTileLayout::TDirection::Vertical;
  const auto rects =
      TTileLayout::Tile(static_cast<int>(windows.size()), area.width(), area.height(), direction);
  // Rectangle i belongs to entry i of the filtered list, so the tiles follow the order of opening.
  for (size_t i = 0; i < rects.size(); ++i) {
    QMdiSubWindow* window = windows[static_cast<int>(i)];
    // A maximised window must leave that state before it can take the geometry of its tile.
    if (window->isMaximized()) window->showNormal();
    window->setGeometry(rects[i].Left, rects[i].Top, rects[i].Width, rects[i].Height);
  }
}
