#include "shell/widgets/Twnd_hex_Main.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QToolBar>
#include <QUrl>

#include "document/widgets/TFileDialogs.h"
#include "document/widgets/TMessageService.h"
#include "shell/engine/TTileLayout.h"
#include "shell/widgets/TApplicationIdle.h"
#include "shell/widgets/TCollapsibleSplitter.h"
#include "shell/widgets/TFrameActions.h"
#include "shell/widgets/TFrameIcons.h"
#include "shell/widgets/TFrameSettings.h"
#include "shell/widgets/THeaderPanel.h"
#include "shell/widgets/TMenuMerger.h"
#include "shell/widgets/TRecentFilesMenu.h"
#include "shell/widgets/TWindowListMenu.h"
#include "shell/widgets/Tdlg_hex_About.h"

namespace {

// The client area's dark grey.
const QColor kClientColour(0x4F, 0x52, 0x57);

}  // namespace

Twnd_hex_Main::Twnd_hex_Main(TMessageService& messages, TFileDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), FMessages(messages), FDialogs(dialogs) {
  setObjectName(QStringLiteral("wnd_hex_Main"));
  setWindowTitle(tr("Tarvik Hexadecimal Editor"));
  setWindowIcon(TFrameIcons::Get(TFrameIcons::fiProgram));
  setAcceptDrops(true);
  FActions = new TFrameActions(this);
  BuildClientArea();
  FRecent = new TRecentFilesMenu(FActions->FileMenu);
  FWindowList = new TWindowListMenu(FActions->WindowMenu, FMdi);
  FMerger = new TMenuMerger(menuBar(), FActions->WindowMenu->menuAction());
  FIdle = new TApplicationIdle(this);
  ConnectCommands();
  RestoreSettings();
  PlaceCentred();
  UpdateFrameMenus();
}

Twnd_hex_Main::~Twnd_hex_Main() {
  delete FMerger;
}

void Twnd_hex_Main::BuildClientArea() {
  FSplitter = new TCollapsibleSplitter(Qt::Horizontal, this);
  FSplitter->setObjectName(QStringLiteral("CalculatorSplitter"));
  FMdi = new QMdiArea(FSplitter);
  FMdi->setObjectName(QStringLiteral("MdiArea"));
  FMdi->setBackground(kClientColour);
  FMdi->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  FMdi->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  FPanel = new THeaderPanel(tr("计算器"), FSplitter);
  FPanel->setObjectName(QStringLiteral("CalculatorPanel"));
  FSplitter->addWidget(FMdi);
  FSplitter->addWidget(FPanel);
  FSplitter->setStretchFactor(0, 1);
  FSplitter->setStretchFactor(1, 0);
  setCentralWidget(FSplitter);
}

void Twnd_hex_Main::ConnectCommands() {
  connect(FActions->mmExit, &QAction::triggered, this, &QWidget::close);
  connect(FActions->mmCascade, &QAction::triggered, this, &Twnd_hex_Main::cmCascade);
  connect(FActions->mmTileHor, &QAction::triggered, this, [this] { cmTile(Qt::Horizontal); });
  connect(FActions->mmTileVer, &QAction::triggered, this, [this] { cmTile(Qt::Vertical); });
  connect(FActions->mmAbout, &QAction::triggered, this, &Twnd_hex_Main::cmAbout);
  connect(FMdi, &QMdiArea::subWindowActivated, this, &Twnd_hex_Main::UpdateFrameMenus);
  connect(FIdle, &TApplicationIdle::Idle, this, &Twnd_hex_Main::UpdateFrameMenus);
}

void Twnd_hex_Main::PlaceCentred() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  resize(area.width() * 4 / 5, area.height() * 4 / 5);
  move(area.center() - rect().center());
}

void Twnd_hex_Main::cmCascade() {
  for (QMdiSubWindow* window : FMdi->subWindowList()) {
    if (window->isMaximized()) window->showNormal();
  }
  FMdi->cascadeSubWindows();
}

void Twnd_hex_Main::cmTile(Qt::Orientation orientation) {
  QList<QMdiSubWindow*> windows;
  for (QMdiSubWindow* window : FMdi->subWindowList(QMdiArea::CreationOrder)) {
    if (!window->isMinimized() && window->isVisible()) windows << window;
  }
  const QRect area = FMdi->viewport()->rect();
  // Qt's "horizontal" splitter lays its parts side by side; tiling "horizontally" stacks
  // the windows like horizontal bands.
  const auto direction =
      orientation == Qt::Horizontal ? TTileLayout::TDirection::Horizontal : TTileLayout::TDirection::Vertical;
  const auto rects =
      TTileLayout::Tile(static_cast<int>(windows.size()), area.width(), area.height(), direction);
  for (size_t i = 0; i < rects.size(); ++i) {
    QMdiSubWindow* window = windows[static_cast<int>(i)];
    if (window->isMaximized()) window->showNormal();
    window->setGeometry(rects[i].Left, rects[i].Top, rects[i].Width, rects[i].Height);
  }
}

void Twnd_hex_Main::cmAbout() {
  Tdlg_hex_About about(this);
  about.exec();
}

void Twnd_hex_Main::UpdateFrameMenus() {
  const bool anyWindow = !FMdi->subWindowList().isEmpty();
  for (QAction* action : {FActions->mmCascade, FActions->mmTileHor, FActions->mmTileVer}) {
    action->setEnabled(anyWindow);
  }
  const bool active = FMdi->currentSubWindow() != nullptr;
  for (QAction* action : FActions->DocumentActions()) action->setVisible(active);
  // Document windows are wired in with the document window itself.
  for (QAction* action :
       {FActions->mmNew, FActions->mmConnect, FActions->mmMemoryDump, FActions->mmDiskDump}) {
    action->setEnabled(false);
  }
  FActions->mmSave->setEnabled(false);
  FActions->mmSaveSelectionAs->setEnabled(false);
}

void Twnd_hex_Main::BringToFront() {
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

void Twnd_hex_Main::RestoreSettings() {
  const TFrameSettings values = TFrameSettings::Load();
  FDialogs.SetOpenFolder(values.OpenFolder);
  FDialogs.SetSaveFolder(values.SaveFolder);
  FSplitter->SetPanelWidth(values.PanelWidth);
  FSplitter->SetCollapsed(values.PanelCollapsed);
  FRecent->Assign(values.RecentFiles);
}

void Twnd_hex_Main::SaveSettings() const {
  TFrameSettings values;
  values.OpenFolder = FDialogs.OpenFolder();
  values.SaveFolder = FDialogs.SaveFolder();
  values.PanelCollapsed = FSplitter->IsCollapsed();
  values.PanelWidth = FSplitter->PanelWidth();
  values.RecentFiles = FRecent->Items();
  values.Save();
}

void Twnd_hex_Main::closeEvent(QCloseEvent* event) {
  SaveSettings();
  event->accept();
}

void Twnd_hex_Main::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void Twnd_hex_Main::dropEvent(QDropEvent* event) {
  event->acceptProposedAction();
}
