#include "tools/engine/Crc32.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QUILLON_CRC32_FOLDING 1
#endif

namespace {

constexpr uint32_t Polynomial = 0xEDB88320u;

// Tables[k][b]: the register change for byte b followed by k zero bytes. Table 0 is the
// classic byte table; the others let the slicing loop consume 16 bytes per step with
// independent look-ups instead of one long dependency chain.
using TSliceTables = std::array<std::array<uint32_t, 256>, 16>;

constexpr TSliceTables MakeSliceTables() {
  TSliceTables t{};
  for (uint32_t b = 0; b < 256; ++b) {
    uint32_t r = b;
    for (int bit = 0; bit < 8; ++bit) r = (r & 1) ? (r >> 1) ^ Polynomial : r >> 1;
    t[0][b] = r;
  }
  for (size_t k = 1; k < t.size(); ++k)
    for (uint32_t b = 0; b < 256; ++b) t[k][b] = (t[k - 1][b] >> 8) ^ t[0][t[k - 1][b] & 0xFF];
  return t;
}

constexpr TSliceTables SliceTables = MakeSliceTables();

// Assembled byte by byte so the result does not depend on the host's byte order; the
// compiler turns it into one load on little-endian machines.
inline uint32_t Load32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint32_t UpdateBytewise(uint32_t crc, const uint8_t* p, size_t n) {
  const auto& t0 = SliceTables[0];
  while (n--) crc = t0[(crc ^ *p++) & 0xFF] ^ (crc >> 8);
  return crc;
}

uint32_t UpdateSlicing(uint32_t crc, const uint8_t* p, size_t n) {
  const auto& t = SliceTables;
  while (n >= 16) {
    const uint32_t w0 = Load32(p) ^ crc, w1 = Load32(p + 4), w2 = Load32(p + 8), w3 = Load32(p + 12);
    crc = t[15][w0 & 0xFF] ^ t[14][(w0 >> 8) & 0xFF] ^ t[13][(w0 >> 16) & 0xFF] ^ t[12][w0 >> 24] ^
          t[11][w1 & 0xFF] ^ t[10][(w1 >> 8) & 0xFF] ^ t[9][(w1 >> 16) & 0xFF] ^ t[8][w1 >> 24] ^
          t[7][w2 & 0xFF] ^ t[6][(w2 >> 8) & 0xFF] ^ t[5][(w2 >> 16) & 0xFF] ^ t[4][w2 >> 24] ^
          t[3][w3 & 0xFF] ^ t[2][(w3 >> 8) & 0xFF] ^ t[1][(w3 >> 16) & 0xFF] ^ t[0][w3 >> 24];
    p += 16;
    n -= 16;
  }
  return UpdateBytewise(crc, p, n);
}

#ifdef QUILLON_CRC32_FOLDING

// x^k mod P in the reflected bit order, shifted left by one: the form in which a
// carry-less product of a reflected 64-bit lane lands where the folded bits belong.
constexpr uint64_t FoldConstant(unsigned k) {
  uint32_t r = 0x80000000u;  // x^0
  for (unsigned i = 0; i < k; ++i) r = (r & 1) ? (r >> 1) ^ Polynomial : r >> 1;
  return uint64_t(r) << 1;
}

// Folding a 128-bit block forward by N bits multiplies its first (higher-degree) lane by
// x^(N+32) and its second lane by x^(N-32) modulo P.
constexpr uint64_t Fold512Low = FoldConstant(512 + 32), Fold512High = FoldConstant(512 - 32);
constexpr uint64_t Fold128Low = FoldConstant(128 + 32), Fold128High = FoldConstant(128 - 32);

__attribute__((target("pclmul,sse4.1"))) inline __m128i Fold(__m128i acc, __m128i k, __m128i next) {
  const __m128i lo = _mm_clmulepi64_si128(acc, k, 0x00);
  const __m128i hi = _mm_clmulepi64_si128(acc, k, 0x11);
  return _mm_xor_si128(_mm_xor_si128(lo, hi), next);
}

__attribute__((target("pclmul,sse4.1"))) inline __m128i Load128(const uint8_t* p) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// Needs n >= 64. Four independent accumulators keep the multipliers busy; the input
// polynomial (register folded into the first four bytes) is reduced modulo P to one
// 128-bit block congruent to everything consumed, whose CRC from a zero register the
// table code then finishes together with the tail.
__attribute__((target("pclmul,sse4.1"))) uint32_t UpdateFolding(uint32_t crc, const uint8_t* p, size_t n) {
  __m128i x0 = _mm_xor_si128(Load128(p), _mm_cvtsi32_si128(static_cast<int>(crc)));
  __m128i x1 = Load128(p + 16), x2 = Load128(p + 32), x3 = Load128(p + 48);
  p += 64;
  n -= 64;
  const __m128i k512 =
      _mm_set_epi64x(static_cast<long long>(Fold512High), static_cast<long long>(Fold512Low));
  while (n >= 64) {
    x0 = Fold(x0, k512, Load128(p));
    x1 = Fold(x1, k512, Load128(p + 16));
    x2 = Fold(x2, k512, Load128(p + 32));
    x3 = Fold(x3, k512, Load128(p + 48));
    p += 64;
    n -= 64;
  }
  const __m128i k128 =
      _mm_set_epi64x(static_cast<long long>(Fold128High), static_cast<long long>(Fold128Low));
  __m128i x = Fold(x0, k128, x1);
  x = Fold(x, k128, x2);
  x = Fold(x, k128, x3);
  while (n >= 16) {
    x = Fold(x, k128, Load128(p));
    p += 16;
    n -= 16;
  }
  alignas(16) uint8_t rest[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(rest), x);
  return UpdateSlicing(UpdateSlicing(0, rest, sizeof rest), p, n);
}

bool HasFolding() {
  static const bool has = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
  return has;
}

#else

bool HasFolding() {
  return false;
}
uint32_t UpdateFolding(uint32_t crc, const uint8_t* p, size_t n) {
  return UpdateSlicing(crc, p, n);
}

#endif

// Below this the folding set-up and final table pass cost more than they save.
constexpr size_t FoldingThreshold = 128;

}  // namespace

const std::array<uint32_t, 256> Crc32Table = SliceTables[0];

TCrc32Method Crc32BestMethod() {
  return HasFolding() ? TCrc32Method::cmFolding : TCrc32Method::cmSlicing;
}

void Crc32UpdateWith(TCrc32Method Method, uint32_t& Register, const void* Data, size_t Length) {
  if (Length == 0) return;
  const auto* p = static_cast<const uint8_t*>(Data);
  switch (Method) {
    case TCrc32Method::cmBytewise:
      Register = UpdateBytewise(Register, p, Length);
      break;
    case TCrc32Method::cmSlicing:
      Register = UpdateSlicing(Register, p, Length);
      break;
    case TCrc32Method::cmFolding:
      Register = HasFolding() && Length >= 64 ? UpdateFolding(Register, p, Length)
                                              : UpdateSlicing(Register, p, Length);
      break;
  }
}

void Crc32Update(uint32_t& Register, const void* Data, size_t Length) {
  if (Length == 0) return;
  const auto* p = static_cast<const uint8_t*>(Data);
  Register = Length >= FoldingThreshold && HasFolding() ? UpdateFolding(Register, p, Length)
                                                        : UpdateSlicing(Register, p, Length);
}

uint32_t Crc32Of(const void* Data, size_t Length) {
  uint32_t r;
  Crc32Init(r);
  Crc32Update(r, Data, Length);
  return ~r;
}
