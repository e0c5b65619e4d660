#include "document/engine/InspectorEntry.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

#include "document/engine/InspectorRows.h"
#include "hexview/engine/THexEditView.h"

namespace {

using namespace std::chrono;
using P = TInspectorEntryProblem;

constexpr int64_t SecondsPerDay = 86'400;
constexpr int64_t TicksPerSecond = 10'000'000;
// Seconds from 1601-01-01 (the file-time origin) to 1970-01-01.
constexpr int64_t FileTimeToUnixSeconds = 11'644'473'600;

struct TRefusal {
  P Problem;
};

std::string_view Trimmed(std::string_view Text) {
  while (!Text.empty() && (Text.front() == ' ' || Text.front() == '\t')) Text.remove_prefix(1);
  while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\t')) Text.remove_suffix(1);
  return Text;
}

bool StartsWithPrefix(std::string_view Text, char Letter) {
  return Text.size() > 2 && Text[0] == '0' && (Text[1] == Letter || Text[1] == Letter - 'a' + 'A');
}

// The digits of Text in Base, the whole text; nothing for an empty text, another
// character or a value beyond 64 bits.
std::optional<uint64_t> Digits(std::string_view Text, int Base, bool& TooLarge) {
  uint64_t value = 0;
  if (Text.empty()) return std::nullopt;
  const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value, Base);
  if (end != Text.data() + Text.size()) return std::nullopt;
  TooLarge = error == std::errc::result_out_of_range;
  if (error != std::errc() && !TooLarge) return std::nullopt;
  return value;
}

uint64_t Mask(int Bits) {
  return Bits == 64 ? ~uint64_t{0} : (uint64_t{1} << Bits) - 1;
}

// The bit pattern of an integer row's text. Decimal rows take an optional sign (a minus
// only on the signed row) and "0x"; the hexadecimal and binary rows take their digits.
uint64_t IntegerValue(TInspectorRowKind Kind, std::string_view Text, int Bits) {
  bool negative = false;
  if (Kind == TInspectorRowKind::rkPlain || Kind == TInspectorRowKind::rkSigned) {
    if (!Text.empty() && (Text[0] == '-' || Text[0] == '+')) {
      negative = Text[0] == '-';
      Text.remove_prefix(1);
    }
  }
  int base = Kind == TInspectorRowKind::rkBinary ? 2 : Kind == TInspectorRowKind::rkHex ? 16 : 10;
  if (base != 2 && StartsWithPrefix(Text, 'x')) {
    base = 16;
    Text.remove_prefix(2);
  } else if (base == 2 && StartsWithPrefix(Text, 'b')) {
    Text.remove_prefix(2);
  }
  bool tooLarge = false;
  const std::optional<uint64_t> magnitude = Digits(Text, base, tooLarge);
  if (!magnitude) throw TRefusal{P::NotANumber};
  const bool signedRow = Kind == TInspectorRowKind::rkSigned;
  const uint64_t half = uint64_t{1} << (Bits - 1);
  if (tooLarge) throw TRefusal{P::OutOfRange};
  if (negative) {
    if (!signedRow || *magnitude > half) throw TRefusal{P::OutOfRange};
    return (0 - *magnitude) & Mask(Bits);
  }
  // A decimal value on the signed row is a number; a hexadecimal one is the bytes' pattern.
  const uint64_t limit = signedRow && base == 10 ? half - 1 : Mask(Bits);
  if (*magnitude > limit) throw TRefusal{P::OutOfRange};
  return *magnitude;
}

std::vector<uint8_t> Ordered(uint64_t Value, int Width, bool Swap) {
  std::vector<uint8_t> bytes(static_cast<size_t>(Width));
  for (int i = 0; i < Width; ++i) {
    const int at = Swap ? Width - 1 - i : i;
    bytes[static_cast<size_t>(at)] = static_cast<uint8_t>(Value >> (8 * i));
  }
  return bytes;
}

// Whether a number that a double cannot hold is too small rather than too large: a
// negative exponent, or no exponent and only zeros before the point.
bool TooSmall(std::string_view Text) {
  const size_t exponent = Text.find_first_of("eE");
  if (exponent != std::string_view::npos) return exponent + 1 < Text.size() && Text[exponent + 1] == '-';
  const std::string_view whole = Text.substr(0, Text.find('.'));
  return whole.find_first_not_of("-0") == std::string_view::npos;
}

double FloatValue(std::string_view Text, char DecimalSeparator, bool Single) {
  std::string text(Text);
  if (DecimalSeparator != '.') std::replace(text.begin(), text.end(), DecimalSeparator, '.');
  if (!text.empty() && text[0] == '+') text.erase(0, 1);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (end != text.data() + text.size() || text.empty()) throw TRefusal{P::NotANumber};
  if (error == std::errc::result_out_of_range) {
    // Too small for a double is zero, as the row shows it anyway; too large is refused.
    if (TooSmall(text)) return 0.0;
    throw TRefusal{P::OutOfRange};
  }
  if (error != std::errc()) throw TRefusal{P::NotANumber};
  if (Single && std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
    throw TRefusal{P::OutOfRange};
  return value;
}

bool ValidDateTime(const TInspectorDateTime& Value) {
  if (Value.Month < 1 || Value.Month > 12 || Value.Day < 1 || Value.Hour < 0 || Value.Hour > 23 ||
      Value.Minute < 0 || Value.Minute > 59 || Value.Second < 0 || Value.Second > 59)
    return false;
  return year_month_day{year{Value.Year} / month{static_cast<unsigned>(Value.Month)} /
                        day{static_cast<unsigned>(Value.Day)}}
      .ok();
}

int64_t DaysOf(const TInspectorDateTime& Value) {
  return sys_days{year{Value.Year} / month{static_cast<unsigned>(Value.Month)} /
                  day{static_cast<unsigned>(Value.Day)}}
      .time_since_epoch()
      .count();
}

// Seconds since 1970-01-01 of a calendar date-time read as UTC.
int64_t SecondsOf(const TInspectorDateTime& Value) {
  return DaysOf(Value) * SecondsPerDay + Value.Hour * 3600 + Value.Minute * 60 + Value.Second;
}

TInspectorDateTime DateValue(std::string_view Text, const TInspectorEntryContext& Context) {
  std::optional<TInspectorDateTime> value = ParseIsoDateTime(Text);
  if (!value && Context.ParseLocaleDate) value = Context.ParseLocaleDate(Text);
  if (!value || !ValidDateTime(*value)) throw TRefusal{P::InvalidDate};
  return *value;
}

// The UTC seconds of a wall-clock time: shifted back by the local offset when the rows
// show local time. A time the clock skips comes out elsewhere; the read-back check
// refuses it.
int64_t UtcSecondsOf(const TInspectorDateTime& Wall, const TInspectorEntryContext& Context) {
  const int64_t wall = SecondsOf(Wall);
  if (!Context.LocalTime) return wall;
  const int64_t guess = wall - Context.UtcOffset(wall);
  return wall - Context.UtcOffset(guess);
}

uint64_t WinSysValue(const TInspectorDateTime& Value) {
  if (Value.HasTime()) throw TRefusal{P::DateNotExact};
  const auto dayOfWeek = weekday{sys_days{std::chrono::days{DaysOf(Value)}}}.c_encoding();
  return uint64_t(static_cast<uint16_t>(Value.Year)) | uint64_t(static_cast<uint16_t>(Value.Month)) << 16 |
         uint64_t{dayOfWeek} << 32 | uint64_t(static_cast<uint16_t>(Value.Day)) << 48;
}

uint64_t WinFileValue(int64_t UtcSeconds) {
  const int64_t seconds = UtcSeconds + FileTimeToUnixSeconds;
  if (seconds < 0) throw TRefusal{P::DateOutOfRange};
  return static_cast<uint64_t>(seconds * TicksPerSecond);
}

uint64_t UnixValue(const TInspectorDateTime& Value) {
  const int64_t seconds = SecondsOf(Value);
  if (seconds < 0 || seconds > int64_t{UINT32_MAX}) throw TRefusal{P::DateOutOfRange};
  return static_cast<uint64_t>(seconds);
}

uint64_t DosValue(int64_t UtcSeconds) {
  // The UTC calendar fields, through the file-time reading (which holds every DOS year).
  const int64_t ticks = std::max<int64_t>(0, UtcSeconds + FileTimeToUnixSeconds) * TicksPerSecond;
  const TInspectorDateTime utc =
      WinFileDate(static_cast<uint64_t>(ticks), nullptr).value_or(TInspectorDateTime{});
  if (utc.Year < 1980 || utc.Year > 2107) throw TRefusal{P::DateOutOfRange};
  if (utc.Second % 2 != 0) throw TRefusal{P::DateNotExact};
  const auto date = static_cast<uint32_t>((utc.Year - 1980) << 9 | utc.Month << 5 | utc.Day);
  const auto time = static_cast<uint32_t>(utc.Hour << 11 | utc.Minute << 5 | utc.Second / 2);
  return date << 16 | time;
}

uint64_t OleValue(int64_t UtcSeconds) {
  // The row reads automation dates on through file times, which start in 1601.
  if (UtcSeconds < -FileTimeToUnixSeconds) throw TRefusal{P::DateOutOfRange};
  // Days since 1899-12-30, the time of day as the fraction's magnitude (also before it).
  const int64_t epoch = SecondsOf(TInspectorDateTime{}) / SecondsPerDay;
  int64_t days = UtcSeconds / SecondsPerDay;
  int64_t second = UtcSeconds % SecondsPerDay;
  if (second < 0) {
    second += SecondsPerDay;
    --days;
  }
  days -= epoch;
  const double fraction = static_cast<double>(second) / SecondsPerDay;
  const double value = static_cast<double>(days) + (days < 0 ? -fraction : fraction);
  return std::bit_cast<uint64_t>(value);
}

// Reads the value back as the row does and compares, so that no encoding is trusted
// blindly and a value the row would show differently is refused.
std::optional<TInspectorDateTime> ReadBack(int Row, uint64_t Value, const TInspectorEntryContext& Context) {
  const TUtcOffsetRule* local = Context.LocalTime ? &Context.UtcOffset : nullptr;
  switch (Row) {
    case irWinSys:
      return WinSysDate(Value);
    case irWinFile:
      return WinFileDate(Value, local);
    case irUnix:
      return UnixDate(static_cast<uint32_t>(Value));
    case irDos:
      return DosDate(static_cast<uint32_t>(Value), local);
    default:
      return OleDate(std::bit_cast<double>(Value), local);
  }
}

uint64_t DateRowValue(int Row, std::string_view Text, const TInspectorEntryContext& Context) {
  const TInspectorDateTime wall = DateValue(Text, Context);
  // The file-time conversions the rows read through cannot hold years before 1601 or
  // after 9999.
  if (Row != irWinSys && Row != irUnix && Row != irDos && wall.Year < 1601) throw TRefusal{P::DateOutOfRange};
  if (wall.Year > 9999 || wall.Year < 1) throw TRefusal{P::DateOutOfRange};
  uint64_t value = 0;
  switch (Row) {
    case irWinSys:
      value = WinSysValue(wall);
      break;
    case irUnix:
      value = UnixValue(wall);
      break;
    case irWinFile:
      value = WinFileValue(UtcSecondsOf(wall, Context));
      break;
    case irDos:
      value = DosValue(UtcSecondsOf(wall, Context));
      break;
    default:
      value = OleValue(UtcSecondsOf(wall, Context));
      break;
  }
  const std::optional<TInspectorDateTime> back = ReadBack(Row, value, Context);
  if (!back || *back != wall) throw TRefusal{P::DateNotExact};
  return value;
}

std::vector<uint8_t> GuidBytes(std::string_view Text, bool Swap) {
  if (Text.size() == 38 && Text.front() == '{' && Text.back() == '}') Text = Text.substr(1, 36);
  if (Text.size() != 36) throw TRefusal{P::NotAGuid};
  std::string digits;
  for (size_t i = 0; i < Text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash != (Text[i] == '-')) throw TRefusal{P::NotAGuid};
    if (!dash) digits += Text[i];
  }
  std::array<uint8_t, 16> block{};
  for (size_t i = 0; i < 16; ++i) {
    bool tooLarge = false;
    const auto byte = Digits(std::string_view(digits).substr(2 * i, 2), 16, tooLarge);
    if (!byte) throw TRefusal{P::NotAGuid};
    block[i] = static_cast<uint8_t>(*byte);
  }
  // The first three fields are little-endian numbers.
  std::reverse(block.begin(), block.begin() + 4);
  std::reverse(block.begin() + 4, block.begin() + 6);
  std::reverse(block.begin() + 6, block.begin() + 8);
  if (Swap) std::reverse(block.begin(), block.end());
  return {block.begin(), block.end()};
}

std::vector<uint8_t> EntryBytes(int Row, std::string_view Text, const TInspectorEntryContext& Context) {
  if (Row >= ir8Bit && Row <= ir64Binary) {
    const int width = InspectorEntryWidth(Row, Context.Swap);
    const TInspectorRowKind kind = InspectorRowInfo[static_cast<size_t>(Row)].Kind;
    return Ordered(IntegerValue(kind, Text, 8 * width), width, Context.Swap && width > 1);
  }
  switch (Row) {
    case irSingle: {
      const auto value = static_cast<float>(FloatValue(Text, Context.DecimalSeparator, true));
      return Ordered(std::bit_cast<uint32_t>(value), 4, Context.Swap);
    }
    case irDouble:
      return Ordered(std::bit_cast<uint64_t>(FloatValue(Text, Context.DecimalSeparator, false)), 8,
                     Context.Swap);
    case irWinSys:
    case irWinFile:
    case irOle:
      return Ordered(DateRowValue(Row, Text, Context), 8, Context.Swap);
    case irUnix:
    case irDos:
      return Ordered(DateRowValue(Row, Text, Context), 4, Context.Swap);
    case irGuid:
      return GuidBytes(Text, Context.Swap);
    default:
      throw TRefusal{P::NotEditable};
  }
}

std::optional<int> Field(std::string_view Text, size_t At, size_t Count) {
  if (At + Count > Text.size()) return std::nullopt;
  int value = 0;
  for (size_t i = At; i < At + Count; ++i) {
    if (Text[i] < '0' || Text[i] > '9') return std::nullopt;
    value = value * 10 + (Text[i] - '0');
  }
  return value;
}

}  // namespace

int InspectorEntryWidth(int Row, bool Swap) {
  if (Row >= ir8Bit && Row <= ir64Binary) return 1 << ((Row - ir8Bit) / 4);
  switch (Row) {
    case irSingle:
    case irUnix:
    case irDos:
      return 4;
    case irDouble:
    case irWinSys:
    case irWinFile:
    case irOle:
      return 8;
    case irGuid:
      // Read swapped, the GUID is the 16 bytes reversed; in file order it needs its 16 too.
      (void)Swap;
      return 16;
    default:
      return 0;
  }
}

bool InspectorRowTakesValue(int Row) {
  return InspectorEntryWidth(Row, false) > 0;
}

TInspectorEntry InspectorEntryBytes(int Row, std::string_view Text, const TInspectorEntryContext& Context) {
  TInspectorEntry entry;
  try {
    entry.Bytes = EntryBytes(Row, Trimmed(Text), Context);
  } catch (const TRefusal& refusal) {
    entry.Problem = refusal.Problem;
  }
  return entry;
}

std::optional<TInspectorDateTime> ParseIsoDateTime(std::string_view Text) {
  Text = Trimmed(Text);
  TInspectorDateTime value;
  const auto y = Field(Text, 0, 4), m = Field(Text, 5, 2), d = Field(Text, 8, 2);
  if (!y || !m || !d || Text[4] != '-' || Text[7] != '-') return std::nullopt;
  value.Year = *y;
  value.Month = *m;
  value.Day = *d;
  if (Text.size() == 10) return value;
  const auto h = Field(Text, 11, 2), mi = Field(Text, 14, 2);
  if ((Text[10] != ' ' && Text[10] != 'T') || !h || !mi || Text[13] != ':') return std::nullopt;
  value.Hour = *h;
  value.Minute = *mi;
  if (Text.size() == 16) return value;
  const auto s = Field(Text, 17, 2);
  if (Text.size() != 19 || Text[16] != ':' || !s) return std::nullopt;
  value.Second = *s;
  return value;
}

TInspectorWriteOutcome WriteInspectorValue(THexEditView& View, const std::vector<uint8_t>& Bytes,
                                           const std::string& UndoText) {
  THexEditView& view = View;
  if (view.Document().ReadOnlyView()) return TInspectorWriteOutcome::ReadOnly;
  const int64_t size = view.Document().DataSize();
  const int64_t caret = std::clamp<int64_t>(view.CaretPos(), 0, size);
  const auto count = static_cast<int64_t>(Bytes.size());
  const int64_t present = std::min(count, size - caret);
  if (present < count && !view.Document().InsertMode()) return TInspectorWriteOutcome::PastTheEnd;
  std::vector<uint8_t> old(static_cast<size_t>(present));
  if (present > 0) view.Document().ReadBuffer(old.data(), caret, present);
  if (present == count && std::equal(old.begin(), old.end(), Bytes.begin()))
    return TInspectorWriteOutcome::Unchanged;
  view.ReplaceRange(Bytes.data(), caret, present, count, false, UndoText);
  return TInspectorWriteOutcome::Written;
}
