/*
 * Turns bytes into source code, hexadecimal or base64 text and reads hexadecimal and base64 text
 * back. The encoder is driven as Begin, then Add for each piece, then Finish; its running counters
 * and its unfinished base64 group live in the object, so where the pieces are cut does not change
 * the text. The decoder likewise carries a small state machine from one Add to the next, and its
 * Finish decides whether the text may end there. Problems leave as EHexTextDecode with the place
 * kept while reading.
 */
#include "hexview/engine/HexCodeText.h"

#include <array>

namespace {

constexpr const char* UpperDigits = "0123456789ABCDEF";
constexpr const char* LowerDigits = "0123456789abcdef";
constexpr const char* Base64Alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Values on one line of a C, Rust or Go array, escapes on one line of the Python literal.
constexpr uint64_t CodeValuesPerLine = 12;
constexpr uint64_t PythonValuesPerLine = 16;

// A "%" in Head marks where Begin writes the number of bytes; the forms that are not code leave
// Head, Indent and Tail empty.
struct TFormInfo {
  const char* Name;
  // The code forms' declaration, value indent and closing.
  const char* Head;
  const char* Indent;
  const char* Tail;
};

// The rows must stand in the order of the THexCodeForm enumerators: Info uses the enumerator as
// the index, and HexCodeFormByName turns the index back into one.
const std::array<TFormInfo, HexCodeFormCount> Forms = {{
    {"c", "const unsigned char data[%] = {", "    ", "\n};"},
    {"python", "b\"", "", "\""},
    {"rust", "let data: &[u8] = &[", "    ", "\n];"},
    {"go", "data := []byte{", "\t", "\n}"},
    {"hex", "", "", ""},
    {"spaced-hex", "", "", ""},
    {"base64", "", "", ""},
}};

const TFormInfo& Info(THexCodeForm Form) {
  return Forms[static_cast<size_t>(Form)];
}

int HexDigitValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  return -1;
}

// Gives 0 to 63, or -1 for anything outside the alphabet. That includes "=", which is why
// AddBase64 looks for padding before it calls this.
int Base64Value(char C) {
  if (C >= 'A' && C <= 'Z') return C - 'A';
  if (C >= 'a' && C <= 'z') return C - 'a' + 26;
  if (C >= '0' && C <= '9') return C - '0' + 52;
  if (C == '+') return 62;
  if (C == '/') return 63;
  return -1;
}

bool IsBlank(char C) {
  return C == ' ' || C == '\t' || C == '\r' || C == '\n';
}

// UTF-8 continuation bytes have the top bits 10, so they run from 0x80 to 0xBF.
bool IsContinuation(char C) {
  return (static_cast<unsigned char>(C) & 0xC0) == 0x80;
}

// Characters that would be invisible or break the message line are described in words; an empty
// string stands for the end of the text.
std::string Quoted(const std::string& Character) {
  if (Character.empty()) return "the end of the text";
  if (Character == "\n") return "a line break";
  if (Character == "\t") return "a tab";
  if (Character.size() == 1 && static_cast<unsigned char>(Character[0]) < 0x20) {
    const auto c = static_cast<unsigned char>(Character[0]);
    return std::string("the control character 0x") + UpperDigits[c >> 4] + UpperDigits[c & 15];
  }
  return "'" + Character + "'";
}

}  // namespace

const char* HexCodeFormName(THexCodeForm Form) {
  return Info(Form).Name;
}

std::optional<THexCodeForm> HexCodeFormByName(std::string_view Name) {
  for (size_t i = 0; i < Forms.size(); ++i)
    if (Name == Forms[i].Name) return static_cast<THexCodeForm>(i);
  return std::nullopt;
}

// ---- encoding ---------------------------------------------------------------------------

THexCodeEncoder::THexCodeEncoder(THexCodeForm Form, uint64_t Total, int Base64Wrap)
    : FForm(Form), FTotal(Total), FWrap(Base64Wrap > 0 ? Base64Wrap : 0) {}

// Total is written here, before any byte is seen, so for the C form it must equal the number of
// bytes later given to Add. A total of 3 gives "data[3]".
void THexCodeEncoder::Begin(std::string& Out) {
  const std::string head = Info(FForm).Head;
  const size_t count = head.find('%');
  if (count == std::string::npos) {
    Out += head;
    return;
  }
  // An array without values cannot declare a length of 0 in C; an open length is the
  // same array.
  Out +=
      head.substr(0, count) + (FTotal > 0 ? std::to_string(FTotal) : std::string()) + head.substr(count + 1);
}

// The line break comes before values 0, 12, 24 and so on, so the first value also leaves the line
// of the declaration. Each value ends in a comma, the last one too, which C, Rust and Go accept in
// these lists.
void THexCodeEncoder::AddCodeValue(uint8_t Byte, std::string& Out) {
  if (FDone % CodeValuesPerLine == 0) {
    Out += '\n';
    Out += Info(FForm).Indent;
  } else {
    Out += ' ';
  }
  const char value[] = {'0', 'x', UpperDigits[Byte >> 4], UpperDigits[Byte & 15], ','};
  Out.append(value, sizeof value);
}

void THexCodeEncoder::AddPython(uint8_t Byte, std::string& Out) {
  // A backslash before the line break continues the one literal on the next line.
  if (FDone > 0 && FDone % PythonValuesPerLine == 0) Out += "\\\n";
  const char value[] = {'\\', 'x', LowerDigits[Byte >> 4], LowerDigits[Byte & 15]};
  Out.append(value, sizeof value);
}

// The break is written only when another character follows a full line, so the text never ends in
// one. FLineChars lasts across calls, so a wrap width that is not a multiple of four may split a
// group.
void THexCodeEncoder::AddBase64Chars(const char* Chars, size_t Count, std::string& Out) {
  for (size_t i = 0; i < Count; ++i) {
    if (FWrap > 0 && FLineChars == static_cast<uint64_t>(FWrap)) {
      Out += '\n';
      FLineChars = 0;
    }
    Out += Chars[i];
    ++FLineChars;
  }
}

// One byte 0x4D gives bits 0x4D0000, whose first two sextets are 19 and 16, so the result is
// "TQ==". N bytes fill N + 1 characters and "=" fills the rest.
void THexCodeEncoder::FlushBase64Group(std::string& Out) {
  if (FGrouped == 0) return;
  const uint32_t bits = uint32_t{FGroup[0]} << 16 | uint32_t{FGroup[1]} << 8 | FGroup[2];
  char chars[4];
  for (int i = 0; i < 4; ++i) chars[i] = i <= FGrouped ? Base64Alphabet[bits >> (18 - 6 * i) & 63] : '=';
  AddBase64Chars(chars, 4, Out);
  // The unused places must be zero again, because a short last group takes its low bits from them.
  FGroup[0] = FGroup[1] = FGroup[2] = 0;
  FGrouped = 0;
}

// FDone counts bytes over all calls, and the line breaks and spaces depend on it rather than on
// the index within this piece.
void THexCodeEncoder::Add(const uint8_t* Data, size_t Count, std::string& Out) {
  for (size_t i = 0; i < Count; ++i, ++FDone) {
    const uint8_t byte = Data[i];
    switch (FForm) {
      case THexCodeForm::C:
      case THexCodeForm::Rust:
      case THexCodeForm::Go:
        AddCodeValue(byte, Out);
        break;
      case THexCodeForm::Python:
        AddPython(byte, Out);
        break;
      case THexCodeForm::SpacedHex:
        if (FDone > 0) Out += ' ';
        [[fallthrough]];
      case THexCodeForm::Hex:
        Out += UpperDigits[byte >> 4];
        Out += UpperDigits[byte & 15];
        break;
      case THexCodeForm::Base64:
        FGroup[FGrouped++] = byte;
        if (FGrouped == 3) FlushBase64Group(Out);
        break;
    }
  }
}

// Only a base64 group of one or two bytes can still be waiting here; full groups were written by
// Add.
void THexCodeEncoder::Finish(std::string& Out) {
  if (FForm == THexCodeForm::Base64) FlushBase64Group(Out);
  Out += Info(FForm).Tail;
}

std::string EncodeHexCode(THexCodeForm Form, const uint8_t* Data, size_t Count, int Base64Wrap) {
  THexCodeEncoder encoder(Form, Count, Base64Wrap);
  std::string text;
  // A code value takes six characters with its space, as in " 0x4D,". This is only an estimate,
  // and the string grows if line breaks and indents need more.
  text.reserve(Count * 6 + 64);
  encoder.Begin(text);
  encoder.Add(Data, Count, text);
  encoder.Finish(text);
  return text;
}

// ---- decoding ---------------------------------------------------------------------------

EHexTextDecode::EHexTextDecode(THexTextProblem Kind, const THexTextPlace& Where, std::string Text)
    : std::runtime_error(HexTextProblemMessage(Kind, Where, Text)),
      Problem(Kind),
      Place(Where),
      Character(std::move(Text)) {}

std::string HexTextProblemMessage(THexTextProblem Problem, const THexTextPlace& Place,
                                  const std::string& Character) {
  std::string text = "line " + std::to_string(Place.Line) + ", column " + std::to_string(Place.Column) + ": ";
  const std::string what = Quoted(Character);
  switch (Problem) {
    case THexTextProblem::StrayCharacter:
      return text + what + " does not belong in the text";
    case THexTextProblem::LoneDigit:
      return text + "the digit " + what + " has no partner; every byte needs two digits";
    case THexTextProblem::ShortPrefixedByte:
      return text + "a byte after 0x or \\x needs two hexadecimal digits, not " + what;
    case THexTextProblem::LongPrefixedByte:
      return text + "a byte after 0x or \\x has two digits; " + what + " is one too many";
    case THexTextProblem::BadEscape:
      return text + "a backslash must start \\x";
    case THexTextProblem::MisplacedPadding:
      return text + what + " cannot stand here; \"=\" pads only the end of the last group of four";
    // Character is empty when the second "=" of a pair is missing, and the message then names no
    // character.
    case THexTextProblem::CutGroup:
      return text + "the text ends inside a group of four characters" +
             (Character.empty() ? std::string() : " after " + what);
    case THexTextProblem::LooseBits:
      return text + what + " holds bits beyond the last byte";
  }
  return text;
}

void THexTextDecoder::Fail(THexTextProblem Problem, const THexTextPlace& Place, std::string Character) const {
  throw EHexTextDecode(Problem, Place, std::move(Character));
}

// Reports the current character at the current place. A lead byte takes up to three continuation
// bytes with it, so a two-byte "é" is named whole. When Finish has emptied FText, the character
// stays empty and means the end of the text.
void THexTextDecoder::FailHere(THexTextProblem Problem) const {
  std::string character;
  if (FIndex < FText.size()) {
    size_t end = FIndex + 1;
    if (static_cast<unsigned char>(FText[FIndex]) >= 0xC0)
      while (end < FText.size() && end - FIndex < 4 && IsContinuation(FText[end])) ++end;
    character.assign(FText.substr(FIndex, end - FIndex));
  }
  Fail(Problem, FPlace, std::move(character));
}

// The column is set before a character is handled and the offset and line move on after it, so a
// failure in between finds FPlace at that very character. A line break counts as the last column
// of its own line.
void THexTextDecoder::Add(std::string_view Text, std::vector<uint8_t>& Out) {
  FText = Text;
  for (FIndex = 0; FIndex < Text.size(); ++FIndex) {
    const char c = Text[FIndex];
    // Every byte outside ASCII stops the reading, so up to a problem bytes are characters.
    FPlace.Column = ++FCharsInLine;
    if (FSyntax == THexTextSyntax::Hex)
      AddHex(c, Out);
    else
      AddBase64(c, Out);
    ++FPlace.Offset;
    if (c == '\n') {
      ++FPlace.Line;
      FCharsInLine = 0;
    }
  }
  // The view must not outlast this call, since the caller's piece may be gone by the next one.
  FText = {};
}

// Moves one step per character. "0x4D" goes through sZero, sPrefix0 and sPrefix1 to sPrefixDone
// and yields one byte; "4D" goes through sHalf to sEven.
void THexTextDecoder::AddHex(char C, std::vector<uint8_t>& Out) {
  const int digit = HexDigitValue(C);
  const bool separator = IsBlank(C) || C == ',';
  const bool prefixX = C == 'x' || C == 'X';
  switch (FState) {
    case sBetween:
    case sEven:
    case sPrefixDone:
      if (digit >= 0) {
        if (FState == sPrefixDone) FailHere(THexTextProblem::LongPrefixedByte);
        FNibble = digit;
        FNibbleChar = C;
        FNibblePlace = FPlace;
        // Only a zero that opens a run may start "0x". In "4D0x41" the second zero follows a
        // finished pair, so the state is sHalf and the "x" is a stray character.
        FState = digit == 0 && FState == sBetween ? sZero : sHalf;
      } else if (separator) {
        FState = sBetween;
      } else if (C == '\\') {
        FStartPlace = FPlace;
        FState = sBackslash;
      } else {
        FailHere(THexTextProblem::StrayCharacter);
      }
      return;
    case sZero:
    case sHalf:
      if (digit >= 0) {
        Out.push_back(static_cast<uint8_t>(FNibble << 4 | digit));
        FState = sEven;
      } else if (prefixX && FState == sZero) {
        FState = sPrefix0;
      } else if (separator || C == '\\') {
        // The digit without a partner is reported at its own place, not at the separator that
        // revealed it.
        Fail(THexTextProblem::LoneDigit, FNibblePlace, std::string(1, FNibbleChar));
      } else {
        FailHere(THexTextProblem::StrayCharacter);
      }
      return;
    case sBackslash:
      if (!prefixX) Fail(THexTextProblem::BadEscape, FStartPlace, "\\");
      FState = sPrefix0;
      return;
    case sPrefix0:
    case sPrefix1:
      // Blanks fail here as well, so "0x4 D" is refused.
      if (digit < 0) FailHere(THexTextProblem::ShortPrefixedByte);
      if (FState == sPrefix0) {
        FNibble = digit;
        FState = sPrefix1;
      } else {
        Out.push_back(static_cast<uint8_t>(FNibble << 4 | digit));
        FState = sPrefixDone;
      }
      return;
    default:
      return;
  }
}

// For "TQ" the sextets 19 and 16 shift up to 0x4D0000, which gives the byte 0x4D with zeros below
// it. "TR" gives 0x4D1000, and the bit left below the byte raises LooseBits.
void THexTextDecoder::EmitBase64(std::vector<uint8_t>& Out) {
  // FSextets (2..4) sextets give FSextets - 1 bytes; the bits below them must be zero.
  const int bytes = FSextets - 1;
  const uint32_t bits = FBits << (6 * (4 - FSextets));
  if (bytes < 3 && (bits & ((uint32_t{1} << (8 * (3 - bytes))) - 1)) != 0)
    Fail(THexTextProblem::LooseBits, FLastPlace, std::string(1, FLastChar));
  for (int i = 0; i < bytes; ++i) Out.push_back(static_cast<uint8_t>(bits >> (16 - 8 * i)));
  FBits = 0;
  FSextets = 0;
}

// The first "=" already writes the bytes of the short group; a second one after two sextets only
// moves sPad to sPadded. With fewer than two sextets, as right after a full group, there is
// nothing to pad.
void THexTextDecoder::Base64Padding(std::vector<uint8_t>& Out) {
  if (FState == sPad) {
    FState = sPadded;
    return;
  }
  if (FState == sPadded || FSextets < 2) FailHere(THexTextProblem::MisplacedPadding);
  // Two sextets need "==", three need "=".
  FState = FSextets == 2 ? sPad : sPadded;
  FStartPlace = FPlace;
  // This resets FSextets to 0, so the padding state has to be chosen before it.
  EmitBase64(Out);
}

// Blanks are skipped before the state is looked at, so they may also stand between or after the
// padding. A further alphabet character after padding is refused, which rules out two padded texts
// joined together.
void THexTextDecoder::AddBase64(char C, std::vector<uint8_t>& Out) {
  if (IsBlank(C)) return;
  if (C == '=') {
    Base64Padding(Out);
    return;
  }
  const int value = Base64Value(C);
  if (value < 0) FailHere(THexTextProblem::StrayCharacter);
  if (FState != sBetween) FailHere(THexTextProblem::MisplacedPadding);
  // FBits never holds more than 24 bits, because the fourth sextet empties it.
  FBits = FBits << 6 | static_cast<uint32_t>(value);
  FLastPlace = FPlace;
  FLastChar = C;
  if (++FSextets == 4) EmitBase64(Out);
}

// Must follow the last Add, since an unfinished byte or group shows only here. With FText empty,
// FailHere names the end of the text, and the column is moved one past the last character.
void THexTextDecoder::Finish(std::vector<uint8_t>& Out) {
  FText = {};
  FIndex = 0;
  FPlace.Column = FCharsInLine + 1;
  if (FSyntax == THexTextSyntax::Hex) {
    if (FState == sZero || FState == sHalf)
      Fail(THexTextProblem::LoneDigit, FNibblePlace, std::string(1, FNibbleChar));
    if (FState == sBackslash) Fail(THexTextProblem::BadEscape, FStartPlace, "\\");
    if (FState == sPrefix0 || FState == sPrefix1) FailHere(THexTextProblem::ShortPrefixedByte);
  } else {
    if (FState == sPad) FailHere(THexTextProblem::CutGroup);
    // A single sextet has six bits, too few for a byte.
    if (FSextets == 1) Fail(THexTextProblem::CutGroup, FLastPlace, std::string(1, FLastChar));
    // Padding may be left out: two or three characters still make whole bytes.
    if (FSextets > 1) EmitBase64(Out);
  }
  FState = sBetween;
}

// When decoding fails, the bytes read so far go away with the local vector, so the caller gets
// everything or an exception.
std::vector<uint8_t> DecodeHexCode(THexTextSyntax Syntax, std::string_view Text) {
  THexTextDecoder decoder(Syntax);
  std::vector<uint8_t> bytes;
  // Both sizes are upper bounds. Seven unpadded base64 characters reserve 7 / 4 * 3 + 2 = 5 bytes,
  // which is just what they hold.
  bytes.reserve(Syntax == THexTextSyntax::Hex ? Text.size() / 2 : Text.size() / 4 * 3 + 2);
  decoder.Add(Text, bytes);
  decoder.Finish(bytes);
  return bytes;
}
