#pragma once
// Bytes as text a programmer pastes into source code or a terminal, and back: a C array, a
// Python bytes literal, Rust and Go byte slices, plain hexadecimal, hexadecimal with spaces
// and base64. The encoder works piece by piece so that a file of any size streams through
// it; the decoders are strict: a character that does not belong stops them with the
// character's place, so nothing half-understood is ever written into a document.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

enum class THexCodeForm : uint8_t { C, Python, Rust, Go, Hex, SpacedHex, Base64 };
inline constexpr int HexCodeFormCount = 7;

// The command-line names: c, python, rust, go, hex, spaced-hex, base64.
const char* HexCodeFormName(THexCodeForm Form);
std::optional<THexCodeForm> HexCodeFormByName(std::string_view Name);

// Writes one text for Total bytes handed in pieces. The text has no newline after its last
// line; Finish ends it. Code forms put 12 values on a line (the Python literal 16 escapes,
// its lines joined by backslash-newline inside the one literal); the hexadecimal forms are
// one line; base64 is one line, or lines of Base64Wrap characters when that is above 0.
class THexCodeEncoder {
 public:
  THexCodeEncoder(THexCodeForm Form, uint64_t Total, int Base64Wrap = 0);

  // The text before the first byte (the declaration of a code form).
  void Begin(std::string& Out);
  void Add(const uint8_t* Data, size_t Count, std::string& Out);
  // The rest of base64's last group and the closing of a code form.
  void Finish(std::string& Out);

 private:
  void AddCodeValue(uint8_t Byte, std::string& Out);
  void AddPython(uint8_t Byte, std::string& Out);
  void AddBase64Chars(const char* Chars, size_t Count, std::string& Out);
  void FlushBase64Group(std::string& Out);

  THexCodeForm FForm;
  uint64_t FTotal;
  int FWrap;
  uint64_t FDone = 0;
  uint64_t FLineChars = 0;
  uint8_t FGroup[3]{};
  int FGrouped = 0;
};

// The whole text of Count bytes in one form.
std::string EncodeHexCode(THexCodeForm Form, const uint8_t* Data, size_t Count, int Base64Wrap = 0);

// ---- decoding ---------------------------------------------------------------------------

enum class THexTextProblem : uint8_t {
  // A character that belongs to no part of the text's form.
  StrayCharacter,
  // A run of hexadecimal digits of odd length: its last digit has no partner.
  LoneDigit,
  // "0x" or "\x" not followed by two digits.
  ShortPrefixedByte,
  // A third digit right after a "0x" or "\x" byte (a wider number, not a byte).
  LongPrefixedByte,
  // A backslash not starting "\x".
  BadEscape,
  // base64: "=" where the text cannot end yet, or anything but blanks after the padding.
  MisplacedPadding,
  // base64: the text ends inside a group of four characters that cannot be a byte.
  CutGroup,
  // base64: the last character carries bits that no byte holds (another text means these
  // bytes).
  LooseBits,
};

// Where a problem is: the byte offset in the text, and the character's line and column
// (both from 1, columns counting characters, not bytes). At the end of the text the place
// is just past its last character.
struct THexTextPlace {
  int64_t Offset = 0;
  int64_t Line = 1;
  int64_t Column = 1;
};

class EHexTextDecode : public std::runtime_error {
 public:
  EHexTextDecode(THexTextProblem Kind, const THexTextPlace& Where, std::string Text);
  THexTextProblem Problem;
  THexTextPlace Place;
  // The character the problem is about as UTF-8 (empty: the end of the text).
  std::string Character;
};

// The English message of a problem, "line 1, column 3: 'g' is not a hexadecimal digit".
std::string HexTextProblemMessage(THexTextProblem Problem, const THexTextPlace& Place,
                                  const std::string& Character);

enum class THexTextSyntax : uint8_t { Hex, Base64 };

// Reads text handed in pieces; raises EHexTextDecode at the first problem.
//
// Hexadecimal: digits of either case, read two by two; blanks, line breaks and commas
// separate runs, and every run must have an even number of digits. A byte may be written
// "0x4D" (at the start of a run) or "\x4d"; such a byte has exactly two digits.
// Base64: the standard alphabet with "=" padding (which may be left out); blanks and line
// breaks anywhere are ignored.
class THexTextDecoder {
 public:
  explicit THexTextDecoder(THexTextSyntax Syntax) : FSyntax(Syntax) {}
  // Appends the bytes read so far to Out.
  void Add(std::string_view Text, std::vector<uint8_t>& Out);
  void Finish(std::vector<uint8_t>& Out);

 private:
  enum TState : uint8_t {
    sBetween,
    sZero,
    sHalf,
    sEven,
    sBackslash,
    sPrefix0,
    sPrefix1,
    sPrefixDone,
    sPad,
    sPadded
  };
  void AddHex(char C, std::vector<uint8_t>& Out);
  void AddBase64(char C, std::vector<uint8_t>& Out);
  void Base64Padding(std::vector<uint8_t>& Out);
  void EmitBase64(std::vector<uint8_t>& Out);
  [[noreturn]] void Fail(THexTextProblem Problem, const THexTextPlace& Place, std::string Character) const;
  [[noreturn]] void FailHere(THexTextProblem Problem) const;

  THexTextSyntax FSyntax;
  TState FState = sBetween;
  // The place of the byte being read (past the end once finished).
  THexTextPlace FPlace;
  int64_t FCharsInLine = 0;
  // The text being read now and the index of its current character (for naming it).
  std::string_view FText;
  size_t FIndex = 0;
  // The first digit of a byte being read, and where it was.
  int FNibble = 0;
  char FNibbleChar = 0;
  THexTextPlace FNibblePlace;
  THexTextPlace FStartPlace;
  // base64: the sextets of the group being read and where its last one was.
  uint32_t FBits = 0;
  int FSextets = 0;
  THexTextPlace FLastPlace;
  char FLastChar = 0;
};

// The bytes of a whole text.
std::vector<uint8_t> DecodeHexCode(THexTextSyntax Syntax, std::string_view Text);
