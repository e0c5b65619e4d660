#include "document/engine/TByteDiff.h"

#include <algorithm>

namespace {

int64_t CommonPrefix(const uint8_t* A, const uint8_t* B, int64_t Count) {
  int64_t i = 0;
  while (i < Count && A[i] == B[i]) ++i;
  return i;
}

int64_t CommonSuffix(const uint8_t* A, int64_t N, const uint8_t* B, int64_t M) {
  int64_t i = 0;
  const int64_t limit = std::min(N, M);
  while (i < limit && A[N - 1 - i] == B[M - 1 - i]) ++i;
  return i;
}

// One step of the search in one direction: the furthest x on every diagonal k of D's parity
// reachable with D edits, from the values of step D - 1. Diagonals outside [-M, N] lie off
// the grid. Calls Meet(k, xBeforeSnake, x) for each diagonal; returns true when it did.
template <typename TEqual, typename TMeet>
bool SearchStep(int64_t* V, int64_t D, int64_t N, int64_t M, TEqual&& Same, TMeet&& Meet) {
  V[-D - 1] = -1;
  V[D + 1] = D == 0 ? 0 : -1;  // step 0 starts from a virtual point above (0, 0)
  const int64_t low = D <= M ? -D : -M + ((D - M) & 1);
  const int64_t high = D <= N ? D : N - ((D - N) & 1);
  for (int64_t k = low; k <= high; k += 2) {
    int64_t x = -1;
    if (V[k + 1] >= 0 && V[k + 1] - k <= M) x = V[k + 1];                   // down from k + 1
    if (V[k - 1] >= 0 && V[k - 1] + 1 <= N) x = std::max(x, V[k - 1] + 1);  // right from k - 1
    V[k] = -1;
    if (x < 0) continue;
    const int64_t start = x;
    for (int64_t y = x - k; x < N && y < M && Same(x, y); ++y) ++x;
    V[k] = x;
    if (Meet(k, start, x)) return true;
  }
  return false;
}

}  // namespace

bool TByteDiff::MiddleSnake(const uint8_t* A, int64_t N, const uint8_t* B, int64_t M, int64_t MaxEdits,
                            TSnake& Out) {
  const int64_t delta = N - M;
  const bool odd = (delta & 1) != 0;
  const int64_t half = (std::min(MaxEdits, N + M) + 1) / 2;
  if (static_cast<int64_t>(FForward.size()) < 2 * half + 5) {
    FForward.assign(static_cast<size_t>(2 * half + 5), -1);
    FBackward.assign(static_cast<size_t>(2 * half + 5), -1);
    FOffset = half + 2;
  }
  int64_t* forward = FForward.data() + FOffset;
  int64_t* backward = FBackward.data() + FOffset;
  const auto onGrid = [&](int64_t k) { return k >= -M && k <= N; };
  for (int64_t d = 0; d <= half; ++d) {
    // Forward; the backward search of step d - 1 is there to meet when delta is odd.
    const auto meetForward = [&](int64_t k, int64_t start, int64_t x) {
      const int64_t back = delta - k;
      if (!odd || back < -(d - 1) || back > d - 1 || !onGrid(back) || backward[back] < 0) return false;
      if (x + backward[back] < N) return false;
      Out = {start, start - k, x, x - k, 2 * d - 1};
      return true;
    };
    if (SearchStep(
            forward, d, N, M, [&](int64_t x, int64_t y) { return A[x] == B[y]; }, meetForward))
      return true;
    // Backward, as the forward search of the reversed spans (u bytes from A's end).
    const auto meetBackward = [&](int64_t k, int64_t start, int64_t u) {
      const int64_t fore = delta - k;
      if (odd || fore < -d || fore > d || !onGrid(fore) || forward[fore] < 0) return false;
      if (forward[fore] + u < N) return false;
      Out = {N - u, M - (u - k), N - start, M - (start - k), 2 * d};
      return true;
    };
    if (SearchStep(
            backward, d, N, M, [&](int64_t u, int64_t v) { return A[N - 1 - u] == B[M - 1 - v]; },
            meetBackward))
      return true;
  }
  return false;
}

void TByteDiff::Solve(const uint8_t* A, int64_t N, const uint8_t* B, int64_t M, int64_t Edits,
                      THunkBuilder& Out) {
  const int64_t prefix = CommonPrefix(A, B, std::min(N, M));
  Out.Equal(prefix);
  A += prefix;
  B += prefix;
  N -= prefix;
  M -= prefix;
  const int64_t suffix = CommonSuffix(A, N, B, M);
  N -= suffix;
  M -= suffix;
  TSnake snake{};
  if (N == 0 || M == 0 || !MiddleSnake(A, N, B, M, Edits, snake)) {
    Out.Differ(N, M);
  } else {
    // Each half needs about half the edits: the forward part ceil(D / 2), the rest floor.
    const int64_t left = (snake.Edits + 1) / 2;
    Solve(A, snake.X0, B, snake.Y0, left, Out);
    Out.Equal(snake.X1 - snake.X0);
    Solve(A + snake.X1, N - snake.X1, B + snake.Y1, M - snake.Y1, snake.Edits - left, Out);
  }
  Out.Equal(suffix);
}

bool TByteDiff::Run(const uint8_t* A, int64_t N, const uint8_t* B, int64_t M, int64_t MaxEdits,
                    THunkBuilder& Out) {
  const int64_t prefix = CommonPrefix(A, B, std::min(N, M));
  const int64_t suffix = CommonSuffix(A + prefix, N - prefix, B + prefix, M - prefix);
  const int64_t n = N - prefix - suffix, m = M - prefix - suffix;
  if ((n == 0 || m == 0) && n + m > MaxEdits) return false;
  TSnake snake{};
  if (n > 0 && m > 0 && !MiddleSnake(A + prefix, n, B + prefix, m, MaxEdits, snake)) return false;
  Solve(A, N, B, M, n > 0 && m > 0 ? snake.Edits : n + m, Out);
  return true;
}
