#include "hexview/widgets/THexEditorEx.h"

#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFile>
#include <QLocale>
#include <QMessageBox>
#include <QMouseEvent>

#include "hexview/engine/EHexEditor.h"
#include "hexview/widgets/HexMimeBlocks.h"
#include "hexview/widgets/HexQtInput.h"
#include "hexview/widgets/TFormatSelDialog.h"
#include "hexview/widgets/THexMimeData.h"

namespace {

// The effect is tested as a set of bits, and move wins over link, link over copy: deMove | deCopy
// gives MoveAction.
Qt::DropAction ToQtAction(int Effect) {
  if (Effect & deMove) return Qt::MoveAction;
  if (Effect & deLink) return Qt::LinkAction;
  if (Effect & deCopy) return Qt::CopyAction;
  return Qt::IgnoreAction;
}

int FromQtAction(Qt::DropAction Action) {
  switch (Action) {
    case Qt::CopyAction:
      return deCopy;
    case Qt::MoveAction:
    case Qt::TargetMoveAction:
      return deMove;
    case Qt::LinkAction:
      return deLink;
    default:
      return deNone;
  }
}

}  // namespace

// The base class is built first, so Document() already exists when FExchange is bound to it.
THexEditorEx::THexEditorEx(QWidget* Parent) : TCustomHexEditor(Parent), FExchange(Document()) {
  Input().SetEditorKeys(true);
  Input().SetZoomOnWheel(true);
  FPrintSettings.ResetPrintFont(font());
}

THexEditorEx::~THexEditorEx() {
  ReleaseClipboard(FFlushClipboardAtShutDown);
}

void THexEditorEx::SetOleDragDrop(bool Value) {
  FOleDragDrop = Value;
  viewport()->setAcceptDrops(Value);
}

void THexEditorEx::ShowError(const std::string& Message) {
  THexInputResult result;
  result.Error = Message;
  Apply(result);
}

// ---- clipboard ------------------------------------------------------------------------------

bool THexEditorEx::UsesUtf8Text() const {
  const THexViewedDocument& doc = Document();
  return !doc.UnicodeChars() && doc.Translation() == tkUtf8;
}

THexMimeData* THexEditorEx::MakeMimeData() const {
  const THexViewedDocument& doc = Document();
  const THexDocument::TWaitCursorGuard wait(doc);
  const int64_t start = std::min(doc.SelStart(), doc.SelEnd());
  const int64_t count = doc.SelCount();
  std::vector<uint8_t> bytes(static_cast<size_t>(count));
  if (count > 0) doc.ReadBuffer(bytes.data(), start, count);
  return new THexMimeData(std::move(bytes), doc.FileName(), FExchange.ClipboardAsHexText,
                          doc.Layout().SwapNibbles(), UsesUtf8Text());
}

bool THexEditorEx::CopyToClipboard() {
  if (!CanCopy()) return false;
  if (RefuseTooLargeCopy()) return false;
  if (FExchange.CopyNeedsConfirmation() && !ConfirmCopyOf(Document().SelCount())) return false;
  THexMimeData* data = MakeMimeData();
  QApplication::clipboard()->setMimeData(data);
  FClipboardData = data;
  return true;
}

bool THexEditorEx::RefuseTooLargeCopy() {
  if (!FExchange.CopyTooLarge()) return false;
  const QLocale locale;
  ShowError(tr("选定内容有 %1，太大，无法复制；一次最多可以复制 %2。")
                .arg(locale.formattedDataSize(Document().SelCount()),
                     locale.formattedDataSize(FExchange.MaxCopyBytes))
                .toStdString());
  return true;
}

bool THexEditorEx::ConfirmCopyOf(int64_t Bytes) {
  if (ConfirmLargeCopy) return ConfirmLargeCopy(Bytes);
  const QString size = QLocale().formattedDataSize(Bytes);
  return QMessageBox::question(this, tr("复制"), tr("要把 %1 复制到剪贴板吗？").arg(size),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool THexEditorEx::CutToClipboard() {
  // The copy must succeed before anything is deleted; otherwise the selection would be lost
  // without being on the clipboard.
  if (!CanCut() || !CopyToClipboard()) return false;
  const THexDocument::TWaitCursorGuard wait(Document());
  Document().DeleteSelection(tr("Cut to clipboard").toStdString());
  return true;
}

bool THexEditorEx::CanPaste() {
  if (!FExchange.CanTakePaste()) return false;
  const QMimeData* data = QApplication::clipboard()->mimeData();
  int effect = deCopy;
  return data != nullptr && FExchange.FindDataFormat(MimeFormats(*data), emPaste, effect);
}

bool THexEditorEx::PasteFromClipboard() {
  if (!CanPaste()) return false;
  const QMimeData* data = QApplication::clipboard()->mimeData();
  return data != nullptr && InsertMimeData(*data, deCopy, emPaste);
}

void THexEditorEx::ReleaseClipboard(bool Flush) {
  // A view may be destroyed after the application object, when there is no clipboard left to ask.
  if (QGuiApplication::instance() == nullptr) return;
  QClipboard* clipboard = QApplication::clipboard();
  // Comparing the pointers keeps this view from emptying a clipboard that another view or program
  // has filled since.
  if (FClipboardData.isNull() || clipboard->mimeData() != FClipboardData.data()) return;
  // The data is the clipboard's own copy: flushing means leaving it there (a clipboard
  // manager takes it over when the program ends).
  if (!Flush) clipboard->clear();
}

void THexEditorEx::ClipboardCommand(THexClipboardCommand Command) {
  try {
    if (Command == ccCopy && CanCopy()) CopyToClipboard();
    if (Command == ccCut && CanCut()) CutToClipboard();
    if (Command == ccPaste && CanPaste()) PasteFromClipboard();
  } catch (const std::exception& Error) {
    ShowError(Error.what());
  }
}

// ---- reading offered data -------------------------------------------------------------------

bool THexEditorEx::ChooseDataFormat(const QMimeData& Data, THexExchangeMode Mode) {
  const TClipFormats kept =
      OfferedFormats(AcceptedFormats(FExchange.SupportsOtherClipFormats), MimeFormats(Data));
  if (kept.empty()) return false;
  // A single remaining format needs no question, and ClipboardAsHexText then keeps its current
  // setting. With several, a cancelled dialog changes neither the format nor that setting.
  if (kept.size() == 1) {
    FExchange.SetChosenFormat(Mode, kept.front());
    return true;
  }
  TFormatSelDialog dialog(kept, FExchange.ClipboardAsHexText, window());
  if (dialog.exec() != QDialog::Accepted) return false;
  FExchange.SetChosenFormat(Mode, dialog.ChosenFormat());
  FExchange.ClipboardAsHexText = dialog.HexText();
  return true;
}

std::optional<std::vector<uint8_t>> THexEditorEx::ReadFileList(const QMimeData& Data, int Effect) {
  const TUriList list = ParseUriList(Data.data(QStringLiteral("text/uri-list")).toStdString());
  if (list.Skipped > 0)
    ShowError(tr("%n entries of the file list are not local files; they were skipped.", nullptr, list.Skipped)
                  .toStdString());
  if (list.Paths.empty()) return std::nullopt;
  if (Effect == deLink) return FileNamesBytes(list.Paths);
  return ReadDroppedFile(list.Paths.front(), THexDocument::MaxMemoryBlock);
}

std::optional<std::vector<uint8_t>> THexEditorEx::ReadBytes(const QMimeData& Data, int Effect,
                                                            THexExchangeMode Mode) {
  uint16_t format = FExchange.ChosenFormat(Mode);
  if (format != cfOwnFormat && format != cfHDrop) {
    if (!ChooseDataFormat(Data, Mode)) return std::nullopt;
    format = FExchange.ChosenFormat(Mode);
  }
  std::vector<uint8_t> bytes;
  if (format == cfHDrop) {
    std::optional<std::vector<uint8_t>> files = ReadFileList(Data, Effect);
    if (!files) return std::nullopt;
    bytes = std::move(*files);
  } else {
    const std::vector<uint8_t> block = MimeBlock(Data, format, UsesUtf8Text());
    bytes = MediumToBytes(block.data(), block.size(), format, Document().UnicodeBigEndian());
  }
  return FExchange.PrepareBytes(std::move(bytes), format, Mode);
}

bool THexEditorEx::InsertMimeData(const QMimeData& Data, int Effect, THexExchangeMode Mode) {
  THexViewedDocument& doc = Document();
  try {
    const THexDocument::TWaitCursorGuard wait(doc);
    const std::optional<std::vector<uint8_t>> read = ReadBytes(Data, Effect, Mode);
    if (!read) return false;  // nothing acceptable, or the user cancelled the choice
    const std::vector<uint8_t>& bytes = *read;
    if (bytes.empty()) {
      ShowError(tr("There are no bytes to insert.").toStdString());
      return false;
    }
    if (Mode == emPaste) {
      FExchange.PasteBytes(bytes, tr("Paste from clipboard").toStdString());
      return true;
    }
    const int64_t pos = Input().MouseOverPosition();
    if (pos < 0) return false;
    FExchange.DropBytes(bytes, pos, Effect, tr("Data dropped").toStdString());
    return true;
  } catch (const std::exception& Error) {
    ShowError(Error.what());
    return false;
  }
}

// ---- dragging the selection -------------------------------------------------------------------

void THexEditorEx::mousePressEvent(QMouseEvent* Event) {
  FDragStartPoint = Event->position().toPoint();
  TCustomHexEditor::mousePressEvent(Event);
}

void THexEditorEx::mouseMoveEvent(QMouseEvent* Event) {
  // A press inside the selection becomes a drag only once the pointer has moved far enough.
  if (FOleDragDrop && (Event->buttons() & Qt::LeftButton) && Input().DragCandidate()) {
    const QPoint moved = Event->position().toPoint() - FDragStartPoint;
    const int threshold = QApplication::startDragDistance();
    // Small moves are swallowed, so the base class does not see them. With a threshold of 10, a
    // move of (4, -6) is held back, while (4, -12) passes because one axis is enough.
    if (std::abs(moved.x()) < threshold && std::abs(moved.y()) < threshold) return;
  }
  TCustomHexEditor::mouseMoveEvent(Event);
}

void THexEditorEx::StartDrag() {
  if (!FOleDragDrop || !CanCopy() || RefuseTooLargeCopy()) return;
  FExchange.Dragging = true;
  FExchange.MovedWithin = false;
  const Qt::DropActions allowed =
      Document().ReadOnlyView() ? Qt::DropActions(Qt::CopyAction) : (Qt::CopyAction | Qt::MoveAction);
  auto* drag = new QDrag(this);
  drag->setMimeData(MakeMimeData());
  const Qt::DropAction action = DragLoop ? DragLoop(*drag, allowed) : drag->exec(allowed, Qt::CopyAction);
  drag->deleteLater();
  try {
    FExchange.FinishDrag(action != Qt::IgnoreAction, FromQtAction(action), tr("Data moved").toStdString());
  } catch (const std::exception& Error) {
    FExchange.Dragging = false;
    FExchange.MovedWithin = false;
    ShowError(Error.what());
  }
  ClearDropPosition();
}

// ---- taking drops ---------------------------------------------------------------------------

int THexEditorEx::AcceptDrag(QDropEvent& Event) {
  int effect = FromQtAction(Event.proposedAction());
  if (!FOleDragDrop || Event.mimeData() == nullptr ||
      !FExchange.FindDataFormat(MimeFormats(*Event.mimeData()), emDrop, effect)) {
    Event.setDropAction(Qt::IgnoreAction);
    Event.ignore();
    return deNone;
  }
  effect = FExchange.DropEffectFor(HexShiftFromQt(Event.modifiers()));
  DropPositionAt(Event.position().toPoint());
  // The source decides which actions it allows; our effect stands for what the drop does here.
  Qt::DropAction action = ToQtAction(effect);
  // If the effect is deMove but the source allows only copying, the event falls back to the
  // proposed action while deMove is still returned to the caller.
  if (!(Event.possibleActions() & action)) action = Event.proposedAction();
  Event.setDropAction(action);
  Event.accept();
  return effect;
}

void THexEditorEx::dragEnterEvent(QDragEnterEvent* Event) {
  FDragAcceptable = AcceptDrag(*Event) != deNone;
}

void THexEditorEx::dragMoveEvent(QDragMoveEvent* Event) {
  // The verdict of the enter event holds until the next enter, so data refused there stays refused
  // however the pointer moves or the modifiers change.
  if (!FDragAcceptable) {
    Event->setDropAction(Qt::IgnoreAction);
    Event->ignore();
    return;
  }
  AcceptDrag(*Event);
}

void THexEditorEx::dragLeaveEvent(QDragLeaveEvent* Event) {
  ClearDropPosition();
  Event->accept();
}

void THexEditorEx::dropEvent(QDropEvent* Event) {
  int effect = deNone;
  // A drop is one gesture; during a drag of this view's own bytes it folds into the move
  // that started the drag.
  Gesture([&] {
    effect = AcceptDrag(*Event);
    if (effect != deNone && !InsertMimeData(*Event->mimeData(), effect, emDrop)) {
      Event->setDropAction(Qt::IgnoreAction);
      Event->ignore();
    }
    ClearDropPosition();
  });
  if (effect != deNone && OnChange) OnChange();
}
