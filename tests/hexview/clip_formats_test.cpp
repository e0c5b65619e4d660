/*
 * Checks the conversions between a hex editor's bytes and the formats used for the clipboard and
 * for drag and drop. The block builders turn bytes into payloads, and MediumToBytes turns a
 * received payload back into bytes by its format code, with an empty result for a malformed
 * header. AcceptedFormats and OfferedFormats settle which formats count and in which order. The
 * URI functions and ReadDroppedFile cover a drop, from the list of names to the file contents. The
 * last test works on real files in a temporary directory of its own.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/HexClipFormats.h"

namespace {

using TBytes = std::vector<uint8_t>;

TBytes B(std::string_view Text) {
  return {Text.begin(), Text.end()};
}

TEST(ClipFormats, BlocksTheControlWrites) {
  const TBytes data{0x00, 0x41, 0x42};
  // The length is a 32-bit little-endian number at offset 8, right before the data: 3 is stored as
  // 3, 0, 0, 0. The RegEdit block below has the same kind of length, but at offset 0 with no
  // signature.
  EXPECT_EQ(OwnFormatBlock(data.data(), 3),
            (TBytes{'Q', 'H', 'E', 'X', 1, 0, 1, 0, 3, 0, 0, 0, 0x00, 0x41, 0x42}));
  EXPECT_EQ(RegEditBlock(data.data(), 3), (TBytes{3, 0, 0, 0, 0x00, 0x41, 0x42}));
  struct TCase {
    TBytes Data;
    bool AsHex, Swap;
    TBytes Text;
  };
  const TCase cases[] = {
      {{0x00, 0x41, 0x42}, false, false, {0}},  // up to the first zero byte
      {{0x41, 0x42}, false, false, {'A', 'B', 0}},
      {{0x00, 0x41, 0x42}, true, false, B(std::string_view("004142\0", 7))},
      {{0x00, 0x41, 0x4F}, true, true, B(std::string_view("0014F4\0", 7))},
      {{}, false, false, {0}},
  };
  // The result ends in a zero byte even for empty data. Swap exchanges the two digits of each
  // byte, so 41 4F is written as "14F4". The expected hex texts give their length of 7 explicitly
  // because a plain C string would lose that final zero.
  for (const TCase& c : cases) EXPECT_EQ(TextBlock(c.Data.data(), c.Data.size(), c.AsHex, c.Swap), c.Text);
}

TEST(ClipFormats, VirtualFileName) {
  // The directory goes and only the last extension is replaced, so "data.tar.gz" keeps its ".tar".
  EXPECT_EQ(VirtualFileName("/home/me/data.tar.gz"), "Dump of data.tar.bin");
  EXPECT_EQ(VirtualFileName("noext"), "Dump of noext.bin");
  EXPECT_EQ(VirtualFileName(""), "Dump of .bin");
  EXPECT_EQ(VirtualFileName(std::string(300, 'x')).size(), 255u);
  // Cut at 255 bytes, never inside a character.
  std::string wide;
  for (int i = 0; i < 200; ++i) wide += "\xE5\xAD\x97";  // one CJK character each
  const std::string cut = VirtualFileName(wide);
  EXPECT_LE(cut.size(), 255u);
  // 8 is the length of "Dump of ". That leaves 247 bytes, of which 82 whole characters fill 246,
  // so the cut name has 254 bytes. A split character or a ".bin" kept at the end would leave a
  // remainder.
  EXPECT_EQ((cut.size() - 8) % 3, 0u);
}

TEST(ClipFormats, MediumToBytes) {
  struct TCase {
    const char* Name;
    TBytes Block;
    uint16_t Format;
    bool BigEndian;
    TBytes Bytes;
  };
  const TCase cases[] = {
      {"own", {'Q', 'H', 'E', 'X', 1, 0, 1, 0, 2, 0, 0, 0, 7, 8, 9}, cfOwnFormat, false, {7, 8}},
      {"own, other version", {'Q', 'H', 'E', 'X', 2, 0, 1, 0, 2, 0, 0, 0, 7, 8}, cfOwnFormat, false, {}},
      {"own, other signature", {'Q', 'H', 'E', 'Y', 1, 0, 1, 0, 0, 0, 0, 0}, cfOwnFormat, false, {}},
      {"own, length past the block", {'Q', 'H', 'E', 'X', 1, 0, 1, 0, 9, 0, 0, 0, 7}, cfOwnFormat, false, {}},
      {"own, short header", {'Q', 'H', 'E', 'X'}, cfOwnFormat, false, {}},
      {"regedit", {2, 0, 0, 0, 5, 6, 7}, cfRegEditHexData, false, {5, 6}},
      {"regedit, length past the block", {0xFF, 0xFF, 0xFF, 0xFF, 5}, cfRegEditHexData, false, {}},
      {"text to the zero", {'a', 'b', 0, 'c'}, cfText, false, {'a', 'b'}},
      {"text without zero", {'a', 'b'}, cfText, false, {'a', 'b'}},
      {"rtf is text", {'{', '\\', 0, 'x'}, cfRichText, false, {'{', '\\'}},
      {"html is text", {'<', 'b', 0}, cfHtml, false, {'<', 'b'}},
      {"utf-16", {'A', 0, 'B', 0, 0, 0, 'C', 0}, cfUnicodeText, false, {'A', 0, 'B', 0}},
      {"utf-16 swapped", {'A', 0, 'B', 0}, cfUnicodeText, true, {0, 'A', 0, 'B'}},
      {"utf-16 odd tail", {'A', 0, 'B'}, cfUnicodeText, false, {'A', 0}},
      {"dib gets a file header", {1, 2}, cfDib, false, {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2}},
      {"dib empty", {}, cfDib, false, {}},
      {"locale", {9, 4, 0, 0}, cfLocale, false, {9, 4}},
      {"tiff whole", {1, 0, 2}, cfTiff, false, {1, 0, 2}},
      {"wave whole", {'R', 'I', 0}, cfWave, false, {'R', 'I', 0}},
  };
  // A stored length shorter than the block drops the surplus (length 2 before 7, 8, 9 gives 7, 8),
  // while one that runs past the block gives nothing rather than a partial result. The text
  // formats stop at the first zero unit, or at the end of the block if there is none. The header
  // put before a DIB is 14 bytes: "BM" and twelve zeros.
  for (const TCase& c : cases)
    EXPECT_EQ(MediumToBytes(c.Block.data(), c.Block.size(), c.Format, c.BigEndian), c.Bytes) << c.Name;
  // A null block gives an empty result even when the size claims 5 bytes.
  EXPECT_TRUE(MediumToBytes(nullptr, 5, cfTiff, false).empty());
}

TEST(ClipFormats, AcceptedAndOfferedFormats) {
  EXPECT_EQ(AcceptedFormats(false), (TClipFormats{cfOwnFormat, cfHDrop}));
  const TClipFormats all = AcceptedFormats(true);
  // An assertion that stops the test, because all[2] and all.back() are read next.
  ASSERT_EQ(all.size(), 17u);
  EXPECT_EQ(all[2], cfText);
  EXPECT_EQ(all.back(), cfHtml);
  // Kept in the list's order, whatever order they are offered in.
  EXPECT_EQ(OfferedFormats(all, {"text/plain;charset=utf-16", "text/rtf", "text/plain"}),
            (TClipFormats{cfText, cfRichText, cfUnicodeText}));
  EXPECT_EQ(OfferedFormats(all, {"text/plain", "THexEditorEx Clipboard Format", "RegEdit_HexData"}),
            (TClipFormats{cfOwnFormat, cfText, cfRegEditHexData}));
  EXPECT_TRUE(OfferedFormats(all, {"application/x-unknown"}).empty());
  // Plain text is on offer but not in the short list, so only the file list remains.
  EXPECT_EQ(OfferedFormats(AcceptedFormats(false), {"text/plain", "text/uri-list"}), (TClipFormats{cfHDrop}));
}

TEST(ClipFormats, DisplayNames) {
  EXPECT_EQ(ClipFormatDisplayName(cfText), "Text");
  EXPECT_EQ(ClipFormatDisplayName(cfPalette), "Color Palette");
  EXPECT_EQ(ClipFormatDisplayName(cfUnicodeText), "Unicode Text");
  EXPECT_EQ(ClipFormatDisplayName(cfRichText), "Rich Text Format");
  // A format without a known name is shown as its number in parentheses.
  EXPECT_EQ(ClipFormatDisplayName(999), "(999)");
}

TEST(ClipFormats, Utf8ToAnsi) {
  EXPECT_EQ(Utf8ToAnsiBytes("A\xC3\xA9\xE2\x82\xAC"), (TBytes{'A', 0xE9, 0x80}));
  // The three-byte character has no ANSI counterpart and becomes one question mark, not three; the
  // invalid byte 0xFF becomes another.
  EXPECT_EQ(Utf8ToAnsiBytes("\xE5\xAD\x97\xFF"), (TBytes{'?', '?'}));
}

TEST(ClipFormats, UriLists) {
  struct TCase {
    const char* Text;
    std::vector<std::string> Paths;
    int Skipped;
  };
  const TCase cases[] = {
      {"file:///tmp/a\r\nfile:///tmp/b%20c\r\n", {"/tmp/a", "/tmp/b c"}, 0},
      {"# comment\nfile://localhost/x\n\n", {"/x"}, 0},
      {"http://example.com/a\nfile://otherhost/etc/passwd\nfile:///ok", {"/ok"}, 2},
      {"file:///a%00b\nrelative/path\nFILE:///Up", {"/Up"}, 2},
      {"file:///q?x=1#f", {"/q"}, 0},
      {"", {}, 0},
  };
  // Skipped counts entries that are refused: another scheme, a foreign host, an encoded zero byte
  // or a relative path. Comments and blank lines are passed over without being counted.
  for (const TCase& c : cases) {
    const TUriList list = ParseUriList(c.Text);
    EXPECT_EQ(list.Paths, c.Paths) << c.Text;
    EXPECT_EQ(list.Skipped, c.Skipped) << c.Text;
  }
  const std::string odd = "/tmp/a b%#?\xE5\xAD\x97";
  // FileUri has to escape the space, "%", "#" and "?": the parser decodes percent sequences and
  // cuts a URI at "?" or "#", so an unescaped name would come back changed.
  EXPECT_EQ(ParseUriList(FileUri(odd)).Paths, std::vector<std::string>{odd});
  EXPECT_EQ(FileNamesBytes({"/a", "/bc"}), (TBytes{'/', 'a', 0, '/', 'b', 'c', 0}));
}

TEST(ClipFormats, ReadDroppedFile) {
  // A writable array, since mkdtemp replaces the X's in place.
  char dir[] = "/tmp/clipfmtXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/f.bin";
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read.
  std::ofstream(path, std::ios::binary) << std::string("\x01\x00\x02", 3);
  EXPECT_EQ(ReadDroppedFile(path, 100), (TBytes{1, 0, 2}));
  // The refusal names both sizes: the file's and what a drop may hold in memory.
  try {
    ReadDroppedFile(path, 2);
    ADD_FAILURE() << "no refusal";
  } catch (const EFOpenError& e) {
    EXPECT_NE(std::string(e.what()).find("The file is 3 bytes; at most 2 bytes can be dropped at once"),
              std::string::npos)
        << e.what();
  }
  EXPECT_THROW(ReadDroppedFile(std::string(dir) + "/missing", 100), EFOpenError);
  EXPECT_THROW(ReadDroppedFile(dir, 100), EFOpenError);
  const std::string fifo = std::string(dir) + "/pipe";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  // A plain blocking open of a pipe without a writer would hang here, so the refusal must come
  // without waiting for one.
  EXPECT_THROW(ReadDroppedFile(fifo, 100), EFOpenError);
  std::remove(fifo.c_str());
  std::remove(path.c_str());
  // rmdir removes only an empty directory, so the pipe and the file go first.
  rmdir(dir);
}

}  // namespace
