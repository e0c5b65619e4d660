#pragma once
// Sub-commands of quillon-cli. Each receives the arguments after its own name and returns
// 0 for success or 1 for "not found"; it raises ECliUsage for a usage error and any other
// exception for a failure, which the runner in main.cpp reports and turns into the exit
// code. Each has a help text: its usage lines, a blank line, then the details.
#include "cli/CliArgs.h"

int CmdDump(const TCliArgList& Args);
int CmdFind(const TCliArgList& Args);
int CmdDigest(const TCliArgList& Args);
int CmdCalc(const TCliArgList& Args);
int CmdDisks(const TCliArgList& Args);
int CmdDisk(const TCliArgList& Args);
int CmdMemory(const TCliArgList& Args);
int CmdStrings(const TCliArgList& Args);
int CmdDates(const TCliArgList& Args);
int CmdCompare(const TCliArgList& Args);
int CmdDisasm(const TCliArgList& Args);
int CmdInflate(const TCliArgList& Args);
int CmdPicture(const TCliArgList& Args);
int CmdInspect(const TCliArgList& Args);
int CmdDecode(const TCliArgList& Args);
// dump --as: the checked options of dump, with --as given.
int CmdDumpAs(const TCliArgs& Options);

extern const char* const DumpHelp;
extern const char* const FindHelp;
extern const char* const DigestHelp;
extern const char* const CalcHelp;
extern const char* const DevicesHelp;
extern const char* const StringsHelp;
extern const char* const DatesHelp;
extern const char* const CompareHelp;
extern const char* const DisasmHelp;
extern const char* const InflateHelp;
extern const char* const PictureHelp;
extern const char* const InspectHelp;
extern const char* const DecodeHelp;
