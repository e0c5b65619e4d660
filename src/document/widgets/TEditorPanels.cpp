/*
 * Lays out the document window: the inspector with the source strip on the left, the hex control
 * above the notepad on the right, and the status bar below. RestoreSizes and StoreSizes carry the
 * splitter positions between windows through the settings. Until a width is stored or the user
 * moves the splitter, FitInspector chooses the inspector's width at each resize. FFittedWidth
 * holds that chosen width, and an empty value means that the width is the user's.
 */
#include "document/widgets/TEditorPanels.h"

#include <QEvent>
#include <QIcon>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>
#include <functional>

#include "document/engine/PanelWidths.h"
#include "document/widgets/TEditorStatusBar.h"
#include "document/widgets/TInspector.h"
#include "document/widgets/TNotepadPanel.h"
#include "document/widgets/TQuillonSettings.h"
#include "hexview/widgets/THexEditorEx.h"

namespace {

constexpr int SourceStripHeight = 98;
// A stored inspector width below this is taken as damaged.
constexpr int MinInspectorWidth = 40;

// The source's icon; a click on it runs OnClick.
class TClickableIcon : public QLabel {
 public:
  std::function<void()> OnClick;
  using QLabel::QLabel;

 protected:
  void mouseReleaseEvent(QMouseEvent* Event) override {
    QLabel::mouseReleaseEvent(Event);
    // The callback may be unset; the label then behaves like a plain one.
    if (OnClick) OnClick();
  }
};

}  // namespace

TEditorPanels::TEditorPanels(QWidget& Owner)
    : QObject(&Owner), FInspectorSplitter(new QSplitter(Qt::Horizontal, &Owner)) {
  FInspectorSplitter->setObjectName(QStringLiteral("InspectorSplitter"));
  // A splitter takes its children in the order they are created, so the inspector panel must be
  // built first to be index 0. The stretch factors and every sizes list here depend on that order.
  // The call also sets Inspector, which is asked for its width further down.
  BuildInspectorPanel(FInspectorSplitter);
  FNotepadSplitter = new QSplitter(Qt::Vertical, FInspectorSplitter);
  FNotepadSplitter->setObjectName(QStringLiteral("EditorPanel"));
  Hexed = new THexEditorEx(FNotepadSplitter);
  Hexed->setObjectName(QStringLiteral("Hexed"));
  Hexed->setContextMenuPolicy(Qt::CustomContextMenu);
  Notepad = new TNotepadPanel(FNotepadSplitter);
  // Extra height goes to the hex control, and below, extra width goes to the right-hand side, so
  // the notepad and the inspector keep their size when the window grows.
  FNotepadSplitter->setStretchFactor(0, 1);
  FNotepadSplitter->setSizes({400, 120});
  FInspectorSplitter->setStretchFactor(1, 1);
  FInspectorSplitter->setSizes({Inspector->PreferredWidth(), 800});
  FInspectorSplitter->installEventFilter(this);
  StatusBar = new TEditorStatusBar(&Owner);
  auto* layout = new QVBoxLayout(&Owner);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(FInspectorSplitter, 1);
  layout->addWidget(StatusBar);
}

QWidget* TEditorPanels::BuildInspectorPanel(QWidget* Parent) {
  auto* panel = new QWidget(Parent);
  panel->setObjectName(QStringLiteral("InspectorPanel"));
  QWidget* strip = BuildSourceStrip(panel);
  Inspector = new TInspector(panel);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Inspector, 1);
  layout->addWidget(strip);
  return panel;
}

QWidget* TEditorPanels::BuildSourceStrip(QWidget* Parent) {
  auto* strip = new QWidget(Parent);
  strip->setFixedHeight(SourceStripHeight);
  // Without this the strip would not paint the white window colour set in its palette.
  strip->setAutoFillBackground(true);
  QPalette white = strip->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black);
  strip->setPalette(white);
  auto* icon = new TClickableIcon(strip);
  icon->setObjectName(QStringLiteral("FileIcon"));
  icon->setAlignment(Qt::AlignCenter);
  icon->setCursor(Qt::PointingHandCursor);
  icon->OnClick = [this] { emit IconClicked(); };
  FIcon = icon;
  FDescription = new QLabel(strip);
  FDescription->setObjectName(QStringLiteral("FileLabel"));
  FDescription->setAlignment(Qt::AlignCenter);
  FDescription->setWordWrap(true);
  auto* layout = new QVBoxLayout(strip);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(FIcon);
  layout->addWidget(FDescription, 1);
  return strip;
}

void TEditorPanels::ShowSource(const QIcon& Icon, const QString& Description, const QString& Status) {
  // A null icon clears the picture, so that of an earlier source does not stay.
  FIcon->setPixmap(Icon.isNull() ? QPixmap() : Icon.pixmap(32, 32));
  FDescription->setText(Description);
  StatusBar->SetSource(Status);
}

void TEditorPanels::RestoreSizes(const TQuillonSettings& Store) {
  const int height =
      Store.ReadInt(QStringLiteral("NotepadHeight"), FNotepadSplitter->sizes().value(1), 0, 100000);
  const bool notepadCollapsed = Store.ReadBool(QStringLiteral("NotepadCollapsed"), false);
  const bool inspectorCollapsed = Store.ReadBool(QStringLiteral("InspectorCollapsed"), false);
  const int inspectorWidth =
      Store.ReadInt(QStringLiteral("InspectorWidth"), Inspector->PreferredWidth(), MinInspectorWidth, 100000);
  // Before the window is laid out the splitter's height may be too small to hold the notepad. With
  // a height of 300 and a notepad of 120 the total becomes 520, which gives the sizes 400 and 120;
  // the splitter scales them to its real height.
  const int total = qMax(FNotepadSplitter->height(), height + 400);
  FNotepadSplitter->setSizes({total - height, notepadCollapsed ? 0 : height});
  FInspectorSplitter->setSizes({inspectorCollapsed ? 0 : inspectorWidth, 800});
  // Both sizes are remembered even for a collapsed panel, so StoreSizes can write them back
  // instead of 0.
  FInspectorWidth = inspectorWidth;
  FNotepadHeight = height;
  FFittedWidth.reset();
  if (!inspectorCollapsed && !Store.Contains(QStringLiteral("InspectorWidth"))) {
    // FitInspector takes a width other than FFittedWidth as the user's, so it must start from the
    // width the splitter has now.
    FFittedWidth = FInspectorSplitter->sizes().value(0);
    FitInspector();
  }
}

bool TEditorPanels::eventFilter(QObject* Watched, QEvent* Event) {
  // Only listens: the event goes on to the splitter, which still handles the resize itself.
  if (Watched == FInspectorSplitter && Event->type() == QEvent::Resize) FitInspector();
  return QObject::eventFilter(Watched, Event);
}

void TEditorPanels::FitInspector() {
  const QList<int> sizes = FInspectorSplitter->sizes();
  if (!FFittedWidth || sizes.value(0) != *FFittedWidth) {
    FFittedWidth.reset();  // the user's width from now on
    return;
  }
  // The splitter's new width is already its geometry when it hears of the resize, before it
  // shares the width out itself.
  const int available = FInspectorSplitter->width() - FInspectorSplitter->handleWidth();
  // Too narrow to divide; FFittedWidth is kept, so a later resize can still fit.
  if (available <= 0) return;
  const int width = FirstInspectorWidth(available, Inspector->PreferredWidth(), Hexed->WholeRowsWidth());
  // The two sizes add up to the available width: with 995 available and an inspector of 250, the
  // right side gets 745.
  FInspectorSplitter->setSizes({width, available - width});
  // Read back because the splitter may adjust the sizes to its children's limits; comparing with
  // the requested width would then look like a move by the user.
  FFittedWidth = FInspectorSplitter->sizes().value(0);
  FInspectorWidth = *FFittedWidth;
}

void TEditorPanels::StoreSizes(TQuillonSettings& Store) const {
  const QList<int> notepad = FNotepadSplitter->sizes();
  const bool notepadCollapsed = notepad.value(1) == 0;
  Store.WriteBool(QStringLiteral("NotepadCollapsed"), notepadCollapsed);
  // A collapsed notepad has height 0, so the last restored height is written instead. If it was
  // restored at 120 and then closed, the store gets the collapsed mark and 120, and it can reopen
  // at that height.
  Store.WriteInt(QStringLiteral("NotepadHeight"), notepadCollapsed ? FNotepadHeight : notepad.value(1));
  const int inspectorWidth = FInspectorSplitter->sizes().value(0);
  Store.WriteBool(QStringLiteral("InspectorCollapsed"), inspectorWidth == 0);
  // A width the window gave itself is not the user's: the next window fits its own.
  if (FFittedWidth && inspectorWidth == *FFittedWidth) return;
  // Reached for a width the user chose or for a panel collapsed by hand; the latter stores the
  // remembered width.
  Store.WriteInt(QStringLiteral("InspectorWidth"), inspectorWidth == 0 ? FInspectorWidth : inspectorWidth);
}
