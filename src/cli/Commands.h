#pragma once
// Sub-commands of quillon-cli. Each receives the arguments after its own name and
// returns the process exit code (0 success, 1 failure or "not found", 2 usage error).
#include <string>
#include <vector>

using TCliArgList = std::vector<std::string>;

int CmdDump(const TCliArgList& args);
int CmdFind(const TCliArgList& args);
int CmdDigest(const TCliArgList& args);
int CmdCalc(const TCliArgList& args);
int CmdDisks(const TCliArgList& args);
int CmdDisk(const TCliArgList& args);
int CmdMemory(const TCliArgList& args);
