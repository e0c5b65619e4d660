#pragma once
// A picker choice in 16 bits: the drive number in the high byte, and in the low byte 0
// for the whole drive or n for the n-th partition listed under it (from 1).
#include <cstdint>
#include <string>

using TDiskCode = uint16_t;

inline TDiskCode DiskCode(uint8_t Drive, uint8_t Partition) {
  return static_cast<TDiskCode>(Drive << 8 | Partition);
}
inline uint8_t DiskCodeDrive(TDiskCode Code) {
  return static_cast<uint8_t>(Code >> 8);
}
inline uint8_t DiskCodePartition(TDiskCode Code) {
  return static_cast<uint8_t>(Code & 0xFF);
}

// "N" or "N.P" as the command line writes a choice.
std::string DiskCodeText(TDiskCode Code);
// Reads "N" or "N.P" (decimal, N 0 to 255, P 0 to 255); EConvertError otherwise.
TDiskCode ParseDiskCode(const std::string& Text);
