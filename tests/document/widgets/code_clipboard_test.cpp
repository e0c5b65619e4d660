// The document window's "copy as" and "paste as" items: the selection leaves as code or
// text, pasted text comes in strictly, each paste one undo step, refusals change nothing.
#include <QClipboard>

#include "document/widgets/DocumentWindowFixture.h"

using namespace quillontest;

namespace {

// Each test starts from the four bytes 48 69 00 FF with the caret at 0, nothing selected and
// nothing to undo.
class TCodeClipboardItems : public TDocumentWindowTest {
 protected:
  void SetUp() override {
    QApplication::clipboard()->clear();
    Window->NewEmptyDocument();
    const uint8_t bytes[] = {0x48, 0x69, 0x00, 0xFF};
    Doc().AppendBuffer(bytes, 4, false);
    // Appending the starting bytes must not remain as an undo step, or the later checks that
    // CanUndo is false would fail.
    Doc().ResetUndo();
    Doc().ResetSelection();
    Doc().SetCaret(0, false);
    Window->HexedChange();
  }
  void Paste(const char* Item, const QString& Text) {
    QApplication::clipboard()->setText(Text);
    // The parameter Item hides the fixture's method of the same name, so the method is reached
    // through this.
    this->Item(Item)->trigger();
  }
};

TEST_F(TCodeClipboardItems, CopyTheSelectionInEachForm) {
  EXPECT_FALSE(Item("mmCopyAsMenu")->isEnabled());
  Doc().SelectRange(1, 3);
  Window->HexedChange();
  EXPECT_TRUE(Item("mmCopyAsMenu")->isEnabled());
  // The selected bytes 69 00 FF include a zero and a value above 0x7F, which a form that treated
  // them as plain text could lose. Three bytes make exactly four Base64 characters, so "aQD/" has
  // no padding.
  const struct {
    const char* Item;
    const char* Text;
  } cases[] = {
      {"mmCopyAsC", "const unsigned char data[3] = {\n    0x69, 0x00, 0xFF,\n};"},
      {"mmCopyAsPython", "b\"\\x69\\x00\\xff\""},
      {"mmCopyAsRust", "let data: &[u8] = &[\n    0x69, 0x00, 0xFF,\n];"},
      {"mmCopyAsGo", "data := []byte{\n\t0x69, 0x00, 0xFF,\n}"},
      {"mmCopyAsHex", "6900FF"},
      {"mmCopyAsSpacedHex", "69 00 FF"},
      {"mmCopyAsBase64", "aQD/"},
  };
  for (const auto& c : cases) {
    Item(c.Item)->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QString::fromLatin1(c.Text)) << c.Item;
  }
  // The hex view's popup offers the same two submenus.
  QMenu* popup = Window->findChild<QMenu*>(QStringLiteral("HexPopup"));
  ASSERT_TRUE(popup);
  EXPECT_TRUE(popup->actions().contains(Item("mmCopyAsMenu")));
  EXPECT_TRUE(popup->actions().contains(Item("mmPasteAsMenu")));
  EXPECT_TRUE(Messages.Shown.empty());
  EXPECT_EQ(Bytes(Doc()), QByteArray("\x48\x69\x00\xFF", 4));
}

TEST_F(TCodeClipboardItems, PasteIsOneUndoStepInEitherMode) {
  Doc().SetCaret(1, false);
  Doc().SetInsertMode(true);
  // In insert mode the two bytes go in at caret 1 and push 69 00 FF back, so the size grows from 4
  // to 6.
  Paste("mmPasteAsHex", QStringLiteral("0x41, 0x42"));
  EXPECT_EQ(Bytes(Doc()), QByteArray("\x48\x41\x42\x69\x00\xFF", 6));
  EXPECT_TRUE(Item("mmUndo")->text().endsWith(QStringLiteral("粘贴十六进制文本")));
  Item("mmUndo")->trigger();
  EXPECT_EQ(Bytes(Doc()), QByteArray("\x48\x69\x00\xFF", 4));
  // A single undo restored the bytes and nothing is left to undo, which proves that the paste was
  // one step.
  EXPECT_FALSE(Doc().CanUndo());

  Doc().SetInsertMode(false);
  Doc().ResetSelection();
  Doc().SetCaret(2, false);
  Paste("mmPasteAsBase64", QStringLiteral("QUJD"));  // "ABC": overwrites two bytes, adds one
  EXPECT_EQ(Bytes(Doc()), QByteArray("\x48\x69"
                                     "ABC",
                                     5));
  // This one step has to put back the overwritten 00 FF and also take away the byte that made the
  // file longer.
  Item("mmUndo")->trigger();
  EXPECT_EQ(Bytes(Doc()), QByteArray("\x48\x69\x00\xFF", 4));
  EXPECT_TRUE(Messages.Shown.empty());
}

TEST_F(TCodeClipboardItems, RefusedPastesChangeNothing) {
  // Lines and columns in the messages count from 1, so the G of "41 4G" is in column 5. "QR==" is
  // refused at the R: one byte needs only its top two bits, and the remaining four, 0001, are not
  // zero. Five bytes at caret 1 would end at 6, past the locked size of 4.
  const struct {
    const char* Item;
    const char* Text;
    bool ReadOnly, SizeLocked;
    const char* Message;
  } cases[] = {
      {"mmPasteAsHex", "41 4G", false, false, "第 1 行第 5 列：字符“G”"},
      {"mmPasteAsHex", "41\n4", false, false, "第 2 行第 1 列：数字“4”"},
      {"mmPasteAsBase64", "QUJD\nQR==", false, false, "第 2 行第 2 列：“R”"},
      {"mmPasteAsHex", "", false, false, "剪贴板上没有文本"},
      {"mmPasteAsHex", " , ", false, false, "文本中没有字节"},
      {"mmPasteAsHex", "41 42 43 44 45", false, true, "超出文件末尾"},
      {"mmPasteAsHex", "41", true, false, "只读"},
  };
  for (const auto& c : cases) {
    // Clearing the record lets the check for exactly one message count this case alone. Both flags
    // are set in every round, so the size lock of one case does not carry over into the next.
    Messages.Shown.clear();
    Doc().SetReadOnlyView(c.ReadOnly);
    Doc().SetNoSizeChange(c.SizeLocked);
    Doc().SetCaret(1, false);
    Window->HexedChange();
    // A read-only view disables the submenu, but the test still triggers the item inside it, so
    // the paste itself has to refuse and say why.
    EXPECT_EQ(Item("mmPasteAsMenu")->isEnabled(), !c.ReadOnly);
    Paste(c.Item, QString::fromUtf8(c.Text));
    EXPECT_EQ(Bytes(Doc()), QByteArray("\x48\x69\x00\xFF", 4)) << c.Text;
    EXPECT_FALSE(Doc().CanUndo()) << c.Text;
    // This must stop the test on failure, because the next check reads the first message.
    ASSERT_EQ(Messages.Shown.size(), 1u) << c.Text;
    EXPECT_TRUE(Messages.Shown[0].Text.contains(QString::fromUtf8(c.Message)))
        << c.Text << ": " << Messages.Shown[0].Text.toStdString();
  }
}

}  // namespace
