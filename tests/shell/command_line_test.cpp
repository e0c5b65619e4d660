/*
 * Checks how command-line parameters become file paths, in two different ways.
 * TCommandLineAccumulator glues parameters together with spaces until a predicate accepts the text
 * as a file, which repairs paths that were split at their blanks. TInstanceMessage::Paths never
 * glues: it resolves each parameter by itself against the sender's folder. The predicates are
 * lambdas, so no file has to exist.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "shell/engine/TCommandLineAccumulator.h"
#include "shell/engine/TInstanceMessage.h"

namespace {

using TStrings = std::vector<std::string>;

TEST(CommandLineAccumulator, JoinsSplitParametersIntoExistingPaths) {
  const std::set<std::string> files = {"a.bin", "my file.bin", "/tmp/two  spaces.txt",
                                       "x y z", "b.bin",       "日本 語.txt"};
  // Accepts exact names only, so a pending "nothing a.bin" isn't taken for "a.bin".
  const auto isFile = [&](const std::string& text) { return files.count(text) != 0; };
  struct TCase {
    const char* Name;
    TStrings Parameters;
    TStrings Paths;
  };
  const TCase cases[] = {
      {"nothing", {}, {}},
      {"one whole path", {"a.bin"}, {"a.bin"}},
      {"paths in order", {"b.bin", "a.bin"}, {"b.bin", "a.bin"}},
      {"split at one space", {"my", "file.bin"}, {"my file.bin"}},
      {"split in three", {"x", "y", "z"}, {"x y z"}},
      {"split between whole paths", {"a.bin", "my", "file.bin", "b.bin"}, {"a.bin", "my file.bin", "b.bin"}},
      {"non-ASCII parts", {"日本", "語.txt"}, {"日本 語.txt"}},
      // Two spaces in a row arrive as an empty parameter between the halves.
      {"double space", {"/tmp/two", "", "spaces.txt"}, {"/tmp/two  spaces.txt"}},
      {"leftover dropped", {"a.bin", "no", "such"}, {"a.bin"}},
      // A leftover that never forms a path swallows what follows: the joined text is
      // never a file again.
      {"leftover swallows", {"nothing", "a.bin"}, {}},
      {"quoted parameter with spaces", {"my file.bin"}, {"my file.bin"}},
      {"surrounding blanks trimmed", {" a.bin\t"}, {"a.bin"}},
      {"empty parameters alone", {"", ""}, {}},
      {"the same file twice", {"a.bin", "a.bin"}, {"a.bin", "a.bin"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TCommandLineAccumulator::Join(c.Parameters, isFile), c.Paths) << c.Name;
  }
}

// Append puts a space after each part and asks about the trimmed text. "a " is asked as "a" and
// stays pending; "a b " is asked as "a b", accepted, moved to Paths() and cleared.
TEST(CommandLineAccumulator, PendingTextAndCompletion) {
  TCommandLineAccumulator accumulator([](const std::string& text) { return text == "a b"; });
  EXPECT_FALSE(accumulator.Append("a"));
  EXPECT_EQ(accumulator.Pending(), "a ");
  EXPECT_TRUE(accumulator.Append("b"));
  EXPECT_EQ(accumulator.Pending(), "");
  EXPECT_EQ(accumulator.Paths(), TStrings{"a b"});
}

TEST(CommandLineAccumulator, AsksOnlyAboutNonBlankText) {
  TStrings asked;
  TCommandLineAccumulator accumulator([&](const std::string& text) {
    asked.push_back(text);
    return false;
  });
  accumulator.Append("");
  accumulator.Append(" ");
  accumulator.Append("a");
  accumulator.Append("");
  accumulator.Append("\t");
  accumulator.Append("b");
  // Blank parameters raise no question but still count as text: after "a", the empty one, the tab
  // and "b" join as "a", two spaces, tab, space, "b". Blanks before "a" are trimmed away.
  EXPECT_EQ(asked, (TStrings{"a", "a  \t b"}));
}

TEST(ForwardedParameters, RelativePathsResolveAgainstTheSendersFolder) {
  struct TCase {
    std::string Folder;
    TStrings Parameters;
    TStrings Paths;
  };
  const TCase cases[] = {
      {"/home/u/work", {"a.bin"}, {"/home/u/work/a.bin"}},
      {"/home/u/work/", {"sub/a.bin"}, {"/home/u/work/sub/a.bin"}},
      {"/home/u", {"/etc/passwd"}, {"/etc/passwd"}},
      {"/", {"a.bin"}, {"/a.bin"}},
      {"/home/u", {"../x"}, {"/home/u/../x"}},
      // No joining: each parameter is its own path, spaces or not.
      {"/w", {"my", "file.bin"}, {"/w/my", "/w/file.bin"}},
      {"/w", {""}, {""}},
      {"", {"a.bin"}, {"a.bin"}},
  };
  for (const auto& c : cases) {
    TInstanceMessage message;
    message.WorkingDirectory = c.Folder;
    message.Parameters = c.Parameters;
    // Paths works on the text alone: "../x" isn't reduced, an empty parameter stays empty, and
    // without a folder a relative path is left as it is.
    EXPECT_EQ(message.Paths(), c.Paths) << c.Folder;
  }
}

}  // namespace
