// Values typed into the inspector of a document window: written at the caret as one undo
// step in the byte order chosen, refused with a message (and the row restored) when they do
// not fit, nothing written when the edit is cancelled.
#include <QLineEdit>
#include <QTest>
#include <QTreeWidgetItem>

#include "document/engine/InspectorRows.h"
#include "document/widgets/DocumentWindowFixture.h"
#include "document/widgets/TInspector.h"

using namespace quillontest;

namespace {

const QByteArray Start("\x10\x11\x12\x13\x14\x15\x16\x17", 8);

class TInspectorWrite : public TDocumentWindowTest {
 protected:
  void SetUp() override {
    Window->show();
    Window->NewEmptyDocument();
    Doc().AppendBuffer(Start.constData(), static_cast<int>(Start.size()), false);
    Doc().ResetUndo();
    Doc().ResetSelection();
    Doc().SetInsertMode(false);
    Window->HexedChange();
    QApplication::processEvents();
  }
  TInspector& Di() { return *Window->Inspector(); }
  // The editor closes, then the typed value is handed on, then the rows refresh: each
  // takes a turn of the event loop.
  static void Settle() {
    for (int turn = 0; turn < 4; ++turn) QApplication::processEvents();
  }
  void At(int Caret) {
    Doc().SetCaret(Caret, false);
    Window->HexedChange();
    QApplication::processEvents();
  }
  // Types Text into Row's editor as a user does: F2, the text, then Enter (or Escape).
  void Type(int Row, const QString& Text, int FinalKey = Qt::Key_Return) {
    Di().setCurrentItem(Di().Row(Row), 1);
    QTest::keyClick(&Di(), Qt::Key_F2);
    auto* editor = Di().findChild<QLineEdit*>();
    ASSERT_TRUE(editor) << "no editor opened on row " << Row;
    editor->selectAll();
    QTest::keyClicks(editor, Text);
    QTest::keyClick(editor, static_cast<Qt::Key>(FinalKey));
    Settle();
  }
};

TEST_F(TInspectorWrite, TypedValuesAreWrittenAtTheCaretInOneUndoStep) {
  At(2);
  Type(ir32Bit, QStringLiteral("1000"));
  EXPECT_EQ(Bytes(Doc()), QByteArray("\x10\x11\xE8\x03\x00\x00\x16\x17", 8));
  EXPECT_EQ(Doc().CaretPos(), 2);
  EXPECT_TRUE(Messages.Shown.empty());
  EXPECT_EQ(Di().ValueText(ir32Bit), QStringLiteral("1000"));
  EXPECT_EQ(Di().ValueText(ir32Hex), QStringLiteral("3E8"));
  EXPECT_TRUE(Item("mmUndo")->text().endsWith(QStringLiteral("编辑值")));
  Item("mmUndo")->trigger();
  EXPECT_EQ(Bytes(Doc()), Start);
  EXPECT_FALSE(Doc().CanUndo());

  // Swapped, the value goes in big-endian, and a date too.
  Item("mmSwapendian")->trigger();
  Type(ir16Signed, QStringLiteral("-2"));
  EXPECT_EQ(Bytes(Doc()), QByteArray("\x10\x11\xFF\xFE\x14\x15\x16\x17", 8));
  Type(irUnix, QStringLiteral("2024-03-05 14:07:09"));
  EXPECT_EQ(Bytes(Doc()), QByteArray("\x10\x11\x65\xE7\x27\x0D\x16\x17", 8));
  EXPECT_TRUE(Messages.Shown.empty());
  Item("mmSwapendian")->trigger();
}

TEST_F(TInspectorWrite, ACancelledEditWritesNothing) {
  At(1);
  Type(ir8Bit, QStringLiteral("99"), Qt::Key_Escape);
  EXPECT_EQ(Bytes(Doc()), Start);
  EXPECT_FALSE(Doc().CanUndo());
  EXPECT_TRUE(Messages.Shown.empty());
  EXPECT_EQ(Di().ValueText(ir8Bit), QStringLiteral("17"));
}

TEST_F(TInspectorWrite, ValuesThatDoNotFitAreRefusedWithAMessage) {
  const struct {
    int Caret, Row;
    const char* Text;
    bool ReadOnly;
    const char* Message;
  } cases[] = {
      {1, ir8Bit, "256", false, "超出了这一行的 1 个字节"},
      {1, ir16Hex, "xyz", false, "不是这一行能读的数字"},
      {1, irWinSys, "2024-02-30", false, "不是有效的日期时间"},
      {1, irGuid, "{1}", false, "不是 GUID"},
      {4, ir64Bit, "1", false, "超出数据的末尾"},
      {1, ir8Bit, "1", true, "只读"},
  };
  for (const auto& c : cases) {
    Messages.Shown.clear();
    Doc().SetReadOnlyView(c.ReadOnly);
    At(c.Caret);
    const QString before = Di().ValueText(c.Row);
    Di().Row(c.Row)->setText(1, QString::fromUtf8(c.Text));  // as a committed edit does
    Settle();
    EXPECT_EQ(Bytes(Doc()), Start) << c.Text;
    EXPECT_FALSE(Doc().CanUndo()) << c.Text;
    ASSERT_EQ(Messages.Shown.size(), 1u) << c.Text;
    EXPECT_TRUE(Messages.Shown[0].Text.contains(QString::fromUtf8(c.Message)))
        << c.Text << ": " << Messages.Shown[0].Text.toStdString();
    EXPECT_EQ(Di().ValueText(c.Row), before) << c.Text;
  }
}

}  // namespace
