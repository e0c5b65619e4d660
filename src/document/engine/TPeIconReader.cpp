/*
 * Rebuilds an .ico file from the icon resources of a program image. FirstIcon finds the first icon
 * group, GroupImages collects the images it names, and the file is then written as header,
 * directory and image data. The collected spans point into the caller's image, so nothing is
 * copied until the output is built.
 */
#include "document/engine/TPeIconReader.h"

#include <algorithm>

#include "document/engine/TPeBytes.h"
#include "document/engine/TPeResources.h"

namespace {

void Put16(std::vector<uint8_t>& Out, uint16_t Value) {
  Out.push_back(static_cast<uint8_t>(Value));
  Out.push_back(static_cast<uint8_t>(Value >> 8));
}

void Put32(std::vector<uint8_t>& Out, uint32_t Value) {
  Put16(Out, static_cast<uint16_t>(Value));
  Put16(Out, static_cast<uint16_t>(Value >> 16));
}

struct TImage {
  std::span<const uint8_t> Entry;  // width, height, colours, reserved, planes, bit count
  std::span<const uint8_t> Data;
};

// The images of the group: its entries are 14 bytes each (the first 12 as in an .ico
// directory, then the ID of the icon resource holding the image).
std::vector<TImage> GroupImages(const TPeResources& Resources, const TPeBytes& Group) {
  std::vector<TImage> images;
  // An icon group starts with a reserved 0 and the type 1.
  if (Group.U16(0) != 0 || Group.U16(2) != 1) return images;
  const int count = std::min<int>(Group.U16(4), TPeIconReader::MaxImages);
  uint64_t total = 0;
  for (int i = 0; i < count; ++i) {
    const uint64_t entry = 6 + uint64_t(i) * 14;
    const auto data = Resources.Find(TPeResources::rtIcon, Group.U16(entry + 12));
    // The subtraction cannot wrap, because total never passes MaxBytes. An image that is too big
    // is skipped and later, smaller ones may still fit.
    if (!data || data->empty() || data->size() > TPeIconReader::MaxBytes - total) continue;
    total += data->size();
    images.push_back({Group.Slice(entry, 8), *data});
  }
  return images;
}

}  // namespace

std::vector<uint8_t> TPeIconReader::FirstIcon(std::span<const uint8_t> Image) {
  const TPeResources resources(Image);
  const auto group = resources.Find(TPeResources::rtGroupIcon);
  if (!group) return {};
  std::vector<TImage> images;
  try {
    images = GroupImages(resources, TPeBytes(*group));
  } catch (const EPeOutOfBounds&) {
    return {};
  }
  if (images.empty()) return {};
  std::vector<uint8_t> ico;
  Put16(ico, 0);
  Put16(ico, 1);
  // Counts the images found, not those listed, so the directory matches the data.
  Put16(ico, static_cast<uint16_t>(images.size()));
  // Data starts after the 6-byte header and 16 bytes per entry: with two images, at 38.
  uint64_t offset = 6 + 16 * images.size();
  for (const TImage& image : images) {
    ico.insert(ico.end(), image.Entry.begin(), image.Entry.end());
    Put32(ico, static_cast<uint32_t>(image.Data.size()));
    Put32(ico, static_cast<uint32_t>(offset));
    offset += image.Data.size();
  }
  for (const TImage& image : images) ico.insert(ico.end(), image.Data.begin(), image.Data.end());
  return ico;
}
