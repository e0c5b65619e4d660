// The document's search entry points: the pattern follows the document's own
// translation and Unicode settings, and a search reports and can be cancelled through the
// document's progress event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hexview/engine/THexEditView.h"

namespace {

void Load(THexViewedDocument& Doc, const std::string& Data) {
  Doc.NewDocument("data.bin");
  Doc.AppendBuffer(Data.data(), static_cast<int>(Data.size()), false);
}

int FindText(THexViewedDocument& Doc, const std::string& Text, bool IgnoreCase, int Start = 0) {
  const THexFindPattern pattern = Doc.PrepareFindData(Text, IgnoreCase, true);
  return Doc.Find(pattern, Start, Doc.DataSize() - 1);
}

}  // namespace

TEST(DocumentFind, PatternFollowsTheDocumentsTranslationAndUnicodeMode) {
  THexViewedDocument doc;
  // "AbC" in EBCDIC is C1 82 C3; the same letters in ANSI stand before it as a decoy.
  Load(doc, std::string("AbC..\xC1\x82\xC3", 8));
  EXPECT_EQ(FindText(doc, "AbC", false), 0);
  doc.SetTranslation(tkBCD);
  EXPECT_EQ(FindText(doc, "AbC", false), 5);
  EXPECT_EQ(FindText(doc, "abc", true), 5);
  EXPECT_EQ(FindText(doc, "abc", false), -1);

  THexViewedDocument wide;
  Load(wide, std::string("a\0b\0\0a\0b", 8));
  wide.SetUnicodeChars(true);
  EXPECT_EQ(FindText(wide, "ab", false), 0);
  wide.SetUnicodeBigEndian(true);
  EXPECT_EQ(FindText(wide, "ab", false), 4);
}

TEST(DocumentFind, ReportsProgressUnderTheHourglassOnlyWhenAsked) {
  THexViewedDocument doc;
  Load(doc, std::string(100000, 'x') + "needle");
  std::vector<int> reports;
  std::string name;
  doc.OnProgress = [&](THexProgressKind Kind, const std::string& Name, int Percent, bool&) {
    if (Kind == pkFind) reports.push_back(Percent);
    name = Name;
  };
  int depthSeen = -1;
  doc.WaitCursorPush = [&] { depthSeen = doc.WaitCursorDepth(); };

  EXPECT_EQ(FindText(doc, "needle", false, 100001), -1);  // cannot fit: no hourglass
  EXPECT_EQ(depthSeen, -1);
  EXPECT_EQ(FindText(doc, "needle", false), 100000);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(depthSeen, 1);
  EXPECT_EQ(doc.WaitCursorDepth(), 0);

  doc.SetFindProgress(true);
  EXPECT_EQ(FindText(doc, "needle", false), 100000);
  EXPECT_GT(reports.size(), 100u);
  EXPECT_EQ(name, "data.bin");
  for (size_t i = 1; i < reports.size(); ++i) EXPECT_LE(reports[i - 1], reports[i]);
}

TEST(DocumentFind, CancelEndsTheSearchAsNotFoundAndChangesNothing) {
  THexViewedDocument doc;
  Load(doc, std::string(100000, 'x') + "needle");
  doc.SetFindProgress(true);
  doc.OnProgress = [](THexProgressKind, const std::string&, int Percent, bool& Cancel) {
    Cancel = Percent >= 10;
  };
  EXPECT_EQ(FindText(doc, "needle", false), -1);
  EXPECT_EQ(doc.WaitCursorDepth(), 0);
  EXPECT_EQ(doc.DataSize(), 100006);
}
