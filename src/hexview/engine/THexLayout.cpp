/*
 * Keeps the layout properties of the hex grid and derives cells, positions, widths and texts from
 * them. A property setter checks its value before it writes anything, then refreshes whatever was
 * computed from the old value (the offset format's unit, the ruler texts, the automatic offset
 * width) and raises the revision count. Positions and cells are converted with the bytes per row
 * alone, while pixel widths are first expressed as half characters plus pixels. The offset width
 * depends on the row count, so a change of extent recomputes it too.
 */
#include "hexview/engine/THexLayout.h"

#include <algorithm>

#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/HexConvert.h"

namespace {

// Whether nibble index Index ends a group of Bytes bytes (two nibbles each). The doubled
// group size is 64-bit: BytesPerBlock is not range-checked, so it may be near INT_MAX.
bool EndsByteGroup(int Index, int Bytes) {
  // Works on grid columns, where the nibbles start at 2, hence the remainder 1: with 2 bytes per
  // group the first group fills columns 2 to 5, and 5 % 4 is 1. An even index never matches. Bytes
  // must not be 0.
  return Index % (2 * static_cast<int64_t>(Bytes)) == 1;
}

bool IsUnitValue(int Value) {
  return Value == 1 || Value == 2 || Value == 4 || Value == 8;
}

void ToLower(std::string& Text) {
  for (char& c : Text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

// Clears a flag when the hook returns or throws, so the hook is never entered from inside itself.
class THookGuard {
 public:
  // The flag is cleared without regard to its earlier value, so a guard may be made only after the
  // flag was found false, as OffsetText does.
  explicit THookGuard(bool& Flag) : FFlag(Flag) { FFlag = true; }
  ~THookGuard() { FFlag = false; }
  THookGuard(const THookGuard&) = delete;
  THookGuard& operator=(const THookGuard&) = delete;

 private:
  bool& FFlag;
};

}  // namespace

// The member initializers have already run, so the format is parsed against the default row,
// column and unit sizes. It must exist before UpdateAutoWidth reads its flags.
THexLayout::THexLayout() {
  FOffsetFormat = THexOffsetFormat::Parse(DefaultOffsetFormat, FBytesPerRow, FBytesPerColumn, RulerUnit());
  RebuildRulerTexts();
  UpdateAutoWidth();
}

void THexLayout::SetExtent(int64_t DataSize, bool InsertMode) {
  // A negative size counts as 0 here too, so passing one to an empty layout changes nothing.
  if (std::max<int64_t>(DataSize, 0) == FDataSize && InsertMode == FInsertMode) return;
  // Taken before the update so that the revision rises only for a visible change: at 16 bytes per
  // row, growing from 17 to 18 bytes keeps 4 rows and normally needs no redraw.
  const int64_t rows = RowCount();
  const int32_t digits = FOffsetFormat.MinimumDigits;
  FDataSize = std::max<int64_t>(DataSize, 0);
  FInsertMode = InsertMode;
  UpdateAutoWidth();
  if (RowCount() != rows || FOffsetFormat.MinimumDigits != digits) ++FRevision;
}

// ---- properties -------------------------------------------------------------------------

bool THexLayout::SetBytesPerRow(int Value) {
  // Comes before the range check, so even an invalid value is ignored without an exception while
  // the width is automatic.
  if (FAutoBytesPerRow) return false;
  if (Value < 1 || Value > 256 || (FUnicodeChars && Value % 2 != 0))
    throw EHexEditor("Invalid bytes per line argument");
  if (Value == FBytesPerRow) return false;
  StoreBytesPerRow(Value);
  return true;
}

// Shared by the checked setter and the automatic width, and does no checking itself. The format's
// unit has to be stored before UpdateAutoWidth, which divides by it.
void THexLayout::StoreBytesPerRow(int Value) {
  if (FOffsetFormat.Has(ffRowUnit)) FOffsetFormat.Unit = Value;
  FBytesPerRow = Value;
  RebuildRulerTexts();
  UpdateAutoWidth();
  ++FRevision;
}

// Returns the first even n whose successor n + 2 no longer fits. The result is 2 even when the
// window is too narrow for that, and 256 when every step fits. The gutter is measured with the
// bytes per row now in force, not with the candidate n.
int THexLayout::ComputeAutoBytesPerRow(int CharWidth, int ClientWidth) const {
  const int available = ClientWidth - GutterPixels(CharWidth) - ColWidth(1, CharWidth) - 8;
  for (int n = 2; n <= 254; n += 2)
    if (available < NeededWidth(n + 2, CharWidth)) return n;
  return 256;
}

bool THexLayout::ApplyAutoBytesPerRow(int CharWidth, int ClientWidth) {
  if (!FAutoBytesPerRow) return false;
  const int value = ComputeAutoBytesPerRow(CharWidth, ClientWidth);
  // The value is always even and in range, so nothing here can refuse it.
  if (value == FBytesPerRow) return false;
  // SetBytesPerRow cannot be used here, since it refuses every change while the automatic mode is
  // on.
  StoreBytesPerRow(value);
  return true;
}

bool THexLayout::SetBytesPerColumn(int Value) {
  if (Value < 1 || Value > 256 || (FUnicodeChars && Value % 2 != 0))
    throw EHexEditor("Invalid bytes per column argument");
  if (Value == FBytesPerColumn) return false;
  if (FOffsetFormat.Has(ffColumnUnit)) FOffsetFormat.Unit = Value;
  FBytesPerColumn = Value;
  RebuildRulerTexts();
  UpdateAutoWidth();
  ++FRevision;
  return true;
}

bool THexLayout::SetBytesPerUnit(int Value) {
  // Comparing first means that setting the present value again never throws. In Unicode mode the
  // unit is already 2, so any value that gets past this line is refused by the next.
  if (Value == FBytesPerUnit) return false;
  if (FUnicodeChars && Value != 2) throw EHexEditor("BytesPerUnit must be set to 2 in unicode mode");
  if (!IsUnitValue(Value))
    throw EHexEditor("Invalid bytes per unit value " + std::to_string(Value) + ", allowed: 1,2,4,8");
  FBytesPerUnit = Value;
  // RulerUnit reads the field just stored, but gives the new value only while the ruler follows
  // BytesPerUnit; with a ruler unit of its own the format keeps that one.
  if (FOffsetFormat.Has(ffDefaultUnit)) FOffsetFormat.Unit = RulerUnit();
  RebuildRulerTexts();
  UpdateAutoWidth();
  ++FRevision;
  return true;
}

bool THexLayout::SetRulerBytesPerUnit(int Value) {
  if (Value == FRulerBytesPerUnit) return false;
  if (Value != -1 && !IsUnitValue(Value))
    throw EHexEditor("Invalid ruler bytes per unit value " + std::to_string(Value) + ", allowed: -1,1,2,4,8");
  FRulerBytesPerUnit = Value;
  if (FOffsetFormat.Has(ffDefaultUnit)) FOffsetFormat.Unit = RulerUnit();
  RebuildRulerTexts();
  UpdateAutoWidth();
  ++FRevision;
  return true;
}

void THexLayout::SetRulerNumberBase(int Value) {
  // Normalised before the comparison, so a value such as 40 is no change when the base is already
  // 16.
  const int base = (Value < 2 || Value > 16) ? 16 : Value;
  if (base == FRulerNumberBase) return;
  FRulerNumberBase = base;
  RebuildRulerTexts();
  ++FRevision;
}

void THexLayout::SetOffsetFormat(const std::string& Value) {
  // Parse first: a refused text leaves the previous format in force.
  FOffsetFormat = THexOffsetFormat::Parse(Value, FBytesPerRow, FBytesPerColumn, RulerUnit());
  // The parsed format brings its own minimum digits, which an automatic width must replace. The
  // ruler texts do not use the format and stay as they are.
  UpdateAutoWidth();
  ++FRevision;
}

void THexLayout::SetHexLowerCase(bool Value) {
  if (Value == FHexLowerCase) return;
  FHexLowerCase = Value;
  // The ruler texts are stored with their letter case, unlike offset texts, which read the flag
  // when they are made.
  RebuildRulerTexts();
  ++FRevision;
}

const char* THexLayout::HexDigits() const {
  return FHexLowerCase ? "0123456789abcdef" : "0123456789ABCDEF";
}

void THexLayout::SetTranslation(THexTranslationKind Value) {
  if (Value == FTranslation) return;
  if (FUnicodeChars && Value != tkAsIs) throw EHexEditor("Translations cannot be used in unicode mode");
  FTranslation = Value;
  ++FRevision;
}

bool THexLayout::SetUnicodeChars(bool Value, int64_t DataSize) {
  if (Value == FUnicodeChars) return false;
  // All three checks come before the first write, so a refusal leaves the layout wholly unchanged.
  // Switching off later leaves the translation at tkAsIs; the earlier one is not brought back.
  if (Value) {
    if (FBytesPerRow % 2 != 0) throw EHexEditor("Invalid bytes per line argument");
    if (FBytesPerColumn % 2 != 0) throw EHexEditor("Invalid bytes per column argument");
    if (DataSize % 2 != 0) throw EHexEditor("Cannot use unicode mode with odd-sized files");
    FTranslation = tkAsIs;
  }
  FUnicodeChars = Value;
  // Must precede the RulerUnit call below, which may return this field.
  FBytesPerUnit = Value ? 2 : 1;
  if (FOffsetFormat.Has(ffDefaultUnit)) FOffsetFormat.Unit = RulerUnit();
  RebuildRulerTexts();
  UpdateAutoWidth();
  ++FRevision;
  return true;
}

// ---- grid shape ---------------------------------------------------------------------------

int THexLayout::ColCount() const {
  // Two fixed columns, two nibbles per byte, the separator and the character cells: 16 bytes per
  // row give 51 columns, or 43 in Unicode mode with its 8 character cells.
  return FUnicodeChars ? 2 * FBytesPerRow + FBytesPerRow / 2 + 3 : 3 * FBytesPerRow + 3;
}

int64_t THexLayout::RowCount(int64_t DataSize, int BytesPerRow, bool InsertMode) {
  // An empty document still has one data row, so the caret has a cell to stand in.
  if (DataSize <= 0) return 3;
  int64_t rows = int64_t{2} + (DataSize - 1) / BytesPerRow + 1;
  // In insert mode the caret can stand after the last byte, and when the last row is full that
  // position needs a row of its own. With 16 bytes per row, 16 bytes give 3 rows, or 4 in insert
  // mode.
  if (InsertMode && DataSize % BytesPerRow == 0) ++rows;
  return rows;
}

// Both nibbles of a byte give the same position: at 16 bytes per row, column 5 of row 3 is 3 / 2 +
// 16 = 17. The fixed rows and columns can yield negative values, which become 0.
int64_t THexLayout::CellToPosition(int Col, int64_t Row, bool* InCharField) const {
  // A row far outside the grid is clamped first, so that the product cannot overflow.
  const int64_t row = std::clamp<int64_t>(Row, 0, INT64_MAX / 512);
  int64_t pos;
  const bool inChar = IsCharCol(Col);
  if (inChar)
    pos = (static_cast<int64_t>(Col) - FirstCharCol()) * (FUnicodeChars ? 2 : 1) + (row - 2) * FBytesPerRow;
  else
    pos = (static_cast<int64_t>(Col) - 2) / 2 + (row - 2) * FBytesPerRow;
  if (InCharField) *InCharField = inChar;
  return std::max<int64_t>(pos, 0);
}

// Gives the first nibble of the byte, or its character cell: at 16 bytes per row, position 17 is
// row 3, column 4 or 36. In Unicode mode both bytes of a pair share one character cell. A negative
// position gives the first data cell, whichever field was asked for.
THexLayout::TCell THexLayout::PositionToCell(int64_t Pos, bool InCharField) const {
  if (Pos < 0) return {2, 2};
  const int64_t row = Pos / FBytesPerRow + 2;
  const int inRow = static_cast<int>(Pos % FBytesPerRow);
  if (InCharField) return {inRow / (FUnicodeChars ? 2 : 1) + FirstCharCol(), row};
  return {inRow * 2 + 2, row};
}

// Going there and back loses the nibble: at 16 bytes per row, column 5 leads to 36, and 36 leads
// to 4. The arithmetic is 64-bit and clamped so that an extreme column cannot overflow.
int THexLayout::OtherFieldCol(int Col) const {
  const int64_t col = Col;
  const int64_t other = IsCharCol(Col) ? (FUnicodeChars ? 4 : 2) * (col - FirstCharCol()) + 2
                                       : (col - 2) / (FUnicodeChars ? 4 : 2) + FirstCharCol();
  return static_cast<int>(std::clamp<int64_t>(other, INT32_MIN, INT32_MAX));
}

// ---- pixel metrics --------------------------------------------------------------------------

std::string THexLayout::GutterText() const {
  // The two fixed rows and the last row itself make the 3: 100 bytes at 16 per row have 9 rows, so
  // the last offset is 6 * 16 = 96.
  return OffsetText(static_cast<int64_t>(RowCount() - 3) * FBytesPerRow);
}

THexColumnWidth THexLayout::GutterCells() const {
  if (FGutterWidth != -1) return {0, FGutterWidth};
  // Counts characters rather than bytes, as a hook may return text beyond ASCII, and doubles them
  // because widths are kept in half characters.
  return {2 * (static_cast<int>(Utf8CharCount(GutterText())) + 1), 21};
}

THexColumnWidth THexLayout::CharCellCells(int K) const {
  const int unit = RulerUnit();
  // A unit's last cell is half a character wider; floor(3 cw / 2) + 1 as one rounding.
  THexColumnWidth w =
      (unit > 1 && !FUnicodeChars && K % unit == unit - 1) ? THexColumnWidth{3, 1} : THexColumnWidth{2, 1};
  if (FBytesPerBlock > 1 && FSeparateBlocksInCharField) {
    // K counts cells, and a Unicode cell holds two bytes, so the block size is halved to match.
    // With blocks of 4 single bytes, cells 3, 7 and so on get one more character of space.
    const int block = FUnicodeChars ? FBytesPerBlock / 2 : FBytesPerBlock;
    if (block > 0 && K % block == block - 1) w.HalfChars += 2;
  }
  return w;
}

THexColumnWidth THexLayout::ColCells(int Col) const {
  if (Col == 0) return GutterCells();
  if (Col == 1) return {0, 6};
  // Tested ahead of the character cell rule, so the last column has this fixed width whatever unit
  // or block ends there.
  if (Col == ColCount() - 1) return {4, 1};
  if (Col <= SeparatorCol()) {
    // The last nibble has a fixed gap before the separator and takes no group gaps on top.
    // Elsewhere the gaps add up: with columns of 2 and blocks of 4 bytes, column 9 ends both and
    // is three characters wide.
    if (Col == 2 * FBytesPerRow + 1) return {4, 0};
    int halves = 2;
    if (EndsByteGroup(Col, FBytesPerColumn)) halves += 2;
    if (FBytesPerBlock > 1 && EndsByteGroup(Col, FBytesPerBlock)) halves += 2;
    return {halves, 0};
  }
  return CharCellCells(Col - FirstCharCol());
}

// Adds up a row of M bytes without using the current bytes per row, so that ComputeAutoBytesPerRow
// can try sizes it has not stored. The group settings are those in force.
int THexLayout::NeededWidth(int M, int CharWidth) const {
  int total = 0;
  for (int i = 0; i <= 2 * M; ++i) {
    int w = i == 2 * M - 1 ? 2 * CharWidth : CharWidth;
    if (EndsByteGroup(i, FBytesPerColumn)) w += CharWidth;
    if (FBytesPerBlock > 1 && EndsByteGroup(i, FBytesPerBlock)) w += CharWidth;
    total += w;
  }
  const int cells = FUnicodeChars ? M / 2 : M;
  for (int k = 0; k < cells; ++k) total += CharCellWidth(k, CharWidth);
  return total;
}

// ---- texts ------------------------------------------------------------------------------------

std::string THexLayout::OffsetText(int64_t Offset) const {
  // A hook that asks for an offset text itself gets the format's text instead of calling itself
  // without end. If it leaves the text alone, the result is empty.
  if (OnGetOffsetText && !FInOffsetHook) {
    THookGuard guard(FInOffsetHook);
    std::string text;
    OnGetOffsetText(Offset, text);
    return text;
  }
  return FOffsetFormat.Text(static_cast<uint64_t>(Offset), FHexLowerCase);
}

std::string THexLayout::AnyOffsetText(int64_t Offset) const {
  // Same test as in OffsetText: an assigned hook wins even when the format is empty.
  const bool hook = OnGetOffsetText && !FInOffsetHook;
  if (!hook && FOffsetFormat.Empty()) return IntToRadix(static_cast<uint64_t>(Offset), 16);
  return OffsetText(Offset);
}

void THexLayout::UpdateAutoWidth() {
  if (!FOffsetFormat.Has(ffAutoWidth)) return;
  // The last row has the largest offset, so its digit count suits every row above. For 100 bytes
  // at 16 per row, unit 1 and radix 16, the offset 96 is 60h and needs 2 digits.
  const int64_t last = static_cast<int64_t>(RowCount() - 3) * FBytesPerRow;
  // A unit of 0 or less counts as 1, which keeps the division below valid.
  const uint64_t step = FOffsetFormat.Unit > 0 ? static_cast<uint64_t>(FOffsetFormat.Unit) : 1u;
  FOffsetFormat.MinimumDigits =
      static_cast<int32_t>(IntToRadix(static_cast<uint64_t>(last) / step, FOffsetFormat.Radix).size());
}

void THexLayout::RebuildRulerTexts() {
  const int unit = RulerUnit();
  // Only whole units are labelled: 6 bytes per row with a unit of 4 give one label and leave the
  // last 2 bytes without text.
  const int groups = FBytesPerRow / unit;
  const size_t hexWidth = static_cast<size_t>(2 * unit);
  const size_t charWidth = static_cast<size_t>(FUnicodeChars ? unit / 2 : unit);
  FHexRulerText.clear();
  FCharRulerText.clear();
  for (int g = 0; g < groups; ++g) {
    const std::string hex =
        IntToRadix(static_cast<uint32_t>(g), FRulerNumberBase, static_cast<int>(hexWidth));
    // Keeps the low digits when a number is too long, so each label fills exactly its nibble
    // columns: in base 2 with unit 1, group 5 is 101 and shows as 01. The subtraction relies on
    // IntToRadix returning at least hexWidth digits.
    FHexRulerText += hex.substr(hex.size() - hexWidth);
    const std::string chars = IntToRadix(static_cast<uint32_t>(g), FRulerNumberBase);
    if (chars.size() >= charWidth)
      FCharRulerText += chars.substr(chars.size() - charWidth);
    else
      FCharRulerText += std::string(charWidth - chars.size(), ' ') + chars;
  }
  if (FHexLowerCase) {
    ToLower(FHexRulerText);
    ToLower(FCharRulerText);
  }
}
