/*
 * Converts between clipboard or drop data and the plain bytes the editor works with. One table
 * ties format numbers to names and MIME types; choosing a format starts from AcceptedFormats,
 * which OfferedFormats narrows to what the source offers, and MediumToBytes then unpacks the block
 * received. The block builders write the layouts that MediumToBytes reads back, so a layout must
 * change on both sides together. File lists take their own path: ParseUriList and FileUri
 * translate between URIs and paths, and ReadDroppedFile loads a file's content under a size limit.
 */
#include "hexview/engine/HexClipFormats.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <optional>

#include "hexview/engine/ByteCountText.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/HexConvert.h"
#include "hexview/engine/HexTranslation.h"

namespace {

struct TFormatInfo {
  uint16_t Format;
  const char* Name;  // registered name of a named format
  const char* Mime;  // empty: no counterpart on this platform
};

// Info answers the first row with a given number, so each format should have one row.
// OfferedFormats compares the MIME text whole and case-sensitively: an offer of
// "text/plain;charset=utf-8" does not match the cfText row.
constexpr TFormatInfo Formats[] = {
    {cfText, "", "text/plain"},
    {cfBitmap, "", "image/png"},
    {cfTiff, "", "image/tiff"},
    {cfDib, "", "image/bmp"},
    {cfRiff, "", "audio/wav"},
    {cfWave, "", "audio/x-wav"},
    // Text offered explicitly as UTF-16; plain text/plain is UTF-8 and reads as text.
    {cfUnicodeText, "", "text/plain;charset=utf-16"},
    {cfHDrop, "", "text/uri-list"},
    {cfOwnFormat, "THexEditorEx Clipboard Format", "THexEditorEx Clipboard Format"},
    {cfRegEditHexData, "RegEdit_HexData", "RegEdit_HexData"},
    {cfRichText, "Rich Text Format", "text/rtf"},
    {cfHtml, "HTML Format", "text/html"},
    {cfFileContents, "FileContents", ""},
    {cfFileGroupDescriptor, "FileGroupDescriptor", ""},
};

const TFormatInfo* Info(uint16_t Format) {
  for (const TFormatInfo& info : Formats)
    if (info.Format == Format) return &info;
  return nullptr;
}

// Lowest byte first, whatever the machine's own order: 300 (0x12C) is stored as 2C 01 00 00. Out
// must already reach to At + 4.
void PutU32(std::vector<uint8_t>& Out, size_t At, uint32_t Value) {
  for (int i = 0; i < 4; ++i) Out[At + i] = static_cast<uint8_t>(Value >> (8 * i));
}

uint32_t GetU32(const uint8_t* P) {
  // Each byte is widened to 32 unsigned bits before its shift; as a plain int, a top byte of 0x80
  // or more would be shifted into the sign bit.
  return uint32_t{P[0]} | uint32_t{P[1]} << 8 | uint32_t{P[2]} << 16 | uint32_t{P[3]} << 24;
}

// A block without a zero byte is taken whole, so the search never runs past Size.
std::vector<uint8_t> UpToZero(const uint8_t* Block, size_t Size) {
  const uint8_t* end = std::find(Block, Block + Size, uint8_t{0});
  return {Block, end};
}

// The result is low byte first in either case: the big-endian pair 00 41 comes out as 41 00. The
// end mark is a zero pair at an even offset, so single zero bytes inside characters do not stop
// it, and an odd last byte is dropped.
std::vector<uint8_t> UnicodeUpToZero(const uint8_t* Block, size_t Size, bool BigEndian) {
  std::vector<uint8_t> out;
  for (size_t i = 0; i + 1 < Size; i += 2) {
    if (Block[i] == 0 && Block[i + 1] == 0) break;
    out.push_back(BigEndian ? Block[i + 1] : Block[i]);
    out.push_back(BigEndian ? Block[i] : Block[i + 1]);
  }
  return out;
}

int HexValue(char C) {
  if (C >= '0' && C <= '9') return C - '0';
  if (C >= 'a' && C <= 'f') return C - 'a' + 10;
  if (C >= 'A' && C <= 'F') return C - 'A' + 10;
  return -1;
}

// The path of one file URI, or nothing.
bool PathOfUri(std::string_view Uri, std::string& Path) {
  constexpr std::string_view scheme = "file://";
  if (Uri.size() < scheme.size()) return false;
  // The scheme matches in either letter case. The cast matters because tolower is undefined for
  // negative char values.
  for (size_t i = 0; i < scheme.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(Uri[i])) != scheme[i]) return false;
  Uri.remove_prefix(scheme.size());
  const size_t slash = Uri.find('/');
  if (slash == std::string_view::npos) return false;
  const std::string_view host = Uri.substr(0, slash);
  if (!host.empty() && host != "localhost") return false;
  Uri.remove_prefix(slash);
  Path.clear();
  for (size_t i = 0; i < Uri.size(); ++i) {
    // A % without two hex digits after it is kept as it stands. Decoding happens in the same pass
    // that looks for ? and #, so %23 becomes a # in the path while a bare # ends the path.
    if (Uri[i] == '%' && i + 2 < Uri.size() && HexValue(Uri[i + 1]) >= 0 && HexValue(Uri[i + 2]) >= 0) {
      Path.push_back(static_cast<char>(HexValue(Uri[i + 1]) * 16 + HexValue(Uri[i + 2])));
      i += 2;
    } else if (Uri[i] == '?' || Uri[i] == '#') {
      break;
    } else {
      Path.push_back(Uri[i]);
    }
  }
  // An escaped %00 would cut the path short at the first C call, naming a different file, so the
  // URI is refused.
  return Path.find('\0') == std::string::npos;
}

[[noreturn]] void CannotOpen(const std::string& Path, const std::string& Reason) {
  throw EFOpenError("Cannot open " + Path + ".\r\n(" + Reason + ".)");
}

}  // namespace

std::string ClipFormatName(uint16_t Format) {
  const TFormatInfo* info = Info(Format);
  return info ? info->Name : "";
}

std::string ClipFormatDisplayName(uint16_t Format) {
  static const char* const standard[] = {"Text",
                                         "Bitmap Picture",
                                         "Metafile Picture",
                                         "Microsoft Symbolic Link (SYLK) data",
                                         "Software Arts' Data Interchange Format",
                                         "Tagged Image File Format (TIFF) Picture",
                                         "OEM Text",
                                         "Device Independent Bitmap Picture",
                                         "Color Palette",
                                         "Pen Data",
                                         "RIFF Audio Data",
                                         "Wave Audio",
                                         "Unicode Text",
                                         "Enhanced Metafile Picture",
                                         "File List",
                                         "Text Locale"};
  // The array is indexed by format number less one, so its order and its 16 entries must stay in
  // step with this range.
  if (Format >= 1 && Format <= 16) return standard[Format - 1];
  std::string name = ClipFormatName(Format);
  const size_t first = name.find_first_not_of(" \t\r\n");
  // Once first is found, the search from the back finds a character too, so the length cannot
  // wrap. A name of blanks alone falls through to the number in parentheses.
  name = first == std::string::npos ? "" : name.substr(first, name.find_last_not_of(" \t\r\n") - first + 1);
  return name.empty() ? "(" + std::to_string(Format) + ")" : name;
}

std::string ClipFormatMime(uint16_t Format) {
  const TFormatInfo* info = Info(Format);
  return info ? info->Mime : "";
}

TClipFormats AcceptedFormats(bool SupportsOther) {
  // The order is the order of preference, since OfferedFormats keeps it: the editor's own format
  // comes before the file list and the others.
  TClipFormats list{cfOwnFormat, cfHDrop};
  if (SupportsOther)
    list.insert(list.end(),
                {cfText, cfRichText, cfUnicodeText, cfBitmap, cfPalette, cfMetafilePict, cfTiff, cfOemText,
                 cfDib, cfRiff, cfWave, cfEnhMetafile, cfLocale, cfRegEditHexData, cfHtml});
  return list;
}

TClipFormats OfferedFormats(const TClipFormats& List, const std::vector<std::string>& Offered) {
  TClipFormats kept;
  for (uint16_t format : List) {
    const std::string mime = ClipFormatMime(format);
    if (!mime.empty() && std::find(Offered.begin(), Offered.end(), mime) != Offered.end())
      kept.push_back(format);
  }
  return kept;
}

// The 12-byte header holds signature, version and count, four bytes each, so three data bytes make
// a block of 15. The count lets the reader tell the data from padding behind it.
std::vector<uint8_t> OwnFormatBlock(const uint8_t* Data, size_t Count) {
  std::vector<uint8_t> out(Count + 12);
  PutU32(out, 0, OwnFormatSignature);
  PutU32(out, 4, OwnFormatVersion);
  PutU32(out, 8, static_cast<uint32_t>(Count));
  // Data may be null when Count is 0, and memcpy must not be given a null pointer even for no
  // bytes.
  if (Count) std::memcpy(out.data() + 12, Data, Count);
  return out;
}

std::vector<uint8_t> RegEditBlock(const uint8_t* Data, size_t Count) {
  std::vector<uint8_t> out(Count + 4);
  PutU32(out, 0, static_cast<uint32_t>(Count));
  if (Count) std::memcpy(out.data() + 4, Data, Count);
  return out;
}

// Outside hex mode the text ends at the first zero byte, as a reader of zero-terminated text would
// see it: 41 00 42 becomes 41 00. An empty selection gives just the terminator.
std::vector<uint8_t> TextBlock(const uint8_t* Data, size_t Count, bool AsHex, bool SwapNibbles) {
  std::vector<uint8_t> out;
  if (AsHex) {
    const std::string hex = BytesToHexText(Data, Count, SwapNibbles);
    out.assign(hex.begin(), hex.end());
  } else if (Count) {
    out = UpToZero(Data, Count);
  }
  out.push_back(0);
  return out;
}

std::string VirtualFileName(const std::string& DocumentFileName) {
  // Without a slash find_last_of answers npos, and adding 1 wraps to 0, which keeps the whole
  // name.
  std::string name = DocumentFileName.substr(DocumentFileName.find_last_of('/') + 1);
  const size_t dot = name.rfind('.');
  // Only the last extension goes, and a leading dot is not one: a.tar.gz gives "Dump of
  // a.tar.bin", while .profile keeps its name.
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  std::string file = "Dump of " + name + ".bin";
  if (file.size() > 255) {
    size_t cut = 255;
    // Never inside a UTF-8 character.
    while (cut > 0 && (static_cast<uint8_t>(file[cut]) & 0xC0) == 0x80) --cut;
    file.resize(cut);
  }
  return file;
}

std::vector<uint8_t> MediumToBytes(const uint8_t* Block, size_t Size, uint16_t Format,
                                   bool UnicodeBigEndian) {
  // With Size at 0 the cases below read nothing through a null Block.
  if (Block == nullptr) Size = 0;
  switch (Format) {
    case cfOwnFormat: {
      if (Size < 12 || GetU32(Block) != OwnFormatSignature || GetU32(Block + 4) != OwnFormatVersion)
        return {};
      const uint32_t count = GetU32(Block + 8);
      // Size is at least 12 here, so the subtraction cannot wrap, whereas adding 12 to a huge
      // count could in 32 bits. In a 20-byte block a count of 5 yields five bytes and ignores the
      // other three; a count of 9 yields nothing.
      if (count > Size - 12) return {};
      return {Block + 12, Block + 12 + count};
    }
    case cfRegEditHexData: {
      if (Size < 4) return {};
      const uint32_t count = GetU32(Block);
      if (count > Size - 4) return {};
      return {Block + 4, Block + 4 + count};
    }
    case cfText:
    case cfOemText:
    case cfRichText:
    case cfHtml:
      return UpToZero(Block, Size);
    case cfUnicodeText:
      return UnicodeUpToZero(Block, Size, UnicodeBigEndian);
    case cfDib: {
      if (Size == 0) return {};
      // The clipboard form lacks the 14-byte header of a bitmap file, so one is put in front: BM,
      // then twelve zero bytes. A 40-byte block becomes 54 bytes.
      std::vector<uint8_t> out(14 + Size, 0);
      out[0] = 'B';
      out[1] = 'M';
      std::memcpy(out.data() + 14, Block, Size);
      return out;
    }
    case cfLocale:
      return {Block, Block + std::min<size_t>(Size, 2)};
    default:
      return {Block, Block + Size};
  }
}

std::vector<uint8_t> Utf8ToAnsiBytes(std::string_view Text) {
  std::vector<uint8_t> out;
  out.reserve(Text.size());
  // The position advances by c.Length alone, so DecodeUtf8Char must answer at least 1 for broken
  // input too, or the loop would not end.
  for (size_t i = 0; i < Text.size();) {
    const TUtf8Char c = DecodeUtf8Char(Text, i);
    const std::optional<uint8_t> ansi = c.Valid ? UnicodeToAnsi(c.CodePoint) : std::nullopt;
    // Broken input and characters that UnicodeToAnsi cannot map both become a question mark, one
    // for each decoding step.
    out.push_back(ansi ? *ansi : uint8_t{'?'});
    i += c.Length;
  }
  return out;
}

TUriList ParseUriList(std::string_view Text) {
  TUriList list;
  while (!Text.empty()) {
    const size_t end = Text.find('\n');
    std::string_view line = Text.substr(0, end);
    // A last line without a line feed uses up the rest of Text, which ends the loop.
    Text.remove_prefix(end == std::string_view::npos ? Text.size() : end + 1);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\0'))
      line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    std::string path;
    if (PathOfUri(line, path))
      list.Paths.push_back(path);
    else
      ++list.Skipped;
  }
  return list;
}

std::string FileUri(const std::string& Path) {
  static const char digits[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (unsigned char c : Path) {
    if (std::isalnum(c) || std::strchr("/-._~!$&'()*+,;=:@", c) != nullptr) {
      uri.push_back(static_cast<char>(c));
    } else {
      uri.push_back('%');
      uri.push_back(digits[c >> 4]);
      uri.push_back(digits[c & 15]);
    }
  }
  return uri;
}

// Every path ends in a zero byte, the last one included: /a and /b give 2F 61 00 2F 62 00.
std::vector<uint8_t> FileNamesBytes(const std::vector<std::string>& Paths) {
  std::vector<uint8_t> out;
  for (const std::string& path : Paths) {
    out.insert(out.end(), path.begin(), path.end());
    out.push_back(0);
  }
  return out;
}

std::vector<uint8_t> ReadDroppedFile(const std::string& Path, int64_t MaxSize) {
  // O_NONBLOCK keeps the open from waiting for a writer when Path is a pipe, which is refused only
  // further down.
  const int fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) CannotOpen(Path, std::strerror(errno));
  // Closes the descriptor on every way out, including the exceptions that CannotOpen throws.
  struct TCloser {
    int Fd;
    ~TCloser() { ::close(Fd); }
  } closer{fd};
  struct stat st {};
  // Asked of the open descriptor, so the checks apply to the very file that is read even if the
  // name is given to another one meanwhile.
  if (::fstat(fd, &st) != 0) CannotOpen(Path, std::strerror(errno));
  if (S_ISDIR(st.st_mode)) CannotOpen(Path, std::strerror(EISDIR));
  // A device or pipe may never end: only regular files are read.
  if (!S_ISREG(st.st_mode)) CannotOpen(Path, "Not a regular file");
  // Checked before the buffer is allocated; a file of exactly MaxSize bytes still passes.
  if (st.st_size > MaxSize)
    CannotOpen(Path, "The file is " + ByteCountText(st.st_size) + " bytes; at most " +
                         ByteCountText(MaxSize) + " bytes can be dropped at once");
  std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    // One read may return less than asked, hence the loop. Bytes appended after fstat are not
    // read, so the result stays within the checked size.
    const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) CannotOpen(Path, std::strerror(errno));
    if (got == 0) break;  // the file shrank meanwhile
    done += static_cast<size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}
