/*
 * Finds a picture's width and height from its bytes, giving nothing when they do not fit the
 * requested format. ReadPictureSize picks one format's reader, and ProbePicture runs it over the
 * formats in enum order until one answers, so an earlier format wins when data would satisfy two.
 * The readers fetch fields through TReader, which turns a field past the end into an empty
 * optional, and finish in Sized, which turns away zero and negative sizes. Targa and PCX instead
 * take their dimensions from a decoded image. Nothing is kept between calls.
 */
#include "tools/engine/PictureHeaders.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "tools/engine/PcxDecoder.h"
#include "tools/engine/TargaDecoder.h"

namespace {

// Bounds-checked little- and big-endian reads; nothing when the field passes the end.
struct TReader {
  const uint8_t* Data;
  size_t Size;

  // Compares Length with what remains after Offset instead of adding the two, since a sum built
  // from file values could wrap around and pass. With Size 10, Offset 8 and Length 4, the test 4
  // <= 2 fails.
  bool Has(size_t Offset, size_t Length) const { return Offset <= Size && Length <= Size - Offset; }
  // Walks from the last byte to the first, so the bytes 34 12 (hex) give 0x1234. A Length above 4
  // would shift bytes out of the 32-bit result; callers pass 2 or 4.
  std::optional<uint32_t> Le(size_t Offset, size_t Length) const {
    if (!Has(Offset, Length)) return std::nullopt;
    uint32_t v = 0;
    for (size_t i = Length; i-- > 0;) v = (v << 8) | Data[Offset + i];
    return v;
  }
  std::optional<uint32_t> Be(size_t Offset, size_t Length) const {
    if (!Has(Offset, Length)) return std::nullopt;
    uint32_t v = 0;
    for (size_t i = 0; i < Length; ++i) v = (v << 8) | Data[Offset + i];
    return v;
  }
  std::optional<uint32_t> Word(size_t Offset, bool BigEndian, size_t Length) const {
    return BigEndian ? Be(Offset, Length) : Le(Offset, Length);
  }
};

// Takes 64-bit values so that differences, negated heights and scaled metafile extents arrive
// without wrapping and are range-checked before narrowing.
std::optional<TPictureSize> Sized(int64_t Width, int64_t Height) {
  if (Width <= 0 || Height <= 0 || Width > UINT32_MAX || Height > UINT32_MAX) return std::nullopt;
  return TPictureSize{static_cast<uint32_t>(Width), static_cast<uint32_t>(Height)};
}

bool IsStartOfFrame(uint8_t Marker) {
  return Marker >= 0xC0 && Marker <= 0xCF && Marker != 0xC4 && Marker != 0xC8 && Marker != 0xCC;
}

std::optional<TPictureSize> Jpeg(const TReader& R) {
  if (R.Be(0, 2) != 0xFFD8u) return std::nullopt;
  size_t pos = 2;
  while (R.Has(pos, 4)) {
    if (R.Data[pos] != 0xFF) return std::nullopt;
    const uint8_t marker = R.Data[pos + 1];
    if (marker == 0xFF) {  // fill byte
      ++pos;
      continue;
    }
    // The loop condition has already found four bytes at pos, so this read cannot come back empty.
    const uint32_t length = *R.Be(pos + 2, 2);
    if (length < 2) return std::nullopt;
    if (IsStartOfFrame(marker)) {
      // The byte at pos + 4 is the sample precision, so the sides start at pos + 5, height first.
      const auto height = R.Be(pos + 5, 2), width = R.Be(pos + 7, 2);
      if (!height || !width) return std::nullopt;
      return Sized(*width, *height);
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // no frame before the scan
    // The length counts its own two bytes but not the two marker bytes: a segment at 2 with length
    // 16 puts the next marker at 20.
    pos += 2 + length;
  }
  return std::nullopt;
}

std::optional<TPictureSize> Bitmap(const TReader& R) {
  if (R.Le(0, 2) != 0x4D42u) return std::nullopt;  // "BM"
  const auto infoSize = R.Le(14, 4);
  // The 12-byte header stores 16-bit unsigned sides; the longer ones below store 32-bit signed
  // sides, so their later fields lie at other offsets.
  if (infoSize == 12u) {
    const auto w = R.Le(18, 2), h = R.Le(20, 2), bits = R.Le(24, 2);
    if (!w || !h || !bits || R.Le(22, 2) != 1u) return std::nullopt;
    return Sized(*w, *h);
  }
  // With at least 40 header bytes present from offset 14, the fields read below exist, which is
  // what makes dereferencing bits valid.
  if (!infoSize || *infoSize < 40 || !R.Has(14, *infoSize)) return std::nullopt;
  const auto w = R.Le(18, 4), h = R.Le(22, 4), planes = R.Le(26, 2), bits = R.Le(28, 2);
  if (!w || !h || planes != 1u) return std::nullopt;
  static constexpr std::array<uint32_t, 7> kBits = {0, 1, 4, 8, 16, 24, 32};
  if (std::find(kBits.begin(), kBits.end(), *bits) == kBits.end()) return std::nullopt;
  const int32_t height = static_cast<int32_t>(*h);  // negative: rows from the top
  // Negated in 64 bits because the lowest 32-bit value has no positive counterpart there. A stored
  // height of -480 gives 480.
  return Sized(static_cast<int32_t>(*w), height < 0 ? -int64_t{height} : height);
}

std::optional<TPictureSize> Icon(const TReader& R) {
  if (R.Le(0, 2) != 0u || R.Le(2, 2) != 1u) return std::nullopt;
  const auto count = R.Le(4, 2);
  // All the 16-byte directory entries must be present, though only the first one supplies the
  // size.
  if (!count || *count == 0 || !R.Has(6, size_t{16} * *count)) return std::nullopt;
  const auto bytes = R.Le(6 + 8, 4), offset = R.Le(6 + 12, 4);
  if (*bytes == 0 || !R.Has(*offset, *bytes) || R.Data[6 + 3] != 0) return std::nullopt;
  // A side is stored in one byte, so 0 stands for 256.
  return Sized(R.Data[6] == 0 ? 256 : R.Data[6], R.Data[7] == 0 ? 256 : R.Data[7]);
}

std::optional<TPictureSize> Targa(const TReader& R) {
  const auto image = DecodeTarga(R.Data, R.Size);
  if (!image) return std::nullopt;
  return Sized(image->Width, image->Height);
}

std::optional<TPictureSize> Tiff(const TReader& R) {
  // Read big-endian whatever the file's order, so that one comparison each recognizes "II" and
  // "MM" together with the number 42 in that order.
  const auto order = R.Be(0, 4);
  if (order != 0x49492A00u && order != 0x4D4D002Au) return std::nullopt;
  const bool big = *order == 0x4D4D002Au;
  const auto ifd = R.Word(4, big, 4);
  const auto entries = ifd ? R.Word(*ifd, big, 2) : std::nullopt;
  // The entries and the offset of the next directory after them.
  if (!entries || !R.Has(size_t{*ifd} + 2, size_t{12} * *entries + 4)) return std::nullopt;
  // A tag that never turns up leaves its side at 0, and Sized then refuses the picture.
  int64_t width = 0, height = 0;
  for (uint32_t i = 0; i < *entries; ++i) {
    const size_t at = size_t{*ifd} + 2 + size_t{12} * i;
    const auto tag = R.Word(at, big, 2), type = R.Word(at + 2, big, 2);
    if (!tag || !R.Has(at, 12)) return std::nullopt;
    if (*tag != 256 && *tag != 257) continue;
    // A 16-bit value fills the first two bytes of the four-byte field. Read as four big-endian
    // bytes, a width of 640 stored as 02 80 00 00 would become 41943040.
    const auto value = *type == 3 ? R.Word(at + 8, big, 2) : R.Word(at + 8, big, 4);
    if (*type != 3 && *type != 4) return std::nullopt;
    (*tag == 256 ? width : height) = *value;
  }
  return Sized(width, height);
}

std::optional<TPictureSize> Gif(const TReader& R) {
  // Thirteen bytes cover the signature and the screen descriptor; the size returned is that of the
  // logical screen, not of a single frame.
  if (!R.Has(0, 13)) return std::nullopt;
  const std::string_view magic(reinterpret_cast<const char*>(R.Data), 6);
  if (magic != "GIF87a" && magic != "GIF89a") return std::nullopt;
  return Sized(*R.Le(6, 2), *R.Le(8, 2));
}

std::optional<TPictureSize> Png(const TReader& R) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 33 bytes are the 8-byte signature and the complete first chunk: length, type, 13 data bytes
  // and a CRC, which is not verified.
  if (!R.Has(0, 33) || !std::equal(kSignature, kSignature + 8, R.Data)) return std::nullopt;
  if (R.Be(8, 4) != 13u || R.Be(12, 4) != 0x49484452u) return std::nullopt;  // "IHDR"
  return Sized(*R.Be(16, 4), *R.Be(20, 4));
}

std::optional<TPictureSize> Pcx(const TReader& R) {
  const auto image = DecodePcx(R.Data, R.Size);
  if (!image) return std::nullopt;
  return Sized(image->Width, image->Height);
}

}  // namespace

std::optional<TPictureSize> ReadMetafileSize(const uint8_t* Data, size_t Size) {
  const TReader r{Data, Size};
  if (Data == nullptr) return std::nullopt;
  if (r.Le(0, 4) == 0x9AC6CDD7u) {
    // Placeable metafile: a bounding box in logical units, "inch" units per inch, a
    // checksum over the first ten words, then the metafile header itself.
    if (!r.Has(0, 22 + 18)) return std::nullopt;
    uint32_t sum = 0;
    for (size_t i = 0; i < 10; ++i) sum ^= *r.Le(2 * i, 2);
    const uint32_t inch = *r.Le(14, 2);
    const auto type = r.Le(22, 2), headerWords = r.Le(24, 2);
    if (sum != *r.Le(20, 2) || inch == 0 || (type != 1u && type != 2u) || headerWords != 9u)
      return std::nullopt;
    // Right minus left, both signed. A box from 0 to 1440 at 1440 units per inch gives 96 pixels;
    // a reversed box goes negative and Sized refuses it.
    const int64_t w = int64_t{static_cast<int16_t>(*r.Le(10, 2))} - static_cast<int16_t>(*r.Le(6, 2));
    const int64_t h = int64_t{static_cast<int16_t>(*r.Le(12, 2))} - static_cast<int16_t>(*r.Le(8, 2));
    return Sized(w * MetafileScreenDpi / inch, h * MetafileScreenDpi / inch);
  }
  // Enhanced metafile: the header record (type 1) with the " EMF" signature and the
  // picture frame in hundredths of a millimetre.
  const auto size = r.Le(4, 4), bytes = r.Le(48, 4);
  // The file size recorded in the header must lie between the header's own length and the data at
  // hand, so trailing bytes are accepted but a cut-off file is not.
  if (r.Le(0, 4) != 1u || r.Le(40, 4) != 0x464D4520u || !size || *size < 88 || !r.Has(0, *size) || !bytes ||
      *bytes < *size || *bytes > Size)
    return std::nullopt;
  const int64_t w = int64_t{static_cast<int32_t>(*r.Le(32, 4))} - static_cast<int32_t>(*r.Le(24, 4));
  const int64_t h = int64_t{static_cast<int32_t>(*r.Le(36, 4))} - static_cast<int32_t>(*r.Le(28, 4));
  // An inch is 2540 hundredths of a millimetre, so a frame 5080 wide gives 192 pixels.
  return Sized(w * MetafileScreenDpi / 2540, h * MetafileScreenDpi / 2540);
}

std::optional<TPictureSize> ReadPictureSize(TPictureType Type, const uint8_t* Data, size_t Size) {
  if (Data == nullptr) return std::nullopt;
  const TReader r{Data, Size};
  switch (Type) {
    case ptJpeg:
      return Jpeg(r);
    case ptBitmap:
      return Bitmap(r);
    case ptIcon:
      return Icon(r);
    case ptMetafile:
      return ReadMetafileSize(Data, Size);
    case ptTarga:
      return Targa(r);
    case ptTiff:
      return Tiff(r);
    case ptGif:
      return Gif(r);
    case ptPng:
      return Png(r);
    case ptPcx:
      return Pcx(r);
  }
  return std::nullopt;
}

std::optional<TPictureProbe> ProbePicture(const uint8_t* Data, size_t Size) {
  // Relies on the enum numbering the formats from 0 without gaps.
  for (int t = 0; t < PictureTypeCount; ++t) {
    const auto type = static_cast<TPictureType>(t);
    if (const auto size = ReadPictureSize(type, Data, Size)) return TPictureProbe{type, *size};
  }
  return std::nullopt;
}

std::string PictureStatusText(TPictureType Type, uint32_t Width, uint32_t Height) {
  // Indexed by the enum value, so the names must stay in enum order and Type must be one of the
  // enumerators.
  static constexpr std::array<const char*, PictureTypeCount> kNames = {
      "JPEG", "Bitmap", "Icon", "Windows Metafile", "Targa", "TIFF", "GIF", "PNG", "PCX"};
  return std::string(kNames[static_cast<size_t>(Type)]) + " " + std::to_string(Width) + " x " +
         std::to_string(Height);
}
