#include "hexview/engine/THexMemoryStream.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "hexview/engine/EHexEditor.h"

namespace {
const char* const OutOfBounds = "Data position/length out of data bounds";
}

THexMemoryStream::~THexMemoryStream() {
  std::free(FData);
}

void THexMemoryStream::CheckRange(int64_t Pos, int64_t Count) const {
  if (Pos < 0 || Count < 0 || Pos > FSize || Count > FSize - Pos) throw EHexEditor(OutOfBounds);
}

void THexMemoryStream::Reserve(int64_t Capacity) {
  // realloc lets the C library move large blocks by remapping pages rather than copying,
  // which keeps growing a big document by one byte cheap.
  void* p = std::realloc(FData, static_cast<size_t>(Capacity));
  if (p == nullptr && Capacity > 0) throw std::bad_alloc();
  FData = static_cast<uint8_t*>(p);
  FCapacity = Capacity;
}

void THexMemoryStream::SetSizeUninitialised(int64_t NewSize) {
  if (NewSize < 0) throw EHexEditor(OutOfBounds);
  if (NewSize == 0) {
    Clear();
    return;
  }
  if (NewSize > FCapacity) {
    EnsureCapacity(NewSize);
  } else if (NewSize < FCapacity / 4 && FCapacity > 65536) {
    // Giving memory back is optional: a block that cannot be shrunk is kept as it is.
    if (void* p = std::realloc(FData, static_cast<size_t>(NewSize))) {
      FData = static_cast<uint8_t*>(p);
      FCapacity = NewSize;
    }
  }
  FSize = NewSize;
}

void THexMemoryStream::EnsureCapacity(int64_t Capacity) {
  if (Capacity <= FCapacity) return;
  // Grow by a quarter at least, so that typing at the end does not reallocate each time.
  int64_t grown = FCapacity + FCapacity / 4;
  if (grown <= Capacity) {
    Reserve(Capacity);
    return;
  }
  try {
    Reserve(grown);
  } catch (const std::bad_alloc&) {
    Reserve(Capacity);
  }
}

void THexMemoryStream::SetSize(int64_t NewSize) {
  int64_t old = FSize;
  SetSizeUninitialised(NewSize);
  if (NewSize > old) std::memset(FData + old, 0, static_cast<size_t>(NewSize - old));
}

void THexMemoryStream::Clear() {
  std::free(FData);
  FData = nullptr;
  FSize = 0;
  FCapacity = 0;
  FPosition = 0;
}

int64_t THexMemoryStream::Read(void* Dest, int64_t Count) {
  if (Count <= 0 || FPosition >= FSize) return 0;
  int64_t n = FSize - FPosition < Count ? FSize - FPosition : Count;
  std::memcpy(Dest, FData + FPosition, static_cast<size_t>(n));
  FPosition += n;
  return n;
}

void THexMemoryStream::Write(const void* Source, int64_t Count) {
  if (Count <= 0) return;
  if (FPosition + Count > FSize) SetSize(FPosition + Count);
  std::memcpy(FData + FPosition, Source, static_cast<size_t>(Count));
  FPosition += Count;
}

uint8_t* THexMemoryStream::PointerAt(int64_t Pos, int64_t Count) {
  CheckRange(Pos, Count);
  return FData + Pos;
}

const uint8_t* THexMemoryStream::PointerAt(int64_t Pos, int64_t Count) const {
  CheckRange(Pos, Count);
  return FData + Pos;
}

void THexMemoryStream::MoveBytes(int64_t From, int64_t To, int64_t Count) {
  CheckRange(From, Count);
  CheckRange(To, Count);
  if (Count > 0 && From != To) std::memmove(FData + To, FData + From, static_cast<size_t>(Count));
}

void THexMemoryStream::WriteAt(const void* Source, int64_t Pos, int64_t Count) {
  CheckRange(Pos, Count);
  if (Count > 0) std::memmove(FData + Pos, Source, static_cast<size_t>(Count));
}

void THexMemoryStream::TranslateToAnsi(THexTranslationKind Kind, int64_t Pos, int64_t Count) {
  if (Kind == tkAsIs || Count <= 0) return;
  uint8_t* p = PointerAt(Pos, Count);
  ::TranslateToAnsi(Kind, p, p, static_cast<size_t>(Count));
}

void THexMemoryStream::TranslateFromAnsi(THexTranslationKind Kind, int64_t Pos, int64_t Count) {
  if (Kind == tkAsIs || Count <= 0) return;
  uint8_t* p = PointerAt(Pos, Count);
  ::TranslateFromAnsi(Kind, p, p, static_cast<size_t>(Count));
}
