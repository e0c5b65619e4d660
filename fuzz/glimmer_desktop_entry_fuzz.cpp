// Arbitrary bytes as a desktop entry glimmer reads from the data folders, and as the XDG
// folder variables that name those folders. The fields read come from the text's main
// group only; an index over a file of that text answers with the entry for its class;
// every data folder is an absolute path.
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "FuzzInput.h"
#include "glimmer/TDesktopEntryIndex.h"

namespace fs = std::filesystem;

namespace {

using fuzz::Check;

// One private data folder for the whole run, removed at exit.
class TDataFolder {
 public:
  TDataFolder() {
    char pattern[] = "/tmp/glimmer-fuzz-XXXXXX";
    Check(mkdtemp(pattern) != nullptr);
    FPath = pattern;
    fs::create_directories(FPath / "applications");
  }
  ~TDataFolder() {
    std::error_code ignored;
    fs::remove_all(FPath, ignored);
  }
  const fs::path& Path() const { return FPath; }

 private:
  fs::path FPath;
};

void CheckFields(std::string_view text) {
  const auto fields = TDesktopEntryIndex::ReadEntryText(text);
  const bool mainGroup = text.find("[Desktop Entry]") != std::string_view::npos;
  if (!mainGroup || text.find("StartupWMClass") == std::string_view::npos)
    Check(fields.FStartupWMClass.empty());
  if (!mainGroup || text.find("Hidden") == std::string_view::npos) Check(!fields.FHidden);
  // Unescaping only shortens, and a line feed in the value can only come from "\n".
  Check(fields.FStartupWMClass.size() <= text.size());
  if (text.find("\\n") == std::string_view::npos)
    Check(fields.FStartupWMClass.find('\n') == std::string::npos);
}

void CheckIndex(const std::string& text) {
  static const TDataFolder folder;
  {
    std::ofstream file(folder.Path() / "applications/probe.desktop", std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    Check(file.good());
  }
  const auto fields = TDesktopEntryIndex::ReadEntryText(text);
  const TDesktopEntryIndex index({folder.Path()});
  const auto entries = index.Entries();
  if (fields.FHidden) {
    Check(entries.empty());
    Check(index.DerivedId("x", "probe") == "probe");  // the class name itself
    return;
  }
  Check(entries.size() == 1 && entries.begin()->first == "probe" &&
        entries.begin()->second == fields.FStartupWMClass);
  if (!fields.FStartupWMClass.empty()) Check(index.DerivedId("x", fields.FStartupWMClass) == "probe");
  Check(index.DerivedId("x", "PROBE") == "probe");
}

void CheckDataDirs(fuzz::TFuzzInput& in) {
  const std::string dataHome = in.Line(), dataDirs = in.Line(), home = in.Line();
  const auto pick = [&in](const std::string& value) { return in.Flag() ? nullptr : value.c_str(); };
  const char* dataHomeValue = pick(dataHome);
  const char* dataDirsValue = pick(dataDirs);
  const auto dirs = TDesktopEntryIndex::DataDirs(dataHomeValue, dataDirsValue, pick(home));
  for (const fs::path& dir : dirs) Check(dir.is_absolute());
  const std::string_view list = dataDirsValue != nullptr ? dataDirsValue : "";
  size_t listed = 1;
  for (char c : list) listed += c == ':' ? 1 : 0;
  Check(dirs.size() <= 1 + std::max<size_t>(listed, 2));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  const std::string text(reinterpret_cast<const char*>(Data), Size);
  CheckFields(text);
  // Files are slow beside the parsing: one input in eight goes through a real index.
  if (Size > 0 && Data[Size - 1] % 8 == 0) CheckIndex(text);
  fuzz::TFuzzInput in(Data, Size);
  CheckDataDirs(in);
  return 0;
}
