#pragma once
// The private folders that drag and clipboard dump files go into: one per running Quillon,
// named quillon-dump-PID-XXXXXX in the temporary folder and made with mode 0700. A Quillon
// that was killed leaves its folder behind; the next start removes such folders.
#include <sys/types.h>

#include <functional>
#include <string>

// The mkdtemp template of process Pid's folder in TempFolder.
std::string DumpFolderTemplate(const std::string& TempFolder, pid_t Pid);

// Whether process Pid still exists (kill with signal 0).
bool ProcessRunning(pid_t Pid);

// Removes, with everything in them, the dump folders in TempFolder whose process is gone
// (IsRunning says no) and that are real folders, not links, owned by Owner and closed to
// everyone else, as our own are. Anything else of that name is left alone. Answers how
// many were removed.
int RemoveStaleDumpFolders(const std::string& TempFolder, uid_t Owner,
                           const std::function<bool(pid_t)>& IsRunning = ProcessRunning);
