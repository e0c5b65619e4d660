// The x86 decoder behind the inspector's instruction row and the disassembly listing, on
// arbitrary bytes. Every instruction takes 1..15 bytes and has a text; the listing of the
// same bytes is the same whether they come whole or in pieces of any size, and decoding
// never depends on bytes past the instruction's own.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "document/engine/TDisasmListing.h"
#include "document/engine/TX86Disassembler.h"

namespace {

using fuzz::Check;

const TX86Disassembler& Decoder(bool LongMode) {
  static const TX86Disassembler protectedMode(false), longMode(true);
  return LongMode ? longMode : protectedMode;
}

void CheckInstructions(const TX86Disassembler& D, const std::vector<uint8_t>& Bytes, uint64_t Address) {
  size_t pos = 0;
  for (int n = 0; n < 64 && pos <= Bytes.size(); ++n) {
    const size_t left = Bytes.size() - pos;
    const TX86Instruction ins = D.Decode(Bytes.data() + pos, left, Address + pos);
    Check(ins.Length >= 1 && ins.Length <= 15);
    Check(!ins.Text.empty());
    if (ins.Valid) {
      Check(static_cast<size_t>(ins.Length) <= left);
      // Exactly its own bytes give the same instruction.
      const std::vector<uint8_t> own(Bytes.begin() + pos, Bytes.begin() + pos + ins.Length);
      const TX86Instruction again = D.Decode(own.data(), own.size(), Address + pos);
      Check(again.Valid && again.Length == ins.Length && again.Text == ins.Text);
    }
    if (left == 0) break;
    pos += static_cast<size_t>(ins.Length);
  }
}

std::vector<std::string> WholeListing(const TX86Disassembler& D, const std::vector<uint8_t>& Bytes,
                                      int64_t Start, bool StopAtFirstBad) {
  std::vector<std::string> lines;
  const bool done = TDisasmListing::ListAll(D, Bytes.data(), Bytes.size(), Start, StopAtFirstBad,
                                            [&](std::string_view L) { lines.emplace_back(L); }, {});
  Check(done);
  return lines;
}

std::vector<std::string> PieceListing(const TX86Disassembler& D, const std::vector<uint8_t>& Bytes,
                                      int64_t Start, bool StopAtFirstBad, fuzz::TFuzzInput& Cuts) {
  std::vector<std::string> lines;
  TDisasmListing listing(D, Start, StopAtFirstBad, [&](std::string_view L) { lines.emplace_back(L); });
  listing.Begin();
  // The caller keeps the bytes Feed did not use and hands them again with the next piece.
  std::vector<uint8_t> pending;
  size_t next = 0;
  while (!listing.Stopped()) {
    const size_t take = std::min(Bytes.size() - next, static_cast<size_t>(Cuts.Range(1, 40)));
    pending.insert(pending.end(), Bytes.begin() + next, Bytes.begin() + next + take);
    next += take;
    const bool last = next == Bytes.size();
    const size_t used = listing.Feed(pending.data(), pending.size(), last);
    Check(used <= pending.size());
    pending.erase(pending.begin(), pending.begin() + used);
    if (last && (pending.empty() || used == 0)) break;
  }
  listing.End();
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TFuzzInput in(Data, Size);
  const bool longMode = in.Flag();
  const bool stopAtFirstBad = in.Flag();
  const int64_t start = in.U32();
  const std::vector<uint8_t> cuts = in.Bytes(64);
  const std::vector<uint8_t> bytes = in.Rest();
  if (bytes.size() > 4096) return 0;
  const TX86Disassembler& decoder = Decoder(longMode);

  CheckInstructions(decoder, bytes, static_cast<uint64_t>(start));

  const std::vector<std::string> whole = WholeListing(decoder, bytes, start, stopAtFirstBad);
  Check(whole.size() >= 3);
  Check(whole.back().empty());
  fuzz::TFuzzInput pieces(cuts.data(), cuts.size());
  Check(PieceListing(decoder, bytes, start, stopAtFirstBad, pieces) == whole);
  return 0;
}
