#pragma once
// Bytes reached by position and copied out in pieces: what a comparison or scan reads when
// its input may be larger than memory. A file, a memory block or a document each implement
// the two calls; the reader never learns which it has.
#include <cstddef>
#include <cstdint>
#include <vector>

class TByteSource {
 public:
  virtual ~TByteSource() = default;
  virtual int64_t Size() const = 0;
  // Copies exactly Count bytes from Pos into Dest; Pos + Count never passes Size(). A source
  // that cannot deliver them (a file that shrank, a read error) throws, because a reader
  // given fewer bytes would report a wrong result.
  virtual void Read(int64_t Pos, uint8_t* Dest, size_t Count) const = 0;
};

// A block of memory that outlives the source.
class TMemoryByteSource : public TByteSource {
 public:
  TMemoryByteSource(const uint8_t* Data, int64_t Size) : FData(Data), FSize(Size) {}
  explicit TMemoryByteSource(const std::vector<uint8_t>& Data)
      : FData(Data.data()), FSize(static_cast<int64_t>(Data.size())) {}

  int64_t Size() const override { return FSize; }
  void Read(int64_t Pos, uint8_t* Dest, size_t Count) const override;

 private:
  const uint8_t* FData;
  int64_t FSize;
};
