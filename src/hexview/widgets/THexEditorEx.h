#pragma once
// The hex view control as the program uses it: TCustomHexEditor plus Ctrl+A (select all),
// Ctrl+Z and Ctrl+Shift+Z (undo, redo), the double click that selects one byte, zooming with
// the wheel (ZoomOnWheel), and the exchange of bytes with other views and programs: Ctrl+C,
// Ctrl+X and Ctrl+V through the system clipboard, and drag and drop (OleDragDrop).
//
// What goes out is a THexMimeData (a copy of the selection); what comes in is read in the
// first accepted format on offer (the own format, a file list, then the foreign formats,
// asking the user with TFormatSelDialog when several of those are offered) and placed by the
// rules of THexClipExchange. A failed paste or drop shows its message (OnError when set) and
// leaves the document as it was.
#include <QPointer>
#include <functional>
#include <optional>
#include <vector>

#include "hexview/engine/THexClipExchange.h"
#include "hexview/widgets/TCustomHexEditor.h"
#include "hexview/widgets/THexPrintSettings.h"

class QDrag;
class QMimeData;
class THexMimeData;

class THexEditorEx : public TCustomHexEditor {
  Q_OBJECT
 public:
  explicit THexEditorEx(QWidget* Parent = nullptr);
  // Empties the clipboard when it still holds this view's data, unless
  // FlushClipboardAtShutDown is set.
  ~THexEditorEx() override;

  // Ctrl+wheel changes the bytes per row, Ctrl+Shift+wheel the font size.
  bool ZoomOnWheel() const { return Input().ZoomOnWheel(); }
  void SetZoomOnWheel(bool Value) { Input().SetZoomOnWheel(Value); }

  // ---- exchange options -------------------------------------------------------------------
  // The view takes drops and its selection can be dragged away.
  bool OleDragDrop() const { return FOleDragDrop; }
  void SetOleDragDrop(bool Value);
  bool ClipboardAsHexText() const { return FExchange.ClipboardAsHexText; }
  void SetClipboardAsHexText(bool Value) { FExchange.ClipboardAsHexText = Value; }
  bool SupportsOtherClipFormats() const { return FExchange.SupportsOtherClipFormats; }
  void SetSupportsOtherClipFormats(bool Value) { FExchange.SupportsOtherClipFormats = Value; }
  // Leave the copied data on the clipboard when the view goes.
  bool FlushClipboardAtShutDown() const { return FFlushClipboardAtShutDown; }
  void SetFlushClipboardAtShutDown(bool Value) { FFlushClipboardAtShutDown = Value; }
  const THexClipExchange& Exchange() const { return FExchange; }

  // ---- clipboard ----------------------------------------------------------------------------
  bool CanCopy() const { return FExchange.CanCopy(); }
  bool CanCut() const { return FExchange.CanCut(); }
  bool CanPaste();
  // A selection of more than LargeCopyBytes is copied (or cut) only once ConfirmLargeCopy
  // agrees; returns false, changing nothing, when it does not. One of more than
  // MaxCopyBytes is neither copied nor dragged: the error says why.
  bool CopyToClipboard();
  void SetLargeCopyBytes(int64_t Value) { FExchange.LargeCopyBytes = Value; }
  void SetMaxCopyBytes(int64_t Value) { FExchange.MaxCopyBytes = Value; }
  // Asked with the byte count before a large copy; unset, a question box asks the user.
  std::function<bool(int64_t Bytes)> ConfirmLargeCopy;
  bool CutToClipboard();
  bool PasteFromClipboard();
  // When the clipboard still holds this view's data: leaves it there (Flush) or empties it.
  void ReleaseClipboard(bool Flush);
  // The data a copy or a drag of the selection hands out.
  THexMimeData* MakeMimeData() const;
  // Text on the clipboard is the bytes' own UTF-8 under the UTF-8 translation.
  bool UsesUtf8Text() const;
  // Reads Data in the format chosen for Mode and puts the bytes in the document (the drop
  // marker's position for a drop). Returns whether the document took them; failures are
  // shown.
  bool InsertMimeData(const QMimeData& Data, int Effect, THexExchangeMode Mode);

  // ---- printing -----------------------------------------------------------------------------
  // Print options and font (THexEditorPrinter prints with them); the print font starts as a
  // copy of the view's font.
  THexPrintSettings& PrintSettings() { return FPrintSettings; }
  const THexPrintSettings& PrintSettings() const { return FPrintSettings; }

  // Runs the drag loop of a drag of the selection and returns the action the target took;
  // unset, QDrag::exec. Tests put a synthetic drop here.
  std::function<Qt::DropAction(QDrag& Drag, Qt::DropActions Allowed)> DragLoop;

 protected:
  void ClipboardCommand(THexClipboardCommand Command) override;
  void StartDrag() override;
  void mousePressEvent(QMouseEvent* Event) override;
  void mouseMoveEvent(QMouseEvent* Event) override;
  void dragEnterEvent(QDragEnterEvent* Event) override;
  void dragMoveEvent(QDragMoveEvent* Event) override;
  void dragLeaveEvent(QDragLeaveEvent* Event) override;
  void dropEvent(QDropEvent* Event) override;

 private:
  // ConfirmLargeCopy, or the question box.
  bool ConfirmCopyOf(int64_t Bytes);
  // Shows why and returns true for a selection larger than MaxCopyBytes.
  bool RefuseTooLargeCopy();
  // The bytes of the chosen format (maybe none); nothing when no format was acceptable or the
  // user cancelled the choice.
  std::optional<std::vector<uint8_t>> ReadBytes(const QMimeData& Data, int Effect, THexExchangeMode Mode);
  // The first file's content, or (link effect) every name followed by a zero byte; nothing
  // when the list names no local file.
  std::optional<std::vector<uint8_t>> ReadFileList(const QMimeData& Data, int Effect);
  // Keeps the foreign formats on offer in priority order; asks when several are left.
  bool ChooseDataFormat(const QMimeData& Data, THexExchangeMode Mode);
  // The effect of a drag at this moment, or deNone when the data is not acceptable.
  int AcceptDrag(QDropEvent& Event);
  void ShowError(const std::string& Message);

  THexClipExchange FExchange;
  bool FOleDragDrop = false;
  bool FFlushClipboardAtShutDown = false;
  bool FDragAcceptable = false;
  QPoint FDragStartPoint;
  // The data this view last put on the clipboard (the clipboard owns it).
  QPointer<THexMimeData> FClipboardData;
  THexPrintSettings FPrintSettings;
};
