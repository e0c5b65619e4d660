/*
 * Ties one document window together: it builds the parts, connects them and forwards most public
 * calls to the part concerned. Edits arrive as notifications from the hex control; the inspector,
 * recovery writer, cell hooks and comparing windows hear of them at once, while the status bar and
 * menus wait for a shared update request that ends in ShowState. Commands go through RunCommand,
 * which shows their errors and asks for that update. The constructor's order matters, because
 * later steps use parts and handlers that earlier ones set up.
 */
#include "document/widgets/Tmdi_hex_Editor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QMenu>

#include "document/engine/EditorRules.h"
#include "document/engine/RecoveryRecord.h"
#include "document/engine/ReloadKeep.h"
#include "document/widgets/EditorSettings.h"
#include "document/widgets/EngineMessageText.h"
#include "document/widgets/PrintSettingsStore.h"
#include "document/widgets/TCellHooks.h"
#include "document/widgets/TCoalescedUpdate.h"
#include "document/widgets/TCodeClipboard.h"
#include "document/widgets/TCompareSession.h"
#include "document/widgets/TDiskFollower.h"
#include "document/widgets/TEditorCommandWiring.h"
#include "document/widgets/TEditorMenus.h"
#include "document/widgets/TEditorPanels.h"
#include "document/widgets/TEditorStatusBar.h"
#include "document/widgets/TFileCommands.h"
#include "document/widgets/TFilePropertiesDialog.h"
#include "document/widgets/TInspector.h"
#include "document/widgets/TInspectorUpdater.h"
#include "document/widgets/TInspectorValueWriter.h"
#include "document/widgets/TMessageService.h"
#include "document/widgets/TNotepadFiles.h"
#include "document/widgets/TNotepadMemo.h"
#include "document/widgets/TNotepadPanel.h"
#include "document/widgets/TQuillonSettings.h"
#include "document/widgets/TRecoveryWriter.h"
#include "document/widgets/TScanCommands.h"
#include "document/widgets/TScanMenus.h"
#include "document/widgets/TSearchCommands.h"
#include "document/widgets/Tdlg_hex_Convert.h"
#include "document/widgets/Tdlg_hex_Preview.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/widgets/THexEditorEx.h"

namespace {

// RestoreSettings and SaveSettings both open this group. With another name here, settings already
// stored would no longer be found.
QString SettingsGroup() {
  return QStringLiteral("mdi_hex_Editor");
}

}  // namespace

// The window's parts; the hex control owns the document.
class Tmdi_hex_Editor::TImpl {
 public:
  TImpl(Tmdi_hex_Editor& Owner, TMessageService& AMessages, TFileDialogs& ADialogs);

  TMessageService& Messages;
  TFileDialogs& Dialogs;
  // Members are initialised in the order they are declared, whatever the initialiser list says,
  // and many are built from earlier ones: Hexed and StatusBar come out of Panels, ValueWriter
  // needs Inspection, Scans needs Hooks, ScanItems needs Menus, and Source needs Disk. Moving a
  // declaration above what it uses would read an unset pointer.
  TEditorPanels* Panels;
  THexEditorEx* Hexed;
  TEditorStatusBar* StatusBar;
  TEditorMenus* Menus;
  TSearchCommands* Search;
  TCodeClipboard Codes;
  TInspectorUpdater* Inspection;
  TInspectorValueWriter ValueWriter;
  TCellHooks* Hooks;
  TScanCommands* Scans;
  TScanMenus* ScanItems;
  TRecoveryWriter* Recovery;
  TDiskFollower* Disk;
  TSourceLoader* Source;
  TCoalescedUpdate* Update;
  // These three stay null until the window's constructor and ConnectCommands create them, so
  // nothing that reaches for them may run earlier.
  TFileCommands* Files = nullptr;
  TCompareSession* Compare = nullptr;
  TEditorCommandWiring* Wiring = nullptr;
  bool Shown = false;
};

// Runs before the window's own F is set, so no part built here may call a window method that uses
// F. Parts that need such calls, like TFileCommands with its run callback, are made later in the
// window's constructor.
Tmdi_hex_Editor::TImpl::TImpl(Tmdi_hex_Editor& Owner, TMessageService& AMessages, TFileDialogs& ADialogs)
    : Messages(AMessages),
      Dialogs(ADialogs),
      Panels(new TEditorPanels(Owner)),
      Hexed(Panels->Hexed),
      StatusBar(Panels->StatusBar),
      Menus(new TEditorMenus(&Owner)),
      Search(new TSearchCommands(*Hexed, Messages, &Owner)),
      Codes(*Hexed),
      Inspection(new TInspectorUpdater(Hexed->Document(), *Panels->Inspector, &Owner)),
      ValueWriter(Hexed->Document(), *Inspection),
      Hooks(new TCellHooks(*Hexed)),
      Scans(new TScanCommands(Owner, *Hexed, *Panels->Notepad->SynMemo, *Hooks, Messages)),
      ScanItems(new TScanMenus(&Owner, Menus->Tools, Menus->HexPopup)),
      // What keeps the user's work when another program changes the file or the program dies.
      Recovery(new TRecoveryWriter(Hexed->Document(), TRecoveryFolder::FromEnvironment(), &Owner)),
      Disk(new TDiskFollower(Hexed->Document(), Messages, &Owner)),
      Source(new TSourceLoader(Hexed->Document(), *Disk, *Panels, Owner, &Owner)),
      Update(new TCoalescedUpdate(&Owner)) {
  // No pointer is kept, because nothing in the window calls this part again; it works from the
  // memo and menus it is given.
  new TNotepadFiles(*Panels->Notepad->SynMemo, *Menus, Dialogs, Messages, &Owner);
}

// ---- creation -------------------------------------------------------------------------

Tmdi_hex_Editor::Tmdi_hex_Editor(TMessageService& Messages, TFileDialogs& Dialogs, QWidget* Parent)
    : QWidget(Parent), F(std::make_unique<TImpl>(*this, Messages, Dialogs)) {
  setObjectName(QStringLiteral("mdi_hex_Editor"));
  THexEditorEx& hexed = *F->Hexed;
  // Handed to the file commands and the comparison, so that a command they start gets the same
  // error message and state update as one from the menus.
  const auto run = [this](const std::function<void()>& Command) { RunCommand(Command); };
  F->Files = new TFileCommands(
      hexed, *F->Source, *F->Disk, *F->StatusBar, Messages, Dialogs, run, [this] { return windowTitle(); },
      this);
  F->Compare = new TCompareSession(hexed, *F->Hooks, *F->ScanItems->mmMarkzeros, Messages, run, this);
  // Needs F->Files, which is the receiver of several of these connections, so it comes after the
  // file commands are made.
  ConnectFileSafety();
  // This window's look of the control: ruler on, the caret's place kept visible when the
  // focus is elsewhere, no focus frame, an I-beam over the grid.
  hexed.Document().SetShowRuler(true);
  hexed.Document().SetBackupExtension(".bak");
  hexed.SetShowPositionIfNotFocused(true);
  hexed.SetFocusFrame(false);
  hexed.SetOleDragDrop(true);
  hexed.viewport()->setCursor(Qt::IBeamCursor);
  // Scrolling this view moves the partner along. The handler uses F->Compare, so it is set only
  // once that exists.
  hexed.OnTopLeftChanged = [this] { F->Compare->FollowInPartner(); };
  // A double click makes the caret's byte the place the inspector reads from.
  hexed.OnDblClick = [this] {
    F->Inspection->SetStartOffset(F->Hexed->Document().CaretPos());
    HexedChange();
  };
  TInspector& inspector = *F->Panels->Inspector;
  inspector.OnStartOffsetEdited = [this](int32_t Value) { F->Inspection->AcceptStartOffset(Value); };
  // A value typed into the inspector is written to the document as a command, so a text that
  // cannot be written ends in a message if the writer throws.
  inspector.OnValueEdited = [this](int Row, const QString& Text) {
    RunCommand([&] { F->ValueWriter.Write(Row, Text); });
  };
  // Errors the control reports through this callback, and does not throw, reach the user by the
  // same message service that RunCommand uses.
  hexed.OnError = [this](const std::string& Message) {
    F->Messages.ShowError(QString::fromStdString(Message));
  };
  connect(F->Panels, &TEditorPanels::IconClicked, this, &Tmdi_hex_Editor::cmFileProps);
  // Defaults first: RestoreSettings below then puts the stored print settings over them. The other
  // way round, the defaults would replace the user's choices.
  ApplyPrintDefaults(hexed.PrintSettings());
  ConnectDocumentState();
  // Must precede RestoreSettings, which calls UpdateMenus and so needs F->Wiring, and which ticks
  // menu items whose handlers have to be connected by then.
  ConnectCommands();
  RestoreSettings();
  // Called directly, without waiting for the event loop, so a new window has a correct status bar
  // and menus before it is first shown.
  ShowState();
}

// Defined here because destroying the unique_ptr needs the complete TImpl, which the header only
// declares.
Tmdi_hex_Editor::~Tmdi_hex_Editor() = default;

void Tmdi_hex_Editor::ConnectFileSafety() {
  // The receiver is also the connection's context object, so the connection ends with the recovery
  // writer. The lambda captures that pointer and not the window, and so never goes through F.
  connect(this, &QWidget::windowTitleChanged, F->Recovery,
          [recovery = F->Recovery](const QString& Title) { recovery->SetTitle(Title); });
  connect(
      F->Recovery, &TRecoveryWriter::WriteFailed, F->StatusBar, [bar = F->StatusBar](const QString& Reason) {
        bar->ShowNotice(tr("无法写入恢复文件（%1）。可以继续编辑，但崩溃时未保存的更改无法恢复；请尽快保存。")
                            .arg(EngineMessageText(Reason.toStdString())));
      });
  // The follower only signals what should happen; reading the file again and saving elsewhere are
  // left to the file commands.
  connect(F->Disk, &TDiskFollower::ReloadWanted, F->Files, &TFileCommands::ReloadInPlace);
  connect(F->Disk, &TDiskFollower::SaveElsewhereWanted, F->Files, &TFileCommands::SaveElsewhere);
  connect(F->Disk, &TDiskFollower::Notice, F->StatusBar, &TEditorStatusBar::ShowNotice);
  // A new caption also reaches the recovery writer, since setWindowTitle emits the
  // windowTitleChanged connected above.
  connect(F->Source, &TSourceLoader::CaptionChanged, this, &QWidget::setWindowTitle);
  connect(F->Source, &TSourceLoader::SourceChanged, F->Update, &TCoalescedUpdate::Request);
  connect(F->Files, &TFileCommands::Changed, F->Update, &TCoalescedUpdate::Request);
}

void Tmdi_hex_Editor::ConnectDocumentState() {
  // What the status bar and the menus show follows the document's notifications, shown
  // once per turn of the event loop: a gesture or a command tells several things at once.
  F->Update->setObjectName(QStringLiteral("StateUpdate"));
  connect(F->Update, &TCoalescedUpdate::Due, this, &Tmdi_hex_Editor::ShowState);
  THexEditorEx& hexed = *F->Hexed;
  // The change is sorted by what it touches. A caret move alone updates the inspector and asks for
  // a state update but skips BytesChanged; a change with none of the three flags tested here
  // reaches only the inspector.
  hexed.OnViewChanged = [this](const THexViewChange& Change) {
    F->Inspection->DocumentChanged(Change);
    if (Change.DataChanged()) BytesChanged();
    if (Change.DataChanged() || Change.CursorChanged || Change.LayoutChanged) F->Update->Request();
  };
  hexed.OnModifiedChanged = [this](bool) {
    // Told here as well as in BytesChanged, so that a modified flag that changes by itself is
    // noticed too.
    F->Recovery->Changed();
    F->Update->Request();
  };
  hexed.OnUndoAvailabilityChanged = [this](bool, bool) { F->Update->Request(); };
  hexed.OnSelectionRangeChanged = [this](int64_t, int64_t) { F->Update->Request(); };
  // Paste follows what the clipboard holds, whoever put it there.
  connect(QApplication::clipboard(), &QClipboard::dataChanged, F->Update, &TCoalescedUpdate::Request);
}

void Tmdi_hex_Editor::ConnectCommands() {
  // Dereferences F->Compare, so the comparison must exist by now. The entries are matched to the
  // struct's members by position; keep the order.
  const TEditorCommandTargets targets{*F->Menus, *F->ScanItems, *F->Hexed, *F->Search,    *F->Scans,
                                      F->Codes,  *F->Compare,   *F->Hooks, *F->Inspection};
  TEditorCommandHooks hooks;
  // The hooks are how the wiring reaches back into the window: it gets these few functions and not
  // the window's whole interface.
  hooks.Run = [this](const std::function<void()>& Command) { RunCommand(Command); };
  hooks.Changed = [this] { HexedChange(); };
  hooks.Convert = [this] { cmConvert(); };
  hooks.FileProperties = [this] { cmFileProps(); };
  hooks.Interpreter = [this] { emit InterpreterRequested(); };
  hooks.HasFile = [this] { return HasFile(); };
  // From here on UpdateMenus may be called.
  F->Wiring = new TEditorCommandWiring(targets, std::move(hooks), this);
}

// Runs inside the document's notification, once for each data change, so work added here slows
// down every edit.
void Tmdi_hex_Editor::BytesChanged() {
  F->StatusBar->BytesChanged();
  F->Recovery->Changed();
  F->Hooks->MarkStale();
  // The view repaints only the rows an edit touched, but an edit may move the alignment
  // of the comparison anywhere in it.
  if (F->Hooks->Aligned()) F->Hooks->Repaint();
  // Goes out last, after this window's own parts know of the change. A comparing window is
  // connected to this signal and reacts within the call.
  emit DataChanged();
}

// ---- parts ----------------------------------------------------------------------------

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
  return F->Panels->Notepad->SynMemo;
}

TInspector* Tmdi_hex_Editor::Inspector() const {
  return F->Panels->Inspector;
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

TScanCommands& Tmdi_hex_Editor::Scans() const {
  return *F->Scans;
}

TCellHooks& Tmdi_hex_Editor::CellHooks() const {
  return *F->Hooks;
}

TScanMenus& Tmdi_hex_Editor::ScanMenus() const {
  return *F->ScanItems;
}

// ---- state ----------------------------------------------------------------------------

const QString& Tmdi_hex_Editor::DocumentPath() const {
  return F->Source->Path();
}

TSourceKind Tmdi_hex_Editor::SourceKind() const {
  return F->Source->Kind();
}

bool Tmdi_hex_Editor::HasFile() const {
  return F->Source->HasFile();
}

bool Tmdi_hex_Editor::IsModified() const {
  return F->Hexed->Document().Modified();
}

int64_t Tmdi_hex_Editor::SelCount() const {
  return F->Hexed->Document().SelCount();
}

QString Tmdi_hex_Editor::Notice() const {
  return F->StatusBar->Notice();
}

void Tmdi_hex_Editor::HexedChange() {
  // Only a request. A command that changes bytes, the modified flag and the undo state asks four
  // times, RunCommand's own call included, yet ShowState runs once.
  F->Update->Request();
}

void Tmdi_hex_Editor::ShowState() {
  F->StatusBar->ShowState(F->Hexed->Document().Modified(), F->Hexed->Document().InsertMode());
  UpdateMenus();
  // Listeners that read the menus or the status bar on this signal find them already up to date.
  emit StateChanged();
}

void Tmdi_hex_Editor::UpdateMenus() {
  F->Wiring->ShowStates();
}

// ---- loading --------------------------------------------------------------------------

void Tmdi_hex_Editor::SetDevicePaths(const TDevicePaths& Paths) {
  F->Source->SetDevicePaths(Paths);
}

void Tmdi_hex_Editor::OpenFromFile(const QString& Path) {
  F->Source->OpenFile(Path);
}

void Tmdi_hex_Editor::NewEmptyDocument() {
  F->Source->NewEmpty();
}

bool Tmdi_hex_Editor::OpenMemoryDump(const QString& Description, uint32_t Start, uint32_t Size) {
  return F->Source->OpenMemoryDump(Description, Start, Size);
}

bool Tmdi_hex_Editor::OpenDiskDump(TDiskCode Code, const QString& Description, int64_t Count, int64_t Start) {
  return F->Source->OpenDiskDump(Code, Description, Count, Start);
}

// Rebuilds the edited document from its base, the file or an empty document, by applying the
// recorded pieces to it. Each failure before the pieces are applied leaves by exception, so the
// window then holds no recovered edits, although it may already show the file as it is on disk.
bool Tmdi_hex_Editor::OpenRecovered(const TRecoveryRecord& Record, bool OverFile) {
  if (OverFile) {
    OpenFromFile(QString::fromStdString(Record.Path));
    // Checked again here: the file may have changed since the question.
    if (Document().FileStamp() != Record.Stamp)
      throw EHexEditor("Cannot recover the changes to " + Record.Path + ": the file has changed since.");
  } else {
    // There is no file to compare with here, so the stamp is not checked.
    NewEmptyDocument();
  }
  THexViewedDocument& document = Document();
  document.ApplyRecoveredPieces(Record.Pieces, Record.Added);
  // Placed after the pieces, because the caret has to fit the size of the recovered document and
  // not that of the base.
  document.SetCaret(CaretThatFits(Record.Caret, document.Size(), document.InsertMode()), false);
  HexedChange();
  F->StatusBar->ShowNotice(tr("已恢复未保存的更改。"));
  // The window's own recovery file stands in for the old one from now on.
  return F->Recovery->WriteNow();
}

QString Tmdi_hex_Editor::RecoveryFile() const {
  return F->Recovery->FilePath();
}

void Tmdi_hex_Editor::CheckDiskFile() {
  F->Disk->Check();
}

// ---- file commands --------------------------------------------------------------------

bool Tmdi_hex_Editor::SaveToPath(const QString& Path) {
  return F->Files->SaveToPath(Path);
}

bool Tmdi_hex_Editor::ConfirmSave() {
  return F->Files->ConfirmSave();
}

bool Tmdi_hex_Editor::RefreshDocument() {
  return F->Files->Refresh();
}

void Tmdi_hex_Editor::SaveSelectionAs() {
  F->Files->SaveSelectionAs();
}

void Tmdi_hex_Editor::InsertFile() {
  // The flag chooses the place: false inserts at the caret, true at the end of the document.
  F->Files->InsertFileBytes(false);
}

void Tmdi_hex_Editor::AppendFile() {
  F->Files->InsertFileBytes(true);
}

// ---- commands -------------------------------------------------------------------------

void Tmdi_hex_Editor::RunCommand(const std::function<void()>& Command) {
  // Catches what derives from std::exception; anything else passes through. Commands are mostly
  // started from event handlers, and Qt does not support exceptions that travel through its event
  // loop.
  try {
    Command();
  } catch (const std::exception& error) {
    F->Messages.ShowError(QString::fromStdString(error.what()));
  }
  // Reached after a failure too, since a command may have changed something before it threw.
  HexedChange();
}

void Tmdi_hex_Editor::cmFileProps() {
  // New documents and dumps have no path on disk whose properties could be shown.
  if (!HasFile()) return;
  // The built-in dialog is only the fallback for when this returns false.
  if (ShowPropertiesInFileManager(DocumentPath())) return;
  TFilePropertiesDialog dialog(DocumentPath(), this);
  dialog.exec();
}

// Passes false for PrintAtOnce, so the preview opens and waits for the user. The lambda may
// capture this because the preview is modal and has gone by the time the call returns.
void Tmdi_hex_Editor::PrintDocument() {
  // Asked through the window's own messages, like every other question of the window.
  ShowPrintPreview(window(), *F->Hexed, false, [this](int Pages) {
    const QList<TMessageChoice> choices = {{QMessageBox::Yes, tr("全部打印")},
                                           {QMessageBox::No, tr("不打印")}};
    // Only an explicit Yes prints; each other answer stops the job.
    return F->Messages.AskChoice(Tdlg_hex_Preview::ManyPagesQuestion(Pages), choices, QMessageBox::No) ==
           QMessageBox::Yes;
  });
}

void Tmdi_hex_Editor::cmConvert() {
  THexViewedDocument& document = F->Hexed->Document();
  // The range is fixed before the dialog opens, so the conversion covers what was selected when
  // the command was given.
  const std::pair<int64_t, int64_t> range = ConversionRange(document);
  // The dialog starts from the document's current character set as the source; both numbers are
  // passed by reference and come back as the user's choice.
  int from = document.Translation();
  int to = 0;
  // Cancelling leaves before RunCommand, so nothing is converted and no update is asked for.
  if (!ChooseConversion(this, from, to)) return;
  // Capturing by reference works because RunCommand calls the function before it returns. The
  // casts rely on the dialog's numbers being THexTranslationKind values.
  RunCommand([&] {
    document.TranslateRange(range.first, range.second, static_cast<THexTranslationKind>(from),
                            static_cast<THexTranslationKind>(to));
  });
}

// ---- comparison -----------------------------------------------------------------------

THexEditorEx* Tmdi_hex_Editor::CompareWith() const {
  return F->Compare->CompareWith();
}

void Tmdi_hex_Editor::StartCompare(Tmdi_hex_Editor& Partner) {
  // Sets up this window's side only; for the partner to colour its bytes as well, it needs a call
  // of its own. The connection below passes the partner's control, so PartnerChanged can tell
  // whose bytes changed.
  F->Compare->Start(*Partner.Hexed());
  // The partner's edits show here as soon as they happen.
  connect(&Partner, &Tmdi_hex_Editor::DataChanged, F->Compare,
          [compare = F->Compare, partner = Partner.Hexed()] { compare->PartnerChanged(*partner); });
}

void Tmdi_hex_Editor::StartAlignedCompare(Tmdi_hex_Editor& Partner, bool SecondSide) {
  // The two windows of a pair take opposite sides: the one called with false is A, the one called
  // with true is B. With the same value in both, each would regard itself as the same input.
  F->Compare->StartAligned(*Partner.Hexed(), SecondSide ? TAlignSide::B : TAlignSide::A);
  connect(&Partner, &Tmdi_hex_Editor::DataChanged, F->Compare,
          [compare = F->Compare, partner = Partner.Hexed()] { compare->PartnerChanged(*partner); });
}

void Tmdi_hex_Editor::cmClearCR() {
  F->Compare->Clear();
}

void Tmdi_hex_Editor::GotoDifference(bool Forward) {
  F->Compare->GotoDifference(Forward);
}

void Tmdi_hex_Editor::CopyDifferenceToPartner() {
  F->Compare->CopyDifferenceToPartner();
}

void Tmdi_hex_Editor::FollowInPartner() {
  F->Compare->FollowInPartner();
}

// ---- lifecycle ------------------------------------------------------------------------

void Tmdi_hex_Editor::showEvent(QShowEvent* Event) {
  QWidget::showEvent(Event);
  // Show events come again, for instance when a hidden window returns. Only the first one opens
  // the notepad and moves the focus; later ones leave the focus where the user had it.
  if (F->Shown) return;
  F->Shown = true;
  F->Panels->Notepad->show();
  F->Hexed->setFocus();
}

// The order protects the edits: while ConfirmSave returns false, the close is refused before the
// recovery file or the settings are touched. The recovery file goes only once the changes are
// saved or given up.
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

// Also callable after construction, and then it overwrites the current view, print and panel
// settings with the stored ones. Menus and Wiring must exist.
void Tmdi_hex_Editor::RestoreSettings() {
  TQuillonSettings store(SettingsGroup());
  RestoreEditorSettings(store, *F->Hexed);
  RestorePrintSettings(store, F->Hexed->PrintSettings());
  F->Panels->RestoreSizes(store);
  // The inspector's readings follow these items at once (their toggled handlers).
  F->Menus->mmSwapendian->setChecked(store.ReadBool(QStringLiteral("SwapByteOrder"), false));
  F->Menus->mmLocalDatetime->setChecked(store.ReadBool(QStringLiteral("LocalDateTime"), false));
  // The default serves when nothing is stored, and the two limits are passed along as the
  // permitted range.
  F->Scans->LineLimit = store.ReadInt(QStringLiteral("ScanLineLimit"), TScanLineBudget::DefaultLimit,
                                      TScanLineBudget::MinLimit, TScanLineBudget::MaxLimit);
  // Called directly and not requested, so the menu states match the restored settings as soon as
  // this returns.
  UpdateMenus();
}

// Mirrors RestoreSettings: each key written here is read there under the same name, so a setting
// added or renamed needs both places. Windows share one group, so the last one closed decides what
// the next one starts with.
void Tmdi_hex_Editor::SaveSettings() {
  TQuillonSettings store(SettingsGroup());
  StoreEditorSettings(store, *F->Hexed);
  StorePrintSettings(store, F->Hexed->PrintSettings());
  F->Panels->StoreSizes(store);
  store.WriteInt(QStringLiteral("ScanLineLimit"), static_cast<int>(F->Scans->LineLimit));
  store.WriteBool(QStringLiteral("SwapByteOrder"), F->Menus->mmSwapendian->isChecked());
  store.WriteBool(QStringLiteral("LocalDateTime"), F->Menus->mmLocalDatetime->isChecked());
  // Stays after the last write, so that everything above is included.
  store.Sync();
}
