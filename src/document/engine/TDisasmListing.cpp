/*
 * Decodes a run of bytes into text lines handed to a callback. Begin writes the heading, Feed
 * decodes what it safely can and reports the bytes used, and End closes the listing. ListRange
 * drives these calls over a source, rereading from the first unused byte each time.
 */
#include "document/engine/TDisasmListing.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "document/engine/TX86Disassembler.h"

TDisasmListing::TDisasmListing(const TX86Disassembler& Disassembler, int64_t Start, bool StopAtFirstBad,
                               TLine OnLine)
    : FDisassembler(Disassembler),
      FNext(Start),
      FStopAtFirstBad(StopAtFirstBad),
      FOnLine(std::move(OnLine)) {}

void TDisasmListing::Begin() {
  char heading[48];
  const int n = std::snprintf(heading, sizeof heading, "Disassembled code [Offset: 0x%8.8llX]",
                              static_cast<unsigned long long>(FNext));
  FOnLine(std::string_view(heading, static_cast<size_t>(n)));
  FOnLine(std::string(60, '-'));
}

void TDisasmListing::End() {
  FOnLine({});
}

size_t TDisasmListing::Feed(const uint8_t* Data, size_t Count, bool Last) {
  size_t pos = 0;
  // Before the last piece, decoding stops once fewer than 15 bytes remain, since the next
  // instruction might be cut off. With 4111 bytes, an instruction may start at 4096 but not at
  // 4097.
  while (!FStopped && pos < Count && (Last || Count - pos >= MaxInstruction)) {
    const auto offset = static_cast<uint64_t>(FNext + static_cast<int64_t>(pos));
    const TX86Instruction instruction = FDisassembler.Decode(Data + pos, Count - pos, offset);
    if (instruction.Valid) {
      char prefix[24];
      const int n =
          std::snprintf(prefix, sizeof prefix, "0x%8.8llX\t", static_cast<unsigned long long>(offset));
      FLine.assign(prefix, static_cast<size_t>(n));
      FLine += instruction.Text;
      // The callback gets a view of FLine, which the next instruction overwrites, so a receiver
      // must copy text it keeps.
      FOnLine(FLine);
    } else if (FStopAtFirstBad) {
      // Leaves pos at the bad instruction, so its bytes count as neither used nor listed.
      FStopped = true;
      break;
    } else {
      FOnLine({});
    }
    ++FInstructions;
    // At least one byte is consumed, or a zero length would repeat the same position forever.
    pos += static_cast<size_t>(std::max(instruction.Length, 1));
  }
  FNext += static_cast<int64_t>(pos);
  return pos;
}

bool TDisasmListing::ListAll(const TX86Disassembler& Disassembler, const uint8_t* Data, size_t Count,
                             int64_t Start, bool StopAtFirstBad, const TLine& OnLine,
                             const TScanProgress& Progress) {
  // Reads from position 0 of the buffer but labels its first byte Start; the source overload uses
  // Start for both.
  return ListRange(Disassembler, THexSpanSource(Data, static_cast<int64_t>(Count)), 0, Start, StopAtFirstBad,
                   OnLine, Progress);
}

bool TDisasmListing::ListAll(const TX86Disassembler& Disassembler, const THexByteSource& Source,
                             int64_t Start, bool StopAtFirstBad, const TLine& OnLine,
                             const TScanProgress& Progress) {
  return ListRange(Disassembler, Source, Start, Start, StopAtFirstBad, OnLine, Progress);
}

bool TDisasmListing::ListRange(const TX86Disassembler& Disassembler, const THexByteSource& Source,
                               int64_t From, int64_t Label, bool StopAtFirstBad, const TLine& OnLine,
                               const TScanProgress& Progress) {
  TDisasmListing listing(Disassembler, Label, StopAtFirstBad, OnLine);
  listing.Begin();
  // Pieces of about a thousand instructions between progress reports.
  constexpr int64_t piece = 4096;
  // The extra bytes let an instruction that starts near the piece's end be decoded whole.
  uint8_t buffer[piece + MaxInstruction];
  const int64_t count = Source.Size() - From;
  int64_t done = 0;
  while (done < count && !listing.Stopped()) {
    if (Progress && !Progress(listing.Instructions())) return false;
    const int64_t end = std::min<int64_t>(count, done + piece + MaxInstruction);
    const bool last = end == count;
    Source.Read(From + done, buffer, end - done);
    const size_t used = listing.Feed(buffer, static_cast<size_t>(end - done), last);
    // Nothing used here means the first instruction was bad and ended the listing; the closing
    // line is still written.
    if (used == 0 && !last) break;
    done += static_cast<int64_t>(used);
  }
  listing.End();
  return true;
}
