// quillon-cli disks / disk / memory: the raw device sources from the shell.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>

#include "cli/CliArgs.h"
#include "cli/Commands.h"
#include "sources/engine/DeviceDumps.h"
#include "sources/engine/DiskCode.h"
#include "sources/engine/EConvertError.h"
#include "sources/engine/EInOutError.h"
#include "sources/engine/TDiskEnumerator.h"

namespace {

const char* const DeviceHelp =
    "usage: quillon-cli disks [DEVICE OPTIONS]\n"
    "       quillon-cli disk N[.P] [--start S] [--count C] [-o FILE] [DEVICE OPTIONS]\n"
    "       quillon-cli memory bios|videobios|smbios|START:SIZE [-o FILE] [DEVICE OPTIONS]\n"
    "\n"
    "disks   lists every drive as 'N: model (size)' and its partitions as '  N.P: type (size)'.\n"
    "disk    writes C sectors of 512 bytes (default 1) from sector S (default 0) of drive N,\n"
    "        or of its P-th listed partition (S counts from the partition's first sector).\n"
    "memory  writes the system BIOS (F0000, FFFF bytes), the video BIOS (C0000, 7FFF bytes),\n"
    "        the SMBIOS structure table, or SIZE bytes from START (both hexadecimal).\n"
    "Bytes go to FILE (replaced only once all were read) or to standard output.\n"
    "Reading real drives and memory needs root rights; nothing is ever written to a device.\n"
    "\n"
    "device options (each also settable through the environment variable shown):\n"
    "  --sysfs DIR  sysfs root holding block/ and firmware/dmi/tables/ (default /sys;\n"
    "               QUILLON_SYSFS_ROOT)\n"
    "  --dev DIR    folder of the drives' device nodes or image files named like them\n"
    "               (default /dev; QUILLON_DEV_DIR)\n"
    "  --mem FILE   physical memory device, or a saved dump whose file offset is the\n"
    "               physical address (default /dev/mem; QUILLON_MEMORY_DEVICE)\n";

const std::vector<std::string> DeviceOptions = {"--sysfs", "--dev", "--mem"};

std::vector<std::string> With(std::vector<std::string> Options, const std::vector<std::string>& More) {
  Options.insert(Options.end(), More.begin(), More.end());
  return Options;
}

TDevicePaths PathsFrom(const TCliArgs& Args) {
  TDevicePaths paths = TDevicePaths::FromEnvironment();
  if (auto v = Args.Value("--sysfs")) paths.SysRoot = *v;
  if (auto v = Args.Value("--dev")) paths.DevDir = *v;
  if (auto v = Args.Value("--mem")) paths.MemoryDevice = *v;
  return paths;
}

// Writes to FILE through a temporary file beside it, so a failed read never leaves a
// truncated or half-written FILE behind; without FILE, to standard output.
void WriteOutput(const std::optional<std::string>& File, const std::function<void(std::ostream&)>& Produce) {
  if (!File) {
    Produce(std::cout);
    std::cout.flush();
    if (!std::cout) throw EInOutError("Cannot write to standard output.");
    return;
  }
  namespace fs = std::filesystem;
  fs::path target(*File);
  // The file is replaced by renaming over it: done to /dev/null or a device node that
  // would swap the node itself for a plain file, so only plain files are replaced.
  std::error_code statusError;
  fs::file_status status = fs::status(target, statusError);
  if (fs::exists(status) && !fs::is_regular_file(status))
    throw EInOutError("Cannot write " + *File + ": it is not a regular file (use standard output instead).");
  fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  int fd = mkstemp(temp.data());
  if (fd < 0) throw EInOutError("Cannot create " + *File + ": " + std::strerror(errno) + ".");
  ::close(fd);
  try {
    {
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      Produce(out);
      out.close();
      if (!out) throw EInOutError("Cannot write " + *File + ".");
    }
    fs::permissions(temp, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
    fs::rename(temp, target);
  } catch (...) {
    std::error_code ec;
    fs::remove(temp, ec);
    throw;
  }
}

int Guarded(const TCliArgList& List, const std::function<int()>& Run) {
  try {
    for (const auto& a : List)
      if (a == "--help" || a == "-h") {
        std::fputs(DeviceHelp, stdout);
        return 0;
      }
    return Run();
  } catch (const ECliUsage& e) {
    std::fprintf(stderr, "quillon-cli: %s\n\n%s", e.what(), DeviceHelp);
    return 2;
  } catch (const EConvertError& e) {
    std::fprintf(stderr, "quillon-cli: %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillon-cli: %s\n", e.what());
    return 1;
  }
}

}  // namespace

int CmdDisks(const TCliArgList& List) {
  return Guarded(List, [&] {
    TCliArgs args(List, DeviceOptions, {});
    if (!args.Positional().empty()) throw ECliUsage("disks takes no arguments");
    auto drives = TDiskEnumerator(PathsFrom(args)).Enumerate();
    int listed = 0;
    for (const auto& d : drives) {
      if (!d.Opened) {
        std::fprintf(stderr, "quillon-cli: drive %d left out: %s\n", d.Number, d.Failure.c_str());
        continue;
      }
      ++listed;
      std::printf("%d: %s\n", d.Number, TDiskEnumerator::DriveNodeText(d.Info).c_str());
      for (size_t i = 0; i < d.Info.Layout.size(); ++i)
        std::printf("  %d.%zu: %s\n", d.Number, i + 1,
                    TDiskEnumerator::PartitionNodeText(d.Info.Layout[i]).c_str());
    }
    return listed == 0 && !drives.empty() ? 1 : 0;
  });
}

int CmdDisk(const TCliArgList& List) {
  return Guarded(List, [&] {
    TCliArgs args(List, With(DeviceOptions, {"--start", "--count", "-o"}), {});
    if (args.Positional().size() != 1) throw ECliUsage("disk needs one drive, N or N.P");
    TDiskCode code = ParseDiskCode(args.Positional()[0]);
    int64_t start = args.Number("--start").value_or(0);
    int64_t count = args.Number("--count").value_or(1);
    TDevicePaths paths = PathsFrom(args);
    WriteOutput(args.Value("-o"), [&](std::ostream& out) { SaveDiskDump(code, start, count, paths, out); });
    return 0;
  });
}

int CmdMemory(const TCliArgList& List) {
  return Guarded(List, [&] {
    TCliArgs args(List, With(DeviceOptions, {"-o"}), {});
    if (args.Positional().size() != 1)
      throw ECliUsage("memory needs one of bios, videobios, smbios or START:SIZE");
    const std::string& what = args.Positional()[0];
    TMemoryChoice choice;
    if (what == "bios")
      choice = MemoryChoice(mcBios);
    else if (what == "videobios")
      choice = MemoryChoice(mcVideoBios);
    else if (what == "smbios")
      choice = MemoryChoice(mcSmbios);
    else if (auto colon = what.find(':'); colon != std::string::npos)
      choice =
          MemoryChoice(mcCustom, ParseHexField(what.substr(0, colon)), ParseHexField(what.substr(colon + 1)));
    else
      throw ECliUsage("unknown memory choice '" + what + "'");
    TDevicePaths paths = PathsFrom(args);
    WriteOutput(args.Value("-o"), [&](std::ostream& out) { SaveMemoryDump(choice, paths, out); });
    return 0;
  });
}
