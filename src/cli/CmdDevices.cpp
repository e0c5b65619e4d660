// quillon-cli disks / disk / memory: the raw device sources from the shell.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/CliArgs.h"
#include "cli/CliOutput.h"
#include "cli/Commands.h"
#include "cli/OutputFile.h"
#include "hexview/engine/AtomicFileWriter.h"
#include "sources/engine/DeviceDumps.h"
#include "sources/engine/DiskCode.h"
#include "sources/engine/EConvertError.h"
#include "sources/engine/EInOutError.h"
#include "sources/engine/TDiskEnumerator.h"

const char* const DevicesHelp =
    "usage: quillon-cli disks [DEVICE OPTIONS]\n"
    "       quillon-cli disk N[.P] [--start S] [--count C] [-o FILE] [DEVICE OPTIONS]\n"
    "       quillon-cli memory bios|videobios|smbios|START:SIZE [-o FILE] [DEVICE OPTIONS]\n"
    "\n"
    "disks   lists every drive as 'N: model (size)' and its partitions as '  N.P: type (size)'.\n"
    "disk    writes C sectors of 512 bytes (default 1) from sector S (default 0) of drive N,\n"
    "        or of its P-th listed partition (S counts from the partition's first sector).\n"
    "memory  writes the system BIOS (F0000, FFFF bytes), the video BIOS (C0000, 7FFF bytes),\n"
    "        the SMBIOS structure table, or SIZE bytes of physical memory from START.\n"
    "Numbers (S, C, START, SIZE) are decimal, or hexadecimal after 0x: memory 0xF0000:0x100.\n"
    "Bytes go to FILE or to standard output. FILE is replaced only once all bytes were read;\n"
    "a new FILE is readable by its owner only (the bytes may hold secrets), a replaced one\n"
    "keeps its permissions and owner, and a symbolic link is written through.\n"
    "Reading real drives and memory needs root rights; nothing is ever written to a device.\n"
    "\n"
    "device options (each also settable through the environment variable shown):\n"
    "  --sysfs DIR  sysfs root holding block/ and firmware/dmi/tables/ (default /sys;\n"
    "               QUILLON_SYSFS_ROOT)\n"
    "  --dev DIR    folder of the drives' device nodes or image files named like them\n"
    "               (default /dev; QUILLON_DEV_DIR)\n"
    "  --mem FILE   physical memory device, or a saved dump whose file offset is the\n"
    "               physical address (default /dev/mem; QUILLON_MEMORY_DEVICE)\n";

namespace {

// Accepted by all three commands, each with a value; PathsFrom reads them.
const std::vector<std::string> DeviceOptions = {"--sysfs", "--dev", "--mem"};

// Options is taken by value, so the shared DeviceOptions list stays unchanged when a command adds
// its own names.
std::vector<std::string> With(std::vector<std::string> Options, const std::vector<std::string>& More) {
  Options.insert(Options.end(), More.begin(), More.end());
  return Options;
}

// Opens a device node, image file or memory dump without ever waiting: a FIFO or socket
// put where a device is expected is refused at once instead of hanging the program.
int OpenWithoutWaiting(const std::string& Path) {
  int fd;
  do {
    // O_NONBLOCK lets the open of a FIFO return without a writer, so the type check below gets its
    // turn. O_NOCTTY keeps a terminal given as the path from becoming the controlling one. An open
    // interrupted by a signal is tried again.
    fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // close may change errno, and the caller should find the reason fstat failed.
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  if (S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode) || S_ISDIR(st.st_mode)) {
    ::close(fd);
    // A directory can be opened read-only, so it is turned into an ordinary open failure with
    // EISDIR. A FIFO or socket has no such fitting error code and raises its own message.
    if (!S_ISDIR(st.st_mode)) throw std::runtime_error(Path + " is not a regular file or a device.");
    errno = EISDIR;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // The descriptor is in blocking mode again, so later reads wait for their data as usual. Closing
  // it is up to the caller.
  return fd;
}

// The environment is read first and the options are laid over it, so --dev wins over
// QUILLON_DEV_DIR, and a path given by neither keeps what FromEnvironment set.
TDevicePaths PathsFrom(const TCliArgs& Args) {
  TDevicePaths paths = TDevicePaths::FromEnvironment();
  if (auto v = Args.Value("--sysfs")) paths.SysRoot = *v;
  if (auto v = Args.Value("--dev")) paths.DevDir = *v;
  if (auto v = Args.Value("--mem")) paths.MemoryDevice = *v;
  // Makes the device code open its paths through the function above, with its refusal of FIFOs and
  // sockets.
  paths.OpenReadOnly = OpenWithoutWaiting;
  return paths;
}

// Sectors and memory may hold secrets: a new output file is its owner's alone.
constexpr mode_t DumpFileMode = 0600;

// Device fields read with the one number parser; a usage error names what was wrong.
uint32_t Field32(const std::string& Text, const char* What) {
  // The range check makes the cast lossless: 0x100000000 is refused as a usage error instead of
  // wrapping to 0.
  return static_cast<uint32_t>(ParseNumber(Text, What, 0, UINT32_MAX));
}

// A drive code that cannot be parsed is a fault of the command line, so the engine's conversion
// error is passed on as ECliUsage with its text kept.
TDiskCode DiskCodeArgument(const std::string& Text) {
  try {
    return ParseDiskCode(Text);
  } catch (const EConvertError& e) {
    throw ECliUsage(e.what());
  }
}

// The listing needs the sysfs block folder; without it there is nothing to list, which
// is a wrong --sysfs, not a machine without drives.
void CheckBlockFolder(const TDevicePaths& Paths) {
  const std::string folder = Paths.SysRoot + "/block";
  // Opened only to learn whether it can be, and closed at once; the enumerator gets the paths, not
  // this handle.
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr)
    throw std::runtime_error("Cannot list the drives: " + folder + ": " + std::strerror(errno) + ".");
  ::closedir(dir);
}

}  // namespace

int CmdDisks(const TCliArgList& List) {
  const TCliArgs args(List, DeviceOptions, {});
  if (!args.Positional().empty()) throw ECliUsage("disks takes no arguments");
  const TDevicePaths paths = PathsFrom(args);
  // Has to come before the enumeration, so that a wrong folder is an error and not an empty list.
  CheckBlockFolder(paths);
  auto drives = TDiskEnumerator(paths).Enumerate();
  int listed = 0;
  for (const auto& d : drives) {
    // One drive that cannot be opened does not end the listing: it is named on standard error, and
    // the others still follow.
    if (!d.Opened) {
      ReportFailure("disks", "drive " + std::to_string(d.Number) + " left out: " + d.Failure);
      continue;
    }
    ++listed;
    std::printf("%d: %s\n", d.Number, TDiskEnumerator::DriveNodeText(d.Info).c_str());
    // Partitions are numbered from 1 in the order of Layout, so the second one of drive 0 shows as
    // "0.2", the form the disk command takes.
    for (size_t i = 0; i < d.Info.Layout.size(); ++i)
      std::printf("  %d.%zu: %s\n", d.Number, i + 1,
                  TDiskEnumerator::PartitionNodeText(d.Info.Layout[i]).c_str());
  }
  FlushStandardOutput();
  // With three drives of which one fails, the command still returns 0; only when all fail is it an
  // error. No drives at all is a valid, empty result.
  if (listed == 0 && !drives.empty()) throw std::runtime_error("no drive could be opened");
  return 0;
}

int CmdDisk(const TCliArgList& List) {
  const TCliArgs args(List, With(DeviceOptions, {"--start", "--count", "-o"}), {});
  if (args.Positional().size() != 1) throw ECliUsage("disk needs one drive, N or N.P");
  const TDiskCode code = DiskCodeArgument(args.Positional()[0]);
  // The lower bound of 0 makes a negative sector a usage error, here and for --count. A count of 0
  // is let through.
  const int64_t start = args.Number("--start", 0).value_or(0);
  const int64_t count = args.Number("--count", 0).value_or(1);
  const auto file = OutputFile(args);
  const TDevicePaths paths = PathsFrom(args);
  // The dump is passed as a callback that fills whichever stream WriteOutput hands it. By now the
  // arguments are parsed, so a malformed number never gets as far as the output.
  WriteOutput(
      file, [&](std::ostream& out) { SaveDiskDump(code, start, count, paths, out); }, DumpFileMode);
  return 0;
}

int CmdMemory(const TCliArgList& List) {
  const TCliArgs args(List, With(DeviceOptions, {"-o"}), {});
  if (args.Positional().size() != 1)
    throw ECliUsage("memory needs one of bios, videobios, smbios or START:SIZE");
  // Fixed names are tried first, then START:SIZE split at the first colon: "0xF0000:0x100" gives
  // START 983040 and SIZE 256. An empty side or a second colon fails in ParseNumber, which takes
  // digits only.
  const std::string& what = args.Positional()[0];
  TMemoryChoice choice;
  if (what == "bios")
    choice = MemoryChoice(mcBios);
  else if (what == "videobios")
    choice = MemoryChoice(mcVideoBios);
  else if (what == "smbios")
    choice = MemoryChoice(mcSmbios);
  else if (auto colon = what.find(':'); colon != std::string::npos)
    choice = MemoryChoice(mcCustom, Field32(what.substr(0, colon), "START"),
                          Field32(what.substr(colon + 1), "SIZE"));
  else
    throw ECliUsage("unknown memory choice '" + what + "'");
  const auto file = OutputFile(args);
  const TDevicePaths paths = PathsFrom(args);
  // choice and paths are captured by reference, which holds because the callback is used while
  // this function is still running.
  WriteOutput(
      file, [&](std::ostream& out) { SaveMemoryDump(choice, paths, out); }, DumpFileMode);
  return 0;
}
