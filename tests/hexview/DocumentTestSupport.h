#pragma once
// Small helpers the document and undo tests share.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "hexview/engine/THexEditView.h"

namespace hexview_test {

using TBytes = std::vector<uint8_t>;

// The document's whole content.
inline TBytes Bytes(const THexDocument& Doc) {
  TBytes out(static_cast<size_t>(Doc.DataSize()));
  if (!out.empty()) Doc.ReadBuffer(out.data(), 0, Doc.DataSize());
  return out;
}

// A fresh, unmodified document holding Data, caret on the first byte, nothing selected
// and nothing to undo.
inline void Load(THexViewedDocument& Doc, const TBytes& Data) {
  Doc.NewDocument();
  if (!Data.empty()) Doc.AppendBuffer(Data.data(), static_cast<int>(Data.size()), false);
  Doc.ResetUndo();
  Doc.SetModified(false);
  Doc.ResetSelection();
  Doc.SetCaret(0, false);
}

// Runs Body in a forked child (for tests that cap the child's resources) and returns its
// exit code: 0 when Body returns, the code Body passes to _exit, -1 when the child could
// not start or did not exit normally.
inline int ExitCodeOfChild(const std::function<void()>& Body) {
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    Body();
    _exit(0);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Makes Path a sparse file of Size bytes (zeros that take no disk space) with Marks written
// at their offsets; false when any step fails.
inline bool MakeSparseFile(const std::string& Path, int64_t Size,
                           const std::vector<std::pair<int64_t, uint8_t>>& Marks) {
  const int fd = ::open(Path.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
  if (fd < 0) return false;
  bool ok = ftruncate(fd, Size) == 0;
  for (const auto& [at, value] : Marks) ok = ok && pwrite(fd, &value, 1, at) == 1;
  return ::close(fd) == 0 && ok;
}

}  // namespace hexview_test
