#pragma once
// Qt's keys, modifiers and mouse buttons in the vocabulary of the headless input rules.
#include <Qt>
#include <optional>
#include <string>

#include "hexview/engine/HexInputTypes.h"

class QKeyEvent;

// The rules' key for a key press. Digit keys stay digits with Shift held (Ctrl+Shift+3 is 3,
// whatever symbol the layout puts on the key); keys the rules do not name are hkOther.
THexKey HexKeyFromQt(const QKeyEvent& Event);
THexShiftState HexShiftFromQt(Qt::KeyboardModifiers Modifiers);
std::optional<THexMouseButton> HexButtonFromQt(Qt::MouseButton Button);
// The characters a key press types, as UTF-16 code units: none while Ctrl is held without
// Alt (Ctrl+key is a command; Ctrl+Alt is AltGr on some layouts), and no control characters
// (Delete, Escape, Backspace and Return type nothing).
std::u16string HexTypedText(const QKeyEvent& Event);
// Input-method text to type, control characters left out.
std::u16string HexTypedText(const QString& Text);
