// The document window's stored settings: written when a window closes, taken by the next
// window, and damaged values ignored.
#include <QSettings>
#include <QSplitter>

#include "document/engine/InspectorRows.h"
#include "document/widgets/DocumentWindowFixture.h"
#include "document/widgets/TInspector.h"
#include "hexview/widgets/THexEditorEx.h"

using namespace quillontest;

namespace {

using TSettings = TDocumentWindowTest;

// Reads through a QSettings of its own, independent of the window under test. A key that was never
// written gives an invalid QVariant, which tells "not stored" from a stored zero or empty text.
QVariant Stored(const char* Key) {
  return QSettings(QStringLiteral("Tarvik"), QStringLiteral("Quillon"))
      .value(QStringLiteral("4.x/mdi_hex_Editor/") + QString::fromLatin1(Key));
}

// Values go in as text, the same form the tests expect the window to write. Call it before
// NewWindow, so that the new window finds the value.
void Store(const char* Key, const QString& Value) {
  QSettings(QStringLiteral("Tarvik"), QStringLiteral("Quillon"))
      .setValue(QStringLiteral("4.x/mdi_hex_Editor/") + QString::fromLatin1(Key), Value);
}

TEST_F(TSettings, AClosedWindowsSettingsOpenTheNextWindow) {
  Window->NewEmptyDocument();
  // mmMarkers is the one item here that is on at first, so triggering it switches the ruler off;
  // the others are switched on.
  for (const char* item : {"mmLS32", "mmDec", "mmCW4", "mmTrans3", "mmGrid", "mmSwapNibbles", "mmMarkers"})
    Item(item)->trigger();
  Window->show();
  // The settings are written by closing. The checks that follow read the store before another
  // window exists.
  ASSERT_TRUE(Window->close());
  EXPECT_EQ(Stored("BytesPerRow").toString(), QStringLiteral("32"));
  EXPECT_EQ(Stored("OffsetFormat").toString(), QStringLiteral("a:|"));
  EXPECT_EQ(Stored("DrawGridLines").toString(), QStringLiteral("TRUE"));
  EXPECT_EQ(Stored("ShowRuler").toString(), QStringLiteral("FALSE"));
  EXPECT_EQ(Stored("Translation").toString(), QStringLiteral("2"));

  // The new window is built before the assignment destroys the old one, so it depends on what
  // close has written and not on the old window's destructor.
  Window = NewWindow();
  // Refers into the new window's document, so it must be taken after the replacement.
  const THexLayout& layout = Doc().Layout();
  EXPECT_EQ(layout.BytesPerRow(), 32);
  EXPECT_EQ(layout.BytesPerColumn(), 4);
  EXPECT_EQ(layout.OffsetFormat(), "a:|");
  EXPECT_EQ(layout.Translation(), tkASCII);
  EXPECT_TRUE(layout.SwapNibbles());
  EXPECT_FALSE(layout.ShowRuler());
  for (const char* item : {"mmLS32", "mmDec", "mmCW4", "mmTrans3", "mmGrid", "mmSwapNibbles"})
    EXPECT_TRUE(Item(item)->isChecked()) << item;
  EXPECT_FALSE(Item("mmMarkers")->isChecked());
}

TEST_F(TSettings, TheUtf8TranslationOpensTheNextWindow) {
  Window->NewEmptyDocument();
  Item("mmTransUtf8")->trigger();
  EXPECT_EQ(Doc().Layout().Translation(), tkUtf8);
  Window->show();
  ASSERT_TRUE(Window->close());
  // The translation is stored as the number of its enumerator, so renumbering the enumerators
  // would change the meaning of stored settings.
  EXPECT_EQ(Stored("Translation").toString(), QString::number(tkUtf8));
  Window = NewWindow();
  EXPECT_EQ(Doc().Layout().Translation(), tkUtf8);
  EXPECT_TRUE(Item("mmTransUtf8")->isChecked());
  EXPECT_FALSE(Item("mmTrans1")->isChecked());
}

// The inspector's readings (byte order, local time) and its width outlive the window; its
// first width shows a GUID whole.
TEST_F(TSettings, TheInspectorsReadingsAndWidthAreKept) {
  Window->NewEmptyDocument();
  Window->resize(1100, 700);
  Window->show();
  TInspector* inspector = Window->Inspector();
  const QString guid = QStringLiteral("{0000CFC7-0000-0000-C000-000000000046}");
  inspector->SetValueText(irGuid, guid);
  // The width left for the value column: from where column 1 starts to the right edge of the
  // viewport.
  const int room = inspector->viewport()->width() - inspector->columnViewportPosition(1);
  EXPECT_GE(room, inspector->fontMetrics().horizontalAdvance(guid));

  Item("mmSwapendian")->trigger();
  Item("mmLocalDatetime")->trigger();
  auto* splitter = Window->findChild<QSplitter*>(QStringLiteral("InspectorSplitter"));
  // The 57 extra pixels set the chosen width apart from the preferred one, so falling back to the
  // default could not pass for restoring it.
  splitter->setSizes({inspector->PreferredWidth() + 57, 600});
  // setSizes treats its numbers as a request and fits them to the splitter, so the width actually
  // given is read back.
  const int chosen = splitter->sizes().value(0);
  ASSERT_TRUE(Window->close());
  EXPECT_EQ(Stored("SwapByteOrder").toString(), QStringLiteral("TRUE"));
  EXPECT_EQ(Stored("LocalDateTime").toString(), QStringLiteral("TRUE"));
  EXPECT_EQ(Stored("InspectorWidth").toInt(), chosen);

  Window = NewWindow();
  Window->resize(1100, 700);
  Window->show();
  EXPECT_TRUE(Item("mmSwapendian")->isChecked());
  EXPECT_TRUE(Item("mmLocalDatetime")->isChecked());
  // The earlier pointer belonged to the replaced window and must not be used any more.
  splitter = Window->findChild<QSplitter*>(QStringLiteral("InspectorSplitter"));
  EXPECT_EQ(splitter->sizes().value(0), chosen);

  // Collapsed, the panel keeps the width it opens to again.
  splitter->setSizes({0, 1000});
  ASSERT_TRUE(Window->close());
  EXPECT_EQ(Stored("InspectorCollapsed").toString(), QStringLiteral("TRUE"));
  // Collapsing is stored apart from the width, so the key still holds the last open width and not
  // 0.
  EXPECT_EQ(Stored("InspectorWidth").toInt(), chosen);
}

// Until the user chooses a width, the inspector gives way on a narrow window so that the hex
// view shows its rows whole, down to its minimum; a window of its own width's choosing is not
// stored as the user's.
TEST_F(TSettings, TheInspectorsFirstWidthLeavesTheHexViewWholeRows) {
  Window->NewEmptyDocument();
  auto* splitter = Window->findChild<QSplitter*>(QStringLiteral("InspectorSplitter"));
  TInspector* inspector = Window->Inspector();
  const int needs = Window->Hexed()->WholeRowsWidth();
  const int preferred = inspector->PreferredWidth();
  // The widths run from ample to narrow to too narrow, then back to the second one. The last step
  // checks that the inspector grows again after it was squeezed to its minimum of 242.
  const struct {
    int Width;
    int Inspector;  // -1: whatever leaves the hex view its whole rows
  } cases[] = {{preferred + needs + 200, preferred}, {needs + 300, -1}, {400, 242}, {needs + 300, -1}};
  Window->show();
  for (const auto& c : cases) {
    Window->resize(c.Width, 600);
    // The resize must have been laid out before the splitter's sizes are read.
    QApplication::processEvents();
    const int width = splitter->sizes().value(0);
    if (c.Inspector >= 0) {
      EXPECT_EQ(width, c.Inspector) << c.Width;
    } else {
      EXPECT_GE(width, 242) << c.Width;
      EXPECT_LT(width, preferred) << c.Width;
      EXPECT_GE(Window->Hexed()->width(), needs) << c.Width;
    }
  }
  ASSERT_TRUE(Window->close());
  // The inspector changed its width several times above, but none of that was the user's choice,
  // so the key must not exist at all.
  EXPECT_FALSE(Stored("InspectorWidth").isValid());

  // Once the user has set a width, it stays when the window is resized, and it is kept.
  Window = NewWindow();
  Window->NewEmptyDocument();
  Window->resize(needs + 300, 600);
  Window->show();
  QApplication::processEvents();
  splitter = Window->findChild<QSplitter*>(QStringLiteral("InspectorSplitter"));
  // 300 pixels lie above the minimum of 242, and this call stands for the user dragging the
  // handle.
  splitter->setSizes({300, 600});
  const int chosen = splitter->sizes().value(0);
  // The same window width gave the preferred width in the first case above, so a width that had
  // not been fixed would move now.
  Window->resize(preferred + needs + 200, 600);
  QApplication::processEvents();
  EXPECT_EQ(splitter->sizes().value(0), chosen);
  ASSERT_TRUE(Window->close());
  EXPECT_EQ(Stored("InspectorWidth").toInt(), chosen);
}

TEST_F(TSettings, BooleansAreReadFromEveryAcceptedWord) {
  // Each value is the opposite of its default (ruler on, nibbles not swapped, grid off), so a word
  // that was not understood would show.
  Store("ShowRuler", QStringLiteral("n"));
  Store("SwapNibbles", QStringLiteral("Yes"));
  Store("DrawGridLines", QStringLiteral("y"));
  Window = NewWindow();
  EXPECT_FALSE(Doc().Layout().ShowRuler());
  EXPECT_TRUE(Doc().Layout().SwapNibbles());
  EXPECT_TRUE(Item("mmGrid")->isChecked());
}

TEST_F(TSettings, DamagedValuesLeaveTheDefaults) {
  // A mix of text that is no number, numbers outside the allowed values, a bad offset format and
  // words that are no accepted boolean. Each key must fall back by itself, without an error and
  // without upsetting the others.
  const struct {
    const char* Key;
    const char* Value;
  } garbage[] = {
      {"BytesPerRow", "abc"},    {"BytesPerColumn", "1000"}, {"BytesPerUnit", "3"},
      {"Translation", "9"},      {"OffsetFormat", "%%%"},    {"RulerNumberBase", "-5"},
      {"UnicodeChars", "maybe"}, {"ShowRuler", "1"},         {"DrawGridLines", ""},
      {"NotepadHeight", "-7"},   {"NotepadCollapsed", "x"},  {"BytesPerBlock", "12q"},
  };
  for (const auto& g : garbage) Store(g.Key, QString::fromLatin1(g.Value));
  Window = NewWindow();
  const THexLayout& layout = Doc().Layout();
  EXPECT_EQ(layout.BytesPerRow(), 16);
  EXPECT_EQ(layout.BytesPerColumn(), 2);
  EXPECT_EQ(layout.BytesPerUnit(), 1);
  EXPECT_EQ(layout.Translation(), tkAsIs);
  EXPECT_EQ(layout.OffsetFormat(), "-!10:0x|");
  EXPECT_EQ(layout.RulerNumberBase(), 16);
  EXPECT_FALSE(layout.UnicodeChars());
  EXPECT_TRUE(layout.ShowRuler());
  EXPECT_TRUE(Item("mmHex")->isChecked());
  EXPECT_FALSE(Item("mmGrid")->isChecked());
  // Unicode mode with a translation the mode refuses: the mode wins, the translation goes.
  Store("UnicodeChars", QStringLiteral("TRUE"));
  // 4 is a known translation, unlike the 9 above, but it cannot be combined with Unicode mode. The
  // rest of the damaged values are still stored during this second round.
  Store("Translation", QStringLiteral("4"));
  Store("BytesPerUnit", QStringLiteral("2"));
  Window = NewWindow();
  EXPECT_TRUE(Doc().Layout().UnicodeChars());
  EXPECT_EQ(Doc().Layout().Translation(), tkAsIs);
  // Unicode characters take two bytes, so the unit of 2 is accepted here together with the mode.
  EXPECT_EQ(Doc().Layout().BytesPerUnit(), 2);
  EXPECT_TRUE(Item("mmUnicodeChars")->isChecked());
  EXPECT_TRUE(Item("mmUnicodeBigEndian")->isEnabled());
}

TEST_F(TSettings, CollapsedPanelsStayCollapsed) {
  auto* notepad = Window->findChild<QSplitter*>(QStringLiteral("EditorPanel"));
  auto* inspector = Window->findChild<QSplitter*>(QStringLiteral("InspectorSplitter"));
  // findChild returns null for an unknown name, so a renamed splitter ends the test here instead
  // of crashing it below.
  ASSERT_TRUE(notepad && inspector);
  Window->resize(900, 700);
  Window->show();
  // The notepad is the second pane of its splitter, the inspector the first of its own; a size of
  // 0 collapses the pane.
  notepad->setSizes({600, 0});
  inspector->setSizes({0, 900});
  ASSERT_TRUE(Window->close());
  EXPECT_EQ(Stored("NotepadCollapsed").toString(), QStringLiteral("TRUE"));
  EXPECT_EQ(Stored("InspectorCollapsed").toString(), QStringLiteral("TRUE"));

  Window = NewWindow();
  Window->resize(900, 700);
  Window->show();
  notepad = Window->findChild<QSplitter*>(QStringLiteral("EditorPanel"));
  inspector = Window->findChild<QSplitter*>(QStringLiteral("InspectorSplitter"));
  EXPECT_EQ(notepad->sizes().value(1), 0);
  EXPECT_EQ(inspector->sizes().value(0), 0);
  // Opening the panels again must also be stored, so that FALSE replaces the TRUE left by the
  // first window.
  notepad->setSizes({500, 150});
  inspector->setSizes({242, 600});
  ASSERT_TRUE(Window->close());
  EXPECT_EQ(Stored("NotepadCollapsed").toString(), QStringLiteral("FALSE"));
  EXPECT_EQ(Stored("NotepadHeight").toString(), QStringLiteral("150"));
}

}  // namespace
