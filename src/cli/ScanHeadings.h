#pragma once
// The headings quillon-cli writes above the results of its scans, in the language the
// window would speak for the same user (QUILLON_LANGUAGE, then the locale): the editor's
// notepad headings, in Chinese as they are written, or their English.
#include <string>

#include "shell/engine/TInterfaceLanguage.h"

struct TScanHeadings {
  std::string AsciiStrings;
  std::string UnicodeStrings;
  // Before the search date and the tolerance: "...(" DATE "," N ")".
  std::string DatesOpen;
};

const TScanHeadings& ScanHeadings(TInterfaceLanguage::ELanguage Language);
// For the language of this run.
const TScanHeadings& ScanHeadings();
