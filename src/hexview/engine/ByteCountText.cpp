#include "hexview/engine/ByteCountText.h"

std::string ByteCountText(int64_t Count) {
  // Through the unsigned magnitude, so that the smallest 64-bit value has one too.
  const bool negative = Count < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(Count) : static_cast<uint64_t>(Count);
  const std::string digits = std::to_string(magnitude);
  std::string text;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return negative ? "-" + text : text;
}
