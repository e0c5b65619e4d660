/*
 * Translates Qt key events, modifiers and mouse buttons into the values the input rules work with,
 * and extracts the text a key press or an input method types. One key press can yield both a key
 * and text, and the two are worked out independently.
 */
#include "hexview/widgets/HexQtInput.h"

#include <QKeyEvent>
#include <array>

namespace {

struct TKeyPair {
  int Qt;
  THexKey Hex;
};

// Searched before the digits. Qt reports Shift+Tab as Key_Backtab, so both map to hkTab and the
// Shift state alone tells them apart.
constexpr std::array<TKeyPair, 22> NamedKeys{{
    {Qt::Key_Backspace, hkBackspace},
    {Qt::Key_Tab, hkTab},
    {Qt::Key_Backtab, hkTab},
    {Qt::Key_Left, hkLeft},
    {Qt::Key_Right, hkRight},
    {Qt::Key_Up, hkUp},
    {Qt::Key_Down, hkDown},
    {Qt::Key_PageUp, hkPageUp},
    {Qt::Key_PageDown, hkPageDown},
    {Qt::Key_Home, hkHome},
    {Qt::Key_End, hkEnd},
    {Qt::Key_Insert, hkInsert},
    {Qt::Key_Delete, hkDelete},
    {Qt::Key_Shift, hkShift},
    {Qt::Key_Control, hkControl},
    {Qt::Key_Alt, hkAlt},
    {Qt::Key_A, hkA},
    {Qt::Key_C, hkC},
    {Qt::Key_T, hkT},
    {Qt::Key_V, hkV},
    {Qt::Key_X, hkX},
    {Qt::Key_Z, hkZ},
}};

// The symbols Shift gives the digit keys on a US layout, in the order 1..9, 0.
constexpr std::array<int, 10> ShiftedDigits{
    Qt::Key_Exclam,      Qt::Key_At,        Qt::Key_NumberSign, Qt::Key_Dollar,    Qt::Key_Percent,
    Qt::Key_AsciiCircum, Qt::Key_Ampersand, Qt::Key_Asterisk,   Qt::Key_ParenLeft, Qt::Key_ParenRight};

THexKey Digit(int Value) {
  return static_cast<THexKey>(hk0 + Value);
}

std::optional<THexKey> DigitKey(const QKeyEvent& Event) {
  const int key = Event.key();
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return Digit(key - Qt::Key_0);
  // X11 key codes 10..19 are the digit row 1..9, 0 whatever the layout prints on them.
  const quint32 code = Event.nativeScanCode();
  // Code 10 gives (10 - 9) % 10 = 1 and code 19 gives 10 % 10 = 0, which matches the row's order
  // with 0 at its end.
  if ((Event.modifiers() & Qt::ShiftModifier) && code >= 10 && code <= 19) return Digit((code - 9) % 10);
  // The fallback goes by symbol: Key_NumberSign sits at index 2 and gives 3, Key_ParenRight at
  // index 9 gives 10 % 10 = 0.
  for (size_t i = 0; i < ShiftedDigits.size(); ++i)
    if (key == ShiftedDigits[i]) return Digit(static_cast<int>((i + 1) % 10));
  return std::nullopt;
}

bool Typable(char16_t Char) {
  // Surrogates pass this test, so a character outside the 16-bit range stays in the text as its
  // two code units.
  return Char >= 0x20 && Char != 0x7F;
}

}  // namespace

THexKey HexKeyFromQt(const QKeyEvent& Event) {
  for (const TKeyPair& pair : NamedKeys)
    if (pair.Qt == Event.key()) return pair.Hex;
  if (const std::optional<THexKey> digit = DigitKey(Event)) return *digit;
  return hkOther;
}

THexShiftState HexShiftFromQt(Qt::KeyboardModifiers Modifiers) {
  THexShiftState state = 0;
  if (Modifiers & Qt::ShiftModifier) state |= ssShift;
  if (Modifiers & Qt::ControlModifier) state |= ssCtrl;
  if (Modifiers & Qt::AltModifier) state |= ssAlt;
  return state;
}

std::optional<THexMouseButton> HexButtonFromQt(Qt::MouseButton Button) {
  switch (Button) {
    case Qt::LeftButton:
      return mbLeft;
    case Qt::RightButton:
      return mbRight;
    case Qt::MiddleButton:
      return mbMiddle;
    default:
      return std::nullopt;
  }
}

std::u16string HexTypedText(const QKeyEvent& Event) {
  const Qt::KeyboardModifiers mods = Event.modifiers();
  if ((mods & Qt::ControlModifier) && !(mods & Qt::AltModifier)) return {};
  return HexTypedText(Event.text());
}

std::u16string HexTypedText(const QString& Text) {
  std::u16string out;
  for (const QChar c : Text)
    if (Typable(c.unicode())) out += c.unicode();
  return out;
}
