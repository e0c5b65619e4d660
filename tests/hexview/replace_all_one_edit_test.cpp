// ReplaceAll: the bytes, count and final caret of a run of single replacements (each
// selecting a match and replacing the selection, the next search going on behind the bytes
// written), made as one edit that one Undo takes back; and the bytes of Python's
// str.replace on random data.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "DocumentTestSupport.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/HexReplace.h"

namespace {

using hexview_test::Bytes;
using hexview_test::Load;
using hexview_test::TBytes;

TBytes Of(std::string_view s) {
  return TBytes(s.begin(), s.end());
}

struct TLoopResult {
  int64_t Count = 0;
  TBytes Data;
  int Caret = 0;
  bool Selected = false;
};

// One replacement after another through the document's own single edits, the caret left
// where the replaced match began.
TLoopResult ReplaceOneByOne(THexViewedDocument& Doc, const THexFindPattern& Pattern,
                            const TBytes& Replacement) {
  TLoopResult result;
  for (int start = 0;;) {
    const int f = Doc.Find(Pattern, start, Doc.DataSize() - 1);
    if (f < 0) break;
    ++result.Count;
    const int length = static_cast<int>(Pattern.Size());
    Doc.SetCaret(f, Doc.CaretInCharField());
    Doc.SelectRange(f, f + length - 1);
    if (Replacement.empty())
      Doc.DeleteSelection();
    else
      Doc.ReplaceSelection(Replacement.data(), static_cast<int>(Replacement.size()), false);
    // The caret stays where the match began (replacing the last bytes of the data must not
    // leave it on the byte before).
    Doc.SetCaret(f, Doc.CaretInCharField());
    start = f + static_cast<int>(
                    ReplacementWritten(length, static_cast<int64_t>(Replacement.size()), Doc.SizeLocked()));
  }
  result.Data = Bytes(Doc);
  result.Caret = Doc.CaretPos();
  result.Selected = Doc.HasSelection();
  return result;
}

// Python's str.replace over bytes: left to right, matches do not overlap.
TBytes PythonReplace(const TBytes& Data, const TBytes& Pattern, const TBytes& Replacement,
                     const THexCharTable& Table) {
  TBytes out;
  size_t i = 0;
  while (i + Pattern.size() <= Data.size()) {
    bool same = true;
    for (size_t k = 0; k < Pattern.size() && same; ++k) same = Table[Data[i + k]] == Pattern[k];
    if (same) {
      out.insert(out.end(), Replacement.begin(), Replacement.end());
      i += Pattern.size();
    } else {
      out.push_back(Data[i++]);
    }
  }
  out.insert(out.end(), Data.begin() + static_cast<std::ptrdiff_t>(i), Data.end());
  return out;
}

TEST(ReplaceAllOneEdit, GivesWhatSingleReplacementsGiveAsOneUndoStep) {
  const struct {
    const char *Data, *Find, *Replace;
    bool IgnoreCase, SizeLocked;
    const char* Want;
    int64_t Count;
  } cases[] = {
      {"aaaa", "aa", "", false, false, "", 2},
      {"aaaaa", "aa", "", false, false, "a", 2},
      {"xaaxaa", "aa", "", false, false, "xx", 2},  // ends on a deletion at the very end
      {"abcabc", "b", "bb", false, false, "abbcabbc", 2},
      {"aaa", "a", "aa", false, false, "aaaaaa", 3},  // the replacement holds the search text
      {"aXa", "a", "b", false, false, "bXb", 2},
      {"AbCabc", "abc", "1", true, false, "11", 2},
      {"AbCabc", "abc", "1", false, false, "AbC1", 1},
      {"abcabc", "abc", "XYZW", false, true, "XYZXYZ", 2},  // longer, cut to the match
      {"abcabc", "abc", "X", false, true, "XbcXbc", 2},     // shorter: only the first byte
      {"aaaa", "aa", "b", false, true, "bbba", 3},          // the rest of a match is searched
      {"aaaa", "aa", "bc", false, true, "bcbc", 2},
      {"0123", "3", "xy", false, false, "012xy", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Find) + " -> " + c.Replace + " in " + c.Data);
    const TBytes original = Of(c.Data), replacement = Of(c.Replace);
    THexViewedDocument reference, doc;
    Load(reference, original);
    Load(doc, original);
    reference.SetNoSizeChange(c.SizeLocked);
    doc.SetNoSizeChange(c.SizeLocked);
    const THexFindPattern pattern = doc.PrepareFindData(c.Find, c.IgnoreCase, true);
    const TLoopResult want = ReplaceOneByOne(reference, pattern, replacement);
    ASSERT_EQ(want.Data, Of(c.Want));
    ASSERT_EQ(want.Count, c.Count);

    EXPECT_EQ(ReplaceAll(doc, pattern, replacement, 0, "Replace all"), c.Count);
    EXPECT_EQ(Bytes(doc), want.Data);
    EXPECT_EQ(doc.CaretPos(), want.Caret);
    EXPECT_EQ(doc.HasSelection(), want.Selected);
    EXPECT_EQ(doc.UndoDescription(), "Replace all");
    EXPECT_TRUE(doc.Modified());

    doc.Undo();
    EXPECT_EQ(Bytes(doc), original);
    EXPECT_FALSE(doc.CanUndo());
    EXPECT_FALSE(doc.Modified());
  }
}

TEST(ReplaceAllOneEdit, StartsAtTheGivenPositionAndChangesNothingWithoutAMatch) {
  THexViewedDocument doc;
  Load(doc, Of("abab"));
  const THexFindPattern ab = doc.PrepareFindData("ab", false, true);
  EXPECT_EQ(ReplaceAll(doc, ab, Of("x"), 1, "Replace all"), 1);
  EXPECT_EQ(Bytes(doc), Of("abx"));

  Load(doc, Of("abab"));
  EXPECT_EQ(ReplaceAll(doc, doc.PrepareFindData("zz", false, true), Of("x"), 0, "Replace all"), 0);
  EXPECT_EQ(Bytes(doc), Of("abab"));
  EXPECT_FALSE(doc.CanUndo());
  EXPECT_FALSE(doc.Modified());

  // Deleting what a size lock forbids to delete is refused before anything changes.
  doc.SetNoSizeChange(true);
  EXPECT_THROW(ReplaceAll(doc, ab, {}, 0, "Replace all"), EHexEditor);
  EXPECT_EQ(Bytes(doc), Of("abab"));
  EXPECT_FALSE(doc.CanUndo());

  // A Cancel from the progress handler changes nothing.
  doc.SetNoSizeChange(false);
  EXPECT_EQ(ReplaceAll(doc, ab, Of("x"), 0, "Replace all", [](int, bool& cancel) { cancel = true; }), 0);
  EXPECT_EQ(Bytes(doc), Of("abab"));
  EXPECT_FALSE(doc.CanUndo());
}

TEST(ReplaceAllOneEdit, AgreesWithPythonsReplaceAndWithSingleReplacementsOnRandomData) {
  std::mt19937 rng(1618);
  for (int round = 0; round < 400; ++round) {
    const char* alphabet = round % 3 == 0 ? "aA" : "abAB";
    const size_t letters = std::char_traits<char>::length(alphabet);
    TBytes data(rng() % 400);
    for (auto& b : data) b = static_cast<uint8_t>(alphabet[rng() % letters]);
    std::string find(1 + rng() % 4, ' ');
    for (auto& ch : find) ch = alphabet[rng() % letters];
    TBytes replacement(rng() % 6);
    for (auto& b : replacement) b = static_cast<uint8_t>(alphabet[rng() % letters]);
    const bool ignoreCase = rng() % 2;
    const bool sizeLocked = rng() % 3 == 0 && !replacement.empty();

    THexViewedDocument doc, reference;
    Load(doc, data);
    Load(reference, data);
    doc.SetNoSizeChange(sizeLocked);
    reference.SetNoSizeChange(sizeLocked);
    const THexFindPattern pattern = doc.PrepareFindData(find, ignoreCase, true);
    const TLoopResult want = ReplaceOneByOne(reference, pattern, replacement);
    const int64_t count = ReplaceAll(doc, pattern, replacement, 0, "Replace all");
    ASSERT_EQ(Bytes(doc), want.Data) << "round " << round;
    ASSERT_EQ(count, want.Count) << "round " << round;
    ASSERT_EQ(doc.CaretPos(), want.Caret) << "round " << round;
    if (!sizeLocked) {
      ASSERT_EQ(Bytes(doc), PythonReplace(data, pattern.Bytes, replacement, pattern.Table));
    }
    if (count > 0) {
      doc.Undo();
      ASSERT_EQ(Bytes(doc), data) << "round " << round;
    }
  }
}

}  // namespace
