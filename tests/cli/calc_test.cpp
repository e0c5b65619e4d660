// End-to-end: quillon-cli calc as a user runs it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/CliRunner.h"

namespace {

// Each test gives a list of expressions to one quillon-cli calc process and compares its exit code
// and both output streams with fixed text. RunCalc puts the sub-command in front and reshapes what
// RunCli captured. The streams are captured apart, so the order within each is checked, but not
// how they interleave.
struct TCliRun {
  int Status = -1;
  std::string Out;
  std::string Err;
};

TCliRun RunCalc(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"calc"};
  all.insert(all.end(), args.begin(), args.end());
  const clitest::TRunResult r = clitest::RunCli(all);
  return {r.ExitCode, r.Out, r.Err};
}

TEST(CliCalc, PrintsBinaryHexAndDecimalForEachResult) {
  // -1 shows the widths: eight binary digits but sixteen hexadecimal ones. 0.1+0.2 leaves only its
  // whole part, 0, in both, and 2**70, beyond 64 bits, gets the decimal line alone.
  TCliRun r = RunCalc({"1+1", "-1", "0.1+0.2", "2**70", "0x1F", "90`"});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out,
            "[bin] 00000010\n[hex] 2\n[dec] 2\n"
            "[bin] 11111111\n[hex] FFFFFFFFFFFFFFFF\n[dec] -1\n"
            "[bin] 00000000\n[hex] 0\n[dec] 0.3\n"
            "[dec] 1.18059162071741E21\n"
            "[bin] 00011111\n[hex] 1F\n[dec] 31\n"
            "[bin] 00000001\n[hex] 1\n[dec] 1.5707963267949\n");
  EXPECT_EQ(r.Err, "");
}

TEST(CliCalc, VariablesCarryOverAndListAndClearWork) {
  // All arguments share one process, hence one set of variables. "x=2.5; y=1/3" sets two but
  // prints only the last result.
  TCliRun r = RunCalc({"list", "abc=1", "ABC*2", "x=2.5; y=1/3", "List", "CLEAR", "list", "abc"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Out,
            "No variable defined\n"
            "[bin] 00000001\n[hex] 1\n[dec] 1\n"
            "[bin] 00000010\n[hex] 2\n[dec] 2\n"
            "[bin] 00000000\n[hex] 0\n[dec] 0.333333333333333\n"
            "abc=1.00\nx=2.50\ny=0.33\n"
            "No variable defined\n");
  EXPECT_EQ(r.Err, "Unknown function or variable \"abc\".\n");
}

TEST(CliCalc, ReportsEveryFailureAndKeepsGoing) {
  // Seven of the eight fail; only 7 % 3 reaches standard output.
  TCliRun r = RunCalc({"exp(1000)", "7 % 3", "5 % 0", "pi=3", "1e", "", "1/0", "0/0"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Out, "[bin] 00000001\n[hex] 1\n[dec] 1\n");
  EXPECT_EQ(r.Err,
            "Floating point overflow\n"
            "Division by zero\n"
            "Variable name conflict \"pi\".\n"
            "Syntax error.\n"
            "Syntax error.\n"
            "Floating point division by zero\n"
            "Invalid floating point operation\n");
}

TEST(CliCalc, UsesAPointAsDecimalSeparatorWhateverTheLocale) {
  // Set in this process because RunCli passes its environment on to the child.
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  TCliRun r = RunCalc({"1/4", "q=1.5", "list"});
  unsetenv("LC_ALL");
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, "[bin] 00000000\n[hex] 0\n[dec] 0.25\n[bin] 00000001\n[hex] 1\n[dec] 1.5\nq=1.50\n");
}

TEST(CliCalc, WithoutAnExpressionIsAUsageError) {
  TCliRun r = RunCalc({});
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Out, "");
  EXPECT_NE(r.Err.find("usage"), std::string::npos);
}

}  // namespace
