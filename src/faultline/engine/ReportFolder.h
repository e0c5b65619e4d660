#pragma once
// Whether the report may be written beside the program. Only a folder that is the user's
// own is fit: inside the user's home folder, owned by the user and writable by no one
// else. A system folder such as /usr/bin is not, even when the user is root and owns it:
// the report would land among the system's programs and be opened from there. The
// caller writes into the user's documents folder instead.
#include <sys/types.h>

#include <string>

bool ReportBesideProgram(const std::string& ProgramFolder, const std::string& Home, uid_t User);
