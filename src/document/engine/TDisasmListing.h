#pragma once
// The disassembly listing: the instructions of a run of bytes decoded one after the other
// from its first byte, one line each, "0x" + the instruction's document offset in eight
// upper-case hexadecimal digits + a tab + the instruction's text. Bytes that start no
// valid instruction end the listing, or, when it keeps going, give an empty line and
// decoding goes on at the next byte. The listing begins with "Disassembled code [Offset:
// 0x%8.8x]" and a line of 60 "-", and ends with an empty line.
//
// Bytes may be fed in pieces: an instruction is decoded only once all the bytes it may
// take are there (or the data has ended), and Feed says how many bytes it used; the
// caller hands the rest again at the start of the next piece.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "document/engine/ScanProgress.h"
#include "hexview/engine/THexByteSource.h"

class TX86Disassembler;

class TDisasmListing {
 public:
  using TLine = std::function<void(std::string_view Line)>;

  // Start: the document offset of the first byte listed.
  TDisasmListing(const TX86Disassembler& Disassembler, int64_t Start, bool StopAtFirstBad, TLine OnLine);

  // The two heading lines.
  void Begin();
  // Decodes the instructions that start in Data[0 .. Count); Last says the data ends with
  // this piece. Returns the bytes used.
  size_t Feed(const uint8_t* Data, size_t Count, bool Last);
  // The closing empty line.
  void End();

  // A bad instruction ended the listing.
  bool Stopped() const { return FStopped; }
  int64_t Instructions() const { return FInstructions; }

  // The whole listing of Data, with Progress called with the count of instructions listed
  // so far every 4096 bytes (about a thousand instructions). Returns false when Progress
  // stopped it (the closing line is then left out).
  static bool ListAll(const TX86Disassembler& Disassembler, const uint8_t* Data, size_t Count, int64_t Start,
                      bool StopAtFirstBad, const TLine& OnLine, const TScanProgress& Progress);
  // The listing of Source from Start to its end, reading only the pieces it decodes.
  static bool ListAll(const TX86Disassembler& Disassembler, const THexByteSource& Source, int64_t Start,
                      bool StopAtFirstBad, const TLine& OnLine, const TScanProgress& Progress);

  // The longest instruction x86 allows.
  static constexpr size_t MaxInstruction = 15;

 private:
  // Lists Source from From on, the first instruction labelled Label.
  static bool ListRange(const TX86Disassembler& Disassembler, const THexByteSource& Source, int64_t From,
                        int64_t Label, bool StopAtFirstBad, const TLine& OnLine,
                        const TScanProgress& Progress);

  const TX86Disassembler& FDisassembler;
  int64_t FNext;  // document offset of the next byte fed
  bool FStopAtFirstBad;
  TLine FOnLine;
  bool FStopped = false;
  int64_t FInstructions = 0;
  std::string FLine;
};
