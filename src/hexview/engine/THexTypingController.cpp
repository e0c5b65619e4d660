/*
 * Turns key presses into edits of the document. KeyDown takes the deleting keys and the insert
 * mode switch; KeyPress sends a character to the hex or the character field, where it overwrites,
 * fills a started unit, appends, inserts or replaces the selection. Paths that accept the key
 * finish in EndTyping, which steps the caret on, while refused ones set InvalidKey and return
 * before it. A character sent as two surrogates needs two presses, with the first kept in the
 * input state.
 */
#include "hexview/engine/THexTypingController.h"

#include <string>

#include "hexview/engine/HexTranslation.h"
#include "hexview/engine/HexUtf8Cells.h"
#include "hexview/engine/THexCaretSteps.h"
#include "hexview/engine/THexCellSelector.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexInputState.h"

namespace {
int HexDigitValue(char16_t Char) {
  if (Char >= u'0' && Char <= u'9') return Char - u'0';
  if (Char >= u'A' && Char <= u'F') return Char - u'A' + 10;
  if (Char >= u'a' && Char <= u'f') return Char - u'a' + 10;
  return -1;
}
}  // namespace

bool THexTypingController::KeyDown(THexKey Key, THexShiftState Shift, THexInputResult& Result) {
  THexEditView& view = FContext.View;
  THexDocument& doc = view.Document();
  switch (Key) {
    case hkBackspace:
      // Without insert mode Backspace is a step left (the navigation's).
      if (!doc.InsertMode() || doc.ReadOnlyView()) return false;
      Delete(true);
      break;
    case hkDelete:
      // Without insert mode only Ctrl+Delete removes anything, and Ctrl must be the sole modifier.
      // The key counts as handled even when nothing is deleted.
      if (!doc.ReadOnlyView() && (doc.InsertMode() || Shift == ssCtrl)) Delete(false);
      break;
    case hkInsert:
      if (Shift == 0) ToggleInsertMode(Result);
      break;
    default:
      return false;
  }
  Result.Handled = true;
  return true;
}

// A selection is deleted whichever key was pressed; the direction matters only without one.
void THexTypingController::Delete(bool Backward) {
  THexEditView& view = FContext.View;
  if (view.HasSelection()) {
    view.DeleteSelection();
    return;
  }
  // Delete after the last byte has nothing in front of it; the document would clamp the
  // caret onto the last byte and remove that one instead.
  if (!Backward && view.UnclampedCaretPos() >= view.Document().DataSize()) return;
  view.DeleteAtCaret(Backward);
}

void THexTypingController::ToggleInsertMode(THexInputResult& Result) {
  THexEditView& view = FContext.View;
  THexDocument& doc = view.Document();
  const bool before = doc.InsertModeChosen();
  doc.SetInsertMode(!doc.InsertMode());
  // The document may not take the requested mode, so the chosen mode is compared instead of
  // assuming a change.
  if (doc.InsertModeChosen() != before) Result.CaretShapeChanged = true;
}

bool THexTypingController::KeyPress(char16_t Char, THexInputResult& Result) {
  THexEditView& view = FContext.View;
  THexDocument& doc = view.Document();
  // Set before the tests below, so ignored characters are consumed too.
  Result.Handled = true;
  if (doc.ReadOnlyView() || IsMaskedChar(Char)) return true;
  // Overwriting needs a byte under the caret; only insert mode can type at the end.
  if (view.UnclampedCaretPos() >= doc.DataSize() && !doc.InsertMode()) return true;
  if (view.CaretInCharField())
    TypeCharacter(Char, Result);
  else
    TypeHexDigit(Char, Result);
  return true;
}

// Builds a whole unit, padded with zeros after the character. Unicode text takes two bytes in the
// view's order, so U+20AC becomes AC 20 in little endian, and the unit must have room for both.
// Other text goes through the ANSI code page and then the view's translation; a character missing
// from either gives no unit.
std::optional<std::vector<uint8_t>> THexTypingController::CharacterUnit(char16_t Char) const {
  const THexEditView& view = FContext.View;
  std::vector<uint8_t> unit(static_cast<size_t>(view.BytesPerUnit()), 0);
  if (view.UnicodeChars()) {
    const auto low = static_cast<uint8_t>(Char & 0xFF);
    const auto high = static_cast<uint8_t>(Char >> 8);
    unit[0] = view.UnicodeBigEndian() ? high : low;
    unit[1] = view.UnicodeBigEndian() ? low : high;
    return unit;
  }
  const std::optional<uint8_t> ansi = UnicodeToAnsi(Char);
  if (!ansi) return std::nullopt;
  const std::optional<uint8_t> byte = TypedCharToByte(*ansi, view.Translation());
  if (!byte) return std::nullopt;
  unit[0] = *byte;
  return unit;
}

void THexTypingController::TypeCharacter(char16_t Char, THexInputResult& Result) {
  THexEditView& view = FContext.View;
  THexDocument& doc = view.Document();
  if (view.Layout().Utf8Chars()) {
    TypeUtf8(Char, Result);
    return;
  }
  const std::optional<std::vector<uint8_t>> unit = CharacterUnit(Char);
  if (!unit) {
    Result.InvalidKey = true;
    return;
  }
  const int64_t p = view.UnclampedCaretPos();
  // Overwriting changes only the character's own bytes; the padding in unit must not wipe the rest
  // of a wider unit.
  const int size = view.UnicodeChars() ? 2 : 1;
  if (!doc.InsertMode()) {
    FContext.Cells.DropSelection();
    view.ChangeBytes(p, unit->data(), size);
  } else if (!view.HasSelection() && p == doc.DataSize()) {
    view.AppendBuffer(unit->data(), static_cast<int64_t>(unit->size()), true);
  } else if (!view.HasSelection() && p % view.BytesPerUnit() != 0) {
    // The caret is inside a unit, so the character fills one of its bytes instead of inserting
    // another unit. With units of 4 bytes, a character at 8 inserts 8 to 11, and one typed at 9
    // replaces a padding zero.
    view.ChangeBytes(p, unit->data(), 1);
  } else {
    InsertUnit(*unit);
  }
  EndTyping();
}

void THexTypingController::TypeUtf8(char16_t Char, THexInputResult& Result) {
  char16_t& high = FContext.State.PendingHighSurrogate;
  char32_t code = Char;
  if (Char >= 0xD800 && Char <= 0xDBFF) {
    // Nothing is typed and the caret stays until the low half arrives.
    high = Char;
    return;
  }
  if (Char >= 0xDC00 && Char <= 0xDFFF) {
    if (high == 0) {
      Result.InvalidKey = true;
      return;
    }
    // D83D followed by DE00 gives 10000 + F400 + 200 = 1F600, all in hex.
    code = 0x10000 + ((static_cast<char32_t>(high) - 0xD800) << 10) + (Char - 0xDC00);
  }
  // Cleared for ordinary characters too, so a high half left alone cannot join a later low half.
  high = 0;
  const std::string bytes = Utf8Bytes(code);
  THexEditView& view = FContext.View;
  THexDocument& doc = view.Document();
  const int count = static_cast<int>(bytes.size());
  const int64_t p = view.UnclampedCaretPos();
  if (!doc.InsertMode()) {
    OverwriteUtf8(bytes, Result);
    // The refusal comes back only through Result; without this test the caret would step on
    // although nothing was written.
    if (Result.InvalidKey) return;
  } else if (view.HasSelection()) {
    // Read before the replacement does away with the selection. The caret returns to this start so
    // that the step in EndTyping passes over the new character.
    const int64_t start = view.SelFirst();
    view.ReplaceSelection(bytes.data(), count, true);
    view.SetCaret(start, true);
  } else if (p == doc.DataSize()) {
    view.AppendBuffer(bytes.data(), count, false);
  } else {
    view.InsertBuffer(bytes.data(), count, p, false);
  }
  EndTyping();
}

void THexTypingController::OverwriteUtf8(const std::string& Bytes, THexInputResult& Result) {
  THexEditView& view = FContext.View;
  THexDocument& doc = view.Document();
  FContext.Cells.DropSelection();
  // The edit covers the whole cell at the caret, from its Start, so no part of the old character
  // stays behind.
  const THexUtf8Cell old = Utf8CellAt(doc, view.UnclampedCaretPos());
  const int64_t start = old.Start;
  const int count = static_cast<int>(Bytes.size());
  // Typing a 2-byte character over a 1-byte one takes the last branch and grows the document by a
  // byte. A 3-byte one over another of 3 bytes goes there too, and is allowed when the size is
  // locked.
  if (count == old.Length && count <= 2) {
    view.ChangeBytes(start, Bytes.data(), count);
  } else if (count != old.Length && doc.SizeLocked()) {
    // A document that cannot change size takes only a character as long as the one it replaces.
    Result.InvalidKey = true;
  } else {
    view.ReplaceRange(Bytes.data(), start, old.Length, count, true);
  }
}

void THexTypingController::TypeHexDigit(char16_t Char, THexInputResult& Result) {
  THexEditView& view = FContext.View;
  THexDocument& doc = view.Document();
  const int digit = HexDigitValue(Char);
  if (digit < 0) {
    Result.InvalidKey = true;
    return;
  }
  if (!doc.InsertMode()) FContext.Cells.DropSelection();
  const int64_t p = view.UnclampedCaretPos();
  const bool swap = view.Layout().SwapNibbles();
  const bool firstCol = !view.CaretSecondNibble();
  // Past the last byte there is nothing to read, so the other nibble counts as 0.
  const uint8_t old = p < doc.DataSize() ? doc.ReadByte(p) : 0;
  // The first column is the high nibble, unless the layout swaps the two.
  const bool high = (firstCol != swap) || view.HasSelection();
  // With 3A under the caret, digit 7 gives 7A as the high nibble and 37 as the low one.
  const auto value = static_cast<uint8_t>(high ? (old & 0x0F) | (digit << 4) : (old & 0xF0) | digit);
  const bool unitStart = firstCol && p % view.BytesPerUnit() == 0;
  // In insert mode only a digit at the very start of a unit, or over a selection, makes a new
  // unit. With 2-byte units and no swap, A inserts A0 00, and B in the second column then makes it
  // AB 00.
  if (!doc.InsertMode() || (!unitStart && !view.HasSelection())) {
    // In insert mode the caret may stand after the last byte, where there is nothing to change.
    if (p < doc.DataSize()) view.ChangeBytes(p, &value, 1);
  } else {
    std::vector<uint8_t> unit(static_cast<size_t>(view.BytesPerUnit()), 0);
    // The digit goes into the nibble shown first, leaving the other to the next key.
    unit[0] = static_cast<uint8_t>(swap ? digit : digit << 4);
    if (doc.DataSize() == 0)
      view.AppendBuffer(unit.data(), static_cast<int64_t>(unit.size()), false);
    else
      InsertUnit(unit);
  }
  EndTyping();
}

void THexTypingController::InsertUnit(const std::vector<uint8_t>& Unit) {
  THexEditView& view = FContext.View;
  const auto count = static_cast<int64_t>(Unit.size());
  if (!view.HasSelection()) {
    view.InsertBuffer(Unit.data(), count, view.UnclampedCaretPos(), false);
    return;
  }
  // The caret goes back to the new unit's start, so the next keys fill it from there as
  // they fill a unit inserted without a selection.
  const int64_t start = view.SelFirst();
  view.ReplaceSelection(Unit.data(), count, true);
  view.SetCaret(start, view.CaretInCharField());
}

void THexTypingController::EndTyping() {
  // Both are cleared before the step, so typing ends a Shift selection instead of extending it.
  FContext.State.ShiftSelecting = false;
  FContext.State.ExtensionAnchor = -1;
  const THexShiftState held = FContext.State.Shift;
  // The step after a typed character is the plain Right step.
  FContext.State.Shift = 0;
  FContext.Steps.Right();
  // Put back because the modifier keys may still be held when the next key comes.
  FContext.State.Shift = held;
}
