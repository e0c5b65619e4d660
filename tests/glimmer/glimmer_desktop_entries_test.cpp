/*
 * Checks how TDesktopEntryIndex turns a window's instance and class names into a desktop file ID.
 * Most tests write small .desktop files below a temporary folder, build an index over a list of
 * data folders in search order, and compare DerivedId and Entries with the expected IDs. The last
 * two tests call the static functions ReadEntryText and DataDirs directly and need no files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TTempDir.h"
#include "glimmer/TDesktopEntryIndex.h"

namespace fs = std::filesystem;

namespace {

// The extra lines belong to the main group unless they open a group of their own, and they bring
// their own line breaks.
std::string Entry(const std::string& extraLines) {
  return "[Desktop Entry]\nType=Application\nName=Test\nExec=true\n" + extraLines;
}

class TDesktopEntriesTest : public testing::Test {
 protected:
  void SetUp() override {
    // "home" is searched before "system", as XDG_DATA_HOME comes before XDG_DATA_DIRS.
    FDir.Write("home/applications/org.example.Editor.desktop", Entry("StartupWMClass=editor-main\n"));
    // Without a StartupWMClass this entry can be found by its file name only.
    FDir.Write("system/applications/viewer.desktop", Entry(""));
    // Paint and paint can exist side by side only on a case-sensitive file system.
    FDir.Write("system/applications/Paint.desktop", Entry(""));
    FDir.Write("system/applications/paint.desktop", Entry(""));
    // The blanks around the equals sign are not part of the value. The sub-folder becomes part of
    // the ID: vendor/suite.desktop is vendor-suite.
    FDir.Write("system/applications/vendor/suite.desktop", Entry("StartupWMClass = SuiteApp\n"));
    FDir.Write("system/applications/chat.desktop", Entry("StartupWMClass=chat-window\n"));
    // Shadowing: the home entry decides, even when it is hidden.
    FDir.Write("home/applications/shared.desktop", Entry("StartupWMClass=HomeShared\n"));
    FDir.Write("system/applications/shared.desktop", Entry("StartupWMClass=SystemShared\n"));
    // Being hidden does not free the ID for later folders, so the system entry of the same name
    // stays out of reach together with its class MaskedApp.
    FDir.Write("home/applications/masked.desktop", Entry("Hidden=true\n"));
    FDir.Write("system/applications/masked.desktop", Entry("StartupWMClass=MaskedApp\n"));
    // Two entries claim the same class: the smaller ID wins, whatever the folder order.
    FDir.Write("system/applications/zeta.desktop", Entry("StartupWMClass=Twin\n"));
    FDir.Write("system/applications/alpha.desktop", Entry("StartupWMClass=Twin\n"));
    // StartupWMClass outside the main group, escaped values, comments.
    FDir.Write("system/applications/actions.desktop",
               Entry("[Desktop Action new]\nStartupWMClass=ActionClass\n"));
    // The file holds a backslash and an s, which the index reads as a blank, so this entry matches
    // the class "My App".
    FDir.Write("system/applications/escaped.desktop",
               Entry("# StartupWMClass=Commented\nStartupWMClass=My\\sApp\n"));
    FDir.Write("system/applications/notes.txt", "StartupWMClass=NotAnEntry\n");
  }

  // The position in the list gives the home entries their precedence. The folders are data
  // folders; the index looks in "applications" below each.
  TDesktopEntryIndex Index() const {
    return TDesktopEntryIndex({FDir.Path() / "home", FDir.Path() / "system"});
  }

  TTempDir FDir;
};

// Without a matching entry the class name comes back unchanged, so a row such as SystemShared,
// whose result equals its class, shows that the entry naming that class was not used. The instance
// name "x" matches no entry and keeps a row to its class name.
TEST_F(TDesktopEntriesTest, DerivesIdsInTheDocumentedOrder) {
  const TDesktopEntryIndex index = Index();
  struct TCase {
    const char* FInstance;
    const char* FClass;
    const char* FExpected;
  } cases[] = {
      {"editor", "editor-main", "org.example.Editor"},  // StartupWMClass
      {"x", "SuiteApp", "vendor-suite"},                // entry in a sub-folder
      {"chat-window", "Browser", "chat"},               // StartupWMClass against the instance name
      {"x", "Paint", "Paint"},                          // file name, exact before lower-cased
      {"x", "Viewer", "viewer"},                        // file name lower-cased
      {"x", "viewer", "viewer"},
      {"x", "VIEWER", "viewer"},
      {"x", "Unlisted", "Unlisted"},  // no entry: the class name itself
      {"Unlisted", "", ""},           // no class name, no ID
      {"x", "HomeShared", "shared"},
      {"x", "SystemShared", "SystemShared"},  // the system entry is shadowed
      {"x", "MaskedApp", "MaskedApp"},        // ...also by a hidden one
      {"x", "masked", "masked"},              // a hidden entry matches nothing
      {"x", "Twin", "alpha"},
      {"x", "ActionClass", "ActionClass"},
      {"x", "My App", "escaped"},
      {"x", "Commented", "Commented"},
      {"x", "NotAnEntry", "NotAnEntry"},
      {"x", "notes", "notes"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(index.DerivedId(c.FInstance, c.FClass), c.FExpected) << c.FInstance << " / " << c.FClass;
  }
}

TEST_F(TDesktopEntriesTest, ListsVisibleEntriesOnly) {
  // Held by value, since the index is a temporary that is gone after this statement.
  const auto entries = Index().Entries();
  EXPECT_EQ(entries.at("vendor-suite"), "SuiteApp");
  EXPECT_EQ(entries.at("shared"), "HomeShared");
  EXPECT_EQ(entries.at("viewer"), "");
  EXPECT_FALSE(entries.contains("masked"));
  EXPECT_FALSE(entries.contains("notes"));
  // These are org.example.Editor, viewer, Paint, paint, vendor-suite, chat, shared, zeta, alpha,
  // actions and escaped; a shadowed ID counts once.
  EXPECT_EQ(entries.size(), 11u);
}

// A missing data folder and one whose "applications" is a plain file come first in the list, and
// neither may stop the index from reading the third.
TEST(GlimmerDesktopEntries, OddFilesAndFoldersAreSkipped) {
  TTempDir dir;
  dir.Write("plain/applications", "a file where a folder should be");
  dir.Write("data/applications/app.desktop", Entry("StartupWMClass=AppClass\n"));
  // A folder is walked even if its name ends in .desktop. Only the suffix of the file is dropped,
  // which gives folder.desktop-inner.
  dir.Write("data/applications/folder.desktop/inner.desktop", Entry("StartupWMClass=Inner\n"));
  dir.Write("elsewhere/linked-target", Entry("StartupWMClass=Linked\n"));
  // The ID comes from the link's own name and the content from its target, whose name has no
  // .desktop suffix.
  fs::create_symlink(dir.Path() / "elsewhere/linked-target", dir.Path() / "data/applications/linked.desktop");
  fs::create_symlink(dir.Path() / "nowhere", dir.Path() / "data/applications/broken.desktop");
  const TDesktopEntryIndex index({dir.Path() / "missing", dir.Path() / "plain", dir.Path() / "data"});
  EXPECT_EQ(index.DerivedId("x", "AppClass"), "app");
  EXPECT_EQ(index.DerivedId("x", "Inner"), "folder.desktop-inner");
  EXPECT_EQ(index.DerivedId("x", "Linked"), "linked");
  const auto entries = index.Entries();
  EXPECT_FALSE(entries.contains("broken"));
  EXPECT_FALSE(entries.contains("folder"));
  // The three are app, folder.desktop-inner and linked.
  EXPECT_EQ(entries.size(), 3u);
}

// For "tool" the candidates are a-tool and b-tool, and the smaller ID wins although b is written
// first. For "gadget" the smaller ID would be extra-gadget, yet gadget is expected, because a
// match on a whole ID goes before a match on a file name.
TEST(GlimmerDesktopEntries, FileNamesInSubFoldersMatchTheClass) {
  TTempDir dir;
  dir.Write("data/applications/vendor/suite.desktop", Entry(""));
  dir.Write("data/applications/b/tool.desktop", Entry(""));
  dir.Write("data/applications/a/tool.desktop", Entry(""));
  dir.Write("data/applications/gadget.desktop", Entry(""));
  dir.Write("data/applications/extra/gadget.desktop", Entry(""));
  const TDesktopEntryIndex index({dir.Path() / "data"});
  struct TCase {
    const char* FClass;
    const char* FExpected;
  } cases[] = {
      {"suite", "vendor-suite"},         // the file name, printed as the entry's ID
      {"Suite", "vendor-suite"},         // ...and lower-cased
      {"vendor-suite", "vendor-suite"},  // the ID itself still matches
      {"tool", "a-tool"},                // several files of that name: the smallest ID
      {"gadget", "gadget"},              // an entry whose ID is the name comes first
  };
  for (const TCase& c : cases) EXPECT_EQ(index.DerivedId("x", c.FClass), c.FExpected) << c.FClass;
}

// In the escape row \s becomes a blank, \t a tab and a double backslash a single one, while the
// unknown \q and the lone backslash at the end stay as they are. Hidden counts only when spelled
// "true", so True and 1 leave the entry visible. A NUL inside a value is kept.
TEST(GlimmerDesktopEntries, EntryTextGivesTheMainGroupsFields) {
  using namespace std::string_literals;
  struct TCase {
    std::string FText;
    std::string FStartupWMClass;
    bool FHidden;
  } cases[] = {
      {"[Desktop Entry]\nStartupWMClass=App\nHidden=true\n", "App", true},
      {"[Desktop Entry]\r\nStartupWMClass=App\r\nHidden=true\r\n", "App", true},
      {"[Desktop Entry]\nStartupWMClass=App", "App", false},  // no last line feed
      {"[Desktop Entry]\nHidden=True\nHidden=1\n", "", false},
      {"[Desktop Entry]\nStartupWMClass=a\\sb\\tc\\\\d\\q\\\n", "a b\tc\\d\\q\\", false},
      {"[Desktop Entry]\nStartupWMClass=\nStartupWMClass=Second\n", "Second", false},
      {"[Other]\nStartupWMClass=No\n[Desktop Entry]\nStartupWMClass=Yes\n[Desktop Action a]\nHidden=true\n",
       "Yes", false},
      {"StartupWMClass=NoGroup\n", "", false},
      {"[Desktop Entry]\nStartupWMClass=A\0B\n"s, "A\0B"s, false},
      {"", "", false},
  };
  for (const TCase& c : cases) {
    const auto fields = TDesktopEntryIndex::ReadEntryText(c.FText);
    EXPECT_EQ(fields.FStartupWMClass, c.FStartupWMClass) << c.FText;
    EXPECT_EQ(fields.FHidden, c.FHidden) << c.FText;
  }
}

// The arguments are the values of XDG_DATA_HOME, XDG_DATA_DIRS and HOME, and the result is in
// search order with the home folder first.
TEST(GlimmerDesktopEntries, DataFoldersFollowTheXdgRules) {
  using TDirs = std::vector<fs::path>;
  EXPECT_EQ(TDesktopEntryIndex::DataDirs("/h/data", "/a:/b", "/home/u"), (TDirs{"/h/data", "/a", "/b"}));
  // Unset or empty variables fall back to the defaults.
  EXPECT_EQ(TDesktopEntryIndex::DataDirs(nullptr, nullptr, "/home/u"),
            (TDirs{"/home/u/.local/share", "/usr/local/share", "/usr/share"}));
  EXPECT_EQ(TDesktopEntryIndex::DataDirs("", "", "/home/u"),
            (TDirs{"/home/u/.local/share", "/usr/local/share", "/usr/share"}));
  // Relative paths are invalid and ignored, empty list items too.
  EXPECT_EQ(TDesktopEntryIndex::DataDirs("rel/data", "/a::rel:/b:", "/home/u"),
            (TDirs{"/home/u/.local/share", "/a", "/b"}));
  // With neither XDG_DATA_HOME nor HOME there is nothing to build a home folder from, so the list
  // starts with the system folders.
  EXPECT_EQ(TDesktopEntryIndex::DataDirs(nullptr, "/a", nullptr), (TDirs{"/a"}));
  // A relative HOME would lead to a relative data folder, so it counts as missing.
  EXPECT_EQ(TDesktopEntryIndex::DataDirs(nullptr, "/a", "relative-home"), (TDirs{"/a"}));
}

}  // namespace
