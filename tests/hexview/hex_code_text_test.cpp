// Bytes as source-code and text forms, and the strict readers of hexadecimal and base64.
#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "hexview/engine/HexCodeText.h"

namespace {

using Bytes = std::vector<uint8_t>;
using F = THexCodeForm;
using P = THexTextProblem;

// Wrap is the line width for base64, and 0 leaves it on one line.
std::string Encode(F Form, const Bytes& Data, int Wrap = 0) {
  return EncodeHexCode(Form, Data.data(), Data.size(), Wrap);
}

// The values wrap round after FFh: Sequence(17, 0xF0) is F0h to FFh and then 00h.
Bytes Sequence(size_t Count, uint8_t First = 0) {
  Bytes bytes(Count);
  std::iota(bytes.begin(), bytes.end(), First);
  return bytes;
}

// The values of a code form, as the hexadecimal reader takes them: what lies between the
// declaration and the closing (the Python literal without its line continuations).
std::string CodeBody(F Form, const std::string& Text) {
  // The Python literal has no brackets to look for. It loses the two characters b" in front and
  // the quote at the end, three in all.
  if (Form == F::Python) {
    EXPECT_EQ(Text.substr(0, 2), "b\"");
    EXPECT_EQ(Text.back(), '"');
    std::string body = Text.substr(2, Text.size() - 3);
    // A continuation is a backslash before a line break. Left in, it would reach the reader as an
    // escape without its x, so both characters go.
    for (size_t at; (at = body.find("\\\n")) != std::string::npos;) body.erase(at, 2);
    return body;
  }
  const char open = Form == F::Rust ? '[' : '{';
  const char close = Form == F::Rust ? ']' : '}';
  // The search runs backward from the end of the first line, because the declaration can hold an
  // earlier bracket: in "let data: &[u8] = &[" the last one opens the values, not the one before
  // u8. Text without a line break is searched from its end.
  const size_t from = Text.rfind(open, Text.find('\n') == std::string::npos ? Text.size() : Text.find('\n'));
  const size_t to = Text.rfind(close);
  EXPECT_NE(from, std::string::npos);
  EXPECT_NE(to, std::string::npos);
  return Text.substr(from + 1, to - from - 1);
}

TEST(HexCodeText, EachFormWritesItsText) {
  const Bytes four = {0x4D, 0x5A, 0x00, 0xFF};
  struct TCase {
    F Form;
    Bytes Data;
    std::string Text;
  };
  // The 13-byte and 17-byte rows go one byte past a full line, which is 12 values in C and 16 in
  // Python. Empty data leaves the count out of the C declaration. FB FF BF splits into the six-bit
  // values 62, 63, 62, 63, which gives both base64 signs that are neither letters nor digits:
  // "+/+/".
  const TCase cases[] = {
      {F::C, four, "const unsigned char data[4] = {\n    0x4D, 0x5A, 0x00, 0xFF,\n};"},
      {F::C, {}, "const unsigned char data[] = {\n};"},
      {F::C, Sequence(13),
       "const unsigned char data[13] = {\n"
       "    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B,\n"
       "    0x0C,\n};"},
      {F::Rust, four, "let data: &[u8] = &[\n    0x4D, 0x5A, 0x00, 0xFF,\n];"},
      {F::Rust, {}, "let data: &[u8] = &[\n];"},
      {F::Go, four, "data := []byte{\n\t0x4D, 0x5A, 0x00, 0xFF,\n}"},
      {F::Go, {}, "data := []byte{\n}"},
      {F::Python, four, "b\"\\x4d\\x5a\\x00\\xff\""},
      {F::Python, {}, "b\"\""},
      {F::Python, Sequence(17, 0xF0),
       "b\"\\xf0\\xf1\\xf2\\xf3\\xf4\\xf5\\xf6\\xf7\\xf8\\xf9\\xfa\\xfb\\xfc\\xfd\\xfe\\xff\\\n\\x00\""},
      {F::Hex, four, "4D5A00FF"},
      {F::Hex, {}, ""},
      {F::SpacedHex, four, "4D 5A 00 FF"},
      {F::SpacedHex, {0x01}, "01"},
      {F::Base64, {'M', 'a', 'n'}, "TWFu"},
      {F::Base64, {'M', 'a'}, "TWE="},
      {F::Base64, {'M'}, "TQ=="},
      {F::Base64, {}, ""},
      {F::Base64, {0xFB, 0xFF, 0xBF}, "+/+/"},
  };
  for (const TCase& c : cases) EXPECT_EQ(Encode(c.Form, c.Data), c.Text) << HexCodeFormName(c.Form);
}

TEST(HexCodeText, Base64WrapsLinesAtTheGivenWidth) {
  EXPECT_EQ(Encode(F::Base64, Bytes(9, 0), 4), "AAAA\nAAAA\nAAAA");
  // Ten bytes make 16 characters, the last two of them padding. The width need not be a multiple
  // of four, so a break may fall inside a group or, as here, between the two padding signs.
  EXPECT_EQ(Encode(F::Base64, Bytes(10, 0), 5), "AAAAA\nAAAAA\nAAAA=\n=");
  EXPECT_EQ(Encode(F::Base64, Bytes(3, 0), 4), "AAAA");  // no empty line after a full one
  EXPECT_EQ(Encode(F::Base64, Bytes(6, 0), 0), "AAAAAAAA");
}

TEST(HexCodeText, PiecesGiveTheSameTextAsTheWhole) {
  // Forty bytes fill several lines in the forms that break them, so the cuts fall both inside
  // lines and at their ends.
  const Bytes data = Sequence(40, 0xE0);
  for (int form = 0; form < HexCodeFormCount; ++form) {
    const F f = static_cast<F>(form);
    const std::string whole = Encode(f, data, 10);
    // The first cut takes each position from 0 to 40, and the second is either the same, leaving
    // an empty middle piece, or halfway through the rest. Cuts that are not multiples of three
    // split a base64 group, whose first bytes the encoder must carry over to the next Add.
    for (size_t cut1 = 0; cut1 <= data.size(); cut1 += 1)
      for (size_t cut2 : {cut1, cut1 + (data.size() - cut1) / 2}) {
        // The total size is given up front because the C form writes it in the declaration, before
        // any byte has been added. Begin, Add and Finish all append to the same text, so they must
        // be called in this order.
        THexCodeEncoder encoder(f, data.size(), 10);
        std::string text;
        encoder.Begin(text);
        encoder.Add(data.data(), cut1, text);
        encoder.Add(data.data() + cut1, cut2 - cut1, text);
        encoder.Add(data.data() + cut2, data.size() - cut2, text);
        encoder.Finish(text);
        ASSERT_EQ(text, whole) << HexCodeFormName(f) << " cut at " << cut1 << ", " << cut2;
      }
  }
}

TEST(HexCodeText, EveryFormReadsBackToItsBytes) {
  // The sizes 12 and 13, 16 and 17 lie on either side of a full line, and 256 covers each byte
  // value.
  const std::vector<Bytes> samples = {{},           {0x00},       {0xFF, 0x10}, {1, 2, 3},    Sequence(12),
                                      Sequence(13), Sequence(16), Sequence(17), Sequence(256)};
  for (const Bytes& data : samples) {
    // These forms go through CodeBody because the reader takes values alone and would refuse a
    // declaration or a brace as a stray character.
    for (const F f : {F::C, F::Python, F::Rust, F::Go})
      EXPECT_EQ(DecodeHexCode(THexTextSyntax::Hex, CodeBody(f, Encode(f, data))), data)
          << HexCodeFormName(f) << " of " << data.size();
    EXPECT_EQ(DecodeHexCode(THexTextSyntax::Hex, Encode(F::Hex, data)), data);
    EXPECT_EQ(DecodeHexCode(THexTextSyntax::Hex, Encode(F::SpacedHex, data)), data);
    // A width of 7 breaks lines inside base64 groups, which the reader must join again.
    for (int wrap : {0, 4, 7, 76})
      EXPECT_EQ(DecodeHexCode(THexTextSyntax::Base64, Encode(F::Base64, data, wrap)), data)
          << "base64 of " << data.size() << " wrapped at " << wrap;
  }
}

TEST(HexCodeText, FormNamesAreTheirOwnInverse) {
  for (int form = 0; form < HexCodeFormCount; ++form) {
    const F f = static_cast<F>(form);
    ASSERT_EQ(HexCodeFormByName(HexCodeFormName(f)), f);
  }
  // An unknown name gives an empty result rather than some default form, and the bare letter "C"
  // is not the name of the C form.
  EXPECT_EQ(HexCodeFormByName("C"), std::nullopt);
  EXPECT_EQ(HexCodeFormByName(""), std::nullopt);
}

// One text and what reading it must give: either Result or a problem with its place. Line and
// Column count from 1 and are compared just when Problem is set. Character is the text found at
// that place, a whole UTF-8 character if it has several bytes, and is empty where the text ended
// too early.
struct TDecodeCase {
  THexTextSyntax Syntax;
  std::string Text;
  Bytes Result;  // when Problem is unset
  std::optional<P> Problem;
  int64_t Line = 1, Column = 1;
  std::string Character;
};

TDecodeCase Ok(THexTextSyntax Syntax, std::string Text, Bytes Result) {
  return {Syntax, std::move(Text), std::move(Result), std::nullopt, 1, 1, ""};
}

TDecodeCase Bad(THexTextSyntax Syntax, std::string Text, P Problem, int64_t Line, int64_t Column,
                std::string Character) {
  return {Syntax, std::move(Text), {}, Problem, Line, Column, std::move(Character)};
}

void CheckDecode(const TDecodeCase& Case) {
  SCOPED_TRACE("text: \"" + Case.Text + "\"");
  if (!Case.Problem) {
    EXPECT_EQ(DecodeHexCode(Case.Syntax, Case.Text), Case.Result);
    return;
  }
  try {
    DecodeHexCode(Case.Syntax, Case.Text);
    // Reached when nothing was thrown, so a text that should be refused but is read fails the
    // test.
    ADD_FAILURE() << "was read without a problem";
  } catch (const EHexTextDecode& e) {
    EXPECT_EQ(e.Problem, *Case.Problem);
    EXPECT_EQ(e.Place.Line, Case.Line);
    EXPECT_EQ(e.Place.Column, Case.Column);
    EXPECT_EQ(e.Character, Case.Character);
    // The colon after the column belongs to the search text, so that column 1 is not taken as
    // found in a message that says column 12.
    EXPECT_NE(std::string(e.what()).find("line " + std::to_string(Case.Line) + ", column " +
                                         std::to_string(Case.Column) + ":"),
              std::string::npos)
        << e.what();
  }
}

TEST(HexCodeText, HexTextIsReadStrictly) {
  const auto H = THexTextSyntax::Hex;
  // Bare digits pair up without a separator, but a blank may not split a pair: "4 D" leaves a lone
  // 4. A prefix takes exactly two digits, so in "0x000x01" the fifth character is one digit too
  // many, while in "0x00x01" it is a stray x. In "4D0x5A" the 0 directly after a pair counts as a
  // digit, which makes the x stray. A lone digit is reported at the digit itself, a short prefixed
  // byte where its missing digit should be.
  const TDecodeCase cases[] = {
      Ok(H, "4D5A", {0x4D, 0x5A}),
      Ok(H, "4d 5a,\t90\r\n", {0x4D, 0x5A, 0x90}),
      Ok(H, "0x4D,0x5A", {0x4D, 0x5A}),
      Ok(H, "0X4d, 0x5a", {0x4D, 0x5A}),
      Ok(H, "\\x4d\\x5A\\X00", {0x4D, 0x5A, 0x00}),
      Ok(H, "4D\\x5A", {0x4D, 0x5A}),
      Ok(H, "00", {0x00}),
      Ok(H, "0x00, 00", {0x00, 0x00}),
      Ok(H, "", {}),
      Ok(H, " ,\n ", {}),
      Bad(H, "4G", P::StrayCharacter, 1, 2, "G"),
      Bad(H, "{0x4D}", P::StrayCharacter, 1, 1, "{"),
      Bad(H, "4D0x5A", P::StrayCharacter, 1, 4, "x"),
      Bad(H, "4D:5A", P::StrayCharacter, 1, 3, ":"),
      Bad(H, "4D\n5Z", P::StrayCharacter, 2, 2, "Z"),
      Bad(H,
          "\xC3\xA9"
          "4D",
          P::StrayCharacter, 1, 1, "\xC3\xA9"),
      Bad(H, "4D5", P::LoneDigit, 1, 3, "5"),
      Bad(H, "4 D", P::LoneDigit, 1, 1, "4"),
      Bad(H, "0", P::LoneDigit, 1, 1, "0"),
      Bad(H, "12\n 0\n", P::LoneDigit, 2, 2, "0"),
      Bad(H, "4D5\\x00", P::LoneDigit, 1, 3, "5"),
      Bad(H, "0x4", P::ShortPrefixedByte, 1, 4, ""),
      Bad(H, "0x", P::ShortPrefixedByte, 1, 3, ""),
      Bad(H, "0xg1", P::ShortPrefixedByte, 1, 3, "g"),
      Bad(H, "\\x4 ", P::ShortPrefixedByte, 1, 4, " "),
      Bad(H, "0x4D5A", P::LongPrefixedByte, 1, 5, "5"),
      Bad(H, "0x000x01", P::LongPrefixedByte, 1, 5, "0"),
      Bad(H, "0x00x01", P::StrayCharacter, 1, 5, "x"),
      Bad(H, "4D \\n", P::BadEscape, 1, 4, "\\"),
      Bad(H, "4D \\", P::BadEscape, 1, 4, "\\"),
  };
  for (const TDecodeCase& c : cases) CheckDecode(c);
}

TEST(HexCodeText, Base64IsReadStrictly) {
  const auto B = THexTextSyntax::Base64;
  // Padding may be left out, but once begun it must be complete: "TQ" is read and "TQ=" is not.
  // Bits of the last character that fill no byte must be zero. Q is 16, 010000 in binary, and
  // leaves four zero bits, whereas R is 17, 010001, so "TR==" has a loose bit. A single character
  // left over carries six bits, too few for a byte.
  const TDecodeCase cases[] = {
      Ok(B, "TWFu", {'M', 'a', 'n'}),
      Ok(B, "TWE=", {'M', 'a'}),
      Ok(B, "TQ==", {'M'}),
      Ok(B, "TWE", {'M', 'a'}),
      Ok(B, "TQ", {'M'}),
      Ok(B, "TW\r\nFu TWFu", {'M', 'a', 'n', 'M', 'a', 'n'}),
      Ok(B, "TQ=\n= \n", {'M'}),
      Ok(B, "+/+/", {0xFB, 0xFF, 0xBF}),
      Ok(B, "", {}),
      Bad(B, "T", P::CutGroup, 1, 1, "T"),
      Bad(B, "TWFuT", P::CutGroup, 1, 5, "T"),
      Bad(B, "TQ=", P::CutGroup, 1, 4, ""),
      Bad(B, "TR==", P::LooseBits, 1, 2, "R"),
      Bad(B, "TWF=", P::LooseBits, 1, 3, "F"),
      Bad(B, "TR", P::LooseBits, 1, 2, "R"),
      Bad(B, "=", P::MisplacedPadding, 1, 1, "="),
      Bad(B, "TWFu=", P::MisplacedPadding, 1, 5, "="),
      Bad(B, "TQ==TQ==", P::MisplacedPadding, 1, 5, "T"),
      Bad(B, "TQ===", P::MisplacedPadding, 1, 5, "="),
      Bad(B, "TQ=A", P::MisplacedPadding, 1, 4, "A"),
      Bad(B, "TW-u", P::StrayCharacter, 1, 3, "-"),
      Bad(B, "TWFu\nTW_u", P::StrayCharacter, 2, 3, "_"),
      Bad(B, "TW\x01u", P::StrayCharacter, 1, 3, "\x01"),
  };
  for (const TDecodeCase& c : cases) CheckDecode(c);
}

TEST(HexCodeText, PiecesAreReadAsTheWholeText) {
  // A problem found across pieces still names its place in the whole text.
  const std::string text = "0x4D, 0x5A,\n\\x90 ff\n 0x1";
  // Each cut is tried, including both ends and those inside a prefix or between two digits, so the
  // decoder has to keep a half-read byte and its place between calls.
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    THexTextDecoder decoder(THexTextSyntax::Hex);
    Bytes out;
    try {
      decoder.Add(std::string_view(text).substr(0, cut), out);
      decoder.Add(std::string_view(text).substr(cut), out);
      // The text stops after "0x1", where a second digit could still follow, so it takes Finish to
      // know that the byte is short.
      decoder.Finish(out);
      ADD_FAILURE() << "cut at " << cut;
    } catch (const EHexTextDecode& e) {
      EXPECT_EQ(e.Problem, P::ShortPrefixedByte);
      EXPECT_EQ(e.Place.Line, 3);
      // In the last line, " 0x1", the digit 1 is in column 4, so the missing digit belongs in
      // column 5. Its offset is the length of the whole text, not of the last piece.
      EXPECT_EQ(e.Place.Column, 5);
      EXPECT_EQ(e.Place.Offset, static_cast<int64_t>(text.size()));
      // Bytes completed before the problem are already in out and stay there when the exception is
      // thrown.
      EXPECT_EQ(out, (Bytes{0x4D, 0x5A, 0x90, 0xFF})) << "cut at " << cut;
    }
  }
}

}  // namespace
