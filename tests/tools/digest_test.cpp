// CRC-32 and MD5: published vectors, piecewise feeding, padding edges, the context
// contract, and zlib / OpenSSL as oracles on random inputs.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "tools/engine/Crc32.h"
#include "tools/engine/Md5.h"

#ifdef QUILLON_HAVE_OPENSSL
#include <openssl/evp.h>
#endif

namespace {

// Each check that loops over this list holds all three methods to the same result, so a method
// added to the enumeration has to be added here to be covered.
const TCrc32Method AllCrcMethods[] = {TCrc32Method::cmBytewise, TCrc32Method::cmSlicing,
                                      TCrc32Method::cmFolding};

// Draws one number per byte, so with the fixed seeds used below every run sees the same data.
std::vector<uint8_t> RandomBytes(std::mt19937& rng, size_t n) {
  std::vector<uint8_t> v(n);
  for (auto& b : v) b = static_cast<uint8_t>(rng());
  return v;
}

// Splits [0, n) into random pieces (empty ones included) and hands each to Feed.
template <typename TFeed>
void FeedInPieces(std::mt19937& rng, const uint8_t* data, size_t n, TFeed feed) {
  size_t pos = 0;
  while (pos < n) {
    // Pieces are 0 to 149 bytes long, so they can be empty, stay within a 64-byte block or span
    // several. An empty piece makes no progress and the loop simply draws again.
    const size_t piece = std::min(n - pos, static_cast<size_t>(rng() % 150));
    feed(data + pos, piece);
    pos += piece;
  }
  // Ends with an empty piece whose pointer is one past the data; it must change nothing and must
  // not be read through.
  feed(data + n, 0);
}

// Needs a pieceSize above zero, or the loop would not advance. An empty string makes no update at
// all, so it covers Md5Init followed directly by Md5Final.
std::string Md5OfPieces(const std::string& s, size_t pieceSize) {
  TMd5Context c;
  Md5Init(c);
  for (size_t i = 0; i < s.size(); i += pieceSize)
    Md5Update(c, s.data() + i, std::min(pieceSize, s.size() - i));
  return Md5Final(c);
}

#ifdef QUILLON_HAVE_OPENSSL
std::string OpenSslMd5(const uint8_t* p, size_t n) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EXPECT_EQ(EVP_Digest(p, n, digest, &length, EVP_md5(), nullptr), 1);
  static const char digits[] = "0123456789abcdef";
  std::string text;
  // Writes the high half of each byte first, in lower case, to match the text that Md5Of returns.
  for (unsigned i = 0; i < length; ++i) {
    text += digits[digest[i] >> 4];
    text += digits[digest[i] & 15];
  }
  return text;
}
#endif

TEST(Md5, PublishedVectorsInOnePieceAndInPieces) {
  const struct {
    const char* Text;
    const char* Digest;
  } cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& c : cases) {
    const std::string text = c.Text;
    EXPECT_EQ(Md5Of(text.data(), text.size()), c.Digest) << text;
    // 1 and 3 fill the 64-byte block bit by bit, 64 hits its boundary exactly, and 63 and 65 make
    // the boundary move through the pieces.
    for (size_t piece : {1, 3, 63, 64, 65})
      EXPECT_EQ(Md5OfPieces(text, piece), c.Digest) << text << " in pieces of " << piece;
  }
}

TEST(Md5, PaddingEdgesAroundTheCountField) {
  // 55 bytes leave room for the 0x80 byte and the count in the same block; 56 do not
  // and need a whole extra block. Each length checked against a digest of known value.
  const struct {
    size_t Length;
    const char* Digest;  // MD5 of Length bytes 'a'
  } cases[] = {
      {55, "ef1772b6dff9a122358552954ad0df65"},  {56, "3b0c8ac703f828b04c6c197006d17218"},
      {57, "652b906d60af96844ebd21b674f35e93"},  {63, "b06521f39153d618550606be297466d5"},
      {64, "014842d480b571495a4a0363793f7367"},  {65, "c743a45e0d2e6a95cb859adae0248435"},
      {119, "8a7bd0732ed6a28ce75f6dabc90e1613"}, {120, "5f61c0ccad4cac44c75ff505e1f1e537"},
      {128, "e510683b3f5ffe4093d021808bc6ff70"},
  };
  // The eight-byte count and the 0x80 byte decide the edge: 55 + 1 + 8 = 64 just fits, while 56
  // spills over. 119 and 120 repeat this one block later, and 64 and 128 leave a final block made
  // of padding alone.
  for (const auto& c : cases) {
    const std::string text(c.Length, 'a');
    EXPECT_EQ(Md5Of(text.data(), text.size()), c.Digest) << c.Length;
    EXPECT_EQ(Md5OfPieces(text, 7), c.Digest) << c.Length;
  }
}

TEST(Md5, FinalWipesTheContextAndTransformArgumentIsUsed) {
  // Static, so that the lambda can count without capturing anything. It is reset on the next line
  // because a static keeps its value if the test is repeated in one process.
  static int calls;
  calls = 0;
  TMd5Transform counting = [](uint32_t* state, const uint8_t* block) {
    ++calls;
    Md5Transform(state, block);
  };
  const std::string text(200, 'x');  // 3 whole blocks + 8 bytes, padded into one more
  TMd5Context c;
  Md5Init(c);
  Md5Update(c, text.data(), 100, counting);
  Md5Update(c, text.data() + 100, 100, counting);
  // The count is kept in bits: 200 bytes * 8 = 1600, with the high word still zero.
  EXPECT_EQ(c.Count[0], 1600u);
  EXPECT_EQ(c.Count[1], 0u);
  // The transform is passed again here because the padded last block is processed in Md5Final.
  // Three calls come from the updates and the fourth from this one.
  const std::string digest = Md5Final(c, counting);
  EXPECT_EQ(digest, Md5Of(text.data(), text.size()));
  EXPECT_EQ(calls, 4);
  const TMd5Context zero{};
  // Compares the raw bytes, so buffered input and state must both be zero after Md5Final, not just
  // the counters.
  EXPECT_EQ(std::memcmp(&c, &zero, sizeof c), 0);
}

TEST(Md5, BitCountCarriesIntoTheHighWord) {
  TMd5Context c;
  Md5Init(c);
  c.Count[0] = 0xFFFFFF00u;  // 32 bytes already buffered, 2^29 bytes counted so far
  const std::vector<uint8_t> block(64, 0x5A);
  // Adds 512 bits: 0xFFFFFF00 + 0x200 = 0x100000100, which leaves 0x100 in the low word and
  // carries 1 into the high one.
  Md5Update(c, block.data(), block.size());
  EXPECT_EQ(c.Count[0], 0x00000100u);
  EXPECT_EQ(c.Count[1], 1u);
}

TEST(Crc32, CheckValuesForEveryMethod) {
  const struct {
    std::string Text;
    uint32_t Crc;
  } cases[] = {
      {"", 0x00000000},
      {"a", 0xE8B7BE43},
      {"123456789", 0xCBF43926},
      {"The quick brown fox jumps over the lazy dog", 0x414FA339},
      {std::string(1000, '\0'), 0x060B1780},
  };
  for (const auto& c : cases) {
    const uint32_t want = c.Crc;
    EXPECT_EQ(Crc32Of(c.Text.data(), c.Text.size()), want) << c.Text.size();
    for (TCrc32Method m : AllCrcMethods) {
      uint32_t r;
      Crc32Init(r);
      Crc32UpdateWith(m, r, c.Text.data(), c.Text.size());
      // The update functions work on the raw register, so the caller inverts it to get the CRC;
      // Crc32Of returns it already inverted. The length is printed because one of the inputs is
      // all NUL bytes.
      EXPECT_EQ(~r, want) << "method " << static_cast<int>(m) << ", length " << c.Text.size();
    }
  }
}

TEST(Crc32, EmptyInputKeepsTheRegisterAndTableIsTheStandardOne) {
  uint32_t r;
  Crc32Init(r);
  EXPECT_EQ(r, 0xFFFFFFFFu);
  // A null pointer is accepted together with length 0, and the register must stay as it was.
  Crc32Update(r, nullptr, 0);
  EXPECT_EQ(r, 0xFFFFFFFFu);
  EXPECT_EQ(~r, 0u);
  EXPECT_EQ(Crc32Table[0], 0u);
  EXPECT_EQ(Crc32Table[1], 0x77073096u);
  // Entry 128 is the reflected CRC-32 polynomial itself: seven steps shift 128 down to 1, and the
  // eighth shifts that bit out and leaves the polynomial.
  EXPECT_EQ(Crc32Table[128], 0xEDB88320u);
  EXPECT_EQ(Crc32Table[255], 0x2D02EF8Du);
}

TEST(Crc32, MatchesZlibOnRandomInputsOfManyLengthsAlignmentsAndPieces) {
  std::mt19937 rng(20261214);
  // Must hold the longest length plus the largest offset, 65553 + 15 = 65568 bytes. Raising either
  // of them means enlarging the pool.
  const std::vector<uint8_t> pool = RandomBytes(rng, 70000);
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= 600; ++n) lengths.push_back(n);
  for (size_t n : {1023, 1024, 1025, 4095, 4096, 4097, 65535, 65536 + 17}) lengths.push_back(n);
  for (size_t n : lengths) {
    // Lengths below 600 use offsets 0, 5, 10 and 15 to save time; the longer ones run at all 16.
    for (size_t offset = 0; offset < 16; offset += (n < 600 ? 5 : 1)) {
      const uint8_t* p = pool.data() + offset;
      const auto want = static_cast<uint32_t>(crc32_z(0, p, n));
      for (TCrc32Method m : AllCrcMethods) {
        uint32_t r;
        Crc32Init(r);
        Crc32UpdateWith(m, r, p, n);
        ASSERT_EQ(~r, want) << "method " << static_cast<int>(m) << ", length " << n << ", offset " << offset;
      }
      uint32_t r;
      Crc32Init(r);
      // The lambda updates r by reference, so the register carries over from piece to piece and
      // the pieces must arrive in order.
      FeedInPieces(rng, p, n, [&](const uint8_t* q, size_t k) { Crc32Update(r, q, k); });
      ASSERT_EQ(~r, want) << "pieces, length " << n << ", offset " << offset;
    }
  }
}

// Every length around the folding path's block and set-up sizes, at every alignment, and
// continued from a register other than the initial one (as the later pieces of a piecewise
// computation are).
TEST(Crc32, EveryMethodMatchesZlibOnEveryShortLengthAlignmentAndRegister) {
  std::mt19937 rng(1024);
  // The 16 extra bytes leave room for 1024 bytes starting at offset 15.
  const std::vector<uint8_t> pool = RandomBytes(rng, 1024 + 16);
  for (size_t n = 0; n <= 1024; ++n)
    for (size_t offset = 0; offset < 16; ++offset)
      for (uint32_t start : {0xFFFFFFFFu, static_cast<uint32_t>(rng())}) {
        const uint8_t* p = pool.data() + offset;
        // zlib takes and returns the complemented register.
        const auto want = static_cast<uint32_t>(~crc32_z(~start & 0xFFFFFFFFu, p, n));
        for (TCrc32Method m : AllCrcMethods) {
          uint32_t r = start;
          Crc32UpdateWith(m, r, p, n);
          ASSERT_EQ(r, want) << "method " << static_cast<int>(m) << ", length " << n << ", offset " << offset;
        }
        // Checks the entry point that takes no method as well, from the same starting register.
        uint32_t r = start;
        Crc32Update(r, p, n);
        ASSERT_EQ(r, want) << "length " << n << ", offset " << offset;
      }
}

#ifdef QUILLON_HAVE_OPENSSL
TEST(Md5, MatchesOpenSslOnRandomInputsOfManyLengthsAlignmentsAndPieces) {
  std::mt19937 rng(7);
  const std::vector<uint8_t> pool = RandomBytes(rng, 70000);
  std::vector<size_t> lengths;
  for (size_t n = 0; n <= 300; ++n) lengths.push_back(n);
  // 4096 + 55 and 4096 + 56 put the padding edge behind many whole blocks, and 511 to 513 surround
  // a block boundary.
  for (size_t n : {511, 512, 513, 4096 + 55, 4096 + 56, 65536 + 3}) lengths.push_back(n);
  for (size_t n : lengths) {
    for (size_t offset = 0; offset < 8; offset += 3) {
      const uint8_t* p = pool.data() + offset;
      const std::string want = OpenSslMd5(p, n);
      ASSERT_EQ(Md5Of(p, n), want) << "length " << n << ", offset " << offset;
      TMd5Context c;
      Md5Init(c);
      FeedInPieces(rng, p, n, [&](const uint8_t* q, size_t k) { Md5Update(c, q, k); });
      ASSERT_EQ(Md5Final(c), want) << "pieces, length " << n << ", offset " << offset;
    }
  }
}
#else
// Keeps the same test name in builds without OpenSSL, so it is listed as skipped and does not
// vanish from the results.
TEST(Md5, MatchesOpenSslOnRandomInputsOfManyLengthsAlignmentsAndPieces) {
  GTEST_SKIP() << "OpenSSL is not installed; the RFC vectors above still apply";
}
#endif

}  // namespace
