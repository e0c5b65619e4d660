// The input as a selection handed to the interpreter: every picture header reader, the
// PCX and Targa decoders and the capped inflate. None may read past the input's end (the
// sanitizer sees that), and what they answer must agree with itself.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "tools/engine/PcxDecoder.h"
#include "tools/engine/PictureHeaders.h"
#include "tools/engine/TargaDecoder.h"
#include "tools/engine/ZlibInflate.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  for (int t = 0; t < PictureTypeCount; ++t) {
    if (const auto size = ReadPictureSize(static_cast<TPictureType>(t), Data, Size))
      fuzz::Check(size->Width > 0 && size->Height > 0);
  }
  if (const auto image = DecodePcx(Data, Size, 1 << 20)) {
    fuzz::Check(image->Pixels.size() == size_t{image->Width} * image->Height);
    fuzz::Check(image->Pixels.size() <= (1u << 20));
  }
  if (const auto image = DecodeTarga(Data, Size, 1 << 20)) {
    fuzz::Check(image->Pixels.size() == size_t{image->Width} * image->Height);
    fuzz::Check(image->Pixels.size() <= (1u << 20));
  }
  const auto probe = ProbePicture(Data, Size);
  if (probe) fuzz::Check(probe->Size.Width > 0);
  const TInflateResult inflated = InflateZlib(Data, Size, 4096);
  fuzz::Check(inflated.Data.size() <= 4096);
  fuzz::Check(inflated.Ok || inflated.Data.empty());
  fuzz::Check(inflated.Consumed <= Size);
  return 0;
}
