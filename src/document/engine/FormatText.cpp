/*
 * Expands a format string in one left-to-right pass. Plain characters are copied; at each '%' a
 * parser reads the directive's settings and leaves the position on the conversion character. The
 * argument is then turned into text with its precision applied, and the main loop pads that text
 * to the width. Arguments are taken strictly in order, one for each d, x or s directive.
 */
#include "document/engine/FormatText.h"

#include <cctype>
#include <vector>

namespace {

struct TSpec {
  bool Left = false;
  int Width = 0;
  int Precision = -1;
  char Kind = 0;
};

// Reads flags, width and precision after a '%'; Pos ends on the conversion character.
TSpec ReadSpec(std::string_view Format, size_t& Pos) {
  TSpec spec;
  // Accumulation stops once n reaches 100, so the result is at most 999 and cannot overflow; the
  // remaining digits are skipped. "12345" gives 123.
  auto readNumber = [&] {
    int n = 0;
    while (Pos < Format.size() && std::isdigit(static_cast<unsigned char>(Format[Pos])) && n < 100)
      n = n * 10 + (Format[Pos++] - '0');
    while (Pos < Format.size() && std::isdigit(static_cast<unsigned char>(Format[Pos]))) ++Pos;
    return n;
  };
  if (Pos < Format.size() && Format[Pos] == '-') spec.Left = true, ++Pos;
  spec.Width = readNumber();
  if (Pos < Format.size() && Format[Pos] == '.') ++Pos, spec.Precision = readNumber();
  if (Pos < Format.size()) spec.Kind = Format[Pos];
  return spec;
}

std::string Digits(uint64_t Value, bool Hex) {
  if (Value == 0) return "0";
  std::string out;
  while (Value) {
    const int d = static_cast<int>(Hex ? Value % 16 : Value % 10);
    out.insert(out.begin(), "0123456789ABCDEF"[d]);
    Value = Hex ? Value / 16 : Value / 10;
  }
  return out;
}

std::string Number(const TSpec& Spec, int64_t Value) {
  const bool negative = Spec.Kind == 'd' && Value < 0;
  // Subtracting in unsigned arithmetic also gives the magnitude of the lowest int64_t, which
  // signed negation would overflow. Under %x a negative value keeps its bit pattern, so -1 prints
  // sixteen F digits.
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(Value) : static_cast<uint64_t>(Value);
  std::string digits = Digits(magnitude, Spec.Kind == 'x');
  // The zeros go in before the sign is added, so -5 with precision 3 becomes "-005".
  if (Spec.Precision > 0 && static_cast<int>(digits.size()) < Spec.Precision)
    digits.insert(0, Spec.Precision - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

std::string Convert(const TSpec& Spec, const TFormatArg* Arg) {
  if (!Arg) return {};
  if (Spec.Kind == 's') {
    const auto* text = std::get_if<std::string>(Arg);
    if (!text) return {};
    return Spec.Precision >= 0 ? text->substr(0, Spec.Precision) : *text;
  }
  const auto* number = std::get_if<int64_t>(Arg);
  return number ? Number(Spec, *number) : std::string();
}

}  // namespace

std::string FormatText(std::string_view Format, std::initializer_list<TFormatArg> Args) {
  const std::vector<TFormatArg> args(Args);
  size_t next = 0;
  std::string out;
  for (size_t i = 0; i < Format.size(); ++i) {
    if (Format[i] != '%') {
      out += Format[i];
      continue;
    }
    size_t pos = i + 1;
    const TSpec spec = ReadSpec(Format, pos);
    if (spec.Kind == '%') {
      out += '%';
    } else if (spec.Kind == 'd' || spec.Kind == 'x' || spec.Kind == 's') {
      std::string text = Convert(spec, next < args.size() ? &args[next] : nullptr);
      // The argument is used up even when it has the wrong kind, which keeps later directives
      // paired with theirs.
      ++next;
      if (static_cast<int>(text.size()) < spec.Width)
        text.insert(spec.Left ? text.size() : 0, spec.Width - text.size(), ' ');
      out += text;
    } else {
      // Copies from the '%' through the conversion character, or to the end of the text when the
      // format stops inside a directive.
      out.append(Format.substr(i, pos - i + (pos < Format.size() ? 1 : 0)));
    }
    // The loop's own ++i then steps past the conversion character, or ends the loop if there was
    // none.
    i = pos < Format.size() ? pos : Format.size() - 1;
  }
  return out;
}
