/*
 * Builds the HTML report as one string in memory. Small helpers append table, row and cell markup
 * to the caller's string, and what they add passes through Put, so line ends are converted in one
 * place. ReportHtml calls them in document order: head, title table, code table, then the footer
 * tables. Openers and closers are not checked against each other, so the caller must pair them.
 */
#include "faultline/ReportWriter.h"

#include <cstdio>
#include <string_view>

namespace {

// Appends `text` with every line feed stored as CR LF, as a text-mode file would.
void Put(std::string& out, std::string_view text) {
  for (char c : text) {
    // An existing CR is not looked for, so text passed here must use bare line feeds; a CR LF pair
    // would come out as CR CR LF.
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
}

void TableOpen(std::string& out) {
  Put(out, "<table border=\"0\" cellpadding=\"2\" cellspacing=\"0\" width=\"640\">\n");
}

void TableClose(std::string& out) {
  Put(out, "</table>\n\n");
}
void RowOpen(std::string& out) {
  Put(out, "  <tr>\n");
}
void RowClose(std::string& out) {
  Put(out, "  </tr>\n");
}
void Spacer(std::string& out) {
  Put(out, "<p>&nbsp;&nbsp;</p>\n\n");
}

// The text and background go in as raw markup, which lets the footer pass strong and link tags.
// Text that must show literally has to be escaped by the caller.
void Cell(std::string& out, bool bold, int width, std::string_view background, int size,
          std::string_view text) {
  std::string line =
      "    <td width=\"" + std::to_string(width) + "\" valign=\"Top\" align=\"Left\" bgcolor=\"";
  line += background;
  line += "\"><font face=\"Arial\" size=\"" + std::to_string(size) + "\" color=\"#000000\">";
  if (bold) line += "<strong>";
  line += text;
  if (bold) line += "</strong>";
  line += "</font></td>\n";
  Put(out, line);
}

// The web address comes from the user's settings, so it is escaped before it goes
// into the page's markup.
std::string EscapeHtml(std::string_view text) {
  // Reads the input once, character by character, so the ampersand of a replacement is not escaped
  // again.
  std::string escaped;
  for (char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped.push_back(c);
    }
  }
  return escaped;
}

void OneCellRow(std::string& out, bool bold, int size, std::string_view text) {
  RowOpen(out);
  Cell(out, bold, 640, "#FFFFFF", size, text);
  RowClose(out);
}

}  // namespace

std::string CutCharacters(const std::string& text, std::size_t limit) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Continuation bytes (10xxxxxx) belong to the character before them.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // Tested before counting, at the first byte of the character past the limit. With limit 2,
    // "aéb" is cut at byte 3, after both bytes of é, while "aé" runs out of the loop and comes
    // back whole.
    if (characters == limit) return text.substr(0, i);
    ++characters;
  }
  return text;
}

std::string ReportHtml(const std::vector<TCodeRow>& rows, const std::string& webAddress) {
  std::string out;
  Put(out, "<html>\n\n");
  Put(out, "<head>\n");
  Put(out, "<meta name=\"GENERATOR\" content=\"Faultline v2.3\">\n");
  Put(out, "<meta name=\"DESCRIPTION\" content=\"Faultline and Codes\">\n");
  Put(out,
      "<meta name=\"KEYWORDS\" content=\"Faultline, Windows, Error, Code, Message, Explanation, Help, "
      "Description\">\n");
  Put(out, "<meta name=\"RATING\" content=\"OK for Kids\">\n");
  Put(out, "<title>Faultline</title>\n");
  Put(out, "</head>\n\n");
  Put(out, "<body bgcolor=\"#FFFFFF\" text=\"#000000\">\n\n");

  TableOpen(out);
  RowOpen(out);
  Cell(out, true, 640, "#FFFFFF", 5, "Faultline");
  RowClose(out);
  TableClose(out);
  Spacer(out);

  TableOpen(out);
  RowOpen(out);
  Cell(out, true, 60, "#FFFFFF", 2, "Code");
  Cell(out, true, 580, "#FFFFFF", 2, "Error Message");
  RowClose(out);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Taken from the row index, so the first row is grey, the second white, and so on.
    const std::string_view background = i % 2 == 0 ? "#E0E0E0" : "#FFFFFF";
    RowOpen(out);
    Cell(out, false, 60, background, 1, CutCharacters(rows[i].Code, KReportCellLimit));
    Cell(out, false, 580, background, 1, CutCharacters(rows[i].Message, KReportCellLimit));
    RowClose(out);
  }
  TableClose(out);
  Spacer(out);

  TableOpen(out);
  OneCellRow(
      out, false, 1,
      "Select <strong>Print</strong> from the <strong>File</strong> pull-down menu to print a hardcopy "
      "of this report.");
  TableClose(out);
  Spacer(out);

  TableOpen(out);
  OneCellRow(out, true, 2, "Faultline v2.3");
  OneCellRow(out, false, 1, "Faultline is made by Marrowby. All rights reserved.");
  const std::string address = EscapeHtml(webAddress);
  OneCellRow(
      out, false, 1,
      "For news and updates visit the Marrowby web site at <a href=\"" + address + "\">" + address + "</a>.");
  TableClose(out);

  Put(out, "</body>\n");
  Put(out, "</html>\n");
  return out;
}
