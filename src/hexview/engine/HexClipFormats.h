#pragma once
// The clipboard and drag-and-drop formats of the hex view: their numbers, names and MIME
// types, the byte layouts the control writes, and the conversion of whatever another
// program offers into plain bytes. Plain functions over bytes; the widget moves the bytes
// between these and the toolkit's clipboard.
//
// Format numbers: the standard ones keep their classic numbers (text 1, bitmap 2 ... locale
// 16); the named formats get fixed numbers from cfOwnFormat on. A format without a MIME type
// here is never offered by another program and so never chosen.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum THexClipFormat : uint16_t {
  cfText = 1,
  cfBitmap = 2,
  cfMetafilePict = 3,
  cfSylk = 4,
  cfDif = 5,
  cfTiff = 6,
  cfOemText = 7,
  cfDib = 8,
  cfPalette = 9,
  cfPenData = 10,
  cfRiff = 11,
  cfWave = 12,
  cfUnicodeText = 13,
  cfEnhMetafile = 14,
  cfHDrop = 15,
  cfLocale = 16,
  // Named formats.
  cfOwnFormat = 0xC000,
  cfRegEditHexData,
  cfRichText,
  cfHtml,
  cfFileContents,
  cfFileGroupDescriptor,
};
using TClipFormats = std::vector<uint16_t>;

// The registered name of a named format ("THexEditorEx Clipboard Format", "RegEdit_HexData",
// "Rich Text Format", "HTML Format", "FileContents", "FileGroupDescriptor"); empty for others.
std::string ClipFormatName(uint16_t Format);
// The line the format-choice dialog shows: the standard names of 1..16 ("Text", "Bitmap
// Picture" ...), the registered name of a named format, else the number in parentheses.
std::string ClipFormatDisplayName(uint16_t Format);
// The MIME type a format is exchanged under on this platform (empty: none). The own format
// and "RegEdit_HexData" travel under their registered names.
std::string ClipFormatMime(uint16_t Format);

// The formats a paste or drop accepts, best first: the own format and file lists, then, with
// SupportsOther, the fifteen foreign formats.
TClipFormats AcceptedFormats(bool SupportsOther);
// The accepted formats (in the order of List) whose MIME type is among Offered.
TClipFormats OfferedFormats(const TClipFormats& List, const std::vector<std::string>& Offered);

// ---- what the control writes ------------------------------------------------------------
inline constexpr uint32_t OwnFormatSignature = 0x58454851;  // "QHEX"
inline constexpr uint32_t OwnFormatVersion = 0x00010001;
// "QHEX", version, N, then the N bytes (N + 12 bytes).
std::vector<uint8_t> OwnFormatBlock(const uint8_t* Data, size_t Count);
// N, then the N bytes (N + 4 bytes).
std::vector<uint8_t> RegEditBlock(const uint8_t* Data, size_t Count);
// Plain text with its terminating zero: hex digit pairs (BytesToHexText) when AsHex, else the
// bytes up to the first zero byte.
std::vector<uint8_t> TextBlock(const uint8_t* Data, size_t Count, bool AsHex, bool SwapNibbles);
// "Dump of NAME.bin" for a document file name (directory and extension removed; an empty
// name stays empty), cut to 255 characters (bytes of UTF-8, never inside a character).
std::string VirtualFileName(const std::string& DocumentFileName);

// ---- what the control reads -------------------------------------------------------------
// The bytes a block of Format holds (rich text and HTML are text). Malformed blocks (a short
// header, a wrong signature or version, a length beyond the block) give nothing. Formats
// with no rule give the whole block.
std::vector<uint8_t> MediumToBytes(const uint8_t* Block, size_t Size, uint16_t Format, bool UnicodeBigEndian);
// Windows-1252 bytes of UTF-8 text; characters 1252 lacks become '?', malformed bytes too.
std::vector<uint8_t> Utf8ToAnsiBytes(std::string_view Text);

// A text/uri-list: the local paths of its file:// entries (host empty or "localhost",
// percent escapes decoded), in order; comment lines are ignored. Other entries, and paths
// that would hold a zero byte, are counted in Skipped.
struct TUriList {
  std::vector<std::string> Paths;
  int Skipped = 0;
};
TUriList ParseUriList(std::string_view Text);
// A file URI for a local path (percent-encoding what a URI may not hold).
std::string FileUri(const std::string& Path);
// The names of a file list, each followed by a zero byte.
std::vector<uint8_t> FileNamesBytes(const std::vector<std::string>& Paths);
// The whole content of a dropped file. Refusals raise EFOpenError "Cannot open NAME.\r\n(...)"
// (no such file, a directory, unreadable, larger than MaxSize).
std::vector<uint8_t> ReadDroppedFile(const std::string& Path, int64_t MaxSize);
