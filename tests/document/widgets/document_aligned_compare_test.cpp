// The document window's aligned comparison: changed bytes in the comparison colour,
// inserted and deleted bytes in the gap colour on the side that has them, F6 and Shift+F6
// over the differences, copying a difference to the partner as one undo step, and the
// comparison ending as the comparison by position does.
#include <QImage>
#include <QPainter>

#include "document/widgets/DocumentWindowFixture.h"
#include "document/widgets/TCellHooks.h"
#include "hexview/widgets/THexEditorEx.h"

namespace {

using namespace quillontest;

const QColor MoneyGreen(0xC0, 0xDC, 0xC0);
const QColor PaleBlue(0xC0, 0xD8, 0xF0);

// B is A with "12" inserted before A's 10, A's 19-21 changed and A's 31-32 deleted.
const QByteArray A = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
const QByteArray B = "ABCDEFGHIJ12KLMNOPQRSxyzWXYZ01234789";

class DocumentAlignedCompareTest : public TDocumentWindowTest {
 protected:
  void SetUp() override { SetUpWith(A, B); }
  void SetUpWith(const QByteArray& First, const QByteArray& Second) {
    for (Tmdi_hex_Editor* w : {Window.get(), Other.get()}) {
      w->resize(1000, 600);
      w->show();
    }
    Load(*Window, First);
    Load(*Other, Second);
    Window->StartAlignedCompare(*Other, false);
    Other->StartAlignedCompare(*Window, true);
  }
  static void Load(Tmdi_hex_Editor& W, const QByteArray& Bytes) {
    W.Document().AppendBuffer(Bytes.constData(), static_cast<int>(Bytes.size()), false);
    W.Document().SetModified(false);
    W.Document().ResetSelection();
    W.HexedChange();
  }
  // The positions whose hex cell is filled with Colour in the rendered view.
  static std::vector<int> Coloured(Tmdi_hex_Editor& W, const QColor& Colour) {
    THexEditorEx& hexed = *W.Hexed();
    QImage image(hexed.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    hexed.Render(painter, QRect(QPoint(0, 0), hexed.viewport()->size()));
    std::vector<int> positions;
    for (int pos = 0; pos < W.Document().DataSize(); ++pos) {
      const THexLayout::TCell cell = W.Document().Layout().PositionToCell(pos, false);
      const QRect rect = hexed.CellRect(cell.Col, cell.Row);
      if (image.pixelColor(rect.right(), rect.bottom()) == Colour) positions.push_back(pos);
    }
    return positions;
  }
  QAction* OtherItem(const char* Name) const {
    ShowPendingUpdates();
    return Other->findChild<QAction*>(QString::fromLatin1(Name));
  }

  std::unique_ptr<Tmdi_hex_Editor> Other = NewWindow();
};

TEST_F(DocumentAlignedCompareTest, ChangedBytesAndGapsHaveTheirColours) {
  EXPECT_EQ(Coloured(*Window, MoneyGreen), (std::vector<int>{19, 20, 21}));
  EXPECT_EQ(Coloured(*Window, PaleBlue), (std::vector<int>{31, 32}));
  EXPECT_EQ(Coloured(*Other, MoneyGreen), (std::vector<int>{21, 22, 23}));
  EXPECT_EQ(Coloured(*Other, PaleBlue), (std::vector<int>{10, 11}));
  EXPECT_TRUE(Item("mmCopyDifference")->isEnabled());
}

TEST_F(DocumentAlignedCompareTest, NextAndPreviousDifferenceWalkTheDifferences) {
  Doc().SetCaret(0, false);
  for (const int expected : {10, 19, 31, 31}) {  // none after the last: the caret stays
    Item("mmNextDifference")->trigger();
    EXPECT_EQ(Doc().CaretPos(), expected);
  }
  Item("mmPrevDifference")->trigger();
  EXPECT_EQ(Doc().CaretPos(), 19);
  Other->Document().SetCaret(35, false);
  OtherItem("mmPrevDifference")->trigger();
  EXPECT_EQ(Other->Document().CaretPos(), 33);  // the deletion's gap lies before B's 33
}

TEST_F(DocumentAlignedCompareTest, ADifferenceIsCopiedToThePartnerAsOneUndoStep) {
  // The insertion, copied from B into A: A gains "12" and that difference is gone.
  Other->Document().SetCaret(11, false);
  OtherItem("mmCopyDifference")->trigger();
  EXPECT_EQ(Bytes(Doc()), "ABCDEFGHIJ12KLMNOPQRSTUVWXYZ0123456789");
  EXPECT_TRUE(Coloured(*Other, PaleBlue).empty());
  EXPECT_EQ(Coloured(*Window, MoneyGreen), (std::vector<int>{21, 22, 23}));
  // The change and the deletion (two bytes further on in A now), copied from A into B: B
  // becomes A.
  Doc().SetCaret(22, false);
  Item("mmCopyDifference")->trigger();
  Doc().SetCaret(33, false);
  Item("mmCopyDifference")->trigger();
  EXPECT_EQ(Bytes(Other->Document()), Bytes(Doc()));
  EXPECT_TRUE(Coloured(*Window, PaleBlue).empty());
  EXPECT_TRUE(Coloured(*Window, MoneyGreen).empty());
  // Each copy is one step of the receiving document's undo.
  Other->Document().Undo();
  EXPECT_EQ(Bytes(Other->Document()), "ABCDEFGHIJ12KLMNOPQRSTUVWXYZ01234789");
  Doc().Undo();
  EXPECT_EQ(Bytes(Doc()), A);
}

TEST_F(DocumentAlignedCompareTest, APartnerThatCannotChangeSizeRefusesAnInsertion) {
  Doc().SetNoSizeChange(true);
  Other->Document().SetCaret(10, false);
  OtherItem("mmCopyDifference")->trigger();
  EXPECT_EQ(Bytes(Doc()), A);
  EXPECT_EQ(Messages.Count(TMessageKind::mkError), 1);
  // A change of equal length still goes across.
  Other->Document().SetCaret(22, false);
  OtherItem("mmCopyDifference")->trigger();
  EXPECT_EQ(Bytes(Doc()), "ABCDEFGHIJKLMNOPQRSxyzWXYZ0123456789");
}

TEST_F(DocumentAlignedCompareTest, EditsRealignAndTheComparisonEndsAsBefore) {
  // B's insertion typed into A as well: the gap goes.
  EXPECT_EQ(Coloured(*Other, PaleBlue), (std::vector<int>{10, 11}));
  Doc().InsertBuffer("12", 2, 10, false);
  EXPECT_TRUE(Coloured(*Other, PaleBlue).empty());
  EXPECT_EQ(Coloured(*Other, MoneyGreen), (std::vector<int>{21, 22, 23}));
  Window->cmClearCR();
  EXPECT_EQ(Window->CompareWith(), nullptr);
  EXPECT_TRUE(Coloured(*Window, MoneyGreen).empty());
  EXPECT_FALSE(Item("mmCopyDifference")->isEnabled());
  EXPECT_EQ(Coloured(*Other, MoneyGreen), (std::vector<int>{21, 22, 23}));
  Window.reset();
  EXPECT_EQ(Other->CompareWith(), nullptr);
  EXPECT_TRUE(Coloured(*Other, MoneyGreen).empty());
}

TEST_F(DocumentAlignedCompareTest, TheViewsScrollTogetherAcrossAGap) {
  // 1,000 bytes inserted into B near the start: B's view runs 1,000 bytes ahead of A's.
  QByteArray a(40000, '\0');
  for (int i = 0; i < a.size(); ++i) a[i] = static_cast<char>((i * 7919) >> 5 ^ i);
  QByteArray b = a;
  b.insert(100, QByteArray(1000, 'x'));
  Window = NewWindow();
  Other = NewWindow();
  SetUpWith(a, b);
  const int bytesPerRow = Doc().Layout().BytesPerRow();
  Window->Hexed()->SetTopLeft(2 + 20000 / bytesPerRow, Window->Hexed()->LeftCol());
  const int first = Window->Hexed()->FirstVisibleOffset();
  EXPECT_GT(first, 19000);
  const int otherBytesPerRow = Other->Document().Layout().BytesPerRow();
  EXPECT_EQ(Other->Hexed()->FirstVisibleOffset(), (first + 1000) / otherBytesPerRow * otherBytesPerRow);
  // And back from B's side.
  Other->Hexed()->SetTopLeft(2 + 30000 / otherBytesPerRow, Other->Hexed()->LeftCol());
  EXPECT_EQ(Window->Hexed()->FirstVisibleOffset(),
            (Other->Hexed()->FirstVisibleOffset() - 1000) / bytesPerRow * bytesPerRow);
}

}  // namespace
