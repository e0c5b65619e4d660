// The hexadecimal and base64 readers on arbitrary text, and the code-form writers on arbitrary
// bytes. A reader either gives bytes that its own form writes back to the same bytes, or
// stops with EHexTextDecode at a place inside the text (or at its end) naming the character
// found there; reading in two pieces ends exactly as reading the whole. Writing in pieces
// gives the text of writing at once, and every form reads back to its bytes.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "hexview/engine/HexCodeText.h"

namespace {

using fuzz::Check;

struct TOutcome {
  std::vector<uint8_t> Bytes;
  std::optional<THexTextProblem> Problem;
  THexTextPlace Place;
  std::string Character;
};

TOutcome Read(THexTextSyntax Syntax, std::string_view Text, size_t Cut) {
  TOutcome outcome;
  THexTextDecoder decoder(Syntax);
  try {
    decoder.Add(Text.substr(0, Cut), outcome.Bytes);
    decoder.Add(Text.substr(Cut), outcome.Bytes);
    decoder.Finish(outcome.Bytes);
  } catch (const EHexTextDecode& e) {
    outcome.Problem = e.Problem;
    outcome.Place = e.Place;
    outcome.Character = e.Character;
  }
  return outcome;
}

void CheckReader(THexTextSyntax Syntax, std::string_view Text, size_t Cut) {
  const TOutcome whole = Read(Syntax, Text, Text.size());
  const TOutcome pieces = Read(Syntax, Text, Cut);
  Check(whole.Problem == pieces.Problem);
  if (whole.Problem) {
    Check(whole.Place.Offset == pieces.Place.Offset && whole.Place.Line == pieces.Place.Line &&
          whole.Place.Column == pieces.Place.Column);
    Check(whole.Place.Offset >= 0 && static_cast<size_t>(whole.Place.Offset) <= Text.size());
    Check(whole.Place.Line >= 1 && whole.Place.Column >= 1);
    if (!whole.Character.empty())
      Check(Text.substr(static_cast<size_t>(whole.Place.Offset), whole.Character.size()) == whole.Character);
    else
      Check(static_cast<size_t>(whole.Place.Offset) == Text.size());
    return;
  }
  Check(whole.Bytes == pieces.Bytes);
  const THexCodeForm form = Syntax == THexTextSyntax::Hex ? THexCodeForm::Hex : THexCodeForm::Base64;
  const std::string back = EncodeHexCode(form, whole.Bytes.data(), whole.Bytes.size());
  Check(DecodeHexCode(Syntax, back) == whole.Bytes);
  if (Syntax == THexTextSyntax::Base64) {
    // Strict base64 has one text per byte string once blanks and padding are set aside.
    std::string plain;
    for (char c : Text)
      if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '=') plain += c;
    std::string written;
    for (char c : back)
      if (c != '=') written += c;
    Check(plain == written);
  }
}

void CheckWriter(THexCodeForm Form, const std::vector<uint8_t>& Bytes, size_t Cut, int Wrap) {
  const std::string whole = EncodeHexCode(Form, Bytes.data(), Bytes.size(), Wrap);
  THexCodeEncoder encoder(Form, Bytes.size(), Wrap);
  std::string pieces;
  encoder.Begin(pieces);
  encoder.Add(Bytes.data(), Cut, pieces);
  encoder.Add(Bytes.data() + Cut, Bytes.size() - Cut, pieces);
  encoder.Finish(pieces);
  Check(pieces == whole);
  if (Form == THexCodeForm::Hex || Form == THexCodeForm::SpacedHex)
    Check(DecodeHexCode(THexTextSyntax::Hex, whole) == Bytes);
  if (Form == THexCodeForm::Base64) Check(DecodeHexCode(THexTextSyntax::Base64, whole) == Bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TFuzzInput in(Data, Size);
  const auto form = static_cast<THexCodeForm>(in.Range(0, HexCodeFormCount - 1));
  const int wrap = in.Range(-1, 80);
  const size_t cut = static_cast<size_t>(in.Range(0, 65535));
  const std::vector<uint8_t> rest = in.Rest();
  const std::string_view text(reinterpret_cast<const char*>(rest.data()), rest.size());
  CheckReader(THexTextSyntax::Hex, text, cut % (text.size() + 1));
  CheckReader(THexTextSyntax::Base64, text, cut % (text.size() + 1));
  CheckWriter(form, rest, cut % (rest.size() + 1), wrap);
  return 0;
}
