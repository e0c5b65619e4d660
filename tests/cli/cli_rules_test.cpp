// What every quillon-cli command has in common: help and version, the exit codes and the
// form of its messages, and the kinds of input it refuses without waiting.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "cli/CliRunner.h"

namespace {

using clitest::RunCli;
using clitest::TRunResult;

// The help test loops over this list, so a new command is covered only once its name is added
// here.
const std::vector<std::string> CommandNames = {"dump", "find", "digest", "calc", "disks", "disk", "memory"};

TEST(CliRules, EveryCommandAnswersHelpOnStandardOutput) {
  for (const auto& command : CommandNames) {
    for (const char* flag : {"--help", "-h"}) {
      SCOPED_TRACE(command + " " + flag);
      const TRunResult r = RunCli({command, flag});
      EXPECT_EQ(r.ExitCode, 0);
      // rfind with position 0 can match only at the start, so 0 means the text begins with the
      // prefix.
      EXPECT_EQ(r.Out.rfind("usage: quillon-cli ", 0), 0u) << r.Out;
      EXPECT_EQ(r.Err, "");
    }
  }
  // Help wins over whatever else is on the line, even a file that does not exist.
  EXPECT_EQ(RunCli({"dump", "/nonexistent", "--help"}).ExitCode, 0);
  const TRunResult top = RunCli({"--help"});
  EXPECT_EQ(top.ExitCode, 0);
  // The spaces around the name matter: without the trailing one, "disk" would also be found in the
  // line for "disks".
  for (const auto& command : CommandNames) EXPECT_NE(top.Out.find("  " + command + " "), std::string::npos);
}

TEST(CliRules, VersionIsPrinted) {
  // Just the prefix and the closing newline are checked, so the test survives a change of version
  // number.
  const TRunResult r = RunCli({"--version"});
  EXPECT_EQ(r.ExitCode, 0);
  EXPECT_EQ(r.Out.rfind("quillon-cli ", 0), 0u);
  EXPECT_EQ(r.Out.back(), '\n');
}

TEST(CliRules, HelpDescribesTheLayoutRulesAndTranslations) {
  const std::string dump = RunCli({"dump", "--help"}).Out;
  for (const char* text : {"-!10:0x|", "RADIX", "PREFIX", "SUFFIX", "R%", "bases 2 to 16",
                           "--bytes-per-block", "1, 0 and -1", "0x"})
    EXPECT_NE(dump.find(text), std::string::npos) << text;
  const std::string find = RunCli({"find", "--help"}).Out;
  for (const char* text : {"Windows-1252", "code page 850", "7-bit ASCII", "Macintosh", "EBCDIC", "custom",
                           "UTF-16", "--utf8", "--hex", "odd"})
    EXPECT_NE(find.find(text), std::string::npos) << text;
}

// Failures are one line each, "quillon-cli COMMAND: message", with exit code 1; usage
// errors add the command's usage and exit with 2.
TEST(CliRules, FailuresAndUsageErrorsReadAlikeInEveryCommand) {
  const std::string missing = "/nonexistent/file.bin";
  // The first element names its type so that the bare braces after it can be converted to the same
  // vector type.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"dump", missing}, {"find", missing, "a"}, {"digest", missing}}) {
    SCOPED_TRACE(args[0]);
    const TRunResult r = RunCli(args);
    EXPECT_EQ(r.ExitCode, 1);
    EXPECT_EQ(r.Err,
              "quillon-cli " + args[0] + ": Cannot open " + missing + ": No such file or directory.\n");
    EXPECT_EQ(r.Out, "");
  }
  // The operands such as "a" need not exist: a usage error is expected with code 2, where a file
  // that cannot be opened would give 1. The numbers cover trailing letters, a sign, a bare 0x, a
  // trailing space and an empty size. The value of twenty nines is above 18446744073709551615, the
  // largest 64-bit number.
  struct TCase {
    std::vector<std::string> Args;
    std::string Message;
  } usage[] = {
      {{"dump", "a", "--count", "12abc"}, "--count: not a number: '12abc'"},
      {{"digest", "a", "--start", "-1"}, "--start: must not be negative"},
      {{"find", "a", "b", "--from", "0x"}, "--from: not a number"},
      {{"find", "a", "b", "--to", "99999999999999999999"}, "--to: '99999999999999999999' is too large"},
      {{"disk", "0", "--count", "1 "}, "--count: not a number"},
      {{"memory", "0x10:"}, "SIZE: not a number"},
      {{"dump", "a", "--lower=yes"}, "option --lower takes no value"},
      {{"calc"}, "no expression given"},
  };
  for (const auto& c : usage) {
    SCOPED_TRACE(c.Args[0] + " " + c.Message);
    const TRunResult r = RunCli(c.Args);
    EXPECT_EQ(r.ExitCode, 2);
    // Only the beginning is compared, so a message may go on, for instance with the rejected text
    // in quotes, as the first case spells out.
    EXPECT_EQ(r.Err.rfind("quillon-cli " + c.Args[0] + ": " + c.Message, 0), 0u) << r.Err;
    // The leading newline requires the usage to start a line of its own after the message. The
    // search for the command's name then starts there, so the message itself cannot satisfy it.
    const size_t usageAt = r.Err.find("\nusage: quillon-cli ");
    EXPECT_NE(usageAt, std::string::npos) << r.Err;
    EXPECT_NE(r.Err.find("quillon-cli " + c.Args[0] + " ", usageAt), std::string::npos) << r.Err;
  }
}

TEST(CliRules, OnlyRegularFilesAndBlockDevicesAreReadAndNothingWaits) {
  clitest::TTempDir dir("quillon-cli-rules");
  const std::string fifo = dir.PathOf("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& input : {std::string("/dev/zero"), fifo}) {
    for (const std::vector<std::string>& args : {std::vector<std::string>{"dump", input, "--count", "16"},
                                                 {"digest", input},
                                                 {"find", input, "a"}}) {
      SCOPED_TRACE(args[0] + " " + input);
      // A run that waits on its input is killed by the runner, which gives another exit code.
      const TRunResult r = RunCli(args);
      EXPECT_EQ(r.ExitCode, 1);
      EXPECT_NE(r.Err.find(input + " is not a regular file"), std::string::npos) << r.Err;
      EXPECT_EQ(r.Out, "");
    }
  }
  // A FIFO given as the memory device: refused, not waited on.
  const TRunResult memory = RunCli({"memory", "0xF0000:16", "--mem", fifo, "--sysfs", dir.Path()});
  EXPECT_EQ(memory.ExitCode, 1);
  EXPECT_NE(memory.Err.find(fifo + " is not a regular file"), std::string::npos) << memory.Err;
}

TEST(CliRules, DisksWithoutASysfsBlockFolderFails) {
  const TRunResult r = RunCli({"disks", "--sysfs", "/nonexistent"});
  EXPECT_EQ(r.ExitCode, 1);
  // The command looks for a folder named block under the given root, so the message names that
  // path and not the root alone.
  EXPECT_EQ(r.Err,
            "quillon-cli disks: Cannot list the drives: /nonexistent/block: No such file or directory.\n");
  EXPECT_EQ(r.Out, "");
}

}  // namespace
