#pragma once
// A file that a command reads by position, taking only the ranges it needs, so files of
// any size work in little memory.
//
// Only regular files and block devices are accepted: anything else (a directory, a FIFO,
// a character device such as /dev/zero, a socket) is refused with a message before it is
// opened, and the open itself never waits, so a FIFO swapped in at the last moment cannot
// hang the program. Failures raise std::runtime_error with a message naming the path.
// As a byte source it serves the engine's chunked readers (a visit reads each chunk into a
// buffer of its own).
//
// A regular file that another program changes while a command reads it (its size or its
// modification time moves) is a failure at the next exact read, so a command never prints
// a mixture of the old and the new contents as if it were one file.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "hexview/engine/THexByteSource.h"

class TInputFile : public THexByteSource {
 public:
  explicit TInputFile(const std::string& Path);
  ~TInputFile();
  TInputFile(const TInputFile&) = delete;
  TInputFile& operator=(const TInputFile&) = delete;

  const std::string& Path() const { return FPath; }
  int64_t Size() const override { return FSize; }
  void Read(int64_t Pos, void* Dest, int64_t Count) const override;
  bool VisitChunks(int64_t Pos, int64_t Count, const THexChunkVisitor& Visitor) const override;

  // Reads Count bytes at Pos into Buffer; fewer only where the file ends.
  size_t ReadAt(void* Buffer, size_t Count, int64_t Pos) const;
  // Reads exactly Count bytes at Pos; a file that ended early (it shrank while being read)
  // or changed since it was opened is a failure, as the result would mix two versions.
  void ReadExactly(void* Buffer, size_t Count, int64_t Pos) const;

 private:
  void CheckUnchanged() const;

  bool FRegular = false;
  timespec FModified{};
  std::string FPath;
  int FFd = -1;
  int64_t FSize = 0;
};
