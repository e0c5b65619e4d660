/*
 * Maps a partition type byte, written here in decimal, to a fixed display name; several types
 * share one name, so the name cannot be turned back into its type.
 */
#include "sources/engine/PartitionTypeName.h"

std::string PartitionTypeName(uint8_t Type) {
  switch (Type) {
    case 1:
      return "FAT12";
    case 2:
    case 3:
      return "Xenix";
    case 4:
    case 6:
      return "FAT16";
    case 7:
      return "NTFS";
    case 10:
      return "HPFS";
    case 11:
    case 12:
    case 14:
    case 15:
      return "FAT32";
    case 99:
      return "Unix";
    case 130:
      return "Linux Swap";
    case 131:
      return "Linux Ext2, Ext3 or ReiserFS";
    case 133:
      return "Linux Entended";
    default:
      return "Unknown";
  }
}
