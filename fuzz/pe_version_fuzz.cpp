// The version resource reader over arbitrary bytes: it must never read outside them, and
// the label built from whatever it finds must be well-formed.
#include <cstddef>
#include <cstdint>
#include <span>

#include "document/engine/FileLabelText.h"
#include "document/engine/TPeVersionReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const auto info = TPeVersionReader::Read(std::span<const uint8_t>(Data, Size));
  if (info) {
    (void)info->FileVersionText();
    (void)info->QueryString("FileDescription");
  }
  (void)FileLabelText(info, "type");
  return 0;
}
