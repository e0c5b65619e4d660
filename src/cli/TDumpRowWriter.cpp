#include "cli/TDumpRowWriter.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <span>

#include "hexview/engine/HexTranslation.h"
#include "hexview/engine/THexRowText.h"

namespace {

// Counts the digits of Value in Radix; 0 has one digit, and 256 in radix 16 goes 256, 16, 1 and
// gives 3. Radix must be at least 2, or the loop would not end.
int DigitCount(uint64_t Value, uint64_t Radix) {
  int n = 1;
  while (Value >= Radix) {
    Value /= Radix;
    ++n;
  }
  return n;
}

// WriteOffset takes the byte length of the offset as its width in columns, which holds for plain
// ASCII. Empty text passes.
bool PrintableAscii(const std::string& Text) {
  return std::all_of(Text.begin(), Text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

}  // namespace

TDumpRowWriter::TDumpRowWriter(THexLayout& Layout, int64_t FileSize) : FLayout(Layout) {
  FFormat = Layout.ParsedOffsetFormat();
  if (FileSize > INT_MAX && FFormat.Has(ffAutoWidth)) {
    // The layout counts sizes up to INT_MAX; its automatic width (the digits of the last
    // row's offset) is worked out here in 64 bits.
    const auto lastRow = static_cast<uint64_t>((FileSize - 1) / Layout.BytesPerRow() * Layout.BytesPerRow());
    // Unit may be 0 or less, hence the floor of 1 for the division. With 16 bytes per row and unit
    // 1, a file of 5000000000 bytes has its last row at 4999999984, which takes 9 hexadecimal
    // digits.
    const auto unit = static_cast<uint64_t>(std::max(FFormat.Unit, 1));
    FFormat.MinimumDigits = DigitCount(lastRow / unit, FFormat.Radix);
  }
  FSubstitute = AnsiToUnicode(Layout.MaskChar());
  // The hook ignores the position it is given and returns FOffset. It captures this, so the writer
  // must stay at its address while the layout is hooked.
  FLayout.OnGetOffsetText = [this](int64_t, std::string& Text) { Text = FOffset; };
  FOffset.clear();
  // The file size stands in for the largest offset, as no row starts beyond it, and must be in
  // FOffset before the width is measured.
  FFormat.AppendText(FOffset, static_cast<uint64_t>(FileSize), FLayout.HexLowerCase());
  FWidth = RowOffsetWidth(FLayout);
  BuildTables();
  CompileOps();
}

// Unhooks the layout, which would otherwise call into a destroyed writer.
TDumpRowWriter::~TDumpRowWriter() {
  FLayout.OnGetOffsetText = nullptr;
}

void TDumpRowWriter::BuildTables() {
  const char* digits = FLayout.HexDigits();
  for (int b = 0; b < 256; ++b) {
    const char high = digits[b >> 4], low = digits[b & 0x0F];
    // With swapped nibbles the byte 4D reads "D4".
    FHex[b] = FLayout.SwapNibbles() ? std::array<char, 2>{low, high} : std::array<char, 2>{high, low};
    THexRowText cell;
    cell.Add(static_cast<char16_t>(AnsiToUnicode(
                 DisplayChar(static_cast<uint8_t>(b), FLayout.Translation(), FLayout.MaskChar()))),
             rkChar, 0);
    const std::string utf8 = cell.ToUtf8(FSubstitute);
    FChar[b].Length = static_cast<uint8_t>(std::min<size_t>(utf8.size(), 4));
    std::memcpy(FChar[b].Bytes, utf8.data(), FChar[b].Length);
  }
}

// The table of all 65536 code units is built at the first call, so dumps without UTF-16 characters
// do not pay for it. It is not resized afterwards, which keeps returned references valid.
const TDumpRowWriter::TUtf8Char& TDumpRowWriter::WideChar(char16_t C) {
  if (FWide.empty()) {
    FWide.resize(0x10000);
    for (uint32_t u = 0; u < 0x10000; ++u) {
      THexRowText cell;
      cell.Add(static_cast<char16_t>(u), rkChar, 0);
      const std::string utf8 = cell.ToUtf8(FSubstitute);
      FWide[u].Length = static_cast<uint8_t>(std::min<size_t>(utf8.size(), 4));
      std::memcpy(FWide[u].Bytes, utf8.data(), FWide[u].Length);
    }
  }
  return FWide[C];
}

void TDumpRowWriter::CompileOps() {
  // A full row from the engine, without an offset (the hook gives an empty text): each
  // cell says what it shows, and those cells are the same in every full row.
  const int bytesPerRow = FLayout.BytesPerRow();
  const std::vector<uint8_t> sample(static_cast<size_t>(bytesPerRow), 0);
  FOffset.clear();
  const THexRowText row = BuildRowText(FLayout, sample, 0, bytesPerRow - 1, 0);
  FDigitsAt.assign(static_cast<size_t>(bytesPerRow), 0);
  for (size_t i = 0; i < row.Cells.size(); ++i) {
    const THexRowCell& cell = row.Cells[i];
    if (cell.Kind == rkOffset || cell.Kind == rkOffsetGap) continue;
    if (cell.Kind == rkHex) {
      FDigitsAt[static_cast<size_t>(cell.Position)] = static_cast<uint32_t>(FHexArea.size());
      FHexArea += "  ";
      ++i;  // the byte's second digit
    } else if (cell.Kind == rkChar) {
      FCharSteps.push_back(
          {static_cast<int>(cell.Position), static_cast<uint16_t>(FCharSeparators.size()), 0});
    } else {
      THexRowText literal;
      literal.Add(row.Text[i], cell.Kind, cell.Position);
      const std::string text = literal.ToUtf8(FSubstitute);
      if (FCharSteps.empty()) {
        FHexArea += text;
      } else {
        FCharSeparators += text;
        FCharSteps.back().AfterLength = static_cast<uint16_t>(FCharSteps.back().AfterLength + text.size());
      }
    }
  }
  FRowBytes = FHexArea.size() + FCharSteps.size() * sizeof(TUtf8Char::Bytes) + FCharSeparators.size() + 1;
}

// Uses the same FWidth that WriteOffset pads to, so the ruler lines up with the rows. Clearing
// FOffset does no harm to later rows, as WriteRow sets it anew.
void TDumpRowWriter::WriteRuler(TOutputBuffer& Out) {
  FOffset.clear();
  Out.Append(BuildRulerText(FLayout, FWidth).ToUtf8(FSubstitute));
  Out.Append("\n");
}

void TDumpRowWriter::WriteRow(TOutputBuffer& Out, int64_t RowStart, const uint8_t* Bytes, int Count,
                              TDumpRowContext Around) {
  FOffset.clear();
  FFormat.AppendText(FOffset, static_cast<uint64_t>(RowStart), FLayout.HexLowerCase());
  // A UTF-8 cell depends on the bytes around it, which no table of bytes can know.
  if (Count < FLayout.BytesPerRow() || !PrintableAscii(FOffset) || FLayout.Utf8Chars()) {
    WriteSlowRow(Out, Bytes, Count, Around);
    return;
  }
  WriteOffset(Out);
  char* const begin = Out.Reserve(FRowBytes);
  std::memcpy(begin, FHexArea.data(), FHexArea.size());
  for (size_t i = 0; i < FDigitsAt.size(); ++i) std::memcpy(begin + FDigitsAt[i], FHex[Bytes[i]].data(), 2);
  char* p = begin + FHexArea.size();
  const bool wide = FLayout.UnicodeChars();
  for (const TCharStep& step : FCharSteps) {
    const TUtf8Char& c = wide ? WideChar(UnicodeDisplayChar(Bytes[step.Index], Bytes[step.Index + 1],
                                                            FLayout.UnicodeBigEndian(), FLayout.MaskChar()))
                              : FChar[Bytes[step.Index]];
    std::memcpy(p, c.Bytes, sizeof c.Bytes);  // whole, the length says how much counts
    p += c.Length;
    if (step.AfterLength > 0) {
      std::memcpy(p, FCharSeparators.data() + step.AfterOffset, step.AfterLength);
      p += step.AfterLength;
    }
  }
  *p++ = '\n';
  Out.Commit(static_cast<size_t>(p - begin));
}

// Right-aligns the offset: a width of 8 and "1A2B30" give two spaces in front. A longer offset is
// written uncut, and an empty one writes nothing, not even the colon.
void TDumpRowWriter::WriteOffset(TOutputBuffer& Out) {
  if (FOffset.empty()) return;
  const size_t pad =
      FWidth > static_cast<int>(FOffset.size()) ? static_cast<size_t>(FWidth) - FOffset.size() : 0;
  char* p = Out.Reserve(pad + FOffset.size() + 2);
  std::memset(p, ' ', pad);
  std::memcpy(p + pad, FOffset.data(), FOffset.size());
  p[pad + FOffset.size()] = ':';
  p[pad + FOffset.size() + 1] = ' ';
  Out.Commit(pad + FOffset.size() + 2);
}

void TDumpRowWriter::WriteSlowRow(TOutputBuffer& Out, const uint8_t* Bytes, int Count,
                                  TDumpRowContext Around) {
  const int before = FLayout.Utf8Chars() ? std::clamp(Around.Before, 0, Utf8Context) : 0;
  const int after = FLayout.Utf8Chars() ? std::clamp(Around.After, 0, Utf8Context) : 0;
  const std::span<const uint8_t> bytes(Bytes - before, static_cast<size_t>(before + Count + after));
  Out.Append(BuildRowText(FLayout, bytes, before, before + Count - 1, FWidth).ToUtf8(FSubstitute));
  Out.Append("\n");
}
