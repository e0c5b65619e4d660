#include "document/engine/TSourceWindow.h"

#include <algorithm>
#include <stdexcept>

const uint8_t* TSourceWindow::At(int64_t Pos, size_t Count, bool Backward) {
  if (Count > Capacity || Pos < 0 || Pos + static_cast<int64_t>(Count) > FSource.Size())
    throw std::out_of_range("window read outside its source");
  if (Pos >= FPos && Pos + static_cast<int64_t>(Count) <= FPos + static_cast<int64_t>(FLength))
    return FBuffer.data() + (Pos - FPos);
  const int64_t size = FSource.Size();
  const auto capacity = static_cast<int64_t>(Capacity);
  int64_t start = Backward ? std::max<int64_t>(0, Pos + static_cast<int64_t>(Count) - capacity) : Pos;
  start = std::min(start, Pos);
  const int64_t length = std::min(capacity, size - start);
  // Small sources take only their own size.
  if (FBuffer.size() < static_cast<size_t>(length)) FBuffer.resize(static_cast<size_t>(std::min(capacity, size)));
  FSource.Read(start, FBuffer.data(), static_cast<size_t>(length));
  FPos = start;
  FLength = static_cast<size_t>(length);
  return FBuffer.data() + (Pos - FPos);
}
