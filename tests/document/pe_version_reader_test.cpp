#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "document/PeImageBuilder.h"
#include "document/engine/FileLabelText.h"
#include "document/engine/TPeVersionReader.h"

using namespace pefixture;

namespace {

std::optional<TPeVersionInfo> ReadImage(const TBytes& Image) {
  return TPeVersionReader::Read(Image);
}

TVersionSpec Typical() {
  TVersionSpec spec;
  spec.Strings = {{"CompanyName", "Tarvik"},
                  {"FileDescription", "  Quillon Test Tool \r\n"},
                  {"LegalCopyright", " (c) Tarvik 版权 "}};
  return spec;
}

}  // namespace

TEST(PeVersionReader, ReadsTheVersionAndTheStringsOfTheFirstTranslation) {
  for (bool wide : {false, true}) {
    const auto info = ReadImage(Image(VersionBlock(Typical()), wide));
    ASSERT_TRUE(info) << wide;
    EXPECT_TRUE(info->HasFixedInfo);
    EXPECT_EQ(info->FileVersionText(), "4.1.2.0");
    EXPECT_EQ(info->TranslationKey(), "040904B0");
    EXPECT_EQ(info->QueryString("CompanyName"), "Tarvik");
    EXPECT_EQ(FileLabelText(info, "DOS/Windows executable"), "Quillon Test Tool\n4.1.2.0\n(c) Tarvik 版权");
  }
}

TEST(PeVersionReader, VersionTextMarksPreReleases) {
  const struct {
    uint32_t MS, LS, Flags;
    const char* Expected;
  } cases[] = {
      {0x00010002, 0x00030004, 0, "1.2.3.4"},
      {0x00010002, 0x00030000, 2, "1.2.3.0 BETA"},
      {0x00010002, 0x0003004D, 2, "1.2.3.77 BETA 77"},
      {0xFFFFFFFF, 0xFFFFFFFF, 1, "65535.65535.65535.65535"},
  };
  for (const auto& c : cases) {
    TVersionSpec spec = Typical();
    spec.MS = c.MS, spec.LS = c.LS, spec.Flags = c.Flags;
    const auto info = ReadImage(Image(VersionBlock(spec)));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->FileVersionText(), c.Expected);
  }
}

TEST(PeVersionReader, StringTablesAreChosenByTranslation) {
  // No translation list: the US-English Windows table is asked for, in any letter case.
  TVersionSpec spec = Typical();
  spec.Translations.clear();
  spec.TableKey = "040904e4";
  auto info = ReadImage(Image(VersionBlock(spec)));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->TranslationKey(), "040904E4");
  EXPECT_EQ(info->QueryString("FileDescription"), "  Quillon Test Tool \r\n");

  // A translation whose table is missing: no strings, so the type name describes the file.
  spec = Typical();
  spec.Translations = {0x04E40407};
  info = ReadImage(Image(VersionBlock(spec)));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->TranslationKey(), "040704E4");
  EXPECT_FALSE(info->QueryString("FileDescription"));
  EXPECT_EQ(FileLabelText(info, "  DOS/Windows executable "), "DOS/Windows executable\n4.1.2.0");

  // Blank description: the type name, cut to 80 characters.
  spec = Typical();
  spec.Strings = {{"FileDescription", "   "}};
  info = ReadImage(Image(VersionBlock(spec)));
  const std::string longName(30, 'x');
  const std::string typeName = longName + std::string(60, 'y') + "zz";
  EXPECT_EQ(FileLabelText(info, typeName), longName + std::string(50, 'y') + "\n4.1.2.0");
}

TEST(PeVersionReader, FilesWithoutAVersionResourceDescribeThemselvesByType) {
  TVersionSpec spec = Typical();
  spec.WithFixedInfo = false;
  const auto info = ReadImage(Image(VersionBlock(spec)));
  ASSERT_TRUE(info);
  EXPECT_FALSE(info->HasFixedInfo);
  EXPECT_EQ(info->FileVersionText(), "");
  EXPECT_EQ(FileLabelText(std::nullopt, "PNG image"), "PNG image");
  EXPECT_EQ(FileLabelText(std::nullopt, "图像 ümlaut"), "图像 ümlaut");
  EXPECT_EQ(Utf8Prefix("图像图像", 2), "图像");
}

TEST(PeVersionReader, NonImagesAndDamagedImagesGiveNothingAndNeverReadOutside) {
  const TBytes good = Image(VersionBlock(Typical()));
  ASSERT_EQ(good[SectionFile + BlockAt + 6], 'V');  // the offsets below damage what they say
  EXPECT_FALSE(ReadImage({}));
  EXPECT_FALSE(ReadImage({'M', 'Z'}));
  EXPECT_FALSE(ReadImage(TBytes(4096, 0)));
  // Every prefix of a good image (the sanitizer run checks that nothing reads past it).
  for (size_t n = 0; n < good.size(); ++n) {
    const auto info = ReadImage(TBytes(good.begin(), good.begin() + static_cast<long>(n)));
    if (info && n < SectionFile + BlockAt) ADD_FAILURE() << "found a resource in " << n << " bytes";
  }
  const struct {
    size_t At;
    uint32_t Value;
    bool Wide;  // 32-bit write, else 16-bit
  } damage[] = {
      {0x3C, 0xFFFFFFF0, true},                    // PE header beyond the file
      {0x44 + 2, 0xFFFF, false},                   // 65535 sections
      {0x44 + 16, 0xFFFF, false},                  // optional header larger than the file
      {0x44 + 20 + 96 + 16, 0xFFFFFF00, true},     // resource RVA in no section
      {0x44 + 20 + 224 + 20, 0x7FFFFFFF, true},    // section data beyond the file
      {0x44 + 20 + 224 + 16, 0xFFFFFFFF, true},    // section larger than the file
      {SectionFile + 14, 0xFFFF, false},           // 65535 directory entries
      {SectionFile + 20, 0x80000000, true},        // directory pointing at itself
      {SectionFile + 20, 0x8FFFFFFF, true},        // directory far outside
      {SectionFile + 0x48, 0xFFFFFFF0, true},      // data RVA outside
      {SectionFile + 0x4C, 0xFFFFFFFF, true},      // data size outside
      {SectionFile + BlockAt, 0, false},           // root block of length 0
      {SectionFile + BlockAt, 0xFFFF, false},      // root block longer than the data
      {SectionFile + BlockAt + 2, 0xFFFF, false},  // value longer than the block
  };
  for (const auto& d : damage) {
    TBytes bad = good;
    if (d.Wide)
      Put32(bad, d.At, d.Value);
    else
      Put16(bad, d.At, static_cast<uint16_t>(d.Value));
    bad.resize(good.size());
    const auto info = ReadImage(bad);
    if (info) FileLabelText(info, "x");
  }
}

TEST(PeVersionReader, ChildBlocksOfLengthZeroEndTheWalk) {
  TVersionSpec spec = Typical();
  TBytes block = VersionBlock(spec);
  // The first child (StringFileInfo) starts right after the 52-byte fixed information.
  const size_t child = 6 + 32 + 2 + 52;  // header, "VS_VERSION_INFO" and its zero, padding, fixed info
  ASSERT_EQ(block[child + 6], 'S');
  Put16(block, child, 0);
  const auto info = ReadImage(Image(block));
  ASSERT_TRUE(info);
  EXPECT_TRUE(info->HasFixedInfo);
  EXPECT_TRUE(info->StringTables.empty());
}
