#pragma once
// A document as a byte source for the engine's readers that take pieces by position (the
// aligned comparison), through the document's narrow read interface.
#include "document/engine/TByteSource.h"
#include "hexview/engine/THexDocument.h"

class TDocumentByteSource : public TByteSource {
 public:
  explicit TDocumentByteSource(const THexDocument& Document) : FDocument(Document) {}

  int64_t Size() const override { return FDocument.DataSize(); }
  void Read(int64_t Pos, uint8_t* Dest, size_t Count) const override {
    FDocument.Read(Pos, Dest, static_cast<int64_t>(Count));
  }

 private:
  const THexDocument& FDocument;
};
