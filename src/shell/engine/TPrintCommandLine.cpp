/*
 * Turns the parameters of a print start into a job in two stages. Parse checks what the text alone
 * can show; FitPages then checks the page range against a page count, so it needs the job Parse
 * filled. Both report failure through Error.
 */
#include "shell/engine/TPrintCommandLine.h"

#include <charconv>

namespace {

// A whole decimal number from 1 up, or 0 when Text is none.
int PageNumber(const std::string& Text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  // from_chars stops at the first character that is no digit, so the end test rejects "3x"; empty
  // and overflowing text set ec.
  if (ec != std::errc() || end != Text.data() + Text.size() || value < 1) return 0;
  return value;
}

}  // namespace

bool TPrintCommandLine::Wanted(const std::vector<std::string>& Parameters) {
  return !Parameters.empty() && Parameters.front() == Option;
}

bool TPrintCommandLine::ParsePages(const std::string& Text, TPrintCommand& Job) {
  const size_t dash = Text.find('-');
  // Without a dash this takes the whole text, so "5" gives 5 to 5. "3-", "-3" and "1-2-3" fail
  // because one half is no number.
  const int first = PageNumber(Text.substr(0, dash));
  const int last = dash == std::string::npos ? first : PageNumber(Text.substr(dash + 1));
  if (first == 0 || last == 0 || last < first) return false;
  Job.FirstPage = first;
  Job.LastPage = last;
  return true;
}

std::optional<TPrintCommand> TPrintCommandLine::Parse(const std::vector<std::string>& Parameters,
                                                      std::string& Error) {
  TPrintCommand job;
  if (!Wanted(Parameters) || Parameters.size() < 2 || Parameters[1].empty()) {
    Error = "--print needs the PDF file to write";
    return std::nullopt;
  }
  job.Output = Parameters[1];
  std::vector<std::string> words;
  for (size_t i = 2; i < Parameters.size(); ++i) {
    const std::string& p = Parameters[i];
    const bool valued = p == "--pages" || p == "--header" || p == "--footer";
    // Checked before the branches below, which step i onto the value without a test of their own.
    if (valued && i + 1 >= Parameters.size()) {
      Error = p + " needs a value";
      return std::nullopt;
    }
    if (p == "--pages") {
      if (!ParsePages(Parameters[++i], job)) {
        Error = "--pages takes FIRST or FIRST-LAST, page numbers from 1: " + Parameters[i];
        return std::nullopt;
      }
    } else if (p == "--header") {
      job.Header = Parameters[++i];
    } else if (p == "--footer") {
      job.Footer = Parameters[++i];
    } else if (words.empty() && p.size() > 1 && p[0] == '-') {
      // A leading dash is refused only before the first file word, so "a -b.txt" stays a file
      // name; a lone "-" is a word too.
      Error = "unknown option " + p;
      return std::nullopt;
    } else {
      words.push_back(p);
    }
  }
  for (const std::string& word : words) job.File += (job.File.empty() ? "" : " ") + word;
  if (job.File.empty()) {
    Error = "--print needs the FILE to print";
    return std::nullopt;
  }
  return job;
}

bool TPrintCommandLine::FitPages(TPrintCommand& Job, int PageCount, std::string& Error) {
  // Only an omitted range leaves 0 here, since ParsePages rejects it. With no pages it stays 0 and
  // the next test fails.
  if (Job.LastPage == 0) Job.LastPage = PageCount;
  if (PageCount >= 1 && Job.FirstPage <= PageCount && Job.LastPage <= PageCount) return true;
  Error = "the document has " + std::to_string(PageCount) + (PageCount == 1 ? " page" : " pages");
  return false;
}
