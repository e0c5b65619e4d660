#pragma once
// The last way to read the first megabyte of physical memory: a 46-byte real-mode DOS
// program that writes one 64 KiB segment to its standard output, run through the command
// interpreter named by the ComSpec environment variable. It only works where DOS programs
// run; elsewhere every step fails cleanly and leaves nothing behind.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

constexpr size_t RomDumpProgramSize = 46;
constexpr size_t RomSegmentSize = 65536;

// The program for segment Selector×256 (Selector one of 0x00, 0x10 … 0xF0); empty for any
// other selector.
std::vector<uint8_t> BuildRomDumpProgram(uint8_t Selector);
// Creates or overwrites Path with the program; false (and no file left) when the selector
// is refused or not all 46 bytes were written.
bool WriteRomDumpProgram(uint8_t Selector, const std::string& Path);
// The selector whose segment holds Address, or nothing above the first megabyte, where
// real-mode segments do not reach.
std::optional<uint8_t> RomSegmentSelector(uint64_t Address);
// Runs the program for Selector in a fresh "~RomDmp<n>" folder under TempFolder and reads
// the 65,536 dumped bytes into Buffer. TimeoutMs < 0 waits without limit. The folder and
// its files are removed in every case.
bool DumpRomSegment(uint8_t Selector, std::vector<uint8_t>& Buffer, const std::string& TempFolder,
                    const std::string& ComSpec, int TimeoutMs = -1);
// The folder DumpRomSegment would create next under TempFolder.
std::string NextRomDumpFolder(const std::string& TempFolder);
