#pragma once
// THexFinder's searches over a byte source of any size, read block by block into one
// buffer: each block is preceded by the pattern's length less one of the bytes before it,
// so a match that straddles a block edge is found once, in the block where it ends. The
// editor's find, replace all and the command line's find share it.
//
// The rules are THexFinder's: the same range clamping, the same matches in the same order,
// progress about 500 times over a search of the whole source (position ÷ source size) and
// a Cancel giving "not found".
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "hexview/engine/THexByteSource.h"
#include "hexview/engine/THexFinder.h"

class THexSourceFinder {
 public:
  // Rewrites freshly read bytes before they are searched. Prev is the source byte before
  // Data, 0 at the start of the source.
  using TBlockFilter = std::function<void(uint8_t* Data, size_t Count, uint8_t Prev)>;

  static constexpr int64_t DefaultBlockSize = THexByteSource::DefaultChunkSize;

  explicit THexSourceFinder(const THexByteSource& Source, int64_t BlockSize = DefaultBlockSize,
                            TBlockFilter Filter = {});

  int64_t Find(const THexFindPattern& Pattern, int64_t StartPos, int64_t EndPos,
               const THexFindProgress& Progress = {}) const;
  int64_t FindBackward(const THexFindPattern& Pattern, int64_t StartPos, int64_t EndPos,
                       const THexFindProgress& Progress = {}) const;
  int64_t FindEach(const THexFindPattern& Pattern, int64_t StartPos, int64_t EndPos,
                   const std::function<bool(int64_t Position)>& OnMatch) const;
  int64_t FindChain(const THexFindPattern& Pattern, int64_t StartPos, int64_t EndPos,
                    const std::function<int64_t(int64_t Position)>& OnMatch,
                    const THexFindProgress& Progress = {}) const;

 private:
  // Reads Count bytes at Pos into Dest and runs the filter over them, or the UTF-8 folding
  // the pattern asks for.
  void Fill(const THexFindPattern& Pattern, int64_t Pos, uint8_t* Dest, int64_t Count) const;
  // The last match starting in Lo .. Hi, or -1.
  int64_t LastIn(const THexFindPattern& Pattern, int64_t Lo, int64_t Hi, std::vector<uint8_t>& Buffer) const;

  const THexByteSource& FSource;
  int64_t FBlockSize;
  TBlockFilter FFilter;
};
