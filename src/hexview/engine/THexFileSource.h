#pragma once
// A file read on demand: blocks are read with pread into a bounded cache as they are asked
// for, so opening costs the same for any size. The descriptor stays open for the source's
// life, so a file replaced by renaming another over its name keeps reading as it was.
// Nothing is mapped: a file another program truncates gives a read error, never a signal.
//
// The size is taken when the file opens; a file that later shrinks raises EHexEditor
// "Cannot read NAME: the file became shorter while it was open." on the missing bytes.
// The file's stamp is taken then too; with RefuseChanged it is checked before every block
// the cache does not hold: once another program wrote into the file, reads raise
// EFileChanged instead of handing out its bytes as ours. A document always asks for that;
// a reader that only wants whatever bytes are there now need not.
#include <cstddef>
#include <cstdint>
#include <string>

#include "hexview/engine/FileStamp.h"
#include "hexview/engine/THexBlockCache.h"
#include "hexview/engine/THexStoreSource.h"

class THexFileSource : public THexStoreSource {
 public:
  static constexpr size_t DefaultBlockSize = size_t(256) << 10;
  static constexpr size_t DefaultMaxBlocks = 32;

  // Opens FileName for reading; a file that cannot be opened or measured raises EFOpenError
  // "Cannot open NAME.\r\n(reason.)".
  explicit THexFileSource(const std::string& FileName, size_t BlockSize = DefaultBlockSize,
                          size_t MaxBlocks = DefaultMaxBlocks, bool RefuseChanged = false);
  ~THexFileSource() override;
  THexFileSource(const THexFileSource&) = delete;
  THexFileSource& operator=(const THexFileSource&) = delete;

  int64_t Size() const override { return FSize; }
  bool Visit(int64_t Pos, int64_t Count, const THexChunkVisitor& Visitor) const override;
  // Copy reads the file's descriptor; with RefuseChanged the stamp is checked after it.
  int64_t CopyOut(int64_t Pos, int64_t Count, const THexDescriptorCopy& Copy) const override;
  const std::string& FileName() const { return FFileName; }
  // The file as it was when it was opened.
  const TFileStamp& Stamp() const { return FStamp; }
  // How many blocks the cache holds now (never more than MaxBlocks).
  size_t CachedBlocks() const { return FCache.BlockCount(); }

 private:
  size_t FillBlock(int64_t Index, uint8_t* Dest) const;
  // With RefuseChanged: raises EFileChanged once the file is no longer the one opened.
  void CheckUnchanged() const;

  std::string FFileName;
  int FFd = -1;
  int64_t FSize = 0;
  TFileStamp FStamp;
  bool FRefuseChanged;
  mutable THexBlockCache FCache;
};
