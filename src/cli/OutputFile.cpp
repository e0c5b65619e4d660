#include "cli/OutputFile.h"

#include <filesystem>
#include <iostream>

#include "hexview/engine/AtomicFileWriter.h"
#include "sources/engine/EInOutError.h"

std::optional<std::string> OutputFile(const TCliArgs& Args) {
  auto file = Args.Value("-o");
  if (file && file->empty()) throw ECliUsage("-o needs a file name");
  return file;
}

void WriteOutput(const std::optional<std::string>& File, const std::function<void(std::ostream&)>& Produce,
                 mode_t NewFileMode) {
  if (!File) {
    Produce(std::cout);
    std::cout.flush();
    if (!std::cout) throw EInOutError("Cannot write to standard output.");
    return;
  }
  // Replacing works by renaming over the target: done to /dev/null or a device node that
  // would swap the node itself for a plain file, so only plain files are replaced.
  std::error_code statusError;
  const auto status = std::filesystem::status(*File, statusError);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    throw EInOutError("Cannot write " + *File + ": it is not a regular file (use standard output instead).");
  TAtomicWriteOptions options;
  options.NewFileMode = NewFileMode;
  WriteStreamAtomically(*File, Produce, options);
}
