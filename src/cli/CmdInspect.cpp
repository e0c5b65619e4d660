// quillon-cli inspect: the editor's inspector rows for one position of a file, computed by
// the same functions as the inspector panel, as "caption: value" lines.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/CliOutput.h"
#include "cli/Commands.h"
#include "cli/TInputFile.h"
#include "document/engine/InspectorRows.h"
#include "document/engine/TDigestPass.h"
#include "document/engine/TX86Disassembler.h"

// Gathers the values for one caret position and prints them row by row. The arguments and the
// 16-byte window at the caret go into a TInspectorInput, InspectorTexts turns that into row texts,
// and the digest rows are then filled in from separate passes over the file, because they need far
// more data than the window. The printing loop comes last, as it takes whatever the texts hold by
// then. Wrong arguments raise ECliUsage before the file is opened.
const char* const InspectHelp =
    "usage: quillon-cli inspect FILE --at N [--swap] [--local] [--start-offset N] [--select N]\n"
    "\n"
    "Prints what the editor's inspector shows with the caret at position N of FILE, one\n"
    "row per line in the inspector's order, as \"caption: value\":\n"
    "  Start offset, Start offset hex, Start offset binary,\n"
    "  Position, Position hex, Position binary     (N minus the start offset),\n"
    "  Selection, Selection CRC 32, Selection MD5,\n"
    "  8-bit, 8-bit signed, 8-bit hex, 8-bit binary, and the same for 16-bit, 32-bit and\n"
    "  64-bit, Single, Double,\n"
    "  WIN SYS 64, WIN FILE 64, UNIX 32, DOS 32, OLE 64, GUID, ASM,\n"
    "  CRC 32, MD5 (of the whole file), Data size.\n"
    "The values read the 16 bytes from N (zeros past the end), little-endian. Dates are\n"
    "\"YYYY-MM-DD hh:mm:ss\" (the time left out at midnight), \"ERROR\" where the bytes are\n"
    "no date. ASM is one 32-bit x86 instruction; branch targets are file positions.\n"
    "\n"
    "options:\n"
    "  --at N            the caret's position, 0 to the file size\n"
    "  --swap            read the 16-, 32- and 64-bit values and the GUID big-endian\n"
    "  --local           show file, DOS and OLE times in local time (the TZ variable)\n"
    "  --start-offset N  position that the Position rows count from (32-bit, default 0)\n"
    "  --select N        a selection of N bytes from the caret: Selection rows digest it\n"
    "Numbers are decimal, or hexadecimal after 0x. An empty file gives empty values, as\n"
    "the inspector keeps its texts for an empty document; so do the selection digests\n"
    "without --select.\n";

namespace {

constexpr size_t BlockSize = size_t(256) << 10;

// Digests the half-open range Start..End, so End itself is not read. The range goes through one
// reused buffer: 600000 bytes arrive as pieces of 262144, 262144 and 75712. The caller must keep
// End within the file, since ReadExactly is asked for every byte up to it.
TDigestTexts DigestOf(const TInputFile& File, int64_t Start, int64_t End) {
  TDigestPass pass;
  pass.Begin();
  std::vector<uint8_t> buffer(BlockSize);
  for (int64_t at = Start; at < End;) {
    const auto piece = static_cast<size_t>(std::min<int64_t>(End - at, BlockSize));
    File.ReadExactly(buffer.data(), piece, at);
    pass.Feed(buffer.data(), piece);
    at += static_cast<int64_t>(piece);
  }
  return pass.Finish();
}

}  // namespace

int CmdInspect(const TCliArgList& Args) {
  const TCliArgs options(Args, {"--at", "--start-offset", "--select"}, {"--swap", "--local"});
  if (options.Positional().size() != 1)
    throw ECliUsage(options.Positional().empty() ? "missing FILE" : "more than one FILE given");
  // Must stay ahead of the next line, which dereferences the optional from Number without a test
  // of its own.
  if (!options.Value("--at")) throw ECliUsage("missing --at N");
  const int64_t at = *options.Number("--at", 0);
  const int64_t selection = options.Number("--select", 0).value_or(0);
  // The limits handed to Number are those of int32_t, so the cast from 64 bits loses nothing.
  const auto startOffset = static_cast<int32_t>(
      options
          .Number("--start-offset", std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max())
          .value_or(0));

  const TInputFile file(options.Positional()[0]);
  // A position equal to the size is allowed: it is the caret after the last byte, where the window
  // holds no file data and the selection shrinks to 0.
  if (at > file.Size())
    throw std::runtime_error("position " + std::to_string(at) + " lies past the end of " + file.Path() +
                             " (" + std::to_string(file.Size()) + " bytes)");
  TInspectorInput input;
  // Near the end of the file the window reaches past the data, so this is ReadAt and not the
  // ReadExactly of the digest passes.
  file.ReadAt(input.Window.Bytes.data(), input.Window.Bytes.size(), at);
  input.CaretPos = at;
  input.DataSize = file.Size();
  input.StartOffset = startOffset;
  // Cuts the selection at the end of the file, which also keeps the range for DigestOf readable:
  // in a file of 100 bytes, --at 90 --select 50 gives 10.
  input.SelCount = std::min(selection, file.Size() - at);
  input.Swap = options.Flag("--swap");
  input.LocalTime = options.Flag("--local");
  const TX86Disassembler disassembler;
  TInspectorContext context;
  context.Today = SystemToday();
  // The context holds a bare pointer, so the disassembler has to live until InspectorTexts has
  // returned.
  context.Disassembler = &disassembler;
  TInspectorTexts texts = InspectorTexts(input, context);
  // MD5 and CRC 32 of zero bytes are ordinary values, so without this test an empty file would
  // show digests instead of empty texts. The selection below is guarded for the same reason.
  if (file.Size() > 0) {
    const TDigestTexts whole = DigestOf(file, 0, file.Size());
    texts.Value[irCrc] = whole.Crc32;
    texts.Value[irMd5] = whole.Md5;
  }
  if (input.SelCount > 0) {
    const TDigestTexts selected = DigestOf(file, at, at + input.SelCount);
    texts.Value[irSelectionCrc] = selected.Crc32;
    texts.Value[irSelectionMd5] = selected.Md5;
  }
  // One index serves both the caption table and the texts, so the two must keep the same row
  // order. Category rows are headings without a value and are skipped; a row whose text is not set
  // still prints its caption.
  for (int row = 0; row < InspectorRowCount; ++row) {
    const TInspectorRowInfo& info = InspectorRowInfo[static_cast<size_t>(row)];
    if (info.Kind == TInspectorRowKind::rkCategory) continue;
    std::printf("%s: %s\n", info.EnglishCaption, texts.Value[static_cast<size_t>(row)].value_or("").c_str());
  }
  FlushStandardOutput();
  return 0;
}
