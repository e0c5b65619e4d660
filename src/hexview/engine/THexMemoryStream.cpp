#include "hexview/engine/THexMemoryStream.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#include "hexview/engine/EHexEditor.h"

namespace {
const char* const OutOfBounds = "Data position/length out of data bounds";

// Blocks from this size on are mapped on huge-page boundaries, so the kernel can back a
// loaded document with 2 MiB pages: one page fault per 2 MiB instead of one per 4 KiB is
// most of the cost of reading a large file into fresh memory.
constexpr size_t HugePage = size_t(2) << 20;

size_t RoundToHugePages(size_t Bytes) {
  return (Bytes + HugePage - 1) & ~(HugePage - 1);
}

// Length bytes (a multiple of HugePage) of anonymous memory starting on a huge-page
// boundary, or null. Huge pages are asked for, not required: without them the block is
// an ordinary mapping.
void* MapAligned(size_t Length) {
  void* raw = mmap(nullptr, Length + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (raw == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<uintptr_t>(raw);
  const uintptr_t aligned = (start + HugePage - 1) & ~uintptr_t(HugePage - 1);
  if (aligned > start) munmap(raw, aligned - start);
  if (const size_t tail = start + Length + HugePage - (aligned + Length); tail > 0)
    munmap(reinterpret_cast<void*>(aligned + Length), tail);
  madvise(reinterpret_cast<void*>(aligned), Length, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

// A mapped block of OldLength bytes resized to NewLength: shrunk in place, grown in place
// where the address space allows, else moved into a fresh aligned mapping by moving its
// pages, not copying its bytes. Null when the memory is not there (the old block is then
// untouched).
void* RemapAligned(void* Old, size_t OldLength, size_t NewLength) {
  if (NewLength <= OldLength) {
    if (NewLength < OldLength) munmap(static_cast<uint8_t*>(Old) + NewLength, OldLength - NewLength);
    return Old;
  }
  // Growing in place keeps the alignment and costs nothing.
  if (mremap(Old, OldLength, NewLength, 0) != MAP_FAILED) {
    madvise(static_cast<uint8_t*>(Old) + OldLength, NewLength - OldLength, MADV_HUGEPAGE);
    return Old;
  }
  void* fresh = MapAligned(NewLength);
  if (fresh == nullptr) return nullptr;
  if (mremap(Old, OldLength, OldLength, MREMAP_MAYMOVE | MREMAP_FIXED, fresh) == MAP_FAILED) {
    munmap(fresh, NewLength);
    return nullptr;
  }
  return fresh;
}
}  // namespace

THexMemoryStream::~THexMemoryStream() {
  Release();
}

void THexMemoryStream::Release() {
  if (FMapped)
    munmap(FData, static_cast<size_t>(FCapacity));
  else
    std::free(FData);
  FData = nullptr;
  FCapacity = 0;
  FMapped = false;
}

void THexMemoryStream::CheckRange(int64_t Pos, int64_t Count) const {
  if (Pos < 0 || Count < 0 || Pos > FSize || Count > FSize - Pos) throw EHexEditor(OutOfBounds);
}

bool THexMemoryStream::TryReserve(int64_t Capacity) {
  const auto wanted = static_cast<size_t>(Capacity);
  if (wanted < HugePage) {
    if (FMapped) {
      // Back to the heap: only a small prefix is still in use.
      void* p = std::malloc(wanted);
      if (p == nullptr) return false;
      std::memcpy(p, FData, static_cast<size_t>(FSize < Capacity ? FSize : Capacity));
      Release();
      FData = static_cast<uint8_t*>(p);
      FCapacity = Capacity;
      return true;
    }
    void* p = std::realloc(FData, wanted);
    if (p == nullptr && wanted > 0) return false;
    FData = static_cast<uint8_t*>(p);
    FCapacity = Capacity;
    return true;
  }
  // Mapped blocks grow and shrink by moving pages, never by copying bytes, so growing a
  // big document by one byte stays cheap.
  const size_t length = RoundToHugePages(wanted);
  void* p = nullptr;
  if (FMapped) {
    p = RemapAligned(FData, static_cast<size_t>(FCapacity), length);
  } else if ((p = MapAligned(length)) != nullptr) {
    if (FSize > 0) std::memcpy(p, FData, static_cast<size_t>(FSize));
    std::free(FData);
  }
  if (p == nullptr) return false;
  FData = static_cast<uint8_t*>(p);
  FCapacity = static_cast<int64_t>(length);
  FMapped = true;
  return true;
}

void THexMemoryStream::Reserve(int64_t Capacity) {
  if (!TryReserve(Capacity)) throw std::bad_alloc();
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
    TryReserve(NewSize);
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
  Release();
  FSize = 0;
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
