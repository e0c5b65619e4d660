/*
 * Builds small PE images in memory, extracts their icon with TPeIconReader::FirstIcon and checks
 * the bytes of the ICO file it returns. GroupEntry and Group lay out the group resource (type 14),
 * whose entries name image resources (type 3) by ID. At32 reads the little-endian fields of the
 * result back. An empty result means that no icon was found.
 */
#include <gtest/gtest.h>

#include "document/PeImageBuilder.h"
#include "document/engine/TPeIconReader.h"

using namespace pefixture;

namespace {

// An icon group entry: width, height, colours, reserved, planes, bit count, size, ID.
TBytes GroupEntry(uint8_t Size, uint32_t Bytes, uint16_t Id) {
  // Fields are appended in ascending offset order, each starting where the last one ended, up to
  // 14 bytes. An ICO file's entry has 16, because a 4-byte file offset replaces the 2-byte ID.
  TBytes e = {Size, Size, 0, 0};
  Put16(e, 4, 1);
  Put16(e, 6, 32);
  Put32(e, 8, Bytes);
  Put16(e, 12, Id);
  return e;
}

TBytes Group(const std::vector<TBytes>& Entries, uint16_t Type = 1) {
  TBytes g;
  Put16(g, 0, 0);
  Put16(g, 2, Type);
  Put16(g, 4, static_cast<uint16_t>(Entries.size()));
  for (const TBytes& e : Entries) g.insert(g.end(), e.begin(), e.end());
  return g;
}

uint32_t At32(const std::vector<uint8_t>& B, size_t At) {
  // The top byte is widened before the shift; as a plain int, a value of 0x80 or more would be
  // shifted into the sign bit.
  return B[At] | B[At + 1] << 8 | B[At + 2] << 16 | uint32_t(B[At + 3]) << 24;
}

}  // namespace

TEST(PeIconReader, TheFirstGroupBecomesAnIcoFileWithAllItsImages) {
  const TBytes small(40, 0x11), large(100, 0x22);
  // Group 8 would give one image of width 48, so the count of 2 and the width of 16 below show
  // that group 7 was taken.
  const TBytes image = Image(std::vector<TResource>{
      {3, 1, small},
      {3, 2, large},
      {14, 7, Group({GroupEntry(16, 40, 1), GroupEntry(32, 100, 2)})},
      {14, 8, Group({GroupEntry(48, 40, 1)})},
  });
  const std::vector<uint8_t> ico = TPeIconReader::FirstIcon(image);
  ASSERT_EQ(ico.size(), 6u + 2 * 16 + 40 + 100);
  EXPECT_EQ(ico[2], 1);  // an icon file
  EXPECT_EQ(ico[4], 2);  // two images
  EXPECT_EQ(ico[6], 16);
  EXPECT_EQ(At32(ico, 6 + 8), 40u);
  // Image data starts after the 6-byte header and two 16-byte entries: 6 + 32 = 38. The second
  // image follows the 40 bytes of the first, at 78.
  EXPECT_EQ(At32(ico, 6 + 12), 38u);
  EXPECT_EQ(ico[22], 32);
  EXPECT_EQ(At32(ico, 22 + 8), 100u);
  EXPECT_EQ(At32(ico, 22 + 12), 78u);
  EXPECT_EQ(ico[38], 0x11);
  EXPECT_EQ(ico[78], 0x22);
  EXPECT_EQ(ico.back(), 0x22);
}

TEST(PeIconReader, MissingOrBrokenGroupsGiveNoIcon) {
  const TBytes data(10, 1);
  // An image the group lists but the file lacks is left out; none left: no icon.
  auto ico = TPeIconReader::FirstIcon(Image(
      std::vector<TResource>{{3, 1, data}, {14, 1, Group({GroupEntry(16, 10, 1), GroupEntry(32, 10, 9)})}}));
  EXPECT_EQ(ico.size(), 6u + 16 + 10);
  EXPECT_TRUE(TPeIconReader::FirstIcon(
                  Image(std::vector<TResource>{{3, 1, data}, {14, 1, Group({GroupEntry(16, 10, 9)})}}))
                  .empty());
  // Not an icon group (type 2 is a cursor group), a group cut short, no group at all.
  EXPECT_TRUE(TPeIconReader::FirstIcon(
                  Image(std::vector<TResource>{{3, 1, data}, {14, 1, Group({GroupEntry(16, 10, 1)}, 2)}}))
                  .empty());
  TBytes cut = Group({GroupEntry(16, 10, 1), GroupEntry(16, 10, 1)});
  // The header still promises two entries, but the second has lost its last 3 bytes. The intact
  // first entry does not save the group.
  cut.resize(cut.size() - 3);
  EXPECT_TRUE(TPeIconReader::FirstIcon(Image(std::vector<TResource>{{3, 1, data}, {14, 1, cut}})).empty());
  EXPECT_TRUE(TPeIconReader::FirstIcon(Image(std::vector<TResource>{{3, 1, data}})).empty());
  EXPECT_TRUE(TPeIconReader::FirstIcon(TBytes(512, 0)).empty());
}

TEST(PeIconReader, OneHugeImageNamedManyTimesStaysBounded) {
  // The entries state a size of 0, so the limit has to work on the real size of the resource they
  // all share.
  std::vector<TBytes> entries(100, GroupEntry(16, 0, 1));
  const TBytes huge(1 << 20, 0x5A);
  const auto ico =
      TPeIconReader::FirstIcon(Image(std::vector<TResource>{{3, 1, huge}, {14, 1, Group(entries)}}));
  ASSERT_FALSE(ico.empty());
  const size_t images = ico[4] | ico[5] << 8;
  EXPECT_EQ(images, TPeIconReader::MaxBytes / huge.size());
  EXPECT_LE(ico.size(), TPeIconReader::MaxBytes + 6 + 16 * TPeIconReader::MaxImages);
  // Many small ones stop at MaxImages.
  const auto many =
      TPeIconReader::FirstIcon(Image(std::vector<TResource>{{3, 1, TBytes(4, 1)}, {14, 1, Group(entries)}}));
  EXPECT_EQ(size_t(many[4]), size_t(TPeIconReader::MaxImages));
}
