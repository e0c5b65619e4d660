#pragma once
// The command line of a print job run from the shell, without a window:
//   quillon --print OUT.pdf [--pages FIRST[-LAST]] [--header TEXT] [--footer TEXT] FILE
// FILE may be given unquoted with spaces, as for an ordinary start: the words left after
// the options are joined with one space each. A header or footer is a template as in the
// print preview (%f, %F, %p, %P, %d, %t, bars for centre and right); one not given keeps
// what the preview last stored.
#include <optional>
#include <string>
#include <vector>

struct TPrintCommand {
  std::string Output;
  std::string File;
  int FirstPage = 1;
  int LastPage = 0;  // 0: the last page there is
  std::optional<std::string> Header;
  std::optional<std::string> Footer;
};

class TPrintCommandLine {
 public:
  static constexpr const char* Option = "--print";

  // Whether the parameters (argv without the program) ask for a print job.
  static bool Wanted(const std::vector<std::string>& Parameters);
  // The job, or nothing with Error saying what is wrong.
  static std::optional<TPrintCommand> Parse(const std::vector<std::string>& Parameters, std::string& Error);
  // Whether the pages FIRST..LAST of a job exist in a document of PageCount pages; the
  // job's LastPage 0 becomes PageCount.
  static bool FitPages(TPrintCommand& Job, int PageCount, std::string& Error);

 private:
  static bool ParsePages(const std::string& Text, TPrintCommand& Job);
};
