// The dump's fast row writer against the engine's row builder it stands in for: the same
// text for every row, over a spread of layouts, translations and offset formats.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <random>
#include <span>
#include <string>
#include <vector>

#include "cli/TDumpRowWriter.h"
#include "cli/TOutputBuffer.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/HexTranslation.h"
#include "hexview/engine/THexLayout.h"
#include "hexview/engine/THexRowText.h"

namespace {

// One combination of settings to try. Unit and Translation count only when Unicode is false,
// because Unicode mode takes no translation and no unit but two bytes.
struct TLayoutCase {
  int BytesPerRow, BytesPerColumn, BytesPerBlock, Unit;
  bool Unicode, BigEndian, Swap, Lower;
  THexTranslationKind Translation;
  std::string OffsetFormat;
};

// False when the layout refuses the combination (the dump would report that instead).
bool SetUpLayout(THexLayout& Layout, const TLayoutCase& C, int Size) {
  try {
    Layout.SetExtent(Size, false);
    Layout.SetBytesPerRow(C.BytesPerRow);
    Layout.SetBytesPerColumn(C.BytesPerColumn);
    Layout.SetBytesPerBlock(C.BytesPerBlock);
    if (C.Unicode) Layout.SetUnicodeChars(true, Size);
    Layout.SetBytesPerUnit(C.Unicode ? 2 : C.Unit);
    if (!C.Unicode) Layout.SetTranslation(C.Translation);
    Layout.SetOffsetFormat(C.OffsetFormat);
    Layout.SetUnicodeBigEndian(C.BigEndian);
    Layout.SetSwapNibbles(C.Swap);
    Layout.SetHexLowerCase(C.Lower);
    return true;
  } catch (const EHexEditor&) {
    // Setters that ran before the throwing one have already changed Layout, so the caller has to
    // drop it.
    return false;
  }
}

// Builds the reference text with the engine, row by row. The offset width is worked out once so
// that the rows share it, and last is the index of the final byte, 511 for 512 bytes.
std::string Expected(const THexLayout& Layout, const std::vector<uint8_t>& Data, int Start) {
  std::string text;
  const int width = RowOffsetWidth(Layout);
  const int last = static_cast<int>(Data.size()) - 1;
  for (int p = Start; p <= last; p += Layout.BytesPerRow())
    text += BuildRowText(Layout, Data, p, last, width).ToUtf8(AnsiToUnicode(Layout.MaskChar())) + "\n";
  return text;
}

// Runs the fast writer into an anonymous memory file and reads the text back, because
// TOutputBuffer writes to a descriptor and not to a string.
std::string Written(THexLayout& Layout, const std::vector<uint8_t>& Data, int Start) {
  const int fd = memfd_create("rows", 0);
  {
    TOutputBuffer out(fd, 256);  // small, so rows also meet a full buffer
    TDumpRowWriter writer(Layout, static_cast<int64_t>(Data.size()));
    const int bytesPerRow = Layout.BytesPerRow();
    // The last row gets only the bytes left: with 512 bytes, Start 3 and 20 bytes per row it
    // begins at 503 and holds 9.
    for (int p = Start; p < static_cast<int>(Data.size()); p += bytesPerRow)
      writer.WriteRow(out, p, Data.data() + p, std::min(bytesPerRow, static_cast<int>(Data.size()) - p));
    // Has to come before the file size is taken below, so that the tail of the text is counted.
    out.Flush();
  }
  std::string text(static_cast<size_t>(lseek(fd, 0, SEEK_END)), '\0');
  // pread takes its own offset, so it doesn't matter that lseek left the position at the end.
  pread(fd, text.data(), text.size(), 0);
  close(fd);
  return text;
}

TEST(DumpRows, FastRowsMatchTheEngineRowsForEveryKindOfLayout) {
  std::vector<uint8_t> data(512);
  // The first half holds each byte value once, in order. The second holds each once more in
  // another order, since 151 is odd: index 256 gives 7, index 257 gives 158.
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<uint8_t>(i < 256 ? i : (i * 151 + 7));
  const int rows[] = {1, 2, 3, 5, 8, 16, 20, 32};
  const int columns[] = {1, 2, 3, 4};
  const int blocks[] = {-1, 0, 1, 2, 3, 8};
  const int units[] = {1, 2, 4, 8};
  const THexTranslationKind kinds[] = {tkAsIs, tkDos8, tkASCII, tkMac, tkBCD, tkCustom};
  const char* formats[] = {"-!10:0x|", "a:|", "", "0!8:o|", "R%-!a:row |", "C%4!2:b|", "2%-!10:<|>"};
  // The fixed seed gives the same cases on each run, so a failure can be repeated.
  std::mt19937 rng(11);
  int checked = 0;
  for (int i = 0; i < 400; ++i) {
    const TLayoutCase c{rows[rng() % 8],  columns[rng() % 4], blocks[rng() % 6], units[rng() % 4],
                        rng() % 3 == 0,   rng() % 2 == 0,     rng() % 2 == 0,    rng() % 2 == 0,
                        kinds[rng() % 6], formats[rng() % 7]};
    // Either all 512 bytes or 472 to 511 of them, which brings in short last rows and odd sizes.
    const int size = static_cast<int>(rng() % 2 == 0 ? data.size() : data.size() - 1 - rng() % 40);
    const std::vector<uint8_t> bytes(data.begin(), data.begin() + size);
    THexLayout reference, layout;
    if (!SetUpLayout(reference, c, size) || !SetUpLayout(layout, c, size)) continue;
    const int start = static_cast<int>(rng() % 7);
    SCOPED_TRACE("row " + std::to_string(c.BytesPerRow) + " col " + std::to_string(c.BytesPerColumn) +
                 " block " + std::to_string(c.BytesPerBlock) + " unit " + std::to_string(c.Unit) +
                 " unicode " + std::to_string(c.Unicode) + " format " + c.OffsetFormat + " start " +
                 std::to_string(start));
    ASSERT_EQ(Written(layout, bytes, start), Expected(reference, bytes, start));
    ++checked;
  }
  // Refused combinations are skipped above, so this keeps the test from passing with hardly a row
  // compared.
  EXPECT_GT(checked, 150);
}

}  // namespace
