// Byte comparison: every difference found in order, next and previous differences.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "document/engine/CellHighlight.h"
#include "document/engine/CompareBytes.h"

namespace {

// Checks the byte comparison against a plain byte-by-byte reference, and the rules for marking
// cells in the view. Naive lists the differing offsets in order, and the callback scan, the next
// search and the previous search must all agree with that one list. U only reinterprets a string's
// bytes, so the string must outlive the pointer.
std::vector<int64_t> Naive(const std::string& A, const std::string& B) {
  std::vector<int64_t> diffs;
  for (size_t i = 0; i < A.size(); ++i)
    if (A[i] != B[i]) diffs.push_back(static_cast<int64_t>(i));
  return diffs;
}

const uint8_t* U(const std::string& S) {
  return reinterpret_cast<const uint8_t*>(S.data());
}

TEST(CompareBytesTest, EveryDifferenceIsFoundOnceInOrder) {
  std::mt19937 random(7);
  // The sizes include zero and both sides of 8, and several are not multiples of 8, leaving a
  // remainder at the end.
  for (size_t size : {0u, 1u, 7u, 8u, 9u, 63u, 4096u, 10007u}) {
    std::string a(size, '\0');
    for (char& c : a) c = static_cast<char>(random());
    std::string b = a;
    for (size_t i = 0; i < size; ++i)
      if (random() % 17 == 0 || i == size - 1 || i % 8 == 7) b[i] = static_cast<char>(b[i] ^ (1 << (i % 8)));
    std::vector<int64_t> found;
    ForEachDifference(U(a), U(b), static_cast<int64_t>(size), [&](int64_t i) { found.push_back(i); });
    const std::vector<int64_t> expected = Naive(a, b);
    EXPECT_EQ(found, expected) << size;

    // Next and previous difference from every position agree with the list.
    for (int64_t from = 0; from < int64_t(size); from += 97) {
      // Both searches include the starting position itself: lower_bound finds the first difference
      // at or after it, and the element before upper_bound is the last at or before it.
      auto next = std::lower_bound(expected.begin(), expected.end(), from);
      EXPECT_EQ(NextDifference(U(a), U(b), int64_t(size), from), next == expected.end() ? -1 : *next);
      auto prev = std::upper_bound(expected.begin(), expected.end(), from);
      EXPECT_EQ(PreviousDifference(U(a), U(b), int64_t(size), from),
                prev == expected.begin() ? -1 : *std::prev(prev));
    }
  }
}

TEST(CompareBytesTest, EqualSpansHaveNoDifference) {
  const std::string a(9000, 'q');
  EXPECT_EQ(NextDifference(U(a), U(a), 9000, 0), -1);
  EXPECT_EQ(PreviousDifference(U(a), U(a), 9000, 8999), -1);
  // Starting at the size itself is allowed and finds nothing.
  EXPECT_EQ(NextDifference(U(a), U(a), 9000, 9000), -1);
}

TEST(CompareBytesTest, CellsAreMarkedInsideTheDataOnly) {
  EXPECT_TRUE(ZeroMarked(0, 1, 0));
  EXPECT_FALSE(ZeroMarked(1, 1, 0));
  EXPECT_FALSE(ZeroMarked(0, 1, 7));
  EXPECT_TRUE(DifferenceMarked(2, 4, 3, 1, 2));
  EXPECT_FALSE(DifferenceMarked(3, 4, 3, 1, 2));  // beyond the shorter document
  EXPECT_FALSE(DifferenceMarked(2, 4, 3, 5, 5));
  EXPECT_EQ(ScanHighlight(true).Background, 0x800000u);
  EXPECT_EQ(ScanHighlight(false).Text, 0x808080u);
  EXPECT_EQ(CompareHighlight(true).Background, 0x000000u);
  EXPECT_EQ(CompareHighlight(false).Text, 0x000000u);
}

}  // namespace
