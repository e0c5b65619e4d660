#include "hexview/engine/HexNibbleShift.h"

#include <cstdint>
#include <vector>

#include "hexview/engine/THexShiftSource.h"

namespace {

// Writes the new tail from Pos into Out: every nibble moved one place to the right (the
// carry runs across chunks), the nibble that goes dropped or the zero one let in at Pos,
// and the last low nibble as a byte of its own at the end.
class TTailWriter {
 public:
  TTailWriter(THexShiftSource& Out, bool Insert, bool AtHighNibble, uint8_t First)
      : FOut(Out), FInsert(Insert), FAtHigh(AtHighNibble), FFirst(First) {}

  void Shift(const uint8_t* Src, size_t N) {
    FBlock.resize(N);
    for (size_t i = 0; i < N; ++i) {
      FBlock[i] = static_cast<uint8_t>((Src[i] >> 4) | (FCarry << 4));
      FCarry = Src[i] & 0x0F;
    }
    // Deleting drops the shifted copy's first byte: the nibble at Pos goes.
    size_t skip = 0;
    if (!FInsert && !FSkipped && N > 0) {
      skip = 1;
      FSkipped = true;
    }
    Emit(FBlock.data() + skip, N - skip);
  }

  // The last byte: the old last low nibble, followed by a zero one.
  void End() {
    auto last = static_cast<uint8_t>(FCarry << 4);
    Emit(&last, 1);
  }

 private:
  void Emit(uint8_t* P, size_t N) {
    if (N == 0) return;
    if (!FEmitted) {
      FEmitted = true;
      P[0] = FirstByte(P[0]);
    }
    FOut.Write(P, N);
  }
  // The byte at Pos, made from its shifted value.
  uint8_t FirstByte(uint8_t Shifted) const {
    if (FInsert) return FAtHigh ? static_cast<uint8_t>(FFirst >> 4) : static_cast<uint8_t>(FFirst & 0xF0);
    // Deleting the low nibble keeps the high one it had.
    return FAtHigh ? Shifted : static_cast<uint8_t>((FFirst & 0xF0) | (Shifted & 0x0F));
  }

  THexShiftSource& FOut;
  bool FInsert, FAtHigh;
  uint8_t FFirst;
  uint8_t FCarry = 0;
  bool FSkipped = false, FEmitted = false;
  std::vector<uint8_t> FBlock;
};

}  // namespace

void ShiftNibbles(THexByteStore& Data, int64_t Pos, bool Insert, bool AtHighNibble,
                  const std::function<void()>& BeforeChange) {
  const int64_t n = Data.Size();
  uint8_t first = 0;
  Data.Read(Pos, &first, 1);
  THexShiftSource& out = Data.Shifted();
  out.Begin();
  TTailWriter writer(out, Insert, AtHighNibble, first);
  // Reading the old tail may read earlier shifted tails: the run goes past all of them.
  Data.Visit(Pos, n - Pos, [&](const uint8_t* Src, size_t N) {
    writer.Shift(Src, N);
    return true;
  });
  writer.End();
  out.Finish();
  const int64_t length = Insert ? n - Pos + 1 : n - Pos;
  Data.ReservePieces(1);
  if (BeforeChange) BeforeChange();
  const int64_t start = out.Commit();
  Data.PlacePiece(Pos, n - Pos, THexPiece{psShifted, start, length});
}
