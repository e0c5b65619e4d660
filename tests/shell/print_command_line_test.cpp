// quillon --print: the job a command line asks for, and every way it can be wrong.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "shell/engine/TPrintCommandLine.h"

namespace {

using TWords = std::vector<std::string>;

TEST(PrintCommandLine, OnlyALeadingPrintOptionAsksForAJob) {
  EXPECT_TRUE(TPrintCommandLine::Wanted({"--print", "a.pdf", "f"}));
  // The lone word still counts as a print request, so Parse gets to report the missing PDF name.
  EXPECT_TRUE(TPrintCommandLine::Wanted({"--print"}));
  EXPECT_FALSE(TPrintCommandLine::Wanted({}));
  EXPECT_FALSE(TPrintCommandLine::Wanted({"f", "--print", "a.pdf"}));  // a file's name, for all we know
  // The whole word has to match, not just its beginning.
  EXPECT_FALSE(TPrintCommandLine::Wanted({"--printer"}));
}

TEST(PrintCommandLine, ReadsTheJob) {
  const struct {
    TWords Words;
    std::string Output, File;
    // A Last of 0 means "up to the end": without --pages the job is 1 and 0, and FitPages puts in
    // the real number later. A single page sets both, so "--pages 3" gives 3 and 3.
    int First, Last;
    // An option that was not given stays nullopt, while --footer "" gives an empty text. The two
    // must not be merged, or an empty footer could not be asked for.
    std::optional<std::string> Header, Footer;
  } cases[] = {
      {{"--print", "o.pdf", "f.bin"}, "o.pdf", "f.bin", 1, 0, std::nullopt, std::nullopt},
      {{"--print", "o.pdf", "--pages", "3", "f.bin"}, "o.pdf", "f.bin", 3, 3, std::nullopt, std::nullopt},
      {{"--print", "o.pdf", "--pages", "2-5", "f.bin"}, "o.pdf", "f.bin", 2, 5, std::nullopt, std::nullopt},
      {{"--print", "o.pdf", "f.bin", "--header", "%f|%p", "--footer", ""},
       "o.pdf",
       "f.bin",
       1,
       0,
       "%f|%p",
       ""},
      // A path with spaces, unquoted, as for an ordinary start.
      {{"--print", "o.pdf", "my", "file.bin"}, "o.pdf", "my file.bin", 1, 0, std::nullopt, std::nullopt},
      // Once the file has begun, a word starting with '-' is part of its name.
      {{"--print", "o.pdf", "a", "-b"}, "o.pdf", "a -b", 1, 0, std::nullopt, std::nullopt},
  };
  // Options are also read after the file: --header follows f.bin and is not taken into its name,
  // unlike the unknown word -b in the last case.
  for (const auto& c : cases) {
    std::string error;
    const std::optional<TPrintCommand> job = TPrintCommandLine::Parse(c.Words, error);
    // ASSERT, because the lines below dereference the job.
    ASSERT_TRUE(job) << error;
    EXPECT_EQ(job->Output, c.Output);
    EXPECT_EQ(job->File, c.File);
    EXPECT_EQ(job->FirstPage, c.First);
    EXPECT_EQ(job->LastPage, c.Last);
    EXPECT_EQ(job->Header, c.Header);
    EXPECT_EQ(job->Footer, c.Footer);
  }
}

TEST(PrintCommandLine, RefusesWhatIsWrongAndSaysWhy) {
  const struct {
    TWords Words;
    // The full message is compared. For a bad page range it ends with the value as typed.
    std::string Error;
  } cases[] = {
      {{"--print"}, "--print needs the PDF file to write"},
      {{"--print", ""}, "--print needs the PDF file to write"},
      {{"--print", "o.pdf"}, "--print needs the FILE to print"},
      {{"--print", "o.pdf", "--pages"}, "--pages needs a value"},
      {{"--print", "o.pdf", "f", "--header"}, "--header needs a value"},
      {{"--print", "o.pdf", "--pages", "0", "f"},
       "--pages takes FIRST or FIRST-LAST, page numbers from 1: 0"},
      {{"--print", "o.pdf", "--pages", "3-2", "f"},
       "--pages takes FIRST or FIRST-LAST, page numbers from 1: 3-2"},
      {{"--print", "o.pdf", "--pages", "2-", "f"},
       "--pages takes FIRST or FIRST-LAST, page numbers from 1: 2-"},
      {{"--print", "o.pdf", "--pages", "x", "f"},
       "--pages takes FIRST or FIRST-LAST, page numbers from 1: x"},
      {{"--print", "o.pdf", "--colour", "f"}, "unknown option --colour"},
  };
  for (const auto& c : cases) {
    // New for each case, so a message left from the case before cannot pass for this one.
    std::string error;
    EXPECT_FALSE(TPrintCommandLine::Parse(c.Words, error));
    EXPECT_EQ(error, c.Error);
  }
}

TEST(PrintCommandLine, PagesMustExist) {
  const struct {
    int First, Last, Count;
    bool Fits;
    // FitPages changes the job in place. An open end becomes the page count even when the call
    // then fails: 2 to 0 in a document of 1 page becomes 2 to 1, which is refused. An end that was
    // given stays as it is, as with 5 of 4 pages.
    int LastAfter;
    std::string Error;
  } cases[] = {
      {1, 0, 4, true, 4, ""},
      {2, 3, 4, true, 3, ""},
      {4, 4, 4, true, 4, ""},
      {5, 5, 4, false, 5, "the document has 4 pages"},
      {1, 5, 4, false, 5, "the document has 4 pages"},
      {2, 0, 1, false, 1, "the document has 1 page"},
      {1, 0, 0, false, 0, "the document has 0 pages"},  // nothing to print
  };
  for (const auto& c : cases) {
    TPrintCommand job;
    job.FirstPage = c.First;
    job.LastPage = c.Last;
    std::string error;
    EXPECT_EQ(TPrintCommandLine::FitPages(job, c.Count, error), c.Fits) << c.First << "-" << c.Last;
    EXPECT_EQ(job.LastPage, c.LastAfter);
    // Pages that fit must leave the error text empty.
    EXPECT_EQ(error, c.Error);
  }
}

}  // namespace
