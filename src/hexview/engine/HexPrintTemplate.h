#pragma once
// Page header and footer templates: the %-pairs a template may hold, and the split of an
// expanded line into its left, centred and right parts at vertical bars.
#include <string>

#include "hexview/engine/THexLayout.h"

// What the pairs of a template stand for on one page. Date and Time come already formatted
// in the user's short date and long time formats.
struct THexTemplateValues {
  std::string ShortName;  // %<
  std::string LongName;   // %>
  std::string FileName;   // %F, and %f without its folder
  int Page = 0;           // %p
  int64_t PageCount = 0;  // %P
  std::string Date;       // %d
  std::string Time;       // %t
};

// The translation's short and long names as printed, "UCBE"/"UCLE" and "Unicode big
// endian"/"Unicode little endian" in Unicode mode.
void SetTranslationNames(THexTemplateValues& Values, const THexLayout& Layout);

// The template with each known pair replaced; an unknown pair stays as both characters and a
// percent sign that ends the template stays as it is.
std::string ExpandTemplate(const std::string& Template, const THexTemplateValues& Values);

struct THexHeaderParts {
  std::string Left;
  std::string Centre;
  std::string Right;
};

// No bar: all left. One bar: left and centre. Two or more: left, centre and everything after
// the second bar (further bars included) right.
THexHeaderParts SplitHeaderLine(const std::string& Text);
