#pragma once
// What a print job is asked for: the four margins in millimetres, the header and footer
// templates and the print flags. The preview dialog reaches the margins and templates by
// index, so both have indexed accessors besides the named ones.
#include <cstdint>
#include <initializer_list>
#include <string>

enum THexPrintFlag : uint8_t {
  pfSelectionOnly = 1,       // only the selection
  pfSelectionBold = 2,       // mark selected bytes (bold, or inverted with backgrounds)
  pfMonochrome = 4,          // black text on white
  pfUseBackgroundColor = 8,  // cell backgrounds in the view's colours
  pfCurrentViewOnly = 16,    // only the bytes visible in the view
  pfIncludeRuler = 32,       // the ruler line under the header
};

// A set of THexPrintFlag values, stored as their bits.
class THexPrintFlags {
 public:
  constexpr THexPrintFlags() = default;
  constexpr THexPrintFlags(std::initializer_list<THexPrintFlag> Flags) {
    for (THexPrintFlag f : Flags) FBits |= f;
  }
  static constexpr THexPrintFlags FromBits(uint8_t Bits) {
    THexPrintFlags out;
    out.FBits = Bits & 63;
    return out;
  }
  constexpr uint8_t Bits() const { return FBits; }
  constexpr bool Has(THexPrintFlag Flag) const { return (FBits & Flag) != 0; }
  constexpr THexPrintFlags With(THexPrintFlag Flag, bool On = true) const {
    THexPrintFlags out = *this;
    out.FBits = On ? (FBits | Flag) : (FBits & ~Flag);
    return out;
  }
  constexpr THexPrintFlags Without(THexPrintFlag Flag) const { return With(Flag, false); }
  constexpr bool operator==(const THexPrintFlags&) const = default;

 private:
  uint8_t FBits = 0;
};

enum THexPrintHeaders : uint8_t { phHeader, phFooter };

class THexPrintOptions {
 public:
  int MarginLeft() const { return FMargins[0]; }
  int MarginTop() const { return FMargins[1]; }
  int MarginRight() const { return FMargins[2]; }
  int MarginBottom() const { return FMargins[3]; }
  void SetMarginLeft(int Value) { FMargins[0] = Value; }
  void SetMarginTop(int Value) { FMargins[1] = Value; }
  void SetMarginRight(int Value) { FMargins[2] = Value; }
  void SetMarginBottom(int Value) { FMargins[3] = Value; }
  // 1 left, 2 top, 3 right, any other index bottom.
  int Margin(int Index) const { return FMargins[MarginSlot(Index)]; }
  void SetMargin(int Index, int Value) { FMargins[MarginSlot(Index)] = Value; }

  const std::string& PageHeader() const { return FTemplates[phHeader]; }
  const std::string& PageFooter() const { return FTemplates[phFooter]; }
  void SetPageHeader(const std::string& Value) { FTemplates[phHeader] = Value; }
  void SetPageFooter(const std::string& Value) { FTemplates[phFooter] = Value; }
  // 0 header, any other index footer.
  const std::string& Template(int Index) const { return FTemplates[Index == phHeader ? 0 : 1]; }
  void SetTemplate(int Index, const std::string& Value) { FTemplates[Index == phHeader ? 0 : 1] = Value; }

  THexPrintFlags Flags() const { return FFlags; }
  void SetFlags(THexPrintFlags Value) { FFlags = Value; }

  bool operator==(const THexPrintOptions&) const = default;

 private:
  static int MarginSlot(int Index) { return Index >= 1 && Index <= 3 ? Index - 1 : 3; }

  int FMargins[4] = {20, 15, 25, 25};
  std::string FTemplates[2];
  THexPrintFlags FFlags{pfSelectionBold, pfMonochrome};
};
