#pragma once
// A command-line input file as a byte source for the engine's readers that take pieces by
// position (the aligned comparison), so files of any size are read a block at a time.
#include "cli/TInputFile.h"
#include "document/engine/TByteSource.h"

class TInputFileSource : public TByteSource {
 public:
  explicit TInputFileSource(const TInputFile& File) : FFile(File) {}

  int64_t Size() const override { return FFile.Size(); }
  // A file that shrank since it was opened raises std::runtime_error, as ReadExactly does.
  void Read(int64_t Pos, uint8_t* Dest, size_t Count) const override { FFile.ReadExactly(Dest, Count, Pos); }

 private:
  const TInputFile& FFile;
};
