/*
 * Builds an index of desktop entries once, in the constructor, and answers lookups from it without
 * touching the disk again. Each data folder is walked in turn, and every new ID has its file read,
 * parsed by ReadEntryText and stored in FEntries. Hidden entries are stored too, because their
 * presence is what blocks later ones, so each lookup has to skip them itself. DerivedId tries the
 * lookups from the most to the least specific and falls back to the class name.
 */
#include "glimmer/TDesktopEntryIndex.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kDesktopSuffix = ".desktop";
// A desktop entry is a few kilobytes; anything far larger is not one worth reading.
constexpr std::uintmax_t kMaxEntrySize = 1 << 20;

// A carriage return is dropped only at the end, where a CR LF line leaves it.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// Undoes the escapes a desktop entry's string values may carry.
std::string Unescape(std::string_view value) {
  std::string result;
  result.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash as the last character has nothing to escape and is kept.
    if (value[i] != '\\' || i + 1 == value.size()) {
      result += value[i];
      continue;
    }
    switch (value[++i]) {
      case 's':
        result += ' ';
        break;
      case 'n':
        result += '\n';
        break;
      case 't':
        result += '\t';
        break;
      case 'r':
        result += '\r';
        break;
      case '\\':
        result += '\\';
        break;
      // Unknown escapes keep their backslash, so no character of the value is lost.
      default:
        result += '\\';
        result += value[i];
        break;
    }
  }
  return result;
}

std::string AsciiLower(std::string_view text) {
  std::string result(text);
  for (char& c : result) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return result;
}

// Also drops the empty pieces that doubled or trailing colons leave in a list.
void AppendAbsolute(std::vector<fs::path>& dirs, std::string_view dir) {
  if (!dir.empty() && dir.front() == '/') dirs.emplace_back(std::string(dir));
}

}  // namespace

TDesktopEntryIndex::TDesktopEntryIndex(const std::vector<fs::path>& dataDirs) {
  // The order of the folders decides which entry wins, as the scan never replaces an ID it already
  // has.
  for (const fs::path& dir : dataDirs) ScanApplications(dir / "applications");
}

std::vector<fs::path> TDesktopEntryIndex::DataDirs(const char* dataHome, const char* dataDirs,
                                                   const char* home) {
  std::vector<fs::path> dirs;
  if (dataHome != nullptr && *dataHome == '/') {
    dirs.emplace_back(dataHome);
  } else if (home != nullptr && *home == '/') {
    dirs.push_back(fs::path(home) / ".local/share");
  }
  std::string_view list = dataDirs != nullptr ? dataDirs : "";
  if (list.empty()) list = "/usr/local/share:/usr/share";
  while (true) {
    const std::size_t colon = list.find(':');
    // Without a further colon the piece is the whole rest, and the loop ends after it. "/a::b:/c"
    // yields "/a" and "/c".
    AppendAbsolute(dirs, list.substr(0, colon));
    if (colon == std::string_view::npos) break;
    list.remove_prefix(colon + 1);
  }
  return dirs;
}

std::vector<fs::path> TDesktopEntryIndex::DataDirsFromEnvironment() {
  return DataDirs(std::getenv("XDG_DATA_HOME"), std::getenv("XDG_DATA_DIRS"), std::getenv("HOME"));
}

void TDesktopEntryIndex::ScanApplications(const fs::path& applications) {
  std::error_code error;
  // With an error code instead of exceptions, a missing "applications" folder is simply skipped.
  fs::recursive_directory_iterator it(applications, fs::directory_options::skip_permission_denied, error);
  if (error) return;
  for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
    // A failed step ends the walk of this folder; the entries found so far stay.
    if (error) return;
    const fs::path& path = it->path();
    const std::string name = path.filename().string();
    // A file named only ".desktop" would give an empty ID, which the lookups use to mean "not
    // found".
    if (name.size() <= kDesktopSuffix.size() ||
        name.compare(name.size() - kDesktopSuffix.size(), kDesktopSuffix.size(), kDesktopSuffix) != 0) {
      continue;
    }
    std::error_code fileError;
    if (!fs::is_regular_file(path, fileError)) continue;
    const auto size = fs::file_size(path, fileError);
    if (fileError || size > kMaxEntrySize) continue;

    // The ID comes from the path below the folder: "office/writer.desktop" becomes
    // "office-writer", while FFileName keeps "writer".
    std::string id = path.lexically_relative(applications).generic_string();
    id.resize(id.size() - kDesktopSuffix.size());
    for (char& c : id) {
      if (c == '/') c = '-';
    }
    // Tested before the file is read, so hidden duplicates cost no reading. A file that was too
    // large or unreadable never got this far, so a later folder can still supply its ID.
    if (FEntries.contains(id)) continue;

    const std::optional<std::string> text = ReadFile(path, static_cast<std::size_t>(size));
    if (!text) continue;
    TEntryFields fields = ReadEntryText(*text);
    TEntry entry;
    entry.FFileName = name.substr(0, name.size() - kDesktopSuffix.size());
    entry.FStartupWMClass = std::move(fields.FStartupWMClass);
    entry.FHidden = fields.FHidden;
    FEntries.emplace(std::move(id), std::move(entry));
  }
}

std::optional<std::string> TDesktopEntryIndex::ReadFile(const fs::path& path, std::size_t limit) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  // At most LIMIT bytes, even when the file grew after its size was looked at.
  std::string text(limit, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A short read sets the end-of-file and fail bits but not the bad bit, so a file that shrank is
  // still accepted and cut to the bytes received.
  if (file.bad()) return std::nullopt;
  text.resize(static_cast<std::size_t>(file.gcount()));
  return text;
}

TDesktopEntryIndex::TEntryFields TDesktopEntryIndex::ReadEntryText(std::string_view text) {
  TEntryFields fields;
  bool inMainGroup = false;
  while (!text.empty()) {
    const std::size_t feed = text.find('\n');
    const std::string_view line = Trim(text.substr(0, feed));
    // The last line may lack a line feed; removing all that is left then ends the loop.
    text.remove_prefix(feed == std::string_view::npos ? text.size() : feed + 1);
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[') {
      // Only the main group describes the application; other groups are actions.
      if (inMainGroup) break;
      // The header must match exactly, including case and inner blanks. Keys before it are
      // ignored.
      inMainGroup = line == "[Desktop Entry]";
      continue;
    }
    if (!inMainGroup) continue;
    // Only the first "=" separates, so a value may contain more of them. When a key is repeated,
    // the last line wins.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    if (key == "StartupWMClass") {
      fields.FStartupWMClass = Unescape(value);
    } else if (key == "Hidden") {
      // Anything but exactly "true", such as "True" or "1", leaves the entry visible.
      fields.FHidden = value == "true";
    }
  }
  return fields;
}

std::string TDesktopEntryIndex::EntryWithStartupWMClass(std::string_view name) const {
  // Entries without a StartupWMClass hold an empty string, so an empty name would match the first
  // of them.
  if (name.empty()) return {};
  // The map is sorted by ID, so the first match is the one with the smallest ID.
  for (const auto& [id, entry] : FEntries) {
    if (!entry.FHidden && entry.FStartupWMClass == name) return id;
  }
  return {};
}

std::string TDesktopEntryIndex::EntryNamed(const std::string& name) const {
  // A hidden entry with this ID does not end the search; a visible entry with the same file name
  // may still match.
  if (const auto found = FEntries.find(name); found != FEntries.end() && !found->second.FHidden) {
    return name;
  }
  // An entry in a sub-folder has a longer ID than its file name says.
  for (const auto& [id, entry] : FEntries) {
    if (!entry.FHidden && entry.FFileName == name) return id;
  }
  return {};
}

// Only the last lookup ignores the case of the class name, and only by lower-casing it: class
// "Editor" finds an entry "editor", but class "editor" does not find an entry "Editor". With no
// match at all the class name is returned with its case unchanged, so a result is no proof that an
// entry exists.
std::string TDesktopEntryIndex::DerivedId(std::string_view instanceName, std::string_view className) const {
  if (className.empty()) return {};
  if (std::string id = EntryWithStartupWMClass(className); !id.empty()) return id;
  if (std::string id = EntryWithStartupWMClass(instanceName); !id.empty()) return id;
  const std::string exact(className);
  if (std::string id = EntryNamed(exact); !id.empty()) return id;
  if (std::string id = EntryNamed(AsciiLower(className)); !id.empty()) return id;
  return exact;
}

// Builds a fresh copy on each call, so callers may change it without affecting the index.
std::map<std::string, std::string> TDesktopEntryIndex::Entries() const {
  std::map<std::string, std::string> result;
  for (const auto& [id, entry] : FEntries) {
    if (!entry.FHidden) result.emplace(id, entry.FStartupWMClass);
  }
  return result;
}
