#pragma once
// Picture sizes read from file headers alone, for the formats the interpreter tries, in
// the order it tries them. Each reader checks what it reads against the data's end and
// answers nothing for data that is not a well-formed header of its format. The pixel
// data after a header is not checked, except for PCX and Targa, which our own decoders
// read whole.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

enum TPictureType : int {
  ptJpeg,
  ptBitmap,
  ptIcon,
  ptMetafile,  // Windows metafile (placeable) or enhanced metafile
  ptTarga,
  ptTiff,
  ptGif,
  ptPng,
  ptPcx,
};
inline constexpr int PictureTypeCount = 9;

struct TPictureSize {
  uint32_t Width = 0;
  uint32_t Height = 0;
};

// Metafile sizes are in pixels at this resolution.
inline constexpr int MetafileScreenDpi = 96;

std::optional<TPictureSize> ReadPictureSize(TPictureType Format, const uint8_t* Data, size_t Size);
std::optional<TPictureSize> ReadMetafileSize(const uint8_t* Data, size_t Size);

struct TPictureProbe {
  TPictureType Type;
  TPictureSize Size;
};

// The first format, in the order above, whose header reads with a width above 0.
std::optional<TPictureProbe> ProbePicture(const uint8_t* Data, size_t Size);

// "JPEG 640 x 480", "Bitmap 16 x 16", … "PCX 8 x 2".
std::string PictureStatusText(TPictureType Format, uint32_t Width, uint32_t Height);
