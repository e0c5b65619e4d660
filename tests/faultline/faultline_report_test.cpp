/*
 * Compares the HTML report with a complete expected page, built as KHead, then one Row for each
 * code, then KTail. These pieces are written with plain line feeds and pass through Crlf just
 * before the comparison, because the page itself uses CR LF. Any change to the report's markup
 * therefore has to be repeated here character for character. CutCharacters, which shortens text by
 * characters, is also tested directly.
 */
#include <gtest/gtest.h>

#include <string>

#include "faultline/ReportWriter.h"

namespace {

// Puts a carriage return before every line feed, so "a\n" becomes "a\r\n". It does not look for
// one already there, so it must be applied once, to text with bare line feeds.
std::string Crlf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

// Everything up to and including the header row. It stops inside the open table, which KTail
// closes, so rows can be placed between the two. Neighbouring literals are joined by the compiler:
// a piece without "\n" at its end continues the same line of the page.
const char* const KHead =
    "<html>\n"
    "\n"
    "<head>\n"
    "<meta name=\"GENERATOR\" content=\"Faultline v2.3\">\n"
    "<meta name=\"DESCRIPTION\" content=\"Faultline and Codes\">\n"
    "<meta name=\"KEYWORDS\" content=\"Faultline, Windows, Error, Code, Message, Explanation, Help, "
    "Description\">\n"
    "<meta name=\"RATING\" content=\"OK for Kids\">\n"
    "<title>Faultline</title>\n"
    "</head>\n"
    "\n"
    "<body bgcolor=\"#FFFFFF\" text=\"#000000\">\n"
    "\n"
    "<table border=\"0\" cellpadding=\"2\" cellspacing=\"0\" width=\"640\">\n"
    "  <tr>\n"
    "    <td width=\"640\" valign=\"Top\" align=\"Left\" bgcolor=\"#FFFFFF\"><font face=\"Arial\" size=\"5\" "
    "color=\"#000000\"><strong>Faultline</strong></font></td>\n"
    "  </tr>\n"
    "</table>\n"
    "\n"
    "<p>&nbsp;&nbsp;</p>\n"
    "\n"
    "<table border=\"0\" cellpadding=\"2\" cellspacing=\"0\" width=\"640\">\n"
    "  <tr>\n"
    "    <td width=\"60\" valign=\"Top\" align=\"Left\" bgcolor=\"#FFFFFF\"><font face=\"Arial\" size=\"2\" "
    "color=\"#000000\"><strong>Code</strong></font></td>\n"
    "    <td width=\"580\" valign=\"Top\" align=\"Left\" bgcolor=\"#FFFFFF\"><font face=\"Arial\" size=\"2\" "
    "color=\"#000000\"><strong>Error Message</strong></font></td>\n"
    "  </tr>\n";

// Holds the web address twice, as link target and as visible text. Tests that compare the whole
// page must therefore pass this same address to ReportHtml.
const char* const KTail =
    "</table>\n"
    "\n"
    "<p>&nbsp;&nbsp;</p>\n"
    "\n"
    "<table border=\"0\" cellpadding=\"2\" cellspacing=\"0\" width=\"640\">\n"
    "  <tr>\n"
    "    <td width=\"640\" valign=\"Top\" align=\"Left\" bgcolor=\"#FFFFFF\"><font face=\"Arial\" size=\"1\" "
    "color=\"#000000\">Select <strong>Print</strong> from the <strong>File</strong> pull-down menu to print "
    "a "
    "hardcopy of this report.</font></td>\n"
    "  </tr>\n"
    "</table>\n"
    "\n"
    "<p>&nbsp;&nbsp;</p>\n"
    "\n"
    "<table border=\"0\" cellpadding=\"2\" cellspacing=\"0\" width=\"640\">\n"
    "  <tr>\n"
    "    <td width=\"640\" valign=\"Top\" align=\"Left\" bgcolor=\"#FFFFFF\"><font face=\"Arial\" size=\"2\" "
    "color=\"#000000\"><strong>Faultline v2.3</strong></font></td>\n"
    "  </tr>\n"
    "  <tr>\n"
    "    <td width=\"640\" valign=\"Top\" align=\"Left\" bgcolor=\"#FFFFFF\"><font face=\"Arial\" size=\"1\" "
    "color=\"#000000\">Faultline is made by Marrowby. All rights reserved.</font></td>\n"
    "  </tr>\n"
    "  <tr>\n"
    "    <td width=\"640\" valign=\"Top\" align=\"Left\" bgcolor=\"#FFFFFF\"><font face=\"Arial\" size=\"1\" "
    "color=\"#000000\">For news and updates visit the Marrowby web site at <a "
    "href=\"https://x.example/\">https://x.example/</a>.</font></td>\n"
    "  </tr>\n"
    "</table>\n"
    "\n"
    "</body>\n"
    "</html>\n";

// One table row in the layout of the report, with the same background colour in both cells. The
// texts are inserted as given, so the caller passes them in the form the page should show, already
// cut.
std::string Row(const std::string& colour, const std::string& code, const std::string& message) {
  return "  <tr>\n"
         "    <td width=\"60\" valign=\"Top\" align=\"Left\" bgcolor=\"" +
         colour + "\"><font face=\"Arial\" size=\"1\" color=\"#000000\">" + code +
         "</font></td>\n"
         "    <td width=\"580\" valign=\"Top\" align=\"Left\" bgcolor=\"" +
         colour + "\"><font face=\"Arial\" size=\"1\" color=\"#000000\">" + message +
         "</font></td>\n"
         "  </tr>\n";
}

}  // namespace

TEST(FaultlineReport, EmptyListIsACompletePageWithOnlyTheHeaderRow) {
  const std::string page = ReportHtml({}, "https://x.example/");
  EXPECT_EQ(page, Crlf(std::string(KHead) + KTail));
  // Every line ends in CR LF and there is no lone line feed or carriage return.
  for (std::size_t i = 0; i < page.size(); ++i) {
    // The index is tested before the neighbour is read, since the first character has none before
    // it and the last none after it. ASSERT ends the test at the first stray character and prints
    // its offset.
    if (page[i] == '\n') {
      ASSERT_TRUE(i > 0 && page[i - 1] == '\r') << i;
    }
    if (page[i] == '\r') {
      ASSERT_TRUE(i + 1 < page.size() && page[i + 1] == '\n') << i;
    }
  }
}

TEST(FaultlineReport, RowsAlternateGreyAndWhiteAndKeepTheirTextsAsTheyAre) {
  const std::vector<TCodeRow> rows = {
      {"0 ", "Success"},
      {"1 ", "Operation not permitted"},
      {"2 ", "a < b & c"},
  };
  // The colours go by position in the list, not by code: the first and third rows are grey and the
  // second is white.
  const std::string expected = std::string(KHead) + Row("#E0E0E0", "0 ", "Success") +
                               Row("#FFFFFF", "1 ", "Operation not permitted") +
                               Row("#E0E0E0", "2 ", "a < b & c") + KTail;
  EXPECT_EQ(ReportHtml(rows, "https://x.example/"), Crlf(expected));
}

TEST(FaultlineReport, CellsAreCutTo255Characters) {
  // 254 + 3 = 257 characters, two over the limit. The cut keeps the "x" as number 255 and drops
  // "yz", so a limit that is off by one in either direction would show.
  const std::string longMessage = std::string(254, 'm') + "xyz";
  const std::string expected = std::string(KHead) + Row("#E0E0E0", "7 ", std::string(254, 'm') + "x") + KTail;
  EXPECT_EQ(ReportHtml({{"7 ", longMessage}}, "https://x.example/"), Crlf(expected));
}

TEST(FaultlineReport, CutCountsCharactersAndNeverSplitsOne) {
  // Spelled as UTF-8 bytes, so the test does not depend on the encoding of the source file.
  const std::string e = "\xC3\xA9";  // é, two bytes
  // Limits count characters, not bytes: three é cut to 2 keep four bytes, and "a" followed by é
  // cut to 1 keeps only the "a". A limit equal to the length or beyond it returns the text
  // unchanged.
  const struct {
    std::string Text;
    std::size_t Limit;
    std::string Cut;
  } cases[] = {
      {"abc", 2, "ab"},
      {"abc", 3, "abc"},
      {"abc", 10, "abc"},
      {e + e + e, 2, e + e},
      {"a" + e, 1, "a"},
      {"", 0, ""},
      {std::string(300, 'q'), 255, std::string(255, 'q')},
  };
  for (const auto& c : cases) EXPECT_EQ(CutCharacters(c.Text, c.Limit), c.Cut) << c.Text;
}

TEST(FaultlineReport, WebAddressFromTheSettingsIsEscapedInTheLink) {
  // The address contains an ampersand, quotes and a less-than sign; an unescaped quote would end
  // the href attribute early.
  const std::string page = ReportHtml({}, "https://x.example/?a=1&b=\"2\"<");
  EXPECT_NE(page.find("<a href=\"https://x.example/?a=1&amp;b=&quot;2&quot;&lt;\">"), std::string::npos);
  // Searches the whole page, so the raw quotes may not appear in the visible link text either.
  EXPECT_EQ(page.find("b=\"2\""), std::string::npos);
}
