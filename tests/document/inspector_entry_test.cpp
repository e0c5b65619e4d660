// Values typed into the inspector: the bytes each row makes of a text, in both byte orders,
// the texts it refuses, and how the bytes are written at the caret.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "document/engine/InspectorEntry.h"
#include "document/engine/InspectorRows.h"
#include "hexview/engine/THexEditView.h"

namespace {

using Bytes = std::vector<uint8_t>;
using P = TInspectorEntryProblem;

// One hour east of UTC, two hours from April to September: a zone with a summer time.
int64_t SummerZone(int64_t UtcSeconds) {
  // Years are taken as 365 days from 1970, so the edges of summer drift with each leap day.
  // 2024-07-10 is day 19914, which gives 204 and two hours; 2024-01-10 gives 22 and one hour.
  // Before 1970 the remainder is zero or negative, which counts as winter.
  const int64_t dayOfYear = (UtcSeconds / 86'400) % 365;
  return dayOfYear >= 90 && dayOfYear < 270 ? 7200 : 3600;
}

// The offset rule is set even when LocalTime is off, as the flag decides whether it counts. A rule
// of its own keeps the results apart from the zone of the machine.
TInspectorEntryContext Context(bool Swap, bool LocalTime = false) {
  TInspectorEntryContext context;
  context.Swap = Swap;
  context.LocalTime = LocalTime;
  context.UtcOffset = SummerZone;
  return context;
}

// The text the row shows for Bytes at the caret, as the inspector computes it.
std::string Shown(int Row, const Bytes& Data, const TInspectorEntryContext& Entry) {
  // The way back from bytes to text. Swap, local time, offset rule and decimal separator come from
  // the context that made the bytes; were one to differ, a right entry would show a wrong text.
  TInspectorInput input;
  input.Window = TInspectorWindow::Read(Data.data(), static_cast<int64_t>(Data.size()), 0);
  input.DataSize = static_cast<int64_t>(Data.size());
  input.Swap = Entry.Swap;
  input.LocalTime = Entry.LocalTime;
  TInspectorContext context;
  context.UtcOffset = Entry.UtcOffset;
  context.DecimalSeparator = Entry.DecimalSeparator;
  return InspectorTexts(input, context).Value[static_cast<size_t>(Row)].value_or("<none>");
}

TEST(InspectorEntry, EveryRowShowsWhatWasTypedInEitherByteOrder) {
  struct TCase {
    int Row;
    std::string Typed;
    std::string ShownAs;  // empty: as typed
  };
  // Hexadecimal input gives the bit pattern, so 0xFF in the signed byte row shows as -1. The
  // earliest DOS and OLE rows, 1980-01-02 and 1601-01-02, lie a day after the first date because
  // in local time the stored moment is an hour earlier and has to stay in range.
  const TCase cases[] = {
      {ir8Bit, "0", ""},
      {ir8Bit, "255", ""},
      {ir8Bit, "0x7f", "127"},
      {ir8Signed, "-128", ""},
      {ir8Signed, "0xFF", "-1"},
      {ir8Hex, "A5", ""},
      {ir8Hex, "0x0a", "A"},
      {ir8Binary, "00000101", ""},
      {ir16Bit, "65535", ""},
      {ir16Bit, "+1000", "1000"},
      {ir16Signed, "-2", ""},
      {ir16Signed, "32767", ""},
      {ir16Hex, "BEEF", ""},
      {ir16Binary, "1000000000000001", ""},
      {ir32Bit, "1000", ""},
      {ir32Bit, "4294967295", ""},
      {ir32Signed, "-2147483648", ""},
      {ir32Hex, "DEADBEEF", ""},
      {ir32Binary, "0b101", "00000101"},
      {ir64Bit, "18446744073709551615", ""},
      {ir64Bit, "0x0123456789ABCDEF", "81985529216486895"},
      {ir64Signed, "-9223372036854775808", ""},
      {ir64Signed, "9223372036854775807", ""},
      {ir64Hex, "FEDCBA9876543210", ""},
      {ir64Binary, "100000000000000000000000000000000000000000000000000000000000001", ""},
      {irSingle, "1.50", ""},
      {irSingle, "-3", "-3.00"},
      {irSingle, "INF", ""},
      {irSingle, "1e-60", "0.00"},
      {irDouble, "1234567.25", ""},
      {irDouble, "-0.5", "-0.50"},
      {irDouble, "nan", "NAN"},
      {irWinSys, "2024-03-05", ""},
      {irWinSys, "0001-01-01", ""},
      {irWinFile, "2024-03-05 14:07:09", ""},
      {irWinFile, "1601-01-01", ""},
      {irWinFile, "9999-12-31T23:59:59", "9999-12-31 23:59:59"},
      {irUnix, "1970-01-01", ""},
      {irUnix, "2106-02-07 06:28:15", ""},
      {irDos, "1980-01-02", ""},
      {irDos, "2107-12-31 23:59:58", ""},
      {irOle, "2024-03-05 14:07", "2024-03-05 14:07:00"},
      {irOle, "1899-12-29 06:00:00", ""},
      {irOle, "1601-01-02", ""},
      {irGuid, "{00112233-4455-6677-8899-AABBCCDDEEFF}", ""},
      {irGuid, "c0ffee00-1234-5678-9abc-def012345678", "{C0FFEE00-1234-5678-9ABC-DEF012345678}"},
  };
  for (const bool swap : {false, true})
    for (const bool local : {false, true})
      for (const TCase& c : cases) {
        const TInspectorEntryContext context = Context(swap, local);
        const TInspectorEntry entry = InspectorEntryBytes(c.Row, c.Typed, context);
        SCOPED_TRACE(std::string(InspectorRowInfo[static_cast<size_t>(c.Row)].EnglishCaption) + " \"" +
                     c.Typed + "\"" + (swap ? " swapped" : "") + (local ? " local" : ""));
        // Searching backwards from position 0 tests for a prefix. With the offset of one hour the
        // text means 1600-12-31 23:00 UTC, which a count from 1601 cannot hold.
        if (c.Row == irWinFile && local && c.Typed.rfind("1601", 0) == 0) {
          // Local midnight at the origin is before the origin in UTC.
          EXPECT_EQ(entry.Problem, P::DateOutOfRange);
          continue;
        }
        // ASSERT and not EXPECT, as the bytes are used below. The message is built on failure
        // only, when Problem is known to hold a value.
        ASSERT_FALSE(entry.Problem) << static_cast<int>(*entry.Problem);
        // The length is checked before the padding, which would hide a wrong one.
        ASSERT_EQ(static_cast<int>(entry.Bytes.size()), InspectorEntryWidth(c.Row, swap));
        Bytes data = entry.Bytes;
        data.resize(16, 0xCC);  // bytes after the value must not matter
        EXPECT_EQ(Shown(c.Row, data, context), c.ShownAs.empty() ? c.Typed : c.ShownAs);
      }
}

TEST(InspectorEntry, BytesComeInTheChosenOrder) {
  struct TCase {
    int Row;
    std::string Typed;
    bool Swap;
    Bytes Expected;
  };
  // Without the swap the lowest byte comes first: 1000 is 0x3E8, so E8 03 00 00. The swap turns
  // the whole value round, for a GUID all 16 bytes of its stored form and not field by field. The
  // system-time row gets its day of week from the date: the 02 is Tuesday.
  const TCase cases[] = {
      {ir32Bit, "1000", false, {0xE8, 0x03, 0x00, 0x00}},
      {ir32Bit, "1000", true, {0x00, 0x00, 0x03, 0xE8}},
      {ir16Signed, "-2", false, {0xFE, 0xFF}},
      {ir16Signed, "-2", true, {0xFF, 0xFE}},
      {ir8Hex, "7F", true, {0x7F}},
      {ir64Hex, "0102030405060708", false, {8, 7, 6, 5, 4, 3, 2, 1}},
      {ir64Hex, "0102030405060708", true, {1, 2, 3, 4, 5, 6, 7, 8}},
      {irSingle, "1", false, {0x00, 0x00, 0x80, 0x3F}},
      {irDouble, "1.5", true, {0x3F, 0xF8, 0, 0, 0, 0, 0, 0}},
      {irUnix, "2024-03-05 14:07:09", false, {0x0D, 0x27, 0xE7, 0x65}},
      {irWinFile, "2024-03-05 14:07:09", true, {0x01, 0xDA, 0x6F, 0x06, 0x69, 0x6B, 0xA4, 0x80}},
      {irWinSys, "2024-03-05", false, {0xE8, 0x07, 0x03, 0x00, 0x02, 0x00, 0x05, 0x00}},
      {irDos, "2024-03-05 14:07:08", false, {0xE4, 0x70, 0x65, 0x58}},
      {irOle, "1899-12-29 06:00", false, {0, 0, 0, 0, 0, 0, 0xF4, 0xBF}},
      {irGuid,
       "{00112233-4455-6677-8899-AABBCCDDEEFF}",
       false,
       {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF}},
      {irGuid,
       "{00112233-4455-6677-8899-AABBCCDDEEFF}",
       true,
       {0xFF, 0xEE, 0xDD, 0xCC, 0xBB, 0xAA, 0x99, 0x88, 0x66, 0x77, 0x44, 0x55, 0x00, 0x11, 0x22, 0x33}},
  };
  for (const TCase& c : cases) {
    const TInspectorEntry entry = InspectorEntryBytes(c.Row, c.Typed, Context(c.Swap));
    EXPECT_FALSE(entry.Problem) << c.Typed;
    EXPECT_EQ(entry.Bytes, c.Expected) << InspectorRowInfo[static_cast<size_t>(c.Row)].EnglishCaption << " "
                                       << c.Typed << (c.Swap ? " swapped" : "");
  }
}

TEST(InspectorEntry, TextsThatDoNotFitAreRefused) {
  struct TCase {
    int Row;
    std::string Typed;
    P Problem;
    bool Local = false;
  };
  // OutOfRange is for a well-formed number that the row cannot hold, NotANumber for a text that
  // does not parse: -1 is out of range for the unsigned byte but no number in the hexadecimal row,
  // which takes no sign. With dates, InvalidDate is no date at all, DateOutOfRange a real one the
  // format cannot hold, and DateNotExact one it would have to cut: DOS counts in steps of two
  // seconds, so 14:07:09 is refused.
  const TCase cases[] = {
      {ir8Bit, "256", P::OutOfRange},
      {ir8Bit, "-1", P::OutOfRange},
      {ir8Bit, "12a", P::NotANumber},
      {ir8Bit, "", P::NotANumber},
      {ir8Bit, "1 2", P::NotANumber},
      {ir8Signed, "128", P::OutOfRange},
      {ir8Signed, "-129", P::OutOfRange},
      {ir8Signed, "0x100", P::OutOfRange},
      {ir8Hex, "100", P::OutOfRange},
      {ir8Hex, "-1", P::NotANumber},
      {ir8Hex, "G", P::NotANumber},
      {ir8Binary, "100000000", P::OutOfRange},
      {ir8Binary, "102", P::NotANumber},
      {ir16Bit, "65536", P::OutOfRange},
      {ir32Signed, "2147483648", P::OutOfRange},
      {ir64Bit, "18446744073709551616", P::OutOfRange},
      {ir64Signed, "-9223372036854775809", P::OutOfRange},
      {ir64Hex, "10000000000000000", P::OutOfRange},
      {irSingle, "1e39", P::OutOfRange},
      {irDouble, "1e309", P::OutOfRange},
      {irDouble, "1.5x", P::NotANumber},
      {irDouble, "0x1p3", P::NotANumber},
      {irWinSys, "2024-02-30", P::InvalidDate},
      {irWinSys, "2024-03-05 10:00", P::DateNotExact},
      {irWinSys, "yesterday", P::InvalidDate},
      {irWinFile, "2024-03-05 24:00", P::InvalidDate},
      {irWinFile, "1600-12-31 23:59:59", P::DateOutOfRange},
      {irUnix, "1969-12-31 23:59:59", P::DateOutOfRange},
      {irUnix, "2106-02-07 06:28:16", P::DateOutOfRange},
      {irDos, "1979-12-31", P::DateOutOfRange},
      {irDos, "2108-01-01", P::DateOutOfRange},
      {irDos, "2024-03-05 14:07:09", P::DateNotExact},
      {irOle, "1600-12-31", P::DateOutOfRange},
      {irGuid, "00112233-4455-6677-8899-AABBCCDDEEF", P::NotAGuid},
      {irGuid, "{00112233-4455-6677-8899-AABBCCDDEEFG}", P::NotAGuid},
      {irGuid, "{0011223344-55-6677-8899-AABBCCDDEEFF}", P::NotAGuid},
      {irCaret, "12", P::NotEditable},
      {irAsm, "nop", P::NotEditable},
  };
  for (const bool swap : {false, true})
    for (const TCase& c : cases) {
      const TInspectorEntry entry = InspectorEntryBytes(c.Row, c.Typed, Context(swap, c.Local));
      // The problem is read through the optional next, so an accepted text must end the test here.
      ASSERT_TRUE(entry.Problem) << c.Typed;
      EXPECT_EQ(*entry.Problem, c.Problem)
          << InspectorRowInfo[static_cast<size_t>(c.Row)].EnglishCaption << " \"" << c.Typed << "\"";
      // A refusal carries no bytes, so there is no half-made value to write.
      EXPECT_TRUE(entry.Bytes.empty());
    }
}

TEST(InspectorEntry, LocalTimesAreWrittenAsTheRowReadsThem) {
  // In local time the file-time rows hold UTC: an hour earlier in winter, two in summer.
  TInspectorEntryContext context = Context(false, true);
  // This is the UNIX row, although it stands among the file-time ones; it serves the check on
  // unshifted times below.
  const TInspectorEntry winter = InspectorEntryBytes(irUnix, "2024-01-10 12:00", context);
  const TInspectorEntry file = InspectorEntryBytes(irWinFile, "2024-01-10 12:00", context);
  const TInspectorEntry summer = InspectorEntryBytes(irWinFile, "2024-07-10 12:00", context);
  // Worked by hand from SummerZone: 12:00 less one hour in January, 12:00 less two in July.
  const TInspectorEntry utcFile = InspectorEntryBytes(irWinFile, "2024-01-10 11:00", Context(false, false));
  const TInspectorEntry utcSummer = InspectorEntryBytes(irWinFile, "2024-07-10 10:00", Context(false, false));
  // The equal-bytes checks would pass on two refused, empty entries, so all five must have
  // succeeded first.
  ASSERT_FALSE(winter.Problem || file.Problem || summer.Problem || utcFile.Problem || utcSummer.Problem);
  EXPECT_EQ(file.Bytes, utcFile.Bytes);
  EXPECT_EQ(summer.Bytes, utcSummer.Bytes);
  // UNIX times are never shifted.
  EXPECT_EQ(winter.Bytes, InspectorEntryBytes(irUnix, "2024-01-10 12:00", Context(false, false)).Bytes);
  // A locale format is read when ISO 8601 is not.
  context.ParseLocaleDate = [](std::string_view Text) -> std::optional<TInspectorDateTime> {
    // Knows a single text, so that any other one stands for a date neither reader accepts.
    if (Text != "10.01.2024") return std::nullopt;
    TInspectorDateTime value;
    value.Year = 2024, value.Month = 1, value.Day = 10;
    return value;
  };
  EXPECT_EQ(InspectorEntryBytes(irUnix, "10.01.2024", context).Bytes,
            InspectorEntryBytes(irUnix, "2024-01-10", context).Bytes);
  EXPECT_EQ(InspectorEntryBytes(irUnix, "11.01.2024", context).Problem, P::InvalidDate);
}

TEST(InspectorEntry, WritingAtTheCaretIsOneUndoStep) {
  struct TCase {
    const char* Name;
    int Caret;
    bool Insert, ReadOnly;
    Bytes Value;
    TInspectorWriteOutcome Outcome;
    Bytes After;
  };
  const Bytes start = {1, 2, 3, 4, 5};
  // Writing replaces bytes in both modes; insert mode also lets the value run on past the end.
  // Three bytes at 3 of 5 end at 6: refused whole in overwrite mode, while in insert mode 4 and 5
  // are replaced and one byte is added.
  const TCase cases[] = {
      {"inside", 1, false, false, {9, 9}, TInspectorWriteOutcome::Written, {1, 9, 9, 4, 5}},
      {"to the end", 3, false, false, {9, 9}, TInspectorWriteOutcome::Written, {1, 2, 3, 9, 9}},
      {"past the end in overwrite mode",
       3,
       false,
       false,
       {9, 9, 9},
       TInspectorWriteOutcome::PastTheEnd,
       start},
      {"past the end in insert mode",
       3,
       true,
       false,
       {9, 9, 9},
       TInspectorWriteOutcome::Written,
       {1, 2, 3, 9, 9, 9}},
      {"inside in insert mode", 0, true, false, {9}, TInspectorWriteOutcome::Written, {9, 2, 3, 4, 5}},
      {"the same bytes", 1, false, false, {2, 3}, TInspectorWriteOutcome::Unchanged, start},
      {"read-only", 1, false, true, {9}, TInspectorWriteOutcome::ReadOnly, start},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    THexViewedDocument doc;
    doc.NewDocument();
    doc.AppendBuffer(start.data(), static_cast<int>(start.size()), false);
    // Filling the document may leave an undo step and a modified mark behind; clearing them makes
    // CanUndo below speak of the write alone.
    doc.ResetUndo();
    doc.SetModified(false);
    doc.ResetSelection();
    doc.SetInsertMode(c.Insert);
    doc.SetCaret(c.Caret, false);
    doc.SetReadOnlyView(c.ReadOnly);
    EXPECT_EQ(WriteInspectorValue(doc, c.Value, "Edit value"), c.Outcome);
    Bytes now(static_cast<size_t>(doc.DataSize()));
    doc.ReadBuffer(now.data(), 0, doc.DataSize());
    EXPECT_EQ(now, c.After);
    EXPECT_EQ(doc.CaretPos(), c.Caret);
    // An attempt that writes nothing must leave no undo step, and that includes writing equal
    // bytes.
    if (c.Outcome != TInspectorWriteOutcome::Written) {
      EXPECT_FALSE(doc.CanUndo());
      continue;
    }
    EXPECT_EQ(doc.UndoDescription(), "Edit value");
    doc.Undo();
    // Undo can change the size: the insert-mode case goes from six bytes back to five.
    now.resize(static_cast<size_t>(doc.DataSize()));
    doc.ReadBuffer(now.data(), 0, doc.DataSize());
    EXPECT_EQ(now, start);
    // One Undo was enough, so the replaced bytes and any growth went in as a single step.
    EXPECT_FALSE(doc.CanUndo());
  }
}

}  // namespace
