#pragma once
// CRC-32 of ISO-HDLC (reflected polynomial 0xEDB88320), the checksum zlib and PNG use.
//
// The caller owns the register: start it with Crc32Init, feed the data in as many
// pieces as it likes with Crc32Update, and show the complement (~Register) as the
// checksum. The register itself is never complemented here, so pieces chain freely.
#include <array>
#include <cstddef>
#include <cstdint>

// Byte-at-a-time table: entry b is the register change for byte b.
extern const std::array<uint32_t, 256> Crc32Table;

inline void Crc32Init(uint32_t& Register) {
  Register = 0xFFFFFFFFu;
}

// Register := CRC of Data[0 .. Length) continued from Register. Length 0 changes nothing.
// Data may be null only when Length is 0.
void Crc32Update(uint32_t& Register, const void* Data, size_t Length);

// Complemented CRC-32 of one whole buffer (the value shown to the user).
uint32_t Crc32Of(const void* Data, size_t Length);

// The implementations Crc32Update chooses between; exposed so that tests and
// benchmarks can check each one on any machine.
enum class TCrc32Method { cmBytewise, cmSlicing, cmFolding };

// Best method this processor supports (folding needs carry-less multiplication).
TCrc32Method Crc32BestMethod();
// Crc32Update with a forced method; cmFolding falls back to slicing where unsupported.
void Crc32UpdateWith(TCrc32Method Method, uint32_t& Register, const void* Data, size_t Length);
