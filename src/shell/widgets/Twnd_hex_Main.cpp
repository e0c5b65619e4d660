/*
 * Assembles the main frame and routes its commands. The work on documents is handed on: FWindows
 * holds the document windows, FOpener loads files into them, FCompare compares two of them, and
 * the frame connects their signals to its actions. Commands look up the active document when they
 * run and do nothing without one where they need it. Changes of state call FMenusUpdate->Request,
 * which leads to one later UpdateFrameMenus. Closing the frame first closes the documents and then
 * stores the settings.
 */
#include "shell/widgets/Twnd_hex_Main.h"

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "document/widgets/TCoalescedUpdate.h"
#include "document/widgets/TFileDialogs.h"
#include "document/widgets/TMessageService.h"
#include "document/widgets/Tdlg_hex_EL.h"
#include "document/widgets/Tmdi_hex_Editor.h"
#include "shell/engine/FrameSize.h"
#include "shell/widgets/TCollapsibleSplitter.h"
#include "shell/widgets/TDocumentOpener.h"
#include "shell/widgets/TDocumentWindows.h"
#include "shell/widgets/TFrameActions.h"
#include "shell/widgets/TFrameCompare.h"
#include "shell/widgets/TFrameIcons.h"
#include "shell/widgets/TFrameSettings.h"
#include "shell/widgets/THeaderPanel.h"
#include "shell/widgets/TInterpreterHost.h"
#include "shell/widgets/TMDIButtonGroup.h"
#include "shell/widgets/TMenuMerger.h"
#include "shell/widgets/TRecentFilesMenu.h"
#include "shell/widgets/TWinBarMenu.h"
#include "shell/widgets/TWindowListMenu.h"
#include "shell/widgets/Tdlg_hex_About.h"
#include "tools/widgets/TfrmCalculator.h"

namespace {

// The client area's dark grey.
const QColor kClientColour(0x4F, 0x52, 0x57);

// A document that was never saved carries this fixed text as its path. cmSave uses the test to
// tell whether it must ask for a file name.
bool IsNewDocumentPath(const QString& path) {
  return path.compare(Tmdi_hex_Editor::NewDocumentPath(), Qt::CaseInsensitive) == 0;
}

}  // namespace

// The order of construction matters. BuildClientArea makes FMdi and FBar, which the window list
// and FWindows take; FOpener needs FWindows and FRecent; FCompare needs FOpener. ConnectCommands
// uses all the senders, and RestoreSettings fills the splitter and the recent files, so both come
// after them.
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
  FWindows = new TDocumentWindows(*FMdi, *FBar, FMessages, FDialogs, this);
  FOpener = new TDocumentOpener(*FWindows, FMessages, FDialogs, *FRecent, this);
  FCompare = std::make_unique<TFrameCompare>(*FWindows, *FOpener, FDialogs, *this);
  FMerger = std::make_unique<TMenuMerger>(menuBar(), FActions->WindowMenu->menuAction());
  // The frame's commands follow the active window and what it tells, once per turn.
  FMenusUpdate = new TCoalescedUpdate(this);
  FMenusUpdate->setObjectName(QStringLiteral("FrameMenusUpdate"));
  FInterpreter = new TInterpreterHost(this);
  // The chooser is held in a member and passed along with each compare, so a compare uses whatever
  // the member holds at that moment.
  ChooseEditor = SelectEditor;
  ConnectCommands();
  RestoreSettings();
  PlaceCentred();
  // Called directly, so the actions have their right state before the first event is handled.
  UpdateFrameMenus();
}

Twnd_hex_Main::~Twnd_hex_Main() {
  // The windows going down with the frame must not rearrange menus that go too.
  FMdi->disconnect(this);
  // WindowGone and Changed would otherwise run WindowActivated and the menu update while the
  // windows are being deleted.
  FWindows->disconnect(this);
  // Gone before the area, as a quit closes them: what hears of a window going (the window
  // bar) asks the area, which must still be whole then.
  qDeleteAll(FMdi->findChildren<QMdiSubWindow*>());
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
  FPanel->SetContent(new TfrmCalculator);
  // The order of adding fixes the splitter's indexes, area 0 and panel 1, which the stretch
  // factors below rely on.
  FSplitter->addWidget(FMdi);
  FSplitter->addWidget(FPanel);
  // Extra width goes to the document area; the panel keeps its width when the frame is resized.
  FSplitter->setStretchFactor(0, 1);
  FSplitter->setStretchFactor(1, 0);
  // The window bar runs under the toolbar across the whole width, above the splitter.
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(FSplitter);
  // Must follow the creation of the layout, because the bar is inserted into container->layout().
  BuildWindowBar(central);
}

void Twnd_hex_Main::BuildWindowBar(QWidget* container) {
  FBar = new TMDIButtonGroup(this);
  FBar->SetButtonSize(QSize(150, 22));
  FBar->SetAutoSize(true);
  FBar->SetGlassButtonStyle(true);
  FBar->SetRegularButtonColor(QColor(0xE2, 0xE1, 0xDB));
  FBar->SetTextIndent(5);
  FBar->SetWordWrap(false);
  // The position in this list is the image index that AddDocument takes, so the usable indexes are
  // 0 to 3 and the order must not change.
  FBar->SetImages({TFrameIcons::Document(0), TFrameIcons::Document(1), TFrameIcons::Document(2),
                   TFrameIcons::Document(3)});
  FBar->setBackgroundRole(QPalette::Button);
  FBar->setAutoFillBackground(true);
  // The menu object is a child of the bar and is deleted with it.
  FWinBarMenu = new TWinBarMenu(FBar);
  // The unchecked cast requires that the container already has a QVBoxLayout. Index 0 puts the bar
  // above the splitter that was added before it.
  static_cast<QVBoxLayout*>(container->layout())->insertWidget(0, FBar);
}

void Twnd_hex_Main::ConnectCommands() {
  connect(FActions->mmExit, &QAction::triggered, this, &QWidget::close);
  connect(FActions->mmCascade, &QAction::triggered, this, &Twnd_hex_Main::cmCascade);
  connect(FActions->mmTileHor, &QAction::triggered, this, [this] { cmTile(Qt::Horizontal); });
  connect(FActions->mmTileVer, &QAction::triggered, this, [this] { cmTile(Qt::Vertical); });
  connect(FActions->mmAbout, &QAction::triggered, this, &Twnd_hex_Main::cmAbout);
  // The signal's window argument is dropped: WindowActivated asks for the active document itself,
  // so the same slot also serves WindowGone below.
  connect(FMdi, &QMdiArea::subWindowActivated, this, &Twnd_hex_Main::WindowActivated);
  connect(FMenusUpdate, &TCoalescedUpdate::Due, this, &Twnd_hex_Main::UpdateFrameMenus);
  connect(FRecent, &TRecentFilesMenu::Chosen, this, &Twnd_hex_Main::OpenFile);
  // Connected to Request instead of UpdateFrameMenus, so a burst of changes leads to one update
  // and not to one per signal.
  connect(FWindows, &TDocumentWindows::Changed, FMenusUpdate, &TCoalescedUpdate::Request);
  connect(FWindows, &TDocumentWindows::WindowGone, this, &Twnd_hex_Main::WindowActivated);
  connect(FWindows, &TDocumentWindows::InterpreterRequested, this,
          [this](Tmdi_hex_Editor* document) { FInterpreter->ShowInterpreter(document->Document()); });
  connect(FOpener, &TDocumentOpener::Changed, FMenusUpdate, &TCoalescedUpdate::Request);
  ConnectDocumentCommands();
}

void Twnd_hex_Main::ConnectDocumentCommands() {
  const TFrameActions& a = *FActions;
  connect(a.mmNew, &QAction::triggered, this, &Twnd_hex_Main::cmNew);
  connect(a.mmConnect, &QAction::triggered, this, &Twnd_hex_Main::cmOpen);
  connect(a.mmSave, &QAction::triggered, this, &Twnd_hex_Main::cmSave);
  connect(a.mmSaveAs, &QAction::triggered, this, &Twnd_hex_Main::cmSaveAs);
  connect(a.mmClose, &QAction::triggered, this, &Twnd_hex_Main::cmClose);
  connect(a.mmMemoryDump, &QAction::triggered, this, &Twnd_hex_Main::cmMemoryDump);
  connect(a.mmDiskDump, &QAction::triggered, this, &Twnd_hex_Main::cmDiskDump);
  connect(a.mmFileCompare, &QAction::triggered, this, &Twnd_hex_Main::cmFileCompare);
  connect(a.mmFileCompareAligned, &QAction::triggered, this, &Twnd_hex_Main::cmFileCompareAligned);
  // Forwarded to the active document window as they are.
  const auto forward = [this](QAction* action, void (Tmdi_hex_Editor::*command)()) {
    // The inner lambda copies the member pointer, as it outlives this function. The document is
    // looked up when the action fires, so the command reaches the window active then. The update
    // is requested even without a document.
    connect(action, &QAction::triggered, this, [this, command] {
      if (Tmdi_hex_Editor* document = ActiveDocument()) (document->*command)();
      FMenusUpdate->Request();
    });
  };
  forward(a.mmInsertFile, &Tmdi_hex_Editor::InsertFile);
  forward(a.mmAppendFile, &Tmdi_hex_Editor::AppendFile);
  forward(a.mmSaveSelectionAs, &Tmdi_hex_Editor::SaveSelectionAs);
  forward(a.mmPrint, &Tmdi_hex_Editor::PrintDocument);
  connect(a.mmRefresh, &QAction::triggered, this, [this] {
    if (Tmdi_hex_Editor* document = ActiveDocument()) document->RefreshDocument();
    FMenusUpdate->Request();
  });
}

// Runs when another window is activated and also when one has gone. The merged menus belong to the
// document, so they must be exchanged whenever the active document changes.
void Twnd_hex_Main::WindowActivated() {
  // The frame losing the focus to another program deactivates its window too; the
  // menus stay until another document window is current, or none is left.
  Tmdi_hex_Editor* document = ActiveDocument();
  if (document != nullptr) {
    FMerger->Merge({document->EditMenu(), document->FormatMenu(), document->ToolsMenu()});
  } else {
    // With no document left, the empty list takes the last document's menus out of the bar.
    FMerger->Merge({});
  }
  FMenusUpdate->Request();
}

void Twnd_hex_Main::PlaceCentred() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen there is nothing to measure, and the frame keeps its default size and place.
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  const TFrameSize size = FirstFrameSize(area.width(), area.height());
  resize(size.Width, size.Height);
  // The move must come after the resize, because rect() gives the new size. On an area of 1920 x
  // 1040 at the origin the centre is (959, 519); a frame of 1200 x 800 has its own centre at (599,
  // 399), so it is moved to (360, 120).
  move(area.center() - rect().center());
}

void Twnd_hex_Main::cmCascade() {
  FWindows->Cascade();
}

void Twnd_hex_Main::cmTile(Qt::Orientation orientation) {
  FWindows->Tile(orientation);
}

void Twnd_hex_Main::cmAbout() {
  Tdlg_hex_About about(this);
  about.exec();
}

// Works out each state afresh from the windows and the active document, so it may run at any time
// and as often as needed. A command that changes what is tested here has to request an update.
void Twnd_hex_Main::UpdateFrameMenus() {
  // Arranging needs a window of any kind, while the actions below need an active document.
  const bool anyWindow = !FMdi->subWindowList().isEmpty();
  for (QAction* action : {FActions->mmCascade, FActions->mmTileHor, FActions->mmTileVer}) {
    action->setEnabled(anyWindow);
  }
  const Tmdi_hex_Editor* document = ActiveDocument();
  // Document commands are hidden, not just greyed, when no document is active. Three of the
  // actions are also enabled or disabled by the document's state below.
  for (QAction* action : FActions->DocumentActions()) action->setVisible(document != nullptr);
  FActions->mmSave->setEnabled(document != nullptr && document->IsModified());
  FActions->mmSaveSelectionAs->setEnabled(document != nullptr && document->SelCount() > 0);
  // Only a document read from a file can be read again.
  FActions->mmRefresh->setEnabled(document != nullptr && document->HasFile());
}

void Twnd_hex_Main::BringToFront() {
  // Raising alone does not bring back a minimised window, so it is restored first.
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
}

// The counterpart of SaveSettings: a value added to one has to be added to the other, or it is
// lost between sessions.
void Twnd_hex_Main::RestoreSettings() {
  const TFrameSettings values = TFrameSettings::Load();
  FDialogs.SetOpenFolder(values.OpenFolder);
  FDialogs.SetSaveFolder(values.SaveFolder);
  FSplitter->SetPanelWidth(values.PanelWidth);
  FSplitter->SetCollapsed(values.PanelCollapsed);
  FRecent->Assign(values.RecentFiles);
}

void Twnd_hex_Main::SaveSettings() const {
  // Starts from a default object and not from the stored one, so a field that is not assigned here
  // is saved with its default.
  TFrameSettings values;
  values.OpenFolder = FDialogs.OpenFolder();
  values.SaveFolder = FDialogs.SaveFolder();
  values.PanelCollapsed = FSplitter->IsCollapsed();
  values.PanelWidth = FSplitter->PanelWidth();
  values.RecentFiles = FRecent->Items();
  values.Save();
  // The interpreter viewer keeps its values under a settings key of its own, apart from the
  // frame's.
  FInterpreter->SaveSettings();
}

void Twnd_hex_Main::closeEvent(QCloseEvent* event) {
  // The Exit command arrives here too, through QWidget::close. When a document stays open the
  // frame does as well, and the settings are not written.
  if (!CloseAllDocuments()) {
    event->ignore();
    return;
  }
  SaveSettings();
  event->accept();
}

void Twnd_hex_Main::dragEnterEvent(QDragEnterEvent* event) {
  // A drag without URLs is not accepted, so it does not end in dropEvent.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void Twnd_hex_Main::dropEvent(QDropEvent* event) {
  // The paths are collected now, because the event and its data are gone by the time the timer
  // opens the files.
  QStringList paths;
  for (const QUrl& url : event->mimeData()->urls()) {
    paths << (url.isLocalFile() ? url.toLocalFile() : url.toString());
  }
  event->acceptProposedAction();
  // Opened once the drop has finished, so the program that dragged is not kept waiting
  // while the files load or a warning is answered.
  QTimer::singleShot(0, this, [this, paths] { OpenFiles(paths); });
}

// ---- documents ---------------------------------------------------------------------

Tmdi_hex_Editor* Twnd_hex_Main::CreateDocumentWindow(const QString& caption, int iconIndex,
                                                     const QString& pathOrDescription) {
  return FWindows->Create(caption, iconIndex, pathOrDescription);
}

// Also the slot for a chosen recent file, where the result is ignored.
bool Twnd_hex_Main::OpenFile(const QString& path) {
  return FOpener->OpenFile(path);
}

void Twnd_hex_Main::OpenFiles(const QStringList& paths) {
  FOpener->OpenFiles(paths);
}

void Twnd_hex_Main::OpenCommandLine(const QStringList& parameters) {
  FOpener->OpenCommandLine(parameters);
}

void Twnd_hex_Main::OfferRecovery() {
  FOpener->OfferRecovery();
}

void Twnd_hex_Main::OpenForwarded(const QStringList& paths) {
  // The frame comes forward before the files load, so it is visible while they do. The timer lets
  // the caller return first, and the lambda holds its own copy of the paths because the caller's
  // list may be gone by then.
  BringToFront();
  QTimer::singleShot(0, this, [this, paths] { OpenFiles(paths); });
}

// Null when no document window is active, so callers have to test the result.
Tmdi_hex_Editor* Twnd_hex_Main::ActiveDocument() const {
  return FWindows->Active();
}

QList<Tmdi_hex_Editor*> Twnd_hex_Main::Documents() const {
  return FWindows->All();
}

Tmdi_hex_Editor* Twnd_hex_Main::FindDocumentByPath(const QString& path) const {
  return FWindows->FindByPath(path);
}

Tmdi_hex_Editor* Twnd_hex_Main::NextDocumentAfter(const Tmdi_hex_Editor* window) const {
  return FWindows->NextAfter(window);
}

bool Twnd_hex_Main::CloseAllDocuments() {
  return FWindows->CloseAll();
}

// ---- commands ----------------------------------------------------------------------

void Twnd_hex_Main::cmNew() {
  const QString caption = Tmdi_hex_Editor::NewDocumentPath();
  // The caption is passed as the path as well, which marks the document as new. The window is
  // created before it is filled, and the filling runs inside Attempt.
  Tmdi_hex_Editor* document = CreateDocumentWindow(caption, -1, caption);
  FOpener->Attempt([document] { document->NewEmptyDocument(); });
}

Tmdi_hex_Editor* Twnd_hex_Main::ChooseComparePartner(Tmdi_hex_Editor* A) {
  return FCompare->ChoosePartner(A, ChooseEditor);
}

void Twnd_hex_Main::cmFileCompare() {
  // The flag is the whole difference between the two compare commands: false here, true for the
  // aligned one.
  FCompare->Compare(false, ChooseEditor);
}

void Twnd_hex_Main::cmFileCompareAligned() {
  FCompare->Compare(true, ChooseEditor);
}

void Twnd_hex_Main::cmOpen() {
  const Tmdi_hex_Editor* document = ActiveDocument();
  // Only a document with a file has a path whose folder makes sense as a starting point;
  // "/data/roms/a.bin" makes the dialog begin in "/data/roms".
  if (document != nullptr && document->HasFile()) {
    FDialogs.SetOpenFolder(QFileInfo(document->DocumentPath()).absolutePath());
  }
  OpenFiles(FDialogs.AskOpenFiles(true));
}

void Twnd_hex_Main::cmSave() {
  Tmdi_hex_Editor* document = ActiveDocument();
  if (document == nullptr) return;
  // A document that has a path of its own is written there without asking. The update is requested
  // whether or not the save worked, since it reads the modified state afresh.
  if (!IsNewDocumentPath(document->DocumentPath())) {
    document->SaveToPath(document->DocumentPath());
    FMenusUpdate->Request();
    return;
  }
  const QString path = FDialogs.AskSaveFile();
  // Reloading after a failed save would replace the unsaved data with what the file
  // held before, so the window becomes a file document only once its data is written.
  if (path.isEmpty() || !document->SaveToPath(path)) return;
  // The window is shown as a file document only if reading the written file back succeeded.
  if (FOpener->Attempt([&] { document->OpenFromFile(path); })) FWindows->ShowAsFile(*document, path);
}

void Twnd_hex_Main::cmSaveAs() {
  Tmdi_hex_Editor* document = ActiveDocument();
  if (document == nullptr) return;
  const QString path = FDialogs.AskSaveFile();
  // An empty path means no file was chosen. In contrast to cmSave, no reopening from the new path
  // follows here.
  if (!path.isEmpty()) document->SaveToPath(path);
  FMenusUpdate->Request();
}

void Twnd_hex_Main::cmClose() {
  // The current subwindow is used, since Qt reports no active one while the frame itself is
  // inactive. The window may ask its save question and stay open.
  if (QMdiSubWindow* window = FMdi->currentSubWindow()) window->close();
}

void Twnd_hex_Main::cmMemoryDump() {
  TMemoryPickerResult choice;
  // Two ways to stop: the picker failed inside Attempt, or it was left without accepting. The
  // choice is read only after both tests.
  if (!FOpener->Attempt([&] { choice = FPickers.Memory(this); }) || !choice.Accepted) return;
  const QString description = QString::fromStdString(choice.Title);
  // The lambda refers to locals of this function, so it has to run before OpenInNewWindow returns.
  FOpener->OpenInNewWindow(description, 3, description, [&](Tmdi_hex_Editor& document) {
    return document.OpenMemoryDump(description, choice.Start, choice.Size);
  });
}

void Twnd_hex_Main::cmDiskDump() {
  TDiskPickerResult choice;
  // Same sequence as for memory: a failed or unaccepted picker opens no window.
  if (!FOpener->Attempt([&] { choice = FPickers.Disk(this); }) || !choice.Accepted) return;
  const QString description = QString::fromStdString(choice.Title);
  FOpener->OpenInNewWindow(description, 2, description, [&](Tmdi_hex_Editor& document) {
    // Mind the order: the count comes before the start here, while OpenMemoryDump takes the start
    // before the size.
    return document.OpenDiskDump(choice.Code, description, choice.Count, choice.Start);
  });
}
