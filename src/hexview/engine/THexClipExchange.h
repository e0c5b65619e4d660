#pragma once
// The rules of exchanging bytes with the clipboard and through drag and drop, over one
// document: which offered format is taken, which drop effect a key state gives, how text is
// read as hex digit pairs, the rounding to whole units, and where pasted and dropped bytes go
// (paste, move within the view, append at the end, replace in the selection, overwrite under
// NoSizeChange). The widget reads the clipboard or the drop and hands the bytes here.
//
// Undo descriptions are passed in by the caller (they are user-visible texts). An edit that
// the document refuses raises EHexEditor and leaves the document as it was.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "hexview/engine/HexClipFormats.h"
#include "hexview/engine/HexInputTypes.h"

class THexEditView;

// Drop effects, as flags.
enum THexDropEffect : uint8_t { deNone = 0, deCopy = 1, deMove = 2, deLink = 4 };
// Index of ChosenFormat: what a drop chose and what a paste chose.
enum THexExchangeMode : uint8_t { emDrop = 0, emPaste = 1 };

class THexClipExchange {
 public:
  explicit THexClipExchange(THexEditView& View) : FView(View) {}

  // ---- options ----------------------------------------------------------------------------
  // Accept the foreign formats besides the own format and file lists.
  bool SupportsOtherClipFormats = true;
  // Copy writes plain text as hex digit pairs; a paste of text reads hex digit pairs.
  bool ClipboardAsHexText = false;

  // ---- drag state ---------------------------------------------------------------------------
  // This view runs a drag of its selection; a drop on it with the move effect moves the bytes.
  bool Dragging = false;
  // The running drag ended as a move within this view.
  bool MovedWithin = false;

  // A copy of more bytes than this asks the user first: the clipboard holds a copy of every
  // byte (and hex text three characters each), and gigabytes there are never what was meant.
  static constexpr int64_t DefaultLargeCopyBytes = int64_t(64) << 20;
  int64_t LargeCopyBytes = DefaultLargeCopyBytes;
  // A copy or a drag takes every selected byte into memory at once: more than this is
  // refused (the document itself may be far larger, as it is read on demand).
  static constexpr int64_t DefaultMaxCopyBytes = int64_t(2147483647);
  int64_t MaxCopyBytes = DefaultMaxCopyBytes;

  uint16_t ChosenFormat(THexExchangeMode Mode) const { return FChosen[Mode]; }
  void SetChosenFormat(THexExchangeMode Mode, uint16_t Format) { FChosen[Mode] = Format; }

  // ---- tests ------------------------------------------------------------------------------
  // Something is selected in a non-empty document.
  bool CanCopy() const;
  // CanCopy with more than LargeCopyBytes selected.
  bool CopyNeedsConfirmation() const;
  // CanCopy with more than MaxCopyBytes selected.
  bool CopyTooLarge() const;
  // CanCopy and the document may change size.
  bool CanCut() const;
  // The document takes a paste at all (the offered formats are checked by FindDataFormat).
  bool CanTakePaste() const;
  // The first accepted format whose MIME type is among Offered, stored as ChosenFormat[Mode];
  // false when there is none (or the view is read-only). A file list turns a move effect
  // into a link.
  bool FindDataFormat(const std::vector<std::string>& Offered, THexExchangeMode Mode, int& Effect);
  // The effect a drop with these modifiers has.
  int DropEffectFor(THexShiftState Shift) const;

  // ---- bytes ------------------------------------------------------------------------------
  // The bytes of Format as pasted or dropped: text read as hex digit pairs when pasting with
  // ClipboardAsHexText, then cut to a multiple of BytesPerUnit. Empty: nothing to insert.
  std::vector<uint8_t> PrepareBytes(std::vector<uint8_t> Bytes, uint16_t Format, THexExchangeMode Mode) const;
  // Inserts at the caret (on a unit) or replaces the selection; with NoSizeChange overwrites
  // from the caret instead, never past the end.
  void PasteBytes(const std::vector<uint8_t>& Bytes, const std::string& UndoText);
  // Puts dropped bytes at Pos (the drop marker's position) by the rules of Effect.
  void DropBytes(const std::vector<uint8_t>& Bytes, int64_t Pos, int Effect, const std::string& UndoText);
  // After this view's drag ended: a move within becomes one undo step (GroupText); a move to
  // elsewhere deletes the selection. Clears the drag state.
  void FinishDrag(bool Dropped, int Effect, const std::string& GroupText);

 private:
  void MoveWithin(const std::vector<uint8_t>& Bytes, int64_t Pos, const std::string& UndoText);

  THexEditView& FView;
  std::array<uint16_t, 2> FChosen{0, 0};
};
