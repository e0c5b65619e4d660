#pragma once
// The inspector rows that take a typed value, and the bytes a typed text becomes. A text is
// read as its row shows values: decimal (or hexadecimal after "0x") for the decimal rows,
// hexadecimal digits for the hexadecimal rows, binary digits for the binary rows, a number
// with the locale's decimal separator (or ".") for Single and Double, a date and time in
// ISO 8601 ("2024-03-05 14:07:09", "2024-03-05T14:07", "2024-03-05") or the locale's own
// format for the date rows, and "{00112233-4455-6677-8899-AABBCCDDEEFF}" for the GUID. The
// bytes come in file order for the byte order chosen, and the row reads them back as the
// value typed; a value the row cannot hold exactly is refused, never rounded.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/engine/InspectorDates.h"

class THexEditView;

enum class TInspectorEntryProblem : uint8_t {
  // The row holds no value of the bytes at the caret.
  NotEditable,
  // Not a number as the row writes them.
  NotANumber,
  // A number beyond what the row's bytes hold.
  OutOfRange,
  // Not a date and time, or no such day or time of day.
  InvalidDate,
  // A date outside the years the row can hold.
  DateOutOfRange,
  // A date the row can hold only approximately: a time of day on the date-only row, odd
  // seconds in the two-second steps of DOS times, a local time the clock skips.
  DateNotExact,
  // Not a GUID in registry form.
  NotAGuid,
};

struct TInspectorEntryContext {
  bool Swap = false;
  bool LocalTime = false;
  TUtcOffsetRule UtcOffset = SystemUtcOffset;
  // Reads a date in the locale's own format (the widget's); unset: ISO 8601 only.
  std::function<std::optional<TInspectorDateTime>(std::string_view Text)> ParseLocaleDate;
  char DecimalSeparator = '.';
};

struct TInspectorEntry {
  // The row's width of bytes, in file order; empty with a problem.
  std::vector<uint8_t> Bytes;
  std::optional<TInspectorEntryProblem> Problem;
};

// The number of bytes the row's value occupies (1 to 16); 0 for a row that takes no value.
int InspectorEntryWidth(int Row, bool Swap);
bool InspectorRowTakesValue(int Row);
TInspectorEntry InspectorEntryBytes(int Row, std::string_view Text, const TInspectorEntryContext& Context);

// "YYYY-MM-DD", optionally followed by a blank or "T" and "hh:mm" or "hh:mm:ss". Fields are
// checked for ranges only (the day of the month later).
std::optional<TInspectorDateTime> ParseIsoDateTime(std::string_view Text);

enum class TInspectorWriteOutcome : uint8_t {
  Written,
  // The bytes already hold the value: no undo step.
  Unchanged,
  ReadOnly,
  // Overwriting would run past the end of the data (the document grows only in insert mode).
  PastTheEnd,
};

// Writes Bytes at the caret over as many bytes, as one undo step named UndoText. In insert
// mode the document grows where the value runs past its end; in overwrite mode that is
// refused. The caret stays where it is.
TInspectorWriteOutcome WriteInspectorValue(THexEditView& View, const std::vector<uint8_t>& Bytes,
                                           const std::string& UndoText);
