#pragma once
// The bytes a user adds to a document, only ever appended. They are kept in fixed-size
// blocks, so appending never moves what is already there: a pointer handed out by Visit
// stays good while bytes are appended (say, when a caller copies a part of the document
// back into it), and a large buffer is never copied to grow.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "hexview/engine/THexStoreSource.h"

class THexAppendBuffer : public THexStoreSource {
 public:
  static constexpr size_t DefaultBlockSize = size_t(1) << 20;

  explicit THexAppendBuffer(size_t BlockSize = DefaultBlockSize);
  int64_t Size() const override { return FSize; }
  bool Visit(int64_t Pos, int64_t Count, const THexChunkVisitor& Visitor) const override;
  // Appends Count bytes and returns where they start. Raises std::bad_alloc, adding
  // nothing, when the memory is not there.
  int64_t Append(const uint8_t* Bytes, int64_t Count);
  // Room for Count more bytes, so that appending them cannot fail for want of memory.
  void Reserve(int64_t Count);
  // Drops everything appended.
  void Clear();

 private:
  size_t FBlockSize;
  std::vector<std::unique_ptr<uint8_t[]>> FBlocks;
  int64_t FSize = 0;
};
