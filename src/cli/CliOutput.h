#pragma once
// How quillon-cli speaks on its standard streams.
#include <string>

// Message as one line: every line break (CR LF, CR or LF, which engine messages carry
// for message boxes) becomes one blank.
std::string OneLine(const std::string& Message);

// Writes "quillon-cli COMMAND: MESSAGE" as one line on standard error.
void ReportFailure(const std::string& Command, const std::string& Message);

// Flushes the C library's standard output; raises std::runtime_error with the system's
// reason when the bytes could not be written.
void FlushStandardOutput();
