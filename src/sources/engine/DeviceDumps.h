#pragma once
// What the disk and memory pickers hand on, and how it becomes bytes: the parsing of
// their fields, their titles, and the one-shot reads a document (or quillon-cli) makes
// from a choice. Readers are created for one read and closed right after it.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "sources/engine/DiskCode.h"
#include "sources/engine/ReadProgress.h"
#include "sources/engine/TDevicePaths.h"

// A field read as a decimal 64-bit integer (surrounding blanks allowed), so that sector
// numbers of drives past 1 TiB can be typed; EConvertError
// "'TEXT' is not a valid integer value." otherwise.
int64_t ParseDecimalField(const std::string& Text);
// A field of up to 8 hexadecimal digits; EConvertError otherwise.
uint32_t ParseHexField(const std::string& Text);

// "TEXT - Sector START-END" with END = Start + Count.
std::string DiskDumpTitle(const std::string& NodeText, int64_t Start, int64_t Count);
// "SSSSSSSS-EEEEEEEE" in upper-case hexadecimal, EEEEEEEE = Start + Size.
std::string MemoryDumpTitle(uint64_t Start, uint64_t Size);

enum TMemoryChoiceKind { mcBios, mcSmbios, mcVideoBios, mcCustom };

struct TMemoryChoice {
  uint32_t Start = 0;
  uint32_t Size = 0;
  std::string Title;
};

// The fixed choices; a custom range takes Start and Size as given.
TMemoryChoice MemoryChoice(TMemoryChoiceKind Kind, uint32_t Start = 0, uint32_t Size = 0);

// Writes Count sectors from Start of the drive or partition Code names; EInOutError on
// any failure, before anything is written when the range does not fit. Progress is
// reported after every block and may cancel (EReadCancelled).
void SaveDiskDump(TDiskCode Code, int64_t Start, int64_t Count, const TDevicePaths& Paths, std::ostream& Out,
                  const TReadProgress& Progress = {});
// Writes what a memory choice loads: the SMBIOS structure table when the title names
// SMBIOS, else Size bytes of physical memory from Start, read in blocks straight into Out
// once the device is open and the range checked (a range larger than MaxSize is refused).
// EInOutError when nothing could be read; EReadCancelled when Progress stopped it.
void SaveMemoryDump(const TMemoryChoice& Choice, const TDevicePaths& Paths, std::ostream& Out,
                    const TReadProgress& Progress = {}, uint64_t MaxSize = UINT64_MAX);
