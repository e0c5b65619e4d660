#include "document/engine/ChunkAnchors.h"

#include <algorithm>
#include <tuple>

namespace {

struct TKey {
  uint64_t Hash;
  uint32_t Length;
  uint32_t Index;  // relative to the range's start
  bool operator<(const TKey& Other) const {
    return std::tie(Hash, Length, Index) < std::tie(Other.Hash, Other.Length, Other.Index);
  }
  bool SameContent(const TKey& Other) const { return Hash == Other.Hash && Length == Other.Length; }
};

std::vector<TKey> SortedKeys(const std::vector<TContentChunk>& Chunks, size_t From, size_t To) {
  std::vector<TKey> keys;
  keys.reserve(To - From);
  for (size_t i = From; i < To; ++i)
    keys.push_back({Chunks[i].Hash, Chunks[i].Length, static_cast<uint32_t>(i - From)});
  std::sort(keys.begin(), keys.end());
  return keys;
}

// The end of the run of keys with the same content as Keys[At].
size_t GroupEnd(const std::vector<TKey>& Keys, size_t At) {
  size_t end = At + 1;
  while (end < Keys.size() && Keys[end].SameContent(Keys[At])) ++end;
  return end;
}

// The longest subsequence of Pairs (sorted by first) whose seconds increase: patience
// sorting with links back, O(n log n).
std::vector<std::pair<size_t, size_t>> LongestIncreasing(
    const std::vector<std::pair<size_t, size_t>>& Pairs) {
  std::vector<size_t> tails;  // index into Pairs of the smallest tail of each length
  std::vector<size_t> previous(Pairs.size(), SIZE_MAX);
  for (size_t i = 0; i < Pairs.size(); ++i) {
    const auto at = std::lower_bound(tails.begin(), tails.end(), Pairs[i].second,
                                     [&](size_t t, size_t value) { return Pairs[t].second < value; });
    if (at != tails.begin()) previous[i] = *(at - 1);
    if (at == tails.end())
      tails.push_back(i);
    else
      *at = i;
  }
  std::vector<std::pair<size_t, size_t>> out;
  for (size_t i = tails.empty() ? SIZE_MAX : tails.back(); i != SIZE_MAX; i = previous[i])
    out.push_back(Pairs[i]);
  std::reverse(out.begin(), out.end());
  return out;
}

constexpr int MaxDepth = 4;

void Refine(const std::vector<TContentChunk>& A, size_t FromA, size_t ToA,
            const std::vector<TContentChunk>& B, size_t FromB, size_t ToB, int Depth,
            std::vector<std::pair<size_t, size_t>>& Out) {
  if (FromA >= ToA || FromB >= ToB) return;
  const auto pairs = MatchUniqueChunks(A, FromA, ToA, B, FromB, ToB);
  size_t a = FromA, b = FromB;
  for (const auto& [i, j] : pairs) {
    if (Depth < MaxDepth) Refine(A, a, i, B, b, j, Depth + 1, Out);
    Out.emplace_back(i, j);
    a = i + 1;
    b = j + 1;
  }
  if (!pairs.empty() && Depth < MaxDepth) Refine(A, a, ToA, B, b, ToB, Depth + 1, Out);
}

}  // namespace

std::vector<std::pair<size_t, size_t>> MatchUniqueChunks(const std::vector<TContentChunk>& A, size_t FromA,
                                                         size_t ToA, const std::vector<TContentChunk>& B,
                                                         size_t FromB, size_t ToB) {
  const std::vector<TKey> keysA = SortedKeys(A, FromA, ToA), keysB = SortedKeys(B, FromB, ToB);
  std::vector<std::pair<size_t, size_t>> pairs;
  for (size_t i = 0, j = 0; i < keysA.size() && j < keysB.size();) {
    const size_t endA = GroupEnd(keysA, i), endB = GroupEnd(keysB, j);
    if (keysA[i].SameContent(keysB[j])) {
      if (endA == i + 1 && endB == j + 1) pairs.emplace_back(FromA + keysA[i].Index, FromB + keysB[j].Index);
      i = endA;
      j = endB;
    } else if (keysA[i] < keysB[j]) {
      i = endA;
    } else {
      j = endB;
    }
  }
  std::sort(pairs.begin(), pairs.end());
  return LongestIncreasing(pairs);
}

std::vector<TChunkAnchor> FindChunkAnchors(const std::vector<TContentChunk>& A,
                                           const std::vector<TContentChunk>& B) {
  std::vector<std::pair<size_t, size_t>> pairs;
  Refine(A, 0, A.size(), B, 0, B.size(), 0, pairs);
  std::vector<TChunkAnchor> anchors;
  for (const auto& [i, j] : pairs) {
    if (!anchors.empty() && anchors.back().PosA + anchors.back().Length == A[i].Pos &&
        anchors.back().PosB + anchors.back().Length == B[j].Pos)
      anchors.back().Length += A[i].Length;
    else
      anchors.push_back({A[i].Pos, B[j].Pos, A[i].Length});
  }
  return anchors;
}
