#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "faultline/LookupMessage.h"

// The file name of the report, written beside the program.
inline constexpr const char* KReportFileName = "Faultline.html";

// Each cell of the report holds at most this many characters of the list's text.
inline constexpr std::size_t KReportCellLimit = 255;

// The first `limit` characters of UTF-8 `text`. Counts characters, not bytes, so a
// cut never splits a multi-byte sequence.
std::string CutCharacters(const std::string& text, std::size_t limit);

// The whole report for `rows` (in list order) as the bytes of the file: CR LF line
// ends, the list's texts written as they are (they are the C library's messages and
// the page relies on markup in its own texts). `webAddress` goes into the footer's
// link.
std::string ReportHtml(const std::vector<TCodeRow>& rows, const std::string& webAddress);
