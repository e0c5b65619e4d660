// The document window's Cut, Copy and Paste items: their states follow the control, and
// they run the control's clipboard operations.
#include <QClipboard>
#include <QMimeData>

#include "document/widgets/DocumentWindowFixture.h"

using namespace quillontest;

namespace {

using TClipboardItems = TDocumentWindowTest;

TEST_F(TClipboardItems, FollowTheControlAndRunItsOperations) {
  // The clipboard is shared by the whole application, so content left from elsewhere could enable
  // the Paste items checked below.
  QApplication::clipboard()->clear();
  Window->NewEmptyDocument();
  const uint8_t bytes[] = {1, 2, 3, 4};
  Doc().AppendBuffer(bytes, 4, false);
  Doc().ResetUndo();
  Doc().ResetSelection();
  Window->HexedChange();
  for (const char* name : {"mmCut", "mmCopy", "mmPaste", "pmCut", "pmCopy", "pmPaste"})
    EXPECT_FALSE(Item(name)->isEnabled()) << name;

  // Both ends of the range are included: offsets 1 to 2 hold the bytes 2 and 3, and cutting them
  // leaves 1 and 4.
  Doc().SelectRange(1, 2);
  Window->HexedChange();
  EXPECT_TRUE(Item("pmCopy")->isEnabled());
  Item("mmCut")->trigger();
  EXPECT_EQ(Bytes(Doc()), QByteArray("\x01\x04", 2));
  EXPECT_EQ(Item("mmUndo")->text(), QStringLiteral("Undo Cut to clipboard"));
  EXPECT_TRUE(Item("mmPaste")->isEnabled());
  EXPECT_FALSE(Item("mmCopy")->isEnabled());

  // With the caret at the start, the pasted 2 and 3 land in front of 1 and 4.
  Doc().SetCaret(0, false);
  Item("pmPaste")->trigger();
  EXPECT_EQ(Bytes(Doc()), QByteArray("\x02\x03\x01\x04", 4));
  EXPECT_EQ(Item("mmUndo")->text(), QStringLiteral("Undo Paste from clipboard"));

  Doc().SelectRange(3, 3);
  Window->HexedChange();
  Item("mmCopy")->trigger();
  // The one selected byte, 4, follows its count, which is stored as four bytes with the lowest
  // first.
  EXPECT_EQ(QApplication::clipboard()->mimeData()->data("RegEdit_HexData"), QByteArray("\x01\0\0\0\x04", 5));
  EXPECT_TRUE(Messages.Shown.empty());
}

}  // namespace
