/*
 * Pins both the values and the form in which they are stored. The first test writes through
 * TQuillonSettings and looks at the result with a plain QSettings, the second plants odd texts
 * with QSettings and reads them through TQuillonSettings, and the third rewrites a list in place.
 * Each test creates its TPrivateSettings before the first settings object, so it is also destroyed
 * after the last one.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QSettings>

#include "document/widgets/TQuillonSettings.h"
#include "document/widgets/WidgetTestSupport.h"

TEST(QuillonSettings, ValuesLiveUnderTheWindowsGroupAndBooleansAreText) {
  quillontest::TPrivateSettings dir;
  {
    // The inner scope destroys the writer before the same store is opened again below.
    TQuillonSettings s(QStringLiteral("mdi_hex_Editor"));
    s.WriteBool(QStringLiteral("ShowRuler"), true);
    s.WriteBool(QStringLiteral("DrawGridLines"), false);
    s.WriteInt(QStringLiteral("BytesPerRow"), 32);
    s.WriteString(QStringLiteral("OffsetFormat"), QStringLiteral("a:|"));
    // The length is given because the first byte is zero: taken as a C string, the array would be
    // empty.
    s.WriteBytes(QStringLiteral("Splitter"), QByteArray("\x00\xFF\x10", 3));
  }
  QSettings raw(QStringLiteral("Tarvik"), QStringLiteral("Quillon"));
  // QSettings itself would store a bool as lower-case "true", so the upper-case text has to come
  // from WriteBool.
  EXPECT_EQ(raw.value(QStringLiteral("4.x/mdi_hex_Editor/ShowRuler")).toString(), QStringLiteral("TRUE"));
  EXPECT_EQ(raw.value(QStringLiteral("4.x/mdi_hex_Editor/DrawGridLines")).toString(),
            QStringLiteral("FALSE"));
  EXPECT_EQ(raw.value(QStringLiteral("4.x/mdi_hex_Editor/BytesPerRow")).toString(), QStringLiteral("32"));
  EXPECT_TRUE(QFile::exists(dir.File()));

  TQuillonSettings s(QStringLiteral("mdi_hex_Editor"));
  // The defaults passed here differ from the stored values, so a read that fell back to them would
  // fail.
  EXPECT_TRUE(s.ReadBool(QStringLiteral("ShowRuler"), false));
  EXPECT_FALSE(s.ReadBool(QStringLiteral("DrawGridLines"), true));
  EXPECT_EQ(s.ReadInt(QStringLiteral("BytesPerRow"), 16, 1, 256), 32);
  EXPECT_EQ(s.ReadString(QStringLiteral("OffsetFormat")), QStringLiteral("a:|"));
  EXPECT_EQ(s.ReadBytes(QStringLiteral("Splitter")), QByteArray("\x00\xFF\x10", 3));
}

TEST(QuillonSettings, DamagedValuesReadAsTheDefaults) {
  quillontest::TPrivateSettings dir;
  {
    QSettings raw(QStringLiteral("Tarvik"), QStringLiteral("Quillon"));
    raw.beginGroup(QStringLiteral("4.x/wnd_hex_Main"));
    raw.setValue(QStringLiteral("Flag"), QStringLiteral("maybe"));
    raw.setValue(QStringLiteral("Yes"), QStringLiteral(" yes "));
    raw.setValue(QStringLiteral("Width"), QStringLiteral("100000"));
    raw.setValue(QStringLiteral("Height"), QStringLiteral("12px"));
    raw.setValue(QStringLiteral("List"), QStringList{QStringLiteral("a"), QStringLiteral("b")});
    raw.setValue(QStringLiteral("State"), QStringLiteral("zz12"));
    raw.setValue(QStringLiteral("Odd"), QStringLiteral("abc"));
  }
  TQuillonSettings s(QStringLiteral("wnd_hex_Main"));
  // "maybe" is no boolean, so the same key returns whichever default is passed.
  EXPECT_TRUE(s.ReadBool(QStringLiteral("Flag"), true));
  EXPECT_FALSE(s.ReadBool(QStringLiteral("Flag"), false));
  EXPECT_TRUE(s.ReadBool(QStringLiteral("Yes"), false));
  EXPECT_FALSE(s.ReadBool(QStringLiteral("Missing"), false));
  // 100000 lies above the maximum of 4000 and gives the default 200; it is not clamped to 4000.
  EXPECT_EQ(s.ReadInt(QStringLiteral("Width"), 200, 0, 4000), 200);
  // A number with trailing text counts as damaged, so 12 is not taken from "12px".
  EXPECT_EQ(s.ReadInt(QStringLiteral("Height"), 98, 0, 4000), 98);
  EXPECT_EQ(s.ReadInt(QStringLiteral("List"), 7, 0, 4000), 7);
  EXPECT_FALSE(s.ReadBool(QStringLiteral("List"), false));
  // QByteArray::fromHex would skip the two letters z and return the byte 0x12, and would accept
  // the three digits of "abc". Both must read as empty instead.
  EXPECT_TRUE(s.ReadBytes(QStringLiteral("State")).isEmpty());
  EXPECT_TRUE(s.ReadBytes(QStringLiteral("Odd")).isEmpty());
}

TEST(QuillonSettings, ListsAreNumberedAndShrinkWhenRewritten) {
  quillontest::TPrivateSettings dir;
  TQuillonSettings s(QStringLiteral("wnd_hex_Main"));
  s.WriteList(QStringLiteral("File"), {QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c")});
  EXPECT_EQ(s.ReadList(QStringLiteral("File"), 10),
            (QStringList{QStringLiteral("/a"), QStringLiteral("/b"), QStringLiteral("/c")}));
  // The second argument caps the result, and the entries kept are the first ones.
  EXPECT_EQ(s.ReadList(QStringLiteral("File"), 2), (QStringList{QStringLiteral("/a"), QStringLiteral("/b")}));
  // The shorter list must also remove the old second and third entries, or "/b" and "/c" would
  // still follow "/z".
  s.WriteList(QStringLiteral("File"), {QStringLiteral("/z")});
  EXPECT_EQ(s.ReadList(QStringLiteral("File"), 10), QStringList{QStringLiteral("/z")});
}
