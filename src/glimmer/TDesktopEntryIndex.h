#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The desktop entries (".desktop" files) a desktop knows, keyed by their desktop-entry
// ID: the path below an "applications" folder with "/" turned into "-" and without the
// ".desktop" suffix. Folders are searched in the order given and the first entry with a
// given ID wins, so a user's own entry hides the system one. An entry marked
// "Hidden=true" counts as deleted: it matches nothing and still hides later ones.
// Unreadable folders and files are skipped silently.
class TDesktopEntryIndex {
 public:
  // DATADIRS are XDG data folders; their "applications" sub-folders are scanned.
  explicit TDesktopEntryIndex(const std::vector<std::filesystem::path>& dataDirs);

  // The XDG data folders in search order: DATAHOME (or HOME/.local/share), then each
  // folder of the colon-separated DATADIRS (or /usr/local/share and /usr/share when it
  // is unset or empty). Relative paths are invalid under the base-directory rules and
  // ignored; a relative DATAHOME counts as unset.
  // Null arguments count as unset.
  static std::vector<std::filesystem::path> DataDirs(const char* dataHome, const char* dataDirs,
                                                     const char* home);
  static std::vector<std::filesystem::path> DataDirsFromEnvironment();

  // The ID a taskbar derives for a window of WM_CLASS (INSTANCENAME, CLASSNAME): the
  // entry whose StartupWMClass equals the class name (or else the instance name), then
  // an entry whose ID or file name (without ".desktop") equals the class name, then one
  // whose ID or file name equals it lower-cased, and otherwise the class name itself.
  // An ID match comes before a file-name match. Among several entries with the same
  // StartupWMClass or file name the smallest ID wins, so the answer never depends on
  // folder order within one folder. An empty class name gives an empty result.
  std::string DerivedId(std::string_view instanceName, std::string_view className) const;

  // Entries found, ID -> StartupWMClass (empty when the entry has none); hidden
  // entries are not listed.
  std::map<std::string, std::string> Entries() const;

  // What the index takes from the text of one entry: StartupWMClass (unescaped) and
  // Hidden of its "[Desktop Entry]" group. Comments, lines without "=" and every
  // other group are skipped; a line ends at a line feed, a carriage return before it
  // is dropped.
  struct TEntryFields {
    std::string FStartupWMClass;
    bool FHidden = false;
  };
  static TEntryFields ReadEntryText(std::string_view text);

 private:
  struct TEntry {
    std::string FStartupWMClass;
    // The file's name without ".desktop"; the ID also carries its sub-folders.
    std::string FFileName;
    bool FHidden = false;
  };

  // The file's first LIMIT bytes, or nothing when it cannot be read.
  static std::optional<std::string> ReadFile(const std::filesystem::path& path, std::size_t limit);

  void ScanApplications(const std::filesystem::path& applications);
  std::string EntryWithStartupWMClass(std::string_view name) const;
  // The visible entry whose ID is NAME, else the one with the smallest ID whose file
  // name is NAME; empty when there is none.
  std::string EntryNamed(const std::string& name) const;

  std::map<std::string, TEntry> FEntries;
};
