#pragma once
// Editing from the keyboard: typed hex digits and characters in overwrite and insert mode,
// Backspace and Delete, and the Insert key's mode switch.
#include <cstdint>
#include <optional>
#include <vector>

#include "hexview/engine/THexInputController.h"

class THexTypingController : public THexInputController {
 public:
  using THexInputController::THexInputController;

  bool KeyDown(THexKey Key, THexShiftState Shift, THexInputResult& Result) override;
  bool KeyPress(char16_t Char, THexInputResult& Result) override;

 private:
  void Delete(bool Backward);
  void ToggleInsertMode(THexInputResult& Result);
  void TypeCharacter(char16_t Char, THexInputResult& Result);
  // Under UTF-8: the character's bytes, over the whole character at the caret in overwrite
  // mode. A character beyond FFFFh arrives as two code units and is written after the second.
  void TypeUtf8(char16_t Char, THexInputResult& Result);
  void OverwriteUtf8(const std::string& Bytes, THexInputResult& Result);
  void TypeHexDigit(char16_t Char, THexInputResult& Result);
  // The bytes a typed character stands for in the character field, or nothing when it
  // cannot be stored (not in the 8-bit code page, or refused by the translation).
  std::optional<std::vector<uint8_t>> CharacterUnit(char16_t Char) const;
  // Inserts a new unit at the caret, replacing the selection when there is one; the caret
  // is left on the unit's first byte.
  void InsertUnit(const std::vector<uint8_t>& Unit);
  void EndTyping();
};
