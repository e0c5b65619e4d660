#pragma once
// Where the unedited bytes of a document come from: a file read on demand or a block in
// memory. A source never changes its size or its bytes once made; edits live elsewhere.
// Reads outside 0 .. Size() are the caller's fault and are not checked here.
#include <cstdint>

#include "hexview/engine/THexChunkVisitor.h"
#include "hexview/engine/THexDescriptorCopy.h"

class THexStoreSource {
 public:
  virtual ~THexStoreSource() = default;
  virtual int64_t Size() const = 0;
  // Hands [Pos, Pos + Count) to Visitor in order; false when the visitor stopped. A source
  // that cannot deliver its bytes (a file that shrank under us) raises EHexEditor.
  virtual bool Visit(int64_t Pos, int64_t Count, const THexChunkVisitor& Visitor) const = 0;
  // Has Copy take [Pos, Pos + Count) straight from the file that holds it and answers how
  // many bytes it copied; bytes held in memory answer 0. Bytes the source would refuse to
  // hand out by Visit it refuses here too, once they are copied.
  virtual int64_t CopyOut(int64_t /*Pos*/, int64_t /*Count*/, const THexDescriptorCopy& /*Copy*/) const {
    return 0;
  }
};
