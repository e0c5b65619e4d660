/*
 * Feeds hand-built byte arrays to the zlib and picture readers and compares what comes back with
 * values worked out by hand. Small builders write header fields at fixed offsets, and the code
 * under test gets a pointer and a length. Bad inputs are mostly good ones that were cut short or
 * had a few bytes changed. The last test needs no bytes: it checks how a found picture and an
 * inflated size combine into a status text and tabs.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "tools/PictureBuilders.h"
#include "tools/engine/InterpretOutcome.h"
#include "tools/engine/PcxDecoder.h"
#include "tools/engine/PictureHeaders.h"
#include "tools/engine/TargaDecoder.h"
#include "tools/engine/ZlibInflate.h"

namespace {

using quillontest::PutBe;
using quillontest::PutLe;
using quillontest::TBytes;

// compress overwrites the worst-case size with the real one, and the resize cuts the rest off, so
// the result is exactly the stream.
TBytes Compressed(const TBytes& Plain) {
  uLongf size = compressBound(static_cast<uLong>(Plain.size()));
  TBytes out(size);
  EXPECT_EQ(compress(out.data(), &size, Plain.data(), static_cast<uLong>(Plain.size())), Z_OK);
  out.resize(size);
  return out;
}

// b[i / 2] is already filled because i / 2 is less than i for i above 0: b[8] comes from b[4],
// b[2], b[1] and so from b[0]. A fixed seed repeats the same bytes in each run.
TBytes Pattern(size_t Size, uint32_t Seed) {
  std::mt19937 random(Seed);
  TBytes b(Size);
  // Compressible but not trivially: short repeats of random bytes.
  for (size_t i = 0; i < Size; ++i) b[i] = i % 7 == 0 ? static_cast<uint8_t>(random()) : b[i / 2];
  return b;
}

TEST(ZlibInflate, InflatesStreamsAndIgnoresTrailingBytes) {
  struct TCase {
    const char* Name;
    size_t PlainSize;
    TBytes Trailer;
  };
  const TCase cases[] = {
      {"empty stream", 0, {}},
      {"small", 100, {}},
      {"several output blocks", 300000, {}},
      {"with trailing garbage", 5000, {0xDE, 0xAD, 0xBE, 0xEF, 0x78, 0x9C}},
  };
  for (const auto& c : cases) {
    const TBytes plain = Pattern(c.PlainSize, 7);
    TBytes data = Compressed(plain);
    // Taken before the trailer goes on, since Consumed must count the stream alone.
    const size_t streamSize = data.size();
    data.insert(data.end(), c.Trailer.begin(), c.Trailer.end());
    const TInflateResult r = InflateZlib(data.data(), data.size());
    EXPECT_TRUE(r.Ok) << c.Name << ": " << r.Error;
    EXPECT_FALSE(r.Truncated) << c.Name;
    EXPECT_EQ(r.Data, plain) << c.Name;
    EXPECT_EQ(r.Consumed, streamSize) << c.Name;
  }
}

TEST(ZlibInflate, DamagedTruncatedAndForeignDataAreErrors) {
  const TBytes good = Compressed(Pattern(100000, 3));
  TBytes corrupt = good;
  // A zlib stream ends in a four-byte Adler-32, so the compressed data stays intact and only the
  // final comparison can notice this.
  corrupt[corrupt.size() - 2] ^= 0x55;  // the checksum
  TBytes damaged = good;
  damaged[2] ^= 0xFF;  // the first deflate block's header
  const TBytes truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
  const TBytes headerOnly(good.begin(), good.begin() + 2);
  const TBytes text = {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'};
  const std::pair<const char*, TBytes> cases[] = {
      {"checksum", corrupt}, {"block header", damaged}, {"truncated", truncated}, {"header only", headerOnly},
      {"text", text},        {"nothing", {}},
  };
  for (const auto& [name, data] : cases) {
    const TInflateResult r = InflateZlib(data.data(), data.size());
    EXPECT_FALSE(r.Ok) << name;
    EXPECT_FALSE(r.Error.empty()) << name;
    // Half a stream can inflate in part, yet a failure must hand back no bytes that could pass for
    // a result.
    EXPECT_TRUE(r.Data.empty()) << name;
  }
  EXPECT_EQ(InflateZlib(truncated.data(), truncated.size()).Error, "the zlib stream is truncated");
}

TEST(ZlibInflate, OutputStopsAtTheLimit) {
  const TBytes zeros(20 << 20, 0);  // 20 MiB of zeros pack into about 20 KiB
  const TBytes bomb = Compressed(zeros);
  ASSERT_LT(bomb.size(), 100000u);
  // Reaching the limit counts as success: Ok stays true and Truncated alone reports the cut.
  const TInflateResult cut = InflateZlib(bomb.data(), bomb.size(), 1 << 20);
  EXPECT_TRUE(cut.Ok);
  EXPECT_TRUE(cut.Truncated);
  EXPECT_EQ(cut.Data.size(), size_t{1} << 20);
  // A stream exactly as long as the limit is whole.
  const TBytes exact = Compressed(TBytes(65536, 1));
  // Catches a reader that reports truncation as soon as its output is full, without checking
  // whether the stream has ended.
  const TInflateResult whole = InflateZlib(exact.data(), exact.size(), 65536);
  EXPECT_TRUE(whole.Ok);
  EXPECT_FALSE(whole.Truncated);
  EXPECT_EQ(whole.Data.size(), 65536u);
}

TEST(PcxDecoder, DecodesEachLayout) {
  const TBytes p256 = quillontest::Pcx256(5, 3);
  const auto image = DecodePcx(p256.data(), p256.size());
  ASSERT_TRUE(image);
  EXPECT_EQ(image->Width, 5u);
  EXPECT_EQ(image->Height, 3u);
  // Row 1, column 3 is element 8. Pixels are 0xAARRGGBB, so red 4, green 251 and blue 7 give
  // 0xFF04FB07.
  EXPECT_EQ(image->Pixels[1 * 5 + 3], 0xFF000000u | (4u << 16) | (251u << 8) | 7u);

  // Monochrome: 10 pixels wide, 2 bytes a line, pattern 10110000 00000000 then all set.
  TBytes mono = quillontest::PcxHeader(10, 2, 1, 1, 2);
  // A byte whose top two bits are not both set stands for itself, as 0xB0 and 0x00 do; 0xC2 says
  // that the next byte occurs twice. The last 6 of the 16 bits in a row are padding.
  mono.insert(mono.end(), {0xB0, 0x00, 0xC2, 0xFF});
  const auto m = DecodePcx(mono.data(), mono.size());
  ASSERT_TRUE(m);
  const uint32_t k = 0xFF000000u, w = 0xFFFFFFFFu;
  EXPECT_EQ(std::vector<uint32_t>(m->Pixels.begin(), m->Pixels.begin() + 10),
            (std::vector<uint32_t>{w, k, w, w, k, k, k, k, k, k}));
  EXPECT_EQ(m->Pixels[19], w);

  // True colour in three planes: one line of two pixels, red plane then green then blue.
  TBytes rgb = quillontest::PcxHeader(2, 1, 8, 3, 2);
  rgb.insert(rgb.end(), {0x10, 0x20, 0x30, 0x40, 0x50, 0x60});
  const auto t = DecodePcx(rgb.data(), rgb.size());
  ASSERT_TRUE(t);
  EXPECT_EQ(t->Pixels, (std::vector<uint32_t>{0xFF103050u, 0xFF204060u}));

  // Sixteen colours in four bit planes, colours from the header's palette.
  TBytes ega = quillontest::PcxHeader(8, 1, 1, 4, 1);
  // The palette starts at byte 16 with three bytes a colour, red first, so colour 5 is at byte 31.
  PutBe(ega, 16 + 3 * 5, 0xABCDEF, 3);  // colour 5 = planes 0 and 2
  // One byte for each plane, lowest first: the leftmost pixel is set in planes 0 and 2, which
  // makes 1 + 4 = 5.
  ega.insert(ega.end(), {0x80, 0x00, 0x80, 0x00});
  const auto e = DecodePcx(ega.data(), ega.size());
  ASSERT_TRUE(e);
  EXPECT_EQ(e->Pixels[0], 0xFFABCDEFu);
}

TEST(PcxDecoder, RefusesBadHeadersAndShortData) {
  const TBytes good = quillontest::Pcx256(4, 4);
  TBytes shortData(good.begin(), good.begin() + 128 + 5);
  TBytes badLayout = good;
  badLayout[3] = 3;
  TBytes narrowLines = good;
  PutLe(narrowLines, 66, 3, 2);  // 3 bytes cannot hold 4 pixels
  // The header claims over 4 billion pixels, but 64 bytes of 0xFF make at most 32 runs of 63, or
  // 2016 pixels.
  TBytes huge = quillontest::PcxHeader(65535, 65535, 8, 1, 65535);
  huge.insert(huge.end(), 64, 0xFF);
  TBytes notPcx = good;
  notPcx[0] = 0x0B;
  const std::pair<const char*, TBytes> cases[] = {
      {"short", shortData}, {"layout", badLayout}, {"narrow lines", narrowLines},
      {"huge", huge},       {"magic", notPcx},     {"header only", TBytes(good.begin(), good.begin() + 128)},
  };
  for (const auto& [name, data] : cases) EXPECT_FALSE(DecodePcx(data.data(), data.size())) << name;
}

// A Targa header for a W x H picture of the given type and depth; the caller appends
// the colour map and the pixels.
TBytes TargaHeader(uint8_t Type, uint16_t W, uint16_t H, uint8_t Depth, uint8_t Descriptor = 0) {
  // Bytes left at zero mean no image ID and no colour map. Descriptor 0 stores the bottom row
  // first; 0x20 puts the top row first and 0x10 runs rows from right to left.
  TBytes b(18, 0);
  b[2] = Type;
  PutLe(b, 12, W, 2);
  PutLe(b, 14, H, 2);
  b[16] = Depth;
  b[17] = Descriptor;
  return b;
}

TBytes Concat(TBytes A, const TBytes& B) {
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

TEST(TargaDecoder, DecodesEachKindInTheRightOrientation) {
  TBytes mapped = TargaHeader(1, 2, 1, 8);
  mapped[1] = 1;           // has a map
  PutLe(mapped, 5, 2, 2);  // two entries from index 0
  mapped[7] = 24;
  // Map entries are stored blue first, so entry 0 is 0x010203 and entry 1 is 0x102030; the pixels
  // use entry 1 and then entry 0.
  mapped = Concat(mapped, {0x03, 0x02, 0x01, 0x30, 0x20, 0x10, 1, 0});
  struct TCase {
    const char* Name;
    TBytes Data;
    std::vector<uint32_t> Pixels;  // from the top left
  };
  // Colour bytes are stored blue first. In the bottom-up case the first stored pixel, 1 2 3, is
  // the lower left one and so third in the expected list. With 32 bits the fourth byte is the
  // alpha. The 16-bit words hold five bits a colour: 0x7C00 is full red and 0x001F full blue,
  // widened to 0xFF. In the run-length case 0x81 repeats one pixel twice, and 0x01 announces two
  // pixels written out.
  const TCase cases[] = {
      {"24 bits from the bottom",
       Concat(TargaHeader(2, 2, 2, 24), {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}),
       {0xFF090807u, 0xFF0C0B0Au, 0xFF030201u, 0xFF060504u}},
      {"32 bits from the top",
       Concat(TargaHeader(2, 1, 2, 32, 0x28), {1, 2, 3, 0x80, 4, 5, 6, 0x40}),
       {0x80030201u, 0x40060504u}},
      {"grey, right to left",
       Concat(TargaHeader(3, 2, 1, 8, 0x30), {0x11, 0x22}),
       {0xFF222222u, 0xFF111111u}},
      {"16 bits",
       Concat(TargaHeader(2, 2, 1, 16, 0x20), {0x00, 0x7C, 0x1F, 0x00}),
       {0xFFFF0000u, 0xFF0000FFu}},
      {"mapped", mapped, {0xFF102030u, 0xFF010203u}},
      {"run-length",
       Concat(TargaHeader(10, 2, 2, 24, 0x20), {0x81, 1, 2, 3, 0x01, 4, 5, 6, 7, 8, 9}),
       {0xFF030201u, 0xFF030201u, 0xFF060504u, 0xFF090807u}},
  };
  for (const auto& c : cases) {
    const auto image = DecodeTarga(c.Data.data(), c.Data.size());
    ASSERT_TRUE(image) << c.Name;
    EXPECT_EQ(image->Pixels, c.Pixels) << c.Name;
  }
}

TEST(TargaDecoder, RefusesShortOrForgedData) {
  const TBytes plain = Concat(TargaHeader(2, 2, 2, 24), TBytes(12, 7));
  TBytes badIndex = TargaHeader(1, 1, 1, 8);
  badIndex[1] = 1;
  PutLe(badIndex, 5, 1, 2);
  badIndex[7] = 24;
  badIndex = Concat(badIndex, {1, 2, 3, 5});  // index 5 of a one-entry map
  // 0x83 promises a run of four pixels, but only two bytes of its colour follow. In the huge case
  // a 0xFF packet covers 128 pixels in 4 bytes, so 64 bytes give just 2048 pixels.
  const std::pair<const char*, TBytes> cases[] = {
      {"short pixels", TBytes(plain.begin(), plain.end() - 1)},
      {"short run", Concat(TargaHeader(10, 2, 2, 24), {0x83, 1, 2})},
      {"index outside the map", badIndex},
      {"12 bits", Concat(TargaHeader(2, 1, 1, 12), {1, 2})},
      {"no width", Concat(TargaHeader(2, 0, 1, 24), {1, 2, 3})},
      {"type 4", Concat(TargaHeader(4, 1, 1, 24), {1, 2, 3})},
      {"huge from little", Concat(TargaHeader(10, 65535, 65535, 24), TBytes(64, 0xFF))},
  };
  for (const auto& [name, data] : cases) EXPECT_FALSE(DecodeTarga(data.data(), data.size())) << name;
}

TEST(PictureHeaders, MetafileSizesAtScreenResolution) {
  // The last argument is the units per inch: 720 / 1440 x 96 gives 48 pixels.
  const TBytes wmf = quillontest::PlaceableMetafile(0, 0, 1440, 720, 1440);  // 1 x 0.5 inch
  auto size = ReadMetafileSize(wmf.data(), wmf.size());
  ASSERT_TRUE(size);
  EXPECT_EQ(size->Width, 96u);
  EXPECT_EQ(size->Height, 48u);
  // The frame is measured in hundredths of a millimetre, so 2540 is one inch, or 96 pixels.
  const TBytes emf = quillontest::EnhancedMetafile(2540, 5080);  // 1 x 2 inches
  size = ReadMetafileSize(emf.data(), emf.size());
  ASSERT_TRUE(size);
  EXPECT_EQ(size->Width, 96u);
  EXPECT_EQ(size->Height, 192u);

  TBytes badSum = wmf;
  badSum[20] ^= 1;
  TBytes shortEmf(emf.begin(), emf.begin() + 100);
  TBytes zeroInch = quillontest::PlaceableMetafile(0, 0, 10, 10, 0);
  for (const TBytes& bad : {badSum, shortEmf, zeroInch})
    EXPECT_FALSE(ReadMetafileSize(bad.data(), bad.size()));
}

// 33 bytes are the 8-byte signature and a first chunk of 4 + 4 + 13 + 4. Its checksum stays zero,
// so a probe that verified it would refuse this header.
TBytes PngHeader(uint32_t W, uint32_t H) {
  TBytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  PutBe(b, 8, 13, 4);
  PutBe(b, 12, 0x49484452u, 4);
  PutBe(b, 16, W, 4);
  PutBe(b, 20, H, 4);
  b.resize(33);
  return b;
}

// The reader has to step over the first segment, whose length of 4 includes the length field
// itself, to reach the frame segment at byte 8. That one stores the height before the width.
TBytes JpegHeader(uint16_t W, uint16_t H) {
  TBytes b = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 'J', 'F', 0xFF, 0xC0, 0x00, 0x0B, 8};
  PutBe(b, 13, H, 2);
  PutBe(b, 15, W, 2);
  b.resize(21);
  return b;
}

// A negative height marks rows stored from the top. It is written as two's complement, -17
// becoming 0xFFFFFFEF, and the probe must still report 17.
TBytes BitmapHeader(int32_t W, int32_t H) {
  TBytes b = {'B', 'M'};
  PutLe(b, 14, 40, 4);
  PutLe(b, 18, static_cast<uint32_t>(W), 4);
  PutLe(b, 22, static_cast<uint32_t>(H), 4);
  PutLe(b, 26, 1, 2);
  PutLe(b, 28, 24, 2);
  b.resize(54);
  return b;
}

TBytes IconHeader(uint8_t W, uint8_t H) {
  TBytes b;
  PutLe(b, 2, 1, 2);
  PutLe(b, 4, 1, 2);
  // Width and height belong at bytes 6 and 7, so b must be exactly 6 bytes long by now. A width of
  // 0 stands for 256.
  b.push_back(W);
  b.push_back(H);
  PutLe(b, 14, 40, 4);
  PutLe(b, 18, 22, 4);
  b.resize(62);
  return b;
}

// The pixels are written in full because the size must be refused even when just the last pixel
// byte is missing.
TBytes TargaImage(uint16_t W, uint16_t H) {
  TBytes b(18, 0);
  b[2] = 2;
  PutLe(b, 12, W, 2);
  PutLe(b, 14, H, 2);
  b[16] = 24;
  b.resize(18 + size_t{W} * H * 3, 0x40);
  return b;
}

TBytes TiffHeader(uint32_t W, uint32_t H, bool Big) {
  TBytes b;
  auto put = [&](size_t At, uint32_t V, size_t L) { Big ? PutBe(b, At, V, L) : PutLe(b, At, V, L); };
  b = Big ? TBytes{'M', 'M', 0, 42} : TBytes{'I', 'I', 42, 0};
  put(4, 8, 4);
  put(8, 2, 2);
  // Each entry is tag, type, count and value in 12 bytes. The height is stored as a 16-bit value,
  // so H must stay below 65536.
  put(10, 256, 2), put(12, 4, 2), put(14, 1, 4), put(18, W, 4);
  put(22, 257, 2), put(24, 3, 2), put(26, 1, 4), put(30, H, 2);
  b.resize(38);
  return b;
}

TBytes GifHeader(uint16_t W, uint16_t H) {
  TBytes b = {'G', 'I', 'F', '8', '9', 'a'};
  PutLe(b, 6, W, 2);
  PutLe(b, 8, H, 2);
  b.resize(13);
  return b;
}

TEST(PictureHeaders, ProbeNamesTheFormatAndSize) {
  struct TCase {
    TBytes Data;
    std::string Status;
  };
  const TCase cases[] = {
      {JpegHeader(640, 480), "JPEG 640 x 480"},
      {BitmapHeader(31, -17), "Bitmap 31 x 17"},
      {IconHeader(0, 48), "Icon 256 x 48"},
      {quillontest::PlaceableMetafile(0, 0, 300, 150, 96), "Windows Metafile 300 x 150"},
      {quillontest::EnhancedMetafile(2540, 2540), "Windows Metafile 96 x 96"},
      {TargaImage(3, 2), "Targa 3 x 2"},
      {TiffHeader(70, 90, false), "TIFF 70 x 90"},
      {TiffHeader(70000, 90, true), "TIFF 70000 x 90"},
      {GifHeader(1, 2), "GIF 1 x 2"},
      {PngHeader(100000, 7), "PNG 100000 x 7"},
      {quillontest::Pcx256(8, 2), "PCX 8 x 2"},
  };
  for (const auto& c : cases) {
    const auto probe = ProbePicture(c.Data.data(), c.Data.size());
    ASSERT_TRUE(probe) << c.Status;
    EXPECT_EQ(PictureStatusText(probe->Type, probe->Size.Width, probe->Size.Height), c.Status);
    // Every header cut short is refused, never read past its end.
    for (size_t cut = 0; cut < std::min<size_t>(c.Data.size(), 40); ++cut) {
      // The cut bytes get a vector of their own, so reading past the cut leaves the buffer instead
      // of finding the rest.
      const TBytes copy(c.Data.begin(), c.Data.begin() + static_cast<long>(cut));
      const auto partial = ReadPictureSize(probe->Type, copy.data(), copy.size());
      // This JPEG has its size complete after 17 of its 21 bytes, so a cut copy may still give
      // one.
      if (partial && probe->Type != ptJpeg) ADD_FAILURE() << c.Status << " read from " << cut << " bytes";
    }
  }
}

TEST(PictureHeaders, RandomBytesAreNoPicture) {
  std::mt19937 random(1234);
  for (int round = 0; round < 200; ++round) {
    TBytes b(static_cast<size_t>(random() % 4096));
    for (auto& v : b) v = static_cast<uint8_t>(random());
    EXPECT_FALSE(ProbePicture(b.data(), b.size())) << "round " << round;
  }
  const TBytes zeroWidth = PngHeader(0, 5);
  EXPECT_FALSE(ProbePicture(zeroWidth.data(), zeroWidth.size()));
}

TEST(InterpretOutcome, StatusTabsAndActivePage) {
  const TPictureProbe png{ptPng, {640, 480}};
  const TPictureProbe flat{ptGif, {0, 10}};
  struct TCase {
    std::optional<TPictureProbe> Picture;
    std::optional<TInflatedSize> Inflated;
    std::string Status;
    bool ImageTab, ZlibTab, ZlibActive, Visible;
  };
  // A picture without width counts as none. An inflated stream takes over the status and the
  // active page even beside a picture, and one of 0 bytes still counts as data.
  const TCase cases[] = {
      {std::nullopt, std::nullopt, "No data", false, false, false, false},
      {png, std::nullopt, "PNG 640 x 480", true, false, false, true},
      {flat, std::nullopt, "No data", false, false, false, false},
      {std::nullopt, TInflatedSize{1024, false}, "Data size: 1024 B", false, true, true, true},
      {png, TInflatedSize{0, false}, "Data size: 0 B", true, true, true, true},
      {std::nullopt, TInflatedSize{268435456, true}, "Data size: 268435456 B (truncated)", false, true, true,
       true},
  };
  for (const auto& c : cases) {
    const TInterpretOutcome o = InterpretOutcome(c.Picture, c.Inflated);
    EXPECT_EQ(o.Status, c.Status);
    EXPECT_EQ(o.ImageTab, c.ImageTab) << c.Status;
    EXPECT_EQ(o.ZlibTab, c.ZlibTab) << c.Status;
    EXPECT_EQ(o.ZlibActive, c.ZlibActive) << c.Status;
    EXPECT_EQ(o.PagesVisible, c.Visible) << c.Status;
  }
}

}  // namespace
