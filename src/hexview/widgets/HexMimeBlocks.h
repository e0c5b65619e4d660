#pragma once
// What the toolkit's clipboard or a drop offers, in the terms of the clipboard formats
// (HexClipFormats): the MIME types on offer, and the block of one format as MediumToBytes
// reads it. Text arrives as UTF-8 and becomes Windows-1252; a PNG picture becomes a BMP file;
// a BMP file loses its file header (the block of a device-independent bitmap).
#include <QMimeData>
#include <cstdint>
#include <string>
#include <vector>

std::vector<std::string> MimeFormats(const QMimeData& Data);
// Empty when the format is not on offer or cannot be converted. With Utf8Text, text keeps
// its UTF-8 bytes.
std::vector<uint8_t> MimeBlock(const QMimeData& Data, uint16_t Format, bool Utf8Text = false);
