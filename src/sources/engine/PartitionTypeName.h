#pragma once
// The display name of an MBR partition type byte ("Unknown" for types it does not know).
#include <cstdint>
#include <string>

std::string PartitionTypeName(uint8_t Type);
