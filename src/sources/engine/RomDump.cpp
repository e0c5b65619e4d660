/*
 * Obtains one 64 KiB segment by generating a small DOS program, running it and collecting its
 * output. DumpRomSegment drives the steps: it picks an unused folder, writes the program there,
 * runs it with standard output sent to a dump file, reads that file back and removes everything.
 * Failures are reported as false or an empty result, not by error text. Success is judged by the
 * number of bytes dumped, not by the program's exit status.
 */
#include "sources/engine/RomDump.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

extern char** environ;

// The selector becomes the high byte of the segment register, so 0xC0 gives segment C000h, which
// is physical address 0xC0000. A 16-bit count cannot hold 65536, hence one write of 0xFFFF bytes
// and a second of the last byte. The two jc distances, 0x16 and 0x02, count the bytes up to the
// exit sequence, so an instruction added or removed in between changes them as well as
// RomDumpProgramSize.
std::vector<uint8_t> BuildRomDumpProgram(uint8_t Selector) {
  if ((Selector & 0x0F) != 0) return {};
  const uint8_t ss = Selector;
  return {
      0x31, 0xD2,                          // xor dx, dx
      0xB6, ss,                            // mov dh, ss
      0x8E, 0xDA,                          // mov ds, dx
      0x31, 0xD2,                          // xor dx, dx
      0x31, 0xC9, 0x49,                    // xor cx, cx; dec cx   -> 0xFFFF bytes
      0x31, 0xDB, 0x43,                    // xor bx, bx; inc bx   -> standard output
      0xB4, 0x40, 0xCD, 0x21,              // write
      0x72, 0x16,                          // jc exit
      0x31, 0xD2, 0xB6, ss,   0x8E, 0xDA,  // ds = ss00h again
      0x31, 0xD2, 0x4A,                    // dx = 0xFFFF, the segment's last byte
      0x31, 0xC9, 0x41, 0x89, 0xCB,        // cx = 1, bx = 1
      0xB4, 0x40, 0xCD, 0x21,              // write
      0x72, 0x02,                          // jc exit
      0xB0, 0x00,                          // al = 0
      0xB4, 0x4C, 0xCD, 0x21,              // exit: terminate with al
  };
}

bool WriteRomDumpProgram(uint8_t Selector, const std::string& Path) {
  std::vector<uint8_t> program = BuildRomDumpProgram(Selector);
  // This also catches the empty program returned for a refused selector, before any file is
  // created.
  if (program.size() != RomDumpProgramSize) return false;
  bool ok;
  {
    std::ofstream out(Path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(program.data()), static_cast<std::streamsize>(program.size()));
    // Closing flushes the buffer, so a failed write may show only now; the stream state is
    // therefore read afterwards.
    out.close();
    ok = static_cast<bool>(out);
  }
  if (!ok) {
    std::error_code ec;
    fs::remove(Path, ec);
  }
  return ok;
}

std::optional<uint8_t> RomSegmentSelector(uint64_t Address) {
  if (Address >= 0x100000) return std::nullopt;
  // Keeps the top four of the 20 address bits: 0xC8000 gives 0xC, then 0xC0. The check above
  // limits the result to 0xF0, so the cast loses nothing.
  return static_cast<uint8_t>((Address >> 16) << 4);
}

std::string NextRomDumpFolder(const std::string& TempFolder) {
  std::error_code ec;
  for (unsigned n = 1;; ++n) {
    fs::path candidate = fs::path(TempFolder) / ("~RomDmp" + std::to_string(n));
    // A plain file of that name is not skipped: creating the folder then fails.
    if (!fs::is_directory(candidate, ec)) return candidate.string();
  }
}

namespace {

bool RunHidden(const std::string& ComSpec, const std::string& Program, const std::string& DumpPath,
               int TimeoutMs) {
  if (ComSpec.empty()) return false;
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, DumpPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The argument array needs writable characters that stay alive until the spawn call returns, so
  // the switch has its own string.
  std::string slashC = "/C";
  std::vector<char*> argv = {const_cast<char*>(ComSpec.c_str()), slashC.data(),
                             const_cast<char*>(Program.c_str()), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, ComSpec.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) return false;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs < 0 ? 0 : TimeoutMs);
  int status = 0;
  for (;;) {
    // A negative timeout blocks here until the child ends. Otherwise the call returns 0 at once
    // while the child runs, and the loop polls about every 10 ms until the deadline.
    pid_t r = waitpid(pid, &status, TimeoutMs < 0 ? 0 : WNOHANG);
    if (r == pid) return true;
    if (r < 0 && errno != EINTR) return false;
    if (TimeoutMs >= 0 && std::chrono::steady_clock::now() >= deadline) {
      kill(pid, SIGKILL);
      // A killed child still has to be waited for, or it would remain as a zombie process.
      waitpid(pid, &status, 0);
      return false;
    }
    if (TimeoutMs >= 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

}  // namespace

bool DumpRomSegment(uint8_t Selector, std::vector<uint8_t>& Buffer, const std::string& TempFolder,
                    const std::string& ComSpec, int TimeoutMs) {
  if (TempFolder.empty()) return false;
  std::error_code ec;
  fs::path folder = NextRomDumpFolder(TempFolder);
  // create_directory returns false for a folder that already exists, so a folder made by someone
  // else since the name was picked is not used.
  if (!fs::create_directory(folder, ec) || ec) return false;
  fs::path program = folder / "RomDump.com";
  fs::path dump = folder / "Rom.dmp";
  bool ok = false;
  if (WriteRomDumpProgram(Selector, program.string()) &&
      RunHidden(ComSpec, program.string(), dump.string(), TimeoutMs)) {
    std::ifstream in(dump, std::ios::binary);
    Buffer.assign(RomSegmentSize, 0);
    in.read(reinterpret_cast<char*>(Buffer.data()), static_cast<std::streamsize>(RomSegmentSize));
    // A short dump fails, even one of 65535 bytes. Buffer has been overwritten by then, so callers
    // must go by the result.
    ok = in.gcount() == static_cast<std::streamsize>(RomSegmentSize);
  }
  // The files go first because remove deletes a folder only when it is empty. Errors here do not
  // change the result.
  fs::remove(program, ec);
  fs::remove(dump, ec);
  fs::remove(folder, ec);
  return ok;
}
