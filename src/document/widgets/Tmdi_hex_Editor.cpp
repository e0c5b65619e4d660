#include "document/widgets/Tmdi_hex_Editor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QSplitter>
#include <QStatusBar>
#include <QTextCursor>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <sstream>

#include "common/widgets/TWaitCursor.h"
#include "document/engine/CompareBytes.h"
#include "document/engine/EditorRules.h"
#include "document/engine/RecoveryRecord.h"
#include "document/engine/ReloadKeep.h"
#include "document/engine/TAlignedHunks.h"
#include "document/widgets/EditorSettings.h"
#include "document/widgets/EngineMessageText.h"
#include "document/widgets/FileSummary.h"
#include "document/widgets/PrintSettingsStore.h"
#include "document/widgets/TCellHooks.h"
#include "document/widgets/TCoalescedUpdate.h"
#include "document/widgets/TCodeClipboard.h"
#include "document/widgets/TDiskFollower.h"
#include "document/widgets/TEditorMenus.h"
#include "document/widgets/TFileDialogs.h"
#include "document/widgets/TFilePropertiesDialog.h"
#include "document/widgets/TInspector.h"
#include "document/widgets/TInspectorUpdater.h"
#include "document/widgets/TInspectorValueWriter.h"
#include "document/widgets/TMessageService.h"
#include "document/widgets/TNotepadMemo.h"
#include "document/widgets/TNotepadPanel.h"
#include "document/widgets/TProgressDialog.h"
#include "document/widgets/TQuillonSettings.h"
#include "document/widgets/TRecoveryWriter.h"
#include "document/widgets/TScanCommands.h"
#include "document/widgets/TScanMenus.h"
#include "document/widgets/TSearchCommands.h"
#include "document/widgets/Tdlg_hex_Convert.h"
#include "document/widgets/Tdlg_hex_Preview.h"
#include "hexview/engine/AtomicFileWriter.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/widgets/THexEditorEx.h"
#include "sources/engine/DeviceDumps.h"
#include "sources/engine/TDiskSectorSource.h"

namespace {

constexpr int SourceStripHeight = 98;
// How long a notice stays in the status bar.
constexpr int NoticeMs = 15000;
// A stored inspector width below this is taken as damaged.
constexpr int MinInspectorWidth = 40;

QString SettingsGroup() {
  return QStringLiteral("mdi_hex_Editor");
}

// The source's icon; a click on it runs the file-properties command.
class TClickableIcon : public QLabel {
 public:
  std::function<void()> OnClick;
  using QLabel::QLabel;

 protected:
  void mouseReleaseEvent(QMouseEvent* Event) override {
    QLabel::mouseReleaseEvent(Event);
    if (OnClick) OnClick();
  }
};

QString ErrorText(const std::exception& Error) {
  return QString::fromStdString(Error.what());
}

}  // namespace

// The window's parts; the hex control Hexed owns the document.
class Tmdi_hex_Editor::TImpl {
 public:
  TImpl(Tmdi_hex_Editor& Owner, TMessageService& AMessages, TFileDialogs& ADialogs)
      : Messages(AMessages), Dialogs(ADialogs) {
    Build(Owner);
  }

  TMessageService& Messages;
  TFileDialogs& Dialogs;
  TDevicePaths Paths = TDevicePaths::FromEnvironment();
  THexEditorEx* Hexed = nullptr;

  QSplitter* InspectorSplitter = nullptr;
  // The inspector's width while it is collapsed, so that it opens again as wide as it was.
  int InspectorWidth = 0;
  QWidget* InspectorPanel = nullptr;
  TInspector* di = nullptr;
  TInspectorUpdater* Inspection = nullptr;
  TClickableIcon* FileIcon = nullptr;
  QLabel* FileLabel = nullptr;
  QSplitter* NotepadSplitter = nullptr;
  TNotepadPanel* ToolPanel = nullptr;
  QStatusBar* sb = nullptr;
  QLabel* ModifiedPanel = nullptr;
  // INS or OVR: what typing does, so that a document that takes no typing says why.
  QLabel* ModePanel = nullptr;
  QLabel* PathPanel = nullptr;
  TEditorMenus* Menus = nullptr;
  TSearchCommands* Search = nullptr;
  std::unique_ptr<TCodeClipboard> Codes;
  std::unique_ptr<TInspectorValueWriter> ValueWriter;
  TCellHooks* Hooks = nullptr;
  TScanCommands* Scans = nullptr;
  TScanMenus* ScanItems = nullptr;
  TDiskFollower* Disk = nullptr;
  TRecoveryWriter* Recovery = nullptr;
  TCoalescedUpdate* Update = nullptr;
  // The bytes changed since the status bar and menus were last shown.
  bool BytesChangedSinceShown = false;
  bool Shown = false;
  // The notepad's height to come back to when it is opened after being collapsed.
  int NotepadHeight = 120;

  // The path or description in the last status panel.
  QString StatusText;

  void ShowSource(const QIcon& Icon, const QString& Description, const QString& Status) {
    FileIcon->setPixmap(Icon.isNull() ? QPixmap() : Icon.pixmap(32, 32));
    FileLabel->setText(Description);
    StatusText = Status;
    PathPanel->setText(Status);
  }

 private:
  void Build(Tmdi_hex_Editor& Owner);
  QWidget* BuildInspectorPanel(QWidget* Parent);
  void BuildStatusBar(QWidget* Parent);
};

void Tmdi_hex_Editor::TImpl::Build(Tmdi_hex_Editor& Owner) {
  InspectorSplitter = new QSplitter(Qt::Horizontal, &Owner);
  InspectorSplitter->setObjectName(QStringLiteral("InspectorSplitter"));
  InspectorPanel = BuildInspectorPanel(InspectorSplitter);
  NotepadSplitter = new QSplitter(Qt::Vertical, InspectorSplitter);
  NotepadSplitter->setObjectName(QStringLiteral("EditorPanel"));
  Hexed = new THexEditorEx(NotepadSplitter);
  Hexed->setObjectName(QStringLiteral("Hexed"));
  Hexed->setContextMenuPolicy(Qt::CustomContextMenu);
  ToolPanel = new TNotepadPanel(NotepadSplitter);
  NotepadSplitter->setStretchFactor(0, 1);
  NotepadSplitter->setSizes({400, 120});
  InspectorSplitter->setStretchFactor(1, 1);
  InspectorSplitter->setSizes({di->PreferredWidth(), 800});
  BuildStatusBar(&Owner);
  Menus = new TEditorMenus(&Owner);
  Search = new TSearchCommands(*Hexed, Messages, &Owner);
  Codes = std::make_unique<TCodeClipboard>(*Hexed);
  auto* layout = new QVBoxLayout(&Owner);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(InspectorSplitter, 1);
  layout->addWidget(sb);
}

QWidget* Tmdi_hex_Editor::TImpl::BuildInspectorPanel(QWidget* Parent) {
  auto* panel = new QWidget(Parent);
  panel->setObjectName(QStringLiteral("InspectorPanel"));
  auto* strip = new QWidget(panel);
  strip->setFixedHeight(SourceStripHeight);
  strip->setAutoFillBackground(true);
  QPalette white = strip->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black);
  strip->setPalette(white);
  FileIcon = new TClickableIcon(strip);
  FileIcon->setObjectName(QStringLiteral("FileIcon"));
  FileIcon->setAlignment(Qt::AlignCenter);
  FileIcon->setCursor(Qt::PointingHandCursor);
  FileLabel = new QLabel(strip);
  FileLabel->setObjectName(QStringLiteral("FileLabel"));
  FileLabel->setAlignment(Qt::AlignCenter);
  FileLabel->setWordWrap(true);
  auto* stripLayout = new QVBoxLayout(strip);
  stripLayout->setContentsMargins(4, 4, 4, 4);
  stripLayout->addWidget(FileIcon);
  stripLayout->addWidget(FileLabel, 1);
  di = new TInspector(panel);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(di, 1);
  layout->addWidget(strip);
  return panel;
}

void Tmdi_hex_Editor::TImpl::BuildStatusBar(QWidget* Parent) {
  sb = new QStatusBar(Parent);
  sb->setObjectName(QStringLiteral("sb"));
  sb->setSizeGripEnabled(false);
  ModifiedPanel = new QLabel(sb);
  ModifiedPanel->setObjectName(QStringLiteral("ModifiedPanel"));
  ModifiedPanel->setAlignment(Qt::AlignCenter);
  ModifiedPanel->setMinimumWidth(50);
  PathPanel = new QLabel(sb);
  PathPanel->setObjectName(QStringLiteral("PathPanel"));
  PathPanel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  ModePanel = new QLabel(sb);
  ModePanel->setObjectName(QStringLiteral("ModePanel"));
  ModePanel->setAlignment(Qt::AlignCenter);
  ModePanel->setMinimumWidth(40);
  sb->addWidget(ModifiedPanel);
  sb->addWidget(ModePanel);
  sb->addWidget(PathPanel, 1);
}

void Tmdi_hex_Editor::ShowTypingMode() {
  const bool insert = F->Hexed->Document().InsertMode();
  F->ModePanel->setText(insert ? tr("插入", "status bar: typing inserts")
                               : tr("改写", "status bar: typing overwrites"));
  F->ModePanel->setToolTip(
      insert ? tr("插入模式：输入的字节插入到光标处。按 Insert 键切换。")
             : tr("改写模式：输入的字节替换光标处的字节，文档末尾之后不能输入。按 Insert 键切换。"));
}

// ---- creation -------------------------------------------------------------------------

Tmdi_hex_Editor::Tmdi_hex_Editor(TMessageService& Messages, TFileDialogs& Dialogs, QWidget* Parent)
    : QWidget(Parent), F(std::make_unique<TImpl>(*this, Messages, Dialogs)) {
  setObjectName(QStringLiteral("mdi_hex_Editor"));
  THexEditorEx& hexed = *F->Hexed;
  ConnectFileSafety();
  // This window's look of the control: ruler on, the caret's place kept visible when the
  // focus is elsewhere, no focus frame, an I-beam over the grid.
  hexed.Document().SetShowRuler(true);
  hexed.Document().SetBackupExtension(".bak");
  hexed.SetShowPositionIfNotFocused(true);
  hexed.SetFocusFrame(false);
  hexed.SetOleDragDrop(true);
  hexed.viewport()->setCursor(Qt::IBeamCursor);
  hexed.OnTopLeftChanged = [this] { FollowInPartner(); };
  hexed.OnDblClick = [this] {
    F->Inspection->SetStartOffset(F->Hexed->Document().CaretPos());
    HexedChange();
  };
  F->Inspection = new TInspectorUpdater(hexed.Document(), *F->di, this);
  F->di->OnStartOffsetEdited = [this](int32_t Value) { F->Inspection->AcceptStartOffset(Value); };
  F->ValueWriter = std::make_unique<TInspectorValueWriter>(hexed.Document(), *F->Inspection);
  F->di->OnValueEdited = [this](int Row, const QString& Text) {
    RunCommand([&] { F->ValueWriter->Write(Row, Text); });
  };
  hexed.OnError = [this](const std::string& Message) {
    F->Messages.ShowError(QString::fromStdString(Message));
  };
  F->FileIcon->OnClick = [this] { cmFileProps(); };
  ApplyPrintDefaults(hexed.PrintSettings());
  F->Hooks = new TCellHooks(hexed);
  F->Scans = new TScanCommands(*this, hexed, *F->ToolPanel->SynMemo, *F->Hooks, F->Messages);
  F->ScanItems = new TScanMenus(this, F->Menus->Tools, F->Menus->HexPopup);
  ConnectDocumentState();
  ConnectCommands();
  RestoreSettings();
  ShowState();
}

Tmdi_hex_Editor::~Tmdi_hex_Editor() = default;

void Tmdi_hex_Editor::ConnectFileSafety() {
  // What keeps the user's work when another program changes the file or the program dies.
  F->Recovery = new TRecoveryWriter(F->Hexed->Document(), TRecoveryFolder::FromEnvironment(), this);
  connect(this, &QWidget::windowTitleChanged, this,
          [this](const QString& Title) { F->Recovery->SetTitle(Title); });
  connect(F->Recovery, &TRecoveryWriter::WriteFailed, this, [this](const QString& Reason) {
    ShowNotice(tr("无法写入恢复文件（%1）。可以继续编辑，但崩溃时未保存的更改无法恢复；请尽快保存。")
                   .arg(EngineMessageText(Reason.toStdString())));
  });
  F->Disk = new TDiskFollower(F->Hexed->Document(), F->Messages, this);
  connect(F->Disk, &TDiskFollower::ReloadWanted, this, &Tmdi_hex_Editor::ReloadInPlace);
  connect(F->Disk, &TDiskFollower::SaveElsewhereWanted, this, &Tmdi_hex_Editor::SaveElsewhere);
  connect(F->Disk, &TDiskFollower::Notice, this, [this](const QString& Text) { ShowNotice(Text); });
}

void Tmdi_hex_Editor::ConnectDocumentState() {
  // What the status bar and the menus show follows the document's notifications, shown
  // once per turn of the event loop: a gesture or a command tells several things at once.
  F->Update = new TCoalescedUpdate(this);
  F->Update->setObjectName(QStringLiteral("StateUpdate"));
  connect(F->Update, &TCoalescedUpdate::Due, this, &Tmdi_hex_Editor::ShowState);
  THexEditorEx& hexed = *F->Hexed;
  hexed.OnViewChanged = [this](const THexViewChange& Change) {
    F->Inspection->DocumentChanged(Change);
    if (Change.DataChanged()) BytesChanged();
    if (Change.DataChanged() || Change.CursorChanged || Change.LayoutChanged) F->Update->Request();
  };
  hexed.OnModifiedChanged = [this](bool) {
    F->Recovery->Changed();
    F->Update->Request();
  };
  hexed.OnUndoAvailabilityChanged = [this](bool, bool) { F->Update->Request(); };
  hexed.OnSelectionRangeChanged = [this](int64_t, int64_t) { F->Update->Request(); };
  // Paste follows what the clipboard holds, whoever put it there.
  connect(QApplication::clipboard(), &QClipboard::dataChanged, F->Update, &TCoalescedUpdate::Request);
}

void Tmdi_hex_Editor::BytesChanged() {
  F->BytesChangedSinceShown = true;
  F->Recovery->Changed();
  F->Hooks->MarkStale();
  // The view repaints only the rows an edit touched, but an edit may move the alignment
  // of the comparison anywhere in it.
  if (F->Hooks->Aligned()) F->Hooks->Repaint();
  emit DataChanged();
}

THexEditorEx* Tmdi_hex_Editor::Hexed() const {
  return F->Hexed;
}

THexViewedDocument& Tmdi_hex_Editor::Document() {
  return F->Hexed->Document();
}

const THexViewedDocument& Tmdi_hex_Editor::Document() const {
  return F->Hexed->Document();
}

TSearchCommands& Tmdi_hex_Editor::Search() const {
  return *F->Search;
}

QPlainTextEdit* Tmdi_hex_Editor::Notepad() const {
  return F->ToolPanel->SynMemo;
}

TInspector* Tmdi_hex_Editor::Inspector() const {
  return F->di;
}

TInspectorUpdater& Tmdi_hex_Editor::Inspection() const {
  return *F->Inspection;
}

QMenu* Tmdi_hex_Editor::EditMenu() const {
  return F->Menus->Edit;
}

QMenu* Tmdi_hex_Editor::FormatMenu() const {
  return F->Menus->Format;
}

QMenu* Tmdi_hex_Editor::ToolsMenu() const {
  return F->Menus->Tools;
}

QMenu* Tmdi_hex_Editor::HexPopup() const {
  return F->Menus->HexPopup;
}

QMenu* Tmdi_hex_Editor::TextMenu() const {
  return F->Menus->TextMenu;
}

void Tmdi_hex_Editor::SetDevicePaths(const TDevicePaths& Paths) {
  F->Paths = Paths;
}

bool Tmdi_hex_Editor::HasFile() const {
  return FSourceKind == skFile && FDocumentPath.compare(NewDocumentPath(), Qt::CaseInsensitive) != 0 &&
         !FDocumentPath.isEmpty();
}

bool Tmdi_hex_Editor::IsModified() const {
  return F->Hexed->Document().Modified();
}

int64_t Tmdi_hex_Editor::SelCount() const {
  return F->Hexed->Document().SelCount();
}

// ---- loading --------------------------------------------------------------------------

void Tmdi_hex_Editor::OpenFromFile(const QString& Path) {
  // The window takes the path only once the file is loaded: a window bound to a file it
  // never read would let Save replace that file with whatever was typed since.
  try {
    TWaitCursor wait;
    F->Hexed->Document().LoadFromFile(Path.toStdString());
  } catch (...) {
    // After a failed reload the window no longer shows what the file holds (a read that
    // broke off leaves it empty): it keeps its bytes but lets go of the file.
    if (FDocumentPath == Path) ReleaseFile();
    throw;
  }
  FDocumentPath = Path;
  FSourceKind = skFile;
  F->Disk->Follow(Path);
  setWindowTitle(QFileInfo(Path).fileName());
  F->StatusText = Path;
  F->PathPanel->setText(Path);
  const TFileSummary summary = SummarizeFile(Path, F->Hexed->Document());
  F->ShowSource(summary.Icon, summary.Description, Path);
  HexedChange();
}

void Tmdi_hex_Editor::ReleaseFile() {
  FDocumentPath = NewDocumentPath();
  F->Disk->Follow(QString());
  F->Hexed->Document().SetFileName(NewDocumentPath().toStdString());
  setWindowTitle(NewDocumentPath());
  F->StatusText = NewDocumentPath();
  F->PathPanel->setText(NewDocumentPath());
  F->ShowSource(QIcon(), QString(), NewDocumentPath());
  HexedChange();
}

void Tmdi_hex_Editor::NewEmptyDocument() {
  FDocumentPath = NewDocumentPath();
  F->Disk->Follow(QString());
  FSourceKind = skFile;
  setWindowTitle(NewDocumentPath());
  F->Hexed->Document().NewDocument(NewDocumentPath().toStdString());
  F->ShowSource(QIcon(), QString(), NewDocumentPath());
  HexedChange();
}

void Tmdi_hex_Editor::LoadFromStream(std::istream& Stream) {
  TWaitCursor wait;
  F->Hexed->Document().LoadFromStream(Stream);
}

bool Tmdi_hex_Editor::OpenMemoryDump(const QString& Description, uint32_t Start, uint32_t Size) {
  const TMemoryChoice choice{Start, Size, Description.toStdString()};
  return OpenDump(skMemory, MemoryDumpIcon(), Description,
                  [&](std::ostream& Out, const TReadProgress& Progress) {
                    // No larger range than a document can hold is read at all.
                    SaveMemoryDump(choice, F->Paths, Out, Progress, THexDocument::MaxMemoryBlock);
                  });
}

bool Tmdi_hex_Editor::OpenDiskDump(TDiskCode Code, const QString& Description, int64_t Count, int64_t Start) {
  {
    TWaitCursor wait;
    F->Hexed->Document().LoadFromSource(std::make_shared<TDiskSectorSource>(Code, Start, Count, F->Paths));
  }
  ShowDump(skDisk, DiskDumpIcon(), Description);
  return true;
}

bool Tmdi_hex_Editor::OpenDump(TSourceKind Kind, const QIcon& Icon, const QString& Description,
                               const std::function<void(std::ostream&, const TReadProgress&)>& Read) {
  std::stringstream stream;
  {
    TProgressDialog progress(this, Description, tr("正在读取 %1…").arg(Description));
    try {
      Read(stream, [&progress](uint64_t Done, uint64_t Total) {
        bool cancel = false;
        progress.Report(Total == 0 ? 100 : static_cast<int>(Done * 100 / Total), cancel);
        return !cancel;
      });
    } catch (const EReadCancelled&) {
      return false;
    }
  }
  LoadFromStream(stream);
  ShowDump(Kind, Icon, Description);
  return true;
}

void Tmdi_hex_Editor::ShowDump(TSourceKind Kind, const QIcon& Icon, const QString& Description) {
  // A dump has no file to go back to: Save asks where to write it.
  FDocumentPath = NewDocumentPath();
  F->Disk->Follow(QString());
  FSourceKind = Kind;
  setWindowTitle(Description);
  F->ShowSource(Icon, Description, Description);
  HexedChange();
}

// ---- saving ---------------------------------------------------------------------------

bool Tmdi_hex_Editor::SaveToPath(const QString& Path) {
  THexViewedDocument& document = F->Hexed->Document();
  // The document stays bound to its own file: saving elsewhere writes a copy.
  const std::string boundName = document.FileName();
  const std::optional<TFileIdentity> boundFile = document.FileIdentity();
  const std::optional<TFileStamp> boundStamp = document.FileStamp();
  const bool boundReadOnly = document.ReadOnlyFile();
  const bool copy = Path != FDocumentPath;
  // Only the file the bytes came from is ever replaced in place.
  if (!copy && boundName != Path.toStdString()) {
    F->Messages.ShowError(tr("%1 未载入此窗口，不会被覆盖。").arg(Path));
    return false;
  }
  if (!WriteDocument(Path)) return false;
  if (copy) {
    document.SetFileName(boundName);
    document.SetFileIdentity(boundFile);
    document.SetFileStamp(boundStamp);
    document.SetReadOnlyFile(boundReadOnly);
  } else {
    // Our own save put a new file at the name: follow that one.
    F->Disk->Follow(FDocumentPath);
  }
  HexedChange();
  if (copy) {
    // Until the next change of the bytes.
    F->PathPanel->setText(tr("%1   (saved as %2)").arg(F->StatusText, Path));
    F->BytesChangedSinceShown = false;
  }
  return true;
}

mode_t Tmdi_hex_Editor::NewFileMode() const {
  // Sectors and memory may hold secrets: their files are the user's alone.
  return FSourceKind == skFile ? 0666 : 0600;
}

bool Tmdi_hex_Editor::WriteDocument(const QString& Path) {
  THexViewedDocument& document = F->Hexed->Document();
  document.SetNewFileMode(NewFileMode());
  try {
    TWaitCursor wait;
    document.SaveToFile(Path.toStdString());
  } catch (const EFileReplaced& error) {
    // Someone put another file at the name, or wrote into the file, since it was opened:
    // write over it only when the user says so.
    const QString question = dynamic_cast<const EFileRewritten*>(&error) != nullptr
                                 ? tr("%1 已被另一个程序更改。仍要覆盖吗？").arg(Path)
                                 : tr("%1 已被另一个文件替换。仍要保存吗？").arg(Path);
    if (F->Messages.AskYesNoCancel(question) != QMessageBox::Yes) return false;
    document.SetFileIdentity(std::nullopt);
    document.SetFileStamp(std::nullopt);
    return WriteDocument(Path);
  } catch (const std::exception& error) {
    F->Messages.ShowError(ErrorText(error));
    return false;
  }
  return true;
}

bool Tmdi_hex_Editor::ConfirmSave() {
  if (!F->Hexed->Document().Modified()) return true;
  const QString name = HasFile() ? FDocumentPath : windowTitle();
  switch (F->Messages.AskYesNoCancel(tr("将更改保存到文件 %1？").arg(name))) {
    case QMessageBox::No:
      return true;
    case QMessageBox::Yes:
      break;
    default:
      return false;
  }
  if (HasFile()) return SaveToPath(FDocumentPath);
  // A new document or a dump has no file to go back to: ask where to save it.
  const QString path = F->Dialogs.AskSaveFile();
  return !path.isEmpty() && SaveToPath(path);
}

bool Tmdi_hex_Editor::RefreshDocument() {
  if (!HasFile() || !ConfirmSave()) return false;
  try {
    OpenFromFile(FDocumentPath);
  } catch (const std::exception& error) {
    F->Messages.ShowError(ErrorText(error));
    HexedChange();
    return false;
  }
  return true;
}

void Tmdi_hex_Editor::ReloadInPlace() {
  if (!HasFile()) return;
  THexEditorEx& hexed = *F->Hexed;
  const THexViewedDocument& document = hexed.Document();
  const int64_t caret = document.CaretPos();
  const bool inChars = document.CaretInCharField();
  const THexBookmarks bookmarks = document.Bookmarks();
  const auto top = hexed.TopRow();
  const auto left = hexed.LeftCol();
  try {
    OpenFromFile(FDocumentPath);
  } catch (const std::exception& error) {
    ShowNotice(tr("无法重新载入另一个程序更改的文件：%1").arg(ErrorText(error)));
    return;
  }
  const int64_t size = hexed.Document().Size();
  hexed.Document().SetBookmarks(BookmarksThatFit(bookmarks, size));
  hexed.Document().SetCaret(CaretThatFits(caret, size, hexed.Document().InsertMode()), inChars);
  hexed.SetTopLeft(top, left);
  HexedChange();
  ShowNotice(tr("%1 已被另一个程序更改，已重新载入。").arg(FDocumentPath));
}

void Tmdi_hex_Editor::SaveElsewhere() {
  // The changed file stays as the other program left it; the window moves to the copy, so
  // that what it shows and what it saves are the user's.
  const QString path = F->Dialogs.AskSaveFile();
  if (path.isEmpty() || path == FDocumentPath || !SaveToPath(path)) return;
  try {
    OpenFromFile(path);
  } catch (const std::exception& error) {
    F->Messages.ShowError(ErrorText(error));
  }
}

void Tmdi_hex_Editor::ShowNotice(const QString& Text) {
  F->sb->showMessage(Text, NoticeMs);
}

void Tmdi_hex_Editor::CheckDiskFile() {
  F->Disk->Check();
}

bool Tmdi_hex_Editor::OpenRecovered(const TRecoveryRecord& Record, bool OverFile) {
  if (OverFile) {
    OpenFromFile(QString::fromStdString(Record.Path));
    // Checked again here: the file may have changed since the question.
    if (Document().FileStamp() != Record.Stamp)
      throw EHexEditor("Cannot recover the changes to " + Record.Path + ": the file has changed since.");
  } else {
    NewEmptyDocument();
  }
  THexViewedDocument& document = Document();
  document.ApplyRecoveredPieces(Record.Pieces, Record.Added);
  document.SetCaret(CaretThatFits(Record.Caret, document.Size(), document.InsertMode()), false);
  HexedChange();
  ShowNotice(tr("已恢复未保存的更改。"));
  // The window's own recovery file stands in for the old one from now on.
  return F->Recovery->WriteNow();
}

QString Tmdi_hex_Editor::RecoveryFile() const {
  return F->Recovery->FilePath();
}

void Tmdi_hex_Editor::SaveSelectionAs() {
  THexViewedDocument& document = F->Hexed->Document();
  if (document.SelCount() == 0) return;
  const QString path = F->Dialogs.AskSaveFile();
  if (path.isEmpty()) return;
  TAtomicWriteOptions options;
  options.NewFileMode = NewFileMode();
  try {
    TWaitCursor wait;
    WriteStreamAtomically(
        path.toStdString(),
        [&](std::ostream& Out) { document.SaveRangeToStream(Out, document.SelFirst(), document.SelCount()); },
        options);
  } catch (const std::exception& error) {
    F->Messages.ShowError(ErrorText(error));
  }
}

void Tmdi_hex_Editor::InsertFile() {
  InsertFileBytes(false);
}

void Tmdi_hex_Editor::AppendFile() {
  InsertFileBytes(true);
}

void Tmdi_hex_Editor::InsertFileBytes(bool Append) {
  const QString path = F->Dialogs.AskOpenFile();
  if (path.isEmpty()) return;
  // The whole file first: a read error leaves the document as it was.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    F->Messages.ShowError(tr("Cannot open %1. (%2)").arg(path, file.errorString()));
    return;
  }
  // The bytes are held in memory until they are inserted.
  if (file.size() > THexDocument::MaxMemoryBlock) {
    const QLocale locale;
    F->Messages.ShowError(tr("%1 有 %2，太大，无法插入；一次最多可以插入 %3。")
                              .arg(path, locale.formattedDataSize(file.size()),
                                   locale.formattedDataSize(THexDocument::MaxMemoryBlock)));
    return;
  }
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) {
    F->Messages.ShowError(tr("Cannot read %1. (%2)").arg(path, file.errorString()));
    return;
  }
  if (bytes.isEmpty()) return;
  RunCommand([&] {
    THexViewedDocument& document = F->Hexed->Document();
    if (Append)
      document.AppendBuffer(bytes.constData(), bytes.size(), true, tr("Append File").toStdString());
    else
      document.InsertBuffer(bytes.constData(), bytes.size(), document.CaretPos(), true,
                            tr("Insert File").toStdString());
  });
}

// ---- commands -------------------------------------------------------------------------

void Tmdi_hex_Editor::RunCommand(const std::function<void()>& Command) {
  try {
    Command();
  } catch (const std::exception& error) {
    F->Messages.ShowError(ErrorText(error));
  }
  HexedChange();
}

void Tmdi_hex_Editor::cmFileProps() {
  if (!HasFile()) return;
  if (ShowPropertiesInFileManager(FDocumentPath)) return;
  TFilePropertiesDialog dialog(FDocumentPath, this);
  dialog.exec();
}

void Tmdi_hex_Editor::PrintDocument() {
  // Asked through the window's own messages, like every other question of the window.
  ShowPrintPreview(window(), *F->Hexed, false, [this](int Pages) {
    const QList<TMessageChoice> choices = {{QMessageBox::Yes, tr("全部打印")},
                                           {QMessageBox::No, tr("不打印")}};
    return F->Messages.AskChoice(Tdlg_hex_Preview::ManyPagesQuestion(Pages), choices, QMessageBox::No) ==
           QMessageBox::Yes;
  });
}

void Tmdi_hex_Editor::cmConvert() {
  THexViewedDocument& document = F->Hexed->Document();
  const auto [first, last] = ConversionRange(document);
  int from = document.Translation();
  int to = 0;
  if (!ChooseConversion(this, from, to)) return;
  RunCommand([&] {
    document.TranslateRange(first, last, static_cast<THexTranslationKind>(from),
                            static_cast<THexTranslationKind>(to));
  });
}

void Tmdi_hex_Editor::HexedChange() {
  F->Update->Request();
}

void Tmdi_hex_Editor::ShowState() {
  F->ModifiedPanel->setText(F->Hexed->Document().Modified() ? tr("Modified") : QString());
  ShowTypingMode();
  // A note about a copy saved elsewhere holds until the bytes change.
  if (F->BytesChangedSinceShown) F->PathPanel->setText(F->StatusText);
  F->BytesChangedSinceShown = false;
  UpdateMenus();
  emit StateChanged();
}

void Tmdi_hex_Editor::UpdateMenus() {
  F->Menus->ApplyState(EditorMenuState(F->Hexed->Document()));
  F->Menus->ApplyClipboardState(F->Hexed->CanCut(), F->Hexed->CanCopy(), F->Hexed->CanPaste());
  F->Menus->ApplyCodeClipboardState(F->Codes->CanCopyAs(), F->Codes->CanPasteAs());
  F->Menus->ApplyChecks(F->Hexed->Document().Layout(), F->Hexed->DrawGridLines());
  F->Menus->mmFileProps->setEnabled(HasFile());
  F->ScanItems->ApplyState(F->Hexed->Document().DataSize() > 0, CompareWith() != nullptr,
                           F->Hooks->Aligned());
}

void Tmdi_hex_Editor::ConnectCommands() {
  TEditorMenus& m = *F->Menus;
  THexViewedDocument& document = F->Hexed->Document();
  connect(m.mmUndo, &QAction::triggered, this, [this, &document] { RunCommand([&] { document.Undo(); }); });
  connect(m.mmRedo, &QAction::triggered, this, [this, &document] { RunCommand([&] { document.Redo(); }); });
  connect(m.mmInsertNibble, &QAction::triggered, this, [this, &document] {
    RunCommand([&] { document.InsertNibble(document.CaretPos(), !document.CaretSecondNibble()); });
  });
  connect(m.mmDeleteNibble, &QAction::triggered, this, [this, &document] {
    RunCommand([&] { document.DeleteNibble(document.CaretPos(), !document.CaretSecondNibble()); });
  });
  THexEditorEx* hexed = F->Hexed;
  connect(m.mmCut, &QAction::triggered, this,
          [this, hexed] { RunCommand([&] { hexed->CutToClipboard(); }); });
  connect(m.mmCopy, &QAction::triggered, this,
          [this, hexed] { RunCommand([&] { hexed->CopyToClipboard(); }); });
  connect(m.mmPaste, &QAction::triggered, this,
          [this, hexed] { RunCommand([&] { hexed->PasteFromClipboard(); }); });
  connect(m.pmCut, &QAction::triggered, m.mmCut, &QAction::trigger);
  connect(m.pmCopy, &QAction::triggered, m.mmCopy, &QAction::trigger);
  connect(m.pmPaste, &QAction::triggered, m.mmPaste, &QAction::trigger);
  connect(m.mmConvert, &QAction::triggered, this, &Tmdi_hex_Editor::cmConvert);
  connect(m.mmFileProps, &QAction::triggered, this, &Tmdi_hex_Editor::cmFileProps);
  connect(m.mmInterpreter, &QAction::triggered, this, &Tmdi_hex_Editor::InterpreterRequested);
  connect(m.pmUndo, &QAction::triggered, m.mmUndo, &QAction::trigger);
  connect(m.pmRedo, &QAction::triggered, m.mmRedo, &QAction::trigger);
  connect(m.pmInsertNibble, &QAction::triggered, m.mmInsertNibble, &QAction::trigger);
  connect(m.pmDeleteNibble, &QAction::triggered, m.mmDeleteNibble, &QAction::trigger);
  connect(m.HexPopup, &QMenu::aboutToShow, this, &Tmdi_hex_Editor::UpdateMenus);
  connect(F->Hexed, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& At) { F->Menus->HexPopup->popup(F->Hexed->mapToGlobal(At)); });
  ConnectFormatCommands();
  ConnectSearchCommands();
  ConnectNotepadCommands();
  ConnectScanCommands();
  ConnectCodeClipboardCommands();
}

void Tmdi_hex_Editor::ConnectCodeClipboardCommands() {
  TEditorMenus& m = *F->Menus;
  for (QAction* item : m.mmCopyAsItems)
    connect(item, &QAction::triggered, this, [this, item] {
      RunCommand([&] { F->Codes->CopyAs(static_cast<THexCodeForm>(item->data().toInt())); });
    });
  for (QAction* item : m.mmPasteAsItems)
    connect(item, &QAction::triggered, this, [this, item] {
      RunCommand([&] { F->Codes->PasteAs(static_cast<THexTextSyntax>(item->data().toInt())); });
    });
}

void Tmdi_hex_Editor::ConnectSearchCommands() {
  TEditorMenus& m = *F->Menus;
  const auto bind = [this](QAction* Item, void (TSearchCommands::*Command)()) {
    connect(Item, &QAction::triggered, this, [this, Command] {
      (F->Search->*Command)();
      HexedChange();
    });
  };
  bind(m.mmFind, &TSearchCommands::cmFind);
  bind(m.mmFindnext, &TSearchCommands::cmFindnext);
  bind(m.mmFindprevious, &TSearchCommands::cmFindprevious);
  bind(m.mmReplace, &TSearchCommands::cmReplace);
  bind(m.mmGoto, &TSearchCommands::cmGoto);
  connect(m.pmFind, &QAction::triggered, m.mmFind, &QAction::trigger);
  connect(m.pmFindnext, &QAction::triggered, m.mmFindnext, &QAction::trigger);
  connect(m.pmGoto, &QAction::triggered, m.mmGoto, &QAction::trigger);
}

void Tmdi_hex_Editor::ConnectFormatCommands() {
  TEditorMenus& m = *F->Menus;
  THexViewedDocument& document = F->Hexed->Document();
  const THexLayout& layout = document.Layout();
  // Layout changes go through the document, which reports them to the control.
  auto bind = [this, &document](QAction* Item, std::function<void(int)> Change) {
    connect(Item, &QAction::triggered, this,
            [this, Item, Change, &document] { RunCommand([&] { Change(Item->data().toInt()); }); });
  };
  for (QAction* item : m.mmOffset)
    bind(item, [&document](int Tag) { document.SetOffsetFormat(OffsetFormatOfTag[Tag]); });
  for (QAction* item : m.mmLineSize) bind(item, [&document](int Tag) { document.SetBytesPerRow(Tag); });
  for (QAction* item : m.mmColWidth) bind(item, [&document](int Tag) { document.SetBytesPerColumn(Tag); });
  for (QAction* item : m.mmTrans)
    bind(item, [&document](int Tag) { document.SetTranslation(static_cast<THexTranslationKind>(Tag)); });
  bind(m.mmGrid, [this](int) { F->Hexed->SetDrawGridLines(!F->Hexed->DrawGridLines()); });
  bind(m.mmSwapNibbles, [&document, &layout](int) { document.SetSwapNibbles(!layout.SwapNibbles()); });
  bind(m.mmMarkers, [&document, &layout](int) { document.SetShowRuler(!layout.ShowRuler()); });
  bind(m.mmUnicodeChars, [&document](int) { document.SetUnicodeChars(!document.UnicodeChars()); });
  bind(m.mmUnicodeBigEndian,
       [&document](int) { document.SetUnicodeBigEndian(!document.UnicodeBigEndian()); });
  connect(m.mmSwapendian, &QAction::toggled, this, [this](bool On) {
    F->Inspection->SetSwap(On);
    HexedChange();
  });
  connect(m.mmLocalDatetime, &QAction::toggled, this, [this](bool On) {
    F->Inspection->SetLocalTime(On);
    HexedChange();
  });
}

// ---- scans and comparison -------------------------------------------------------------

void Tmdi_hex_Editor::ConnectScanCommands() {
  TScanMenus& m = *F->ScanItems;
  TScanCommands& scans = *F->Scans;
  connect(m.mmStringsearch, &QAction::triggered, &scans, &TScanCommands::mmStringsearchClick);
  connect(m.Datetime1, &QAction::triggered, &scans, &TScanCommands::Datetime1Click);
  connect(m.mmDisasm, &QAction::triggered, &scans, &TScanCommands::cmDisasm);
  connect(m.Clearresults1, &QAction::triggered, &scans, &TScanCommands::Clearresults1Click);
  connect(m.mmMarkzeros, &QAction::triggered, &scans, &TScanCommands::mmMarkzerosClick);
  connect(m.pmClearCR, &QAction::triggered, this, &Tmdi_hex_Editor::cmClearCR);
  connect(m.mmNextDifference, &QAction::triggered, this, [this] { GotoDifference(true); });
  connect(m.mmPrevDifference, &QAction::triggered, this, [this] { GotoDifference(false); });
  connect(m.mmCopyDifference, &QAction::triggered, this, &Tmdi_hex_Editor::CopyDifferenceToPartner);
  connect(F->Hooks, &TCellHooks::CompareChanged, F->Update, &TCoalescedUpdate::Request);
  // The date search reads dates as the inspector does: local time when the Format item says so.
  scans.LocalTime = [this] { return F->Menus->mmLocalDatetime->isChecked(); };
}

TScanCommands& Tmdi_hex_Editor::Scans() const {
  return *F->Scans;
}

TCellHooks& Tmdi_hex_Editor::CellHooks() const {
  return *F->Hooks;
}

TScanMenus& Tmdi_hex_Editor::ScanMenus() const {
  return *F->ScanItems;
}

THexEditorEx* Tmdi_hex_Editor::CompareWith() const {
  return F->Hooks->CompareWith();
}

void Tmdi_hex_Editor::StartCompare(Tmdi_hex_Editor& Partner) {
  F->ScanItems->mmMarkzeros->setChecked(false);
  F->Hooks->StartCompare(Partner.Hexed());
  // The partner's edits show here as soon as they happen.
  connect(&Partner, &Tmdi_hex_Editor::DataChanged, F->Hooks, [hooks = F->Hooks, partner = Partner.Hexed()] {
    if (hooks->CompareWith() == partner) hooks->Repaint();
  });
}

void Tmdi_hex_Editor::StartAlignedCompare(Tmdi_hex_Editor& Partner, bool SecondSide) {
  F->ScanItems->mmMarkzeros->setChecked(false);
  F->Hooks->StartAlignedCompare(Partner.Hexed(), SecondSide ? TAlignSide::B : TAlignSide::A);
  // The partner's edits change the alignment here too.
  connect(&Partner, &Tmdi_hex_Editor::DataChanged, F->Hooks, [hooks = F->Hooks, partner = Partner.Hexed()] {
    if (hooks->CompareWith() != partner) return;
    hooks->MarkStale();
    hooks->Repaint();
  });
}

void Tmdi_hex_Editor::CopyDifferenceToPartner() {
  THexEditorEx* partner = CompareWith();
  const TAlignedHunks* hunks = F->Hooks->AlignedHunks();
  if (!partner || !hunks) return;
  THexViewedDocument& mine = F->Hexed->Document();
  const int64_t at = hunks->DifferenceAt(F->Hooks->Side(), mine.CaretPos());
  if (at < 0) return;
  const TAlignHunk hunk = hunks->Differences()[static_cast<size_t>(at)];
  const TAlignSide side = F->Hooks->Side(), other = side == TAlignSide::A ? TAlignSide::B : TAlignSide::A;
  const int64_t length = TAlignedHunks::Length(hunk, side), otherLength = TAlignedHunks::Length(hunk, other);
  THexViewedDocument& theirs = partner->Document();
  if (length != otherLength && theirs.SizeLocked()) {
    F->Messages.ShowError(tr("另一侧的大小不能改变，此差异无法复制。"));
    return;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  mine.Read(TAlignedHunks::Start(hunk, side), bytes.data(), length);
  RunCommand([&] {
    theirs.ReplaceRange(bytes.data(), TAlignedHunks::Start(hunk, other), otherLength, length, false);
  });
}

void Tmdi_hex_Editor::FollowInPartner() {
  // The partner following back must not start another round.
  static bool following = false;
  THexEditorEx* partner = CompareWith();
  const TAlignedHunks* hunks = F->Hooks->AlignedHunks();
  const int64_t first = F->Hexed->FirstVisibleOffset();
  if (following || !partner || !hunks || first < 0) return;
  const int64_t theirs = hunks->PartnerPosition(F->Hooks->Side(), first);
  const int bytesPerRow = std::max(1, partner->Document().Layout().BytesPerRow());
  following = true;
  partner->SetTopLeft(2 + theirs / bytesPerRow, partner->LeftCol());
  following = false;
}

void Tmdi_hex_Editor::cmClearCR() {
  F->Hooks->ClearCompare();
}

void Tmdi_hex_Editor::GotoDifference(bool Forward) {
  const THexEditorEx* partner = CompareWith();
  if (!partner) return;
  THexViewedDocument& document = F->Hexed->Document();
  if (const TAlignedHunks* hunks = F->Hooks->AlignedHunks()) {
    const TAlignSide side = F->Hooks->Side();
    const int64_t found = Forward ? hunks->NextStart(side, document.CaretPos())
                                  : hunks->PreviousStart(side, document.CaretPos());
    // A difference may start at the very end (bytes appended on the other side).
    if (found >= 0) RunCommand([&] { document.MoveCaret(std::min<int64_t>(found, document.DataSize())); });
    return;
  }
  const THexViewedDocument& other = partner->Document();
  const int64_t count = std::min(document.Size(), other.Size());
  if (count == 0) return;
  const int64_t caret = document.CaretPos();
  const int64_t found = Forward ? NextDifference(document, other, count, caret + 1)
                                : PreviousDifference(document, other, count, caret - 1);
  if (found < 0) return;
  RunCommand([&] { document.MoveCaret(found); });
}

// ---- notepad --------------------------------------------------------------------------

void Tmdi_hex_Editor::ConnectNotepadCommands() {
  TEditorMenus& m = *F->Menus;
  TNotepadMemo* memo = F->ToolPanel->SynMemo;
  memo->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(memo, &QWidget::customContextMenuRequested, this,
          [this, memo](const QPoint& At) { F->Menus->TextMenu->popup(memo->viewport()->mapToGlobal(At)); });
  connect(m.TextMenu, &QMenu::aboutToShow, this, &Tmdi_hex_Editor::UpdateTextMenu);
  connect(m.tmUndo, &QAction::triggered, memo, &QPlainTextEdit::undo);
  connect(m.tmRedo, &QAction::triggered, memo, &QPlainTextEdit::redo);
  connect(m.tmCut, &QAction::triggered, memo, &QPlainTextEdit::cut);
  connect(m.tmCopy, &QAction::triggered, memo, &QPlainTextEdit::copy);
  connect(m.tmPaste, &QAction::triggered, memo, &QPlainTextEdit::paste);
  connect(m.mmOpenFile, &QAction::triggered, this, &Tmdi_hex_Editor::LoadNotepad);
  connect(m.mmSavetoFile, &QAction::triggered, this, &Tmdi_hex_Editor::SaveNotepad);
  connect(memo, &TNotepadMemo::ReadFailed, this, [this](const QString& Path, const QString& Reason) {
    F->Messages.ShowError(tr("Cannot open %1. (%2)").arg(Path, Reason));
  });
}

void Tmdi_hex_Editor::UpdateTextMenu() {
  TEditorMenus& m = *F->Menus;
  TNotepadMemo* memo = F->ToolPanel->SynMemo;
  m.tmUndo->setEnabled(memo->document()->isUndoAvailable());
  m.tmRedo->setEnabled(memo->document()->isRedoAvailable());
  const bool selected = memo->textCursor().hasSelection();
  m.tmCut->setEnabled(selected);
  m.tmCopy->setEnabled(selected);
  m.tmPaste->setEnabled(memo->canPaste());
}

void Tmdi_hex_Editor::LoadNotepad() {
  const QString path = F->Dialogs.AskOpenFile();
  if (path.isEmpty()) return;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    F->Messages.ShowError(tr("Cannot open %1. (%2)").arg(path, file.errorString()));
    return;
  }
  QString text = QString::fromUtf8(file.readAll());
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  // Replaced as one edit, so Undo brings the previous notes back.
  QTextCursor all(F->ToolPanel->SynMemo->document());
  all.select(QTextCursor::Document);
  all.insertText(text);
}

void Tmdi_hex_Editor::SaveNotepad() {
  const QString path = F->Dialogs.AskSaveFile();
  if (path.isEmpty()) return;
  QByteArray text = F->ToolPanel->SynMemo->toPlainText().toUtf8();
  if (!text.isEmpty()) text += '\n';
  try {
    WriteFileAtomically(path.toStdString(), [&](const TAtomicWriteSink& Sink) {
      Sink(reinterpret_cast<const uint8_t*>(text.constData()), static_cast<size_t>(text.size()));
    });
  } catch (const std::exception& error) {
    F->Messages.ShowError(ErrorText(error));
  }
}

// ---- lifecycle ------------------------------------------------------------------------

void Tmdi_hex_Editor::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  if (F->Shown) return;
  F->Shown = true;
  F->ToolPanel->show();
  F->Hexed->setFocus();
}

void Tmdi_hex_Editor::closeEvent(QCloseEvent* Event) {
  if (!ConfirmSave()) {
    Event->ignore();
    return;
  }
  // Saved, or dropped on purpose: nothing is left to recover.
  F->Recovery->Discard();
  SaveSettings();
  Event->accept();
}

void Tmdi_hex_Editor::RestoreSettings() {
  TQuillonSettings store(SettingsGroup());
  RestoreEditorSettings(store, *F->Hexed);
  RestorePrintSettings(store, F->Hexed->PrintSettings());
  const int height =
      store.ReadInt(QStringLiteral("NotepadHeight"), F->NotepadSplitter->sizes().value(1), 0, 100000);
  const bool notepadCollapsed = store.ReadBool(QStringLiteral("NotepadCollapsed"), false);
  const bool inspectorCollapsed = store.ReadBool(QStringLiteral("InspectorCollapsed"), false);
  const int inspectorWidth =
      store.ReadInt(QStringLiteral("InspectorWidth"), F->di->PreferredWidth(), MinInspectorWidth, 100000);
  const int total = qMax(F->NotepadSplitter->height(), height + 400);
  F->NotepadSplitter->setSizes({total - height, notepadCollapsed ? 0 : height});
  F->InspectorSplitter->setSizes({inspectorCollapsed ? 0 : inspectorWidth, 800});
  F->InspectorWidth = inspectorWidth;
  // The inspector's readings follow these items at once (their toggled handlers).
  F->Menus->mmSwapendian->setChecked(store.ReadBool(QStringLiteral("SwapByteOrder"), false));
  F->Menus->mmLocalDatetime->setChecked(store.ReadBool(QStringLiteral("LocalDateTime"), false));
  F->NotepadHeight = height;
  F->Scans->LineLimit = store.ReadInt(QStringLiteral("ScanLineLimit"), TScanLineBudget::DefaultLimit,
                                      TScanLineBudget::MinLimit, TScanLineBudget::MaxLimit);
  UpdateMenus();
}

void Tmdi_hex_Editor::SaveSettings() {
  TQuillonSettings store(SettingsGroup());
  StoreEditorSettings(store, *F->Hexed);
  StorePrintSettings(store, F->Hexed->PrintSettings());
  const QList<int> notepad = F->NotepadSplitter->sizes();
  const bool notepadCollapsed = notepad.value(1) == 0;
  store.WriteBool(QStringLiteral("NotepadCollapsed"), notepadCollapsed);
  store.WriteInt(QStringLiteral("NotepadHeight"), notepadCollapsed ? F->NotepadHeight : notepad.value(1));
  store.WriteInt(QStringLiteral("ScanLineLimit"), static_cast<int>(F->Scans->LineLimit));
  const int inspectorWidth = F->InspectorSplitter->sizes().value(0);
  store.WriteBool(QStringLiteral("InspectorCollapsed"), inspectorWidth == 0);
  store.WriteInt(QStringLiteral("InspectorWidth"), inspectorWidth == 0 ? F->InspectorWidth : inspectorWidth);
  store.WriteBool(QStringLiteral("SwapByteOrder"), F->Menus->mmSwapendian->isChecked());
  store.WriteBool(QStringLiteral("LocalDateTime"), F->Menus->mmLocalDatetime->isChecked());
  store.Sync();
}

QString Tmdi_hex_Editor::Notice() const {
  return F->sb->currentMessage();
}
