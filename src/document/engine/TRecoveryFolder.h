#pragma once
// The folder of recovery files: $XDG_STATE_HOME/Quillon/recovery (~/.local/state when
// XDG_STATE_HOME is not set), closed to everyone but its user (0700), each file readable
// by the user only (0600) and always written whole (AtomicFileWriter.h). A file is named
// after the process that writes it and a number of its own, "PID-N.qrec".
//
// Failures raise EHexEditor "Cannot write recovery file NAME. (reason)" (or the atomic
// writer's own message) and leave what was there as it was.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

class TRecoveryFolder {
 public:
  explicit TRecoveryFolder(std::string Path) : FPath(std::move(Path)) {}
  // The folder for these environment values (null or empty: not set).
  static std::string DefaultPath(const char* StateHome, const char* Home);
  // DefaultPath from the process's environment.
  static TRecoveryFolder FromEnvironment();

  const std::string& Path() const { return FPath; }
  std::string FileOf(const std::string& Name) const { return FPath + "/" + Name; }
  // Makes the folder and those above it when missing, and closes it to others.
  void Ensure() const;
  void Write(const std::string& Name, const std::string& Bytes) const;
  std::string Read(const std::string& Name) const;
  // Removing a file that is not there is no error.
  void Remove(const std::string& Name) const;
  // The names of the recovery files there now, in name order; none when there is no folder.
  std::vector<std::string> Names() const;
  // Removes what a writer killed in the middle of a write left: the hidden temporary files
  // of processes that are gone. They never were recovery files (those appear whole or not
  // at all), so nothing recoverable goes.
  void RemoveStaleTemporaries() const;
  // A name for a new file of this process: PID-N.qrec.
  static std::string NewName();

 private:
  std::string FPath;
};

// When process Pid started, in clock ticks after boot (0 when it cannot be told), so that
// a process id used again by another program is not taken for the one that wrote a file.
uint64_t ProcessStartTime(pid_t Pid);
// Whether the process that wrote a record (its id and start time) is still running.
bool RecordOwnerRunning(int64_t Pid, uint64_t Start);
