#pragma once
// Where a command's bytes go: the file of its -o option, replaced atomically, or
// standard output.
#include <sys/types.h>

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "cli/CliArgs.h"

// The -o file name, refused when empty: it cannot name a file.
std::optional<std::string> OutputFile(const TCliArgs& Args);

// Writes to File through the atomic writer, so a failed read never leaves a truncated or
// half-written File behind; without File, to standard output. Only regular files are
// replaced. A new File gets NewFileMode less the umask.
void WriteOutput(const std::optional<std::string>& File, const std::function<void(std::ostream&)>& Produce,
                 mode_t NewFileMode);
