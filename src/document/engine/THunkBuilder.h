#pragma once
// Turns an edit script (runs of equal bytes, and stretches where A's bytes give way to B's)
// into the hunks an aligned comparison reports. Neighbouring stretches join into one hunk;
// so do two stretches with fewer than MinEqualRun equal bytes between them, since a few
// bytes that happen to agree inside a rewritten block are not worth a hunk of their own.
#include <cstdint>
#include <functional>

enum class TAlignKind : uint8_t { Equal, Changed, Inserted, Deleted };

// A range of A and the range of B it becomes. Equal: the same bytes (LengthA == LengthB);
// Changed: both lengths above 0; Inserted: LengthA == 0; Deleted: LengthB == 0.
struct TAlignHunk {
  TAlignKind Kind;
  int64_t PosA;
  int64_t LengthA;
  int64_t PosB;
  int64_t LengthB;
  bool operator==(const TAlignHunk&) const = default;
};

using TAlignHunkSink = std::function<void(const TAlignHunk& Hunk)>;

class THunkBuilder {
 public:
  static constexpr int64_t MinEqualRun = 8;

  // KeepRun: the shortest equal run kept between two differences (1 keeps every one).
  explicit THunkBuilder(TAlignHunkSink Sink, int64_t KeepRun = MinEqualRun)
      : FSink(std::move(Sink)), FKeepRun(KeepRun) {}

  // The next Length bytes of A equal the next Length bytes of B.
  void Equal(int64_t Length);
  // The next LengthA bytes of A are replaced by the next LengthB bytes of B.
  void Differ(int64_t LengthA, int64_t LengthB);
  // Reports what is still held back; call once, at the end of both inputs.
  void Finish();

  // How far the script has described A and B.
  int64_t PosA() const { return FPosA; }
  int64_t PosB() const { return FPosB; }

 private:
  void EmitDifference();
  void EmitEqual();

  TAlignHunkSink FSink;
  int64_t FKeepRun;
  int64_t FPosA = 0, FPosB = 0;
  // A difference held back (lengths 0 when none), then equal bytes held back after it.
  int64_t FDiffA = 0, FDiffB = 0, FDiffLengthA = 0, FDiffLengthB = 0;
  int64_t FEqualA = 0, FEqualB = 0, FEqualLength = 0;
};
