// Copy, cut, paste and drag and drop of the hex view, offscreen: through the application's
// clipboard, synthetic drops on the view, and a drag whose loop is a synthetic drop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QDrag>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <string>
#include <vector>

#include "hexview/engine/HexClipFormats.h"
#include "hexview/widgets/HexViewTestApp.h"
#include "hexview/widgets/TFormatSelDialog.h"
#include "hexview/widgets/THexEditorEx.h"
#include "hexview/widgets/THexMimeData.h"

namespace {

using TBytes = std::vector<uint8_t>;

// Passing the length keeps zero bytes in the copy; without it the array would end at the first
// one.
QByteArray Q(const TBytes& Bytes) {
  return QByteArray(reinterpret_cast<const char*>(Bytes.data()), static_cast<qsizetype>(Bytes.size()));
}

// Reads the whole document for comparison with an expected byte list. An empty document skips the
// read and gives an empty list.
TBytes Content(const THexViewedDocument& Doc) {
  TBytes out(static_cast<size_t>(Doc.DataSize()));
  if (!out.empty()) Doc.ReadBuffer(out.data(), 0, Doc.DataSize());
  return out;
}

// The MIME name under which a view offers its own block. Tests use it both to look the block up
// and to put handmade blocks on the clipboard, so it must match the view's name exactly.
const QString OwnMime = QStringLiteral("THexEditorEx Clipboard Format");

// Runs copy, paste and drops between views and checks the resulting bytes, undo steps and
// messages. The clipboard is shared by the whole process, so SetUp empties it before filling
// Editor with the bytes 0 to 19, whose values equal their offsets. MakeEditor builds further views
// for exchanges between two documents, and the views it makes report to the same Errors list. Drop
// plays the part of the window system for incoming data, while tests of outgoing drags replace
// DragLoop and call Drop from inside it.
class HexExchange : public ::testing::Test {
 protected:
  void SetUp() override {
    HexViewTestApp();
    QApplication::clipboard()->clear();
    Editor = MakeEditor({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19});
  }

  std::unique_ptr<THexEditorEx> MakeEditor(const TBytes& Bytes) {
    auto editor = std::make_unique<THexEditorEx>();
    editor->resize(800, 300);
    editor->Document().AppendBuffer(Bytes.data(), static_cast<int>(Bytes.size()), false);
    // Clearing the undo history lets tests prove that an operation was one step: after a single
    // Undo, CanUndo must be false.
    editor->Document().ResetUndo();
    editor->Document().ResetSelection();
    editor->Document().SetCaret(0, false);
    // The name need not exist on disk; copying derives the name of the dump file from it.
    editor->Document().SetFileName("/some/where/sample.dat");
    editor->SetOleDragDrop(true);
    editor->OnError = [this](const std::string& Message) { Errors.push_back(Message); };
    editor->show();
    return editor;
  }

  THexViewedDocument& Doc() { return Editor->Document(); }
  // The centre of a byte's hex cell, in viewport coordinates.
  QPoint At(THexEditorEx& E, int Pos) {
    const THexLayout::TCell cell = E.Document().Layout().PositionToCell(Pos, false);
    return E.CellRect(cell.Col, cell.Row).center();
  }
  // A drop of Data on Pos; returns whether the view took it.
  bool Drop(THexEditorEx& E, const QMimeData& Data, int Pos, Qt::KeyboardModifiers Modifiers = Qt::NoModifier,
            Qt::DropActions Actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction) {
    // The enter event comes first, as in a real drag, and a view that refuses it is never sent the
    // drop. True therefore means that both events were accepted.
    QDragEnterEvent enter(At(E, Pos), Actions, &Data, Qt::LeftButton, Modifiers);
    QApplication::sendEvent(E.viewport(), &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(At(E, Pos)), Actions, &Data, Qt::LeftButton, Modifiers);
    QApplication::sendEvent(E.viewport(), &drop);
    return drop.isAccepted();
  }

  // Held by pointer so that a test can destroy the view midway and look at what stays on the
  // clipboard.
  std::unique_ptr<THexEditorEx> Editor;
  std::vector<std::string> Errors;
};

TEST_F(HexExchange, CopyOffersEveryFormatOfASnapshot) {
  // Ranges include both ends, so this selects three bytes. The writes that follow change their
  // values but leave the selection as it is.
  Doc().SelectRange(0, 2);
  Doc().WriteByte(1, 0x41);
  Doc().WriteByte(2, 0x42);
  QTest::keyClick(Editor.get(), Qt::Key_C, Qt::ControlModifier);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  // After the header comes the byte count, 3, as a little-endian 32-bit number, then the bytes.
  // The RegEdit_HexData form has just the count and the bytes.
  EXPECT_EQ(data->data(OwnMime), Q({'Q', 'H', 'E', 'X', 1, 0, 1, 0, 3, 0, 0, 0, 0, 0x41, 0x42}));
  EXPECT_EQ(data->data("RegEdit_HexData"), Q({3, 0, 0, 0, 0, 0x41, 0x42}));
  EXPECT_EQ(data->text(), QString());  // the text ends at the first zero byte
  const QList<QUrl> urls = data->urls();
  ASSERT_EQ(urls.size(), 1);
  // The dump takes the document's base name and swaps its extension for .bin; the file itself must
  // hold the selected bytes.
  EXPECT_EQ(QFileInfo(urls[0].toLocalFile()).fileName(), "Dump of sample.bin");
  EXPECT_EQ(QFileInfo(QFileInfo(urls[0].toLocalFile()).path()).path().isEmpty(), false);
  QFile dump(urls[0].toLocalFile());
  ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
  EXPECT_EQ(dump.readAll(), Q({0, 0x41, 0x42}));
  // Later edits leave the copy alone.
  Doc().WriteByte(1, 0x99);
  EXPECT_EQ(data->data("RegEdit_HexData"), Q({3, 0, 0, 0, 0, 0x41, 0x42}));
}

TEST_F(HexExchange, HexTextCopy) {
  Editor->SetClipboardAsHexText(true);
  Doc().SelectRange(0, 2);
  Doc().WriteByte(1, 0x41);
  ASSERT_TRUE(Editor->CopyToClipboard());
  // As hex text, the leading zero byte becomes the digits 00 and does not end the text as it does
  // in a plain text copy.
  EXPECT_EQ(QApplication::clipboard()->text(), "004102");
}

TEST_F(HexExchange, CopyInOneViewPasteInAnother) {
  Doc().SelectRange(3, 5);
  QTest::keyClick(Editor.get(), Qt::Key_X, Qt::ControlModifier);
  // Bytes 3 to 5 are three bytes, so the cut leaves 20 - 3 = 17.
  EXPECT_EQ(Doc().DataSize(), 17);
  EXPECT_EQ(Doc().UndoDescription(), "Cut to clipboard");
  auto other = MakeEditor({0xAA, 0xBB});
  // With the caret between the two bytes and insert mode on, the paste goes in between 0xAA and
  // 0xBB and overwrites neither.
  other->Document().SetCaret(1, false);
  other->Document().SetInsertMode(true);
  ASSERT_TRUE(other->CanPaste());
  QTest::keyClick(other.get(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(Content(other->Document()), (TBytes{0xAA, 3, 4, 5, 0xBB}));
  EXPECT_EQ(other->Document().UndoDescription(), "Paste from clipboard");
  EXPECT_TRUE(Errors.empty());
}

TEST_F(HexExchange, PastingForeignText) {
  auto* text = new QMimeData;
  text->setText("4A 4b-zz 4");
  // The clipboard takes ownership of the data object, which is why each paste here gets a new one
  // from the heap.
  QApplication::clipboard()->setMimeData(text);
  Editor->SetClipboardAsHexText(true);
  ASSERT_TRUE(Editor->PasteFromClipboard());
  EXPECT_EQ(Doc().ReadByte(0), 0x4A);
  EXPECT_EQ(Doc().ReadByte(1), 0x4B);
  // Exactly two bytes were added, 4A and 4B: the letters zz yield nothing, and neither does the
  // single 4 at the end, which lacks a second digit.
  EXPECT_EQ(Doc().DataSize(), 22);
  // As text: Windows-1252 bytes of the UTF-8 text.
  Editor->SetClipboardAsHexText(false);
  text = new QMimeData;
  text->setText(QString::fromUtf8("é€"));
  QApplication::clipboard()->setMimeData(text);
  // Back to the start, so that the second paste lands at offsets 0 and 1, where it is checked.
  Doc().SetCaret(0, false);
  ASSERT_TRUE(Editor->PasteFromClipboard());
  EXPECT_EQ(Doc().ReadByte(0), 0xE9);
  EXPECT_EQ(Doc().ReadByte(1), 0x80);
}

TEST_F(HexExchange, UnderUtf8TextIsCopiedAndPastedAsItsUtf8Bytes) {
  // é, 中, a byte that belongs to no character, then 😀.
  const TBytes text{0xC3, 0xA9, 0xE4, 0xB8, 0xAD, 0xFF, 0xF0, 0x9F, 0x98, 0x80};
  auto editor = MakeEditor(text);
  editor->Document().SetTranslation(tkUtf8);
  editor->Document().SelectAll();
  ASSERT_TRUE(editor->CopyToClipboard());
  // Two, three and four bytes become one character each, while the lone 0xFF turns into U+FFFD, so
  // copying broken text does not keep its bytes.
  EXPECT_EQ(QApplication::clipboard()->text(), QString::fromUtf8("\u00E9\u4E2D\uFFFD\U0001F600"));
  // Pasted into a UTF-8 view the text keeps its bytes; the broken byte has become U+FFFD.
  auto* foreign = new QMimeData;
  foreign->setText(QString::fromUtf8("\u00E9\u4E2D\U0001F600"));
  QApplication::clipboard()->setMimeData(foreign);
  Doc().SetTranslation(tkUtf8);
  Doc().SetInsertMode(true);
  Doc().SetCaret(0, true);
  ASSERT_TRUE(Editor->PasteFromClipboard());
  // The same characters without the broken byte: 2 + 3 + 4 = 9 bytes, inserted ahead of the twenty
  // already there.
  TBytes want{0xC3, 0xA9, 0xE4, 0xB8, 0xAD, 0xF0, 0x9F, 0x98, 0x80};
  TBytes got = Content(Doc());
  // Cut down to the pasted part, since the old content follows it.
  got.resize(want.size());
  EXPECT_EQ(got, want);
  EXPECT_EQ(Doc().DataSize(), 20 + static_cast<int>(want.size()));
  Doc().Undo();
  EXPECT_EQ(Doc().DataSize(), 20);
  EXPECT_FALSE(Doc().CanUndo());
}

TEST_F(HexExchange, ALargePasteIsOneUndoStep) {
  TBytes big(16 << 20);
  // The multiplier alone would repeat every 256 bytes. Adding i >> 16 raises the pattern by one in
  // each 64 KiB block: byte 0 is 0 and byte 65536 is 1, so blocks swapped or repeated by the copy
  // would show.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 31 + (i >> 16));
  auto source = MakeEditor(big);
  source->Document().SelectAll();
  ASSERT_TRUE(source->CopyToClipboard());
  Doc().SetCaret(10, false);
  ASSERT_TRUE(Editor->PasteFromClipboard());
  ASSERT_EQ(Doc().DataSize(), 20 + static_cast<int>(big.size()));
  TBytes pasted(big.size());
  Doc().ReadBuffer(pasted.data(), 10, static_cast<int>(big.size()));
  // Compared as a plain bool so that a mismatch does not make the test print the two 16 MiB lists.
  EXPECT_TRUE(pasted == big);
  Doc().Undo();
  EXPECT_EQ(Doc().DataSize(), 20);
  EXPECT_FALSE(Doc().CanUndo());
}

TEST_F(HexExchange, SeveralForeignFormatsAskWhichOneToTake) {
  auto* data = new QMimeData;
  // The explicit length is needed because the UTF-16 text holds zero bytes, at which a C string
  // would end.
  data->setData("text/plain;charset=utf-16", QByteArray("A\0B\0", 4));
  data->setData("text/rtf", "{\\rtf1 x}");
  data->setText("4142");
  QApplication::clipboard()->setMimeData(data);
  QStringList lines;
  // PasteFromClipboard blocks in the dialog's own event loop, so the answer has to be queued
  // beforehand. The timer fires inside that loop, finds the visible dialog among the top-level
  // widgets and accepts it.
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<TFormatSelDialog*>(w); dialog && dialog->isVisible()) {
        for (int i = 0; i < dialog->List()->count(); ++i) lines << dialog->List()->item(i)->text();
        dialog->List()->setCurrentRow(0);
        dialog->HexTextBox()->setChecked(true);
        dialog->accept();
      }
  });
  ASSERT_TRUE(Editor->PasteFromClipboard());
  // The list has its own order: the formats were put on the clipboard as Unicode, rich text, then
  // text.
  EXPECT_EQ(lines, (QStringList{"Text", "Rich Text Format", "Unicode Text"}));
  // The box ticked in the dialog changes the view's own setting too, and 4142 is read as the two
  // bytes 0x41 and 0x42.
  EXPECT_TRUE(Editor->ClipboardAsHexText());
  EXPECT_EQ(Doc().ReadByte(0), 0x41);
  EXPECT_EQ(Doc().ReadByte(1), 0x42);
  EXPECT_EQ(Doc().DataSize(), 22);
  // Cancelling the choice changes nothing and says nothing.
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<TFormatSelDialog*>(w); dialog && dialog->isVisible()) dialog->reject();
  });
  EXPECT_FALSE(Editor->PasteFromClipboard());
  EXPECT_EQ(Doc().DataSize(), 22);
  EXPECT_TRUE(Errors.empty());
  // Unicode text alone goes in without a question.
  data = new QMimeData;
  // Four UTF-16 units: A, B, a zero and C. The text ends at the zero, so A and B go in as four raw
  // bytes, 22 + 4 = 26, with B at offset 2.
  data->setData("text/plain;charset=utf-16", QByteArray("A\0B\0\0\0C\0", 8));
  QApplication::clipboard()->setMimeData(data);
  Doc().ResetSelection();
  Doc().SetCaret(0, false);
  ASSERT_TRUE(Editor->PasteFromClipboard());
  EXPECT_EQ(Doc().DataSize(), 26);
  EXPECT_EQ(Doc().ReadByte(2), 'B');
}

TEST_F(HexExchange, AnOwnBlockOfAnotherVersionIsRefused) {
  auto* data = new QMimeData;
  // Like a valid one-byte block except for the version number after the letters, 2 where the view
  // writes 1. The refusal must give one message and leave no undo step.
  data->setData(OwnMime, Q({'Q', 'H', 'E', 'X', 2, 0, 1, 0, 1, 0, 0, 0, 7}));
  QApplication::clipboard()->setMimeData(data);
  const TBytes before = Content(Doc());
  EXPECT_FALSE(Editor->PasteFromClipboard());
  EXPECT_EQ(Content(Doc()), before);
  EXPECT_EQ(Errors.size(), 1u);
  EXPECT_FALSE(Doc().CanUndo());
}

TEST_F(HexExchange, ReadOnlyAndUnsupported) {
  auto* data = new QMimeData;
  data->setData("application/x-unknown", "x");
  QApplication::clipboard()->setMimeData(data);
  EXPECT_FALSE(Editor->CanPaste());
  QMimeData own;
  // The temporary list lives until the end of this statement, long enough for OwnFormatBlock to
  // read its one byte.
  own.setData(OwnMime, Q(OwnFormatBlock(TBytes{1}.data(), 1)));
  Doc().SetReadOnlyView(true);
  EXPECT_FALSE(Drop(*Editor, own, 2));
  Doc().SetReadOnlyView(false);
  // The clipboard owns this object, and it is still valid here because nothing has replaced the
  // clipboard's content since.
  EXPECT_FALSE(Drop(*Editor, *data, 2));
  EXPECT_EQ(Doc().DataSize(), 20);
  // The same block that the read-only view refused is now taken, so the refusal came from the
  // read-only setting and not from the data.
  EXPECT_TRUE(Drop(*Editor, own, 2));
  EXPECT_EQ(Doc().DataSize(), 21);
  EXPECT_EQ(Doc().UndoDescription(), "Data dropped");
}

TEST_F(HexExchange, DroppingFiles) {
  QTemporaryDir dir;
  const QString a = dir.filePath("a.bin");
  const QString b = dir.filePath("b c.bin");
  for (const QString& path : {a, b}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(path == a ? "AB" : "XYZ");
  }
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
  ASSERT_TRUE(Drop(*Editor, files, 4));
  // Two files were dropped but the size grows by 2, not 5: the content of the first file goes in
  // and the XYZ of the second does not.
  EXPECT_EQ(Doc().DataSize(), 22);
  EXPECT_EQ(Doc().ReadByte(4), 'A');
  EXPECT_EQ(Doc().ReadByte(5), 'B');
  Doc().Undo();
  // Shift: both names, each followed by a zero byte.
  ASSERT_TRUE(Drop(*Editor, files, 4, Qt::ShiftModifier));
  // Adding the char '\0' appends a real zero byte; an empty string literal would add nothing. The
  // space in the second name checks that the URL is turned back into a plain path.
  const std::string names = a.toStdString() + '\0' + b.toStdString() + '\0';
  EXPECT_EQ(Doc().DataSize(), 20 + static_cast<int>(names.size()));
  std::string got(names.size(), ' ');
  Doc().ReadBuffer(got.data(), 4, static_cast<int>(names.size()));
  EXPECT_EQ(got, names);
  Doc().Undo();
  // A file that cannot be read: a message, nothing changes.
  QMimeData missing;
  missing.setUrls({QUrl::fromLocalFile(dir.filePath("missing"))});
  EXPECT_FALSE(Drop(*Editor, missing, 4));
  EXPECT_EQ(Doc().DataSize(), 20);
  ASSERT_EQ(Errors.size(), 1u);
  EXPECT_NE(Errors[0].find("missing"), std::string::npos);
  // Remote entries are skipped with a message.
  QMimeData remote;
  remote.setUrls({QUrl("http://example.com/x")});
  EXPECT_FALSE(Drop(*Editor, remote, 4));
  EXPECT_EQ(Doc().DataSize(), 20);
  EXPECT_EQ(Errors.size(), 2u);
}

TEST_F(HexExchange, DraggingTheSelectionWithinTheViewMovesIt) {
  Doc().SelectRange(2, 3);
  // Takes the place of the blocking drag loop: it drops the dragged data back on the same view at
  // offset 8 and returns the action that a real loop would report.
  Editor->DragLoop = [this](QDrag& Drag, Qt::DropActions Allowed) {
    EXPECT_TRUE(Editor->Exchange().Dragging);
    return Drop(*Editor, *Drag.mimeData(), 8, Qt::NoModifier, Allowed) ? Qt::MoveAction : Qt::IgnoreAction;
  };
  // Press inside the selection, then move past the drag distance.
  const QPoint from = At(*Editor, 2);
  QTest::mousePress(Editor->viewport(), Qt::LeftButton, Qt::NoModifier, from);
  // Built by hand so that the event reports the left button as held, at a distance just beyond
  // what Qt counts as the start of a drag.
  QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(QApplication::startDragDistance() + 2, 0)),
                   Editor->viewport()->mapToGlobal(QPointF(from)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(Editor->viewport(), &move);
  // The target is counted before the move: bytes 2 and 3 end up in front of the old byte 8. The
  // size stays at 20, so the reported MoveAction must not delete the selection a second time.
  EXPECT_EQ(Content(Doc()), (TBytes{0, 1, 4, 5, 6, 7, 2, 3, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
  EXPECT_EQ(Doc().UndoDescription(), "Data moved");
  EXPECT_FALSE(Editor->Exchange().Dragging);
  Doc().Undo();
  EXPECT_EQ(Doc().ReadByte(2), 2);
  EXPECT_FALSE(Doc().CanUndo());
}

TEST_F(HexExchange, AMoveToAnotherViewDeletesTheSelection) {
  auto other = MakeEditor({0xAA, 0xBB});
  Doc().SelectRange(0, 1);
  Editor->DragLoop = [&](QDrag& Drag, Qt::DropActions Allowed) {
    // Shift asks for a move. The target inserts the bytes, and the returned MoveAction tells the
    // source view to delete its selection, leaving 20 - 2 = 18.
    return Drop(*other, *Drag.mimeData(), 1, Qt::ShiftModifier, Allowed) ? Qt::MoveAction : Qt::IgnoreAction;
  };
  const QPoint from = At(*Editor, 0);
  QTest::mousePress(Editor->viewport(), Qt::LeftButton, Qt::NoModifier, from);
  QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(0, QApplication::startDragDistance() + 2)),
                   Editor->viewport()->mapToGlobal(QPointF(from)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(Editor->viewport(), &move);
  EXPECT_EQ(Content(other->Document()), (TBytes{0xAA, 0, 1, 0xBB}));
  EXPECT_EQ(Doc().DataSize(), 18);
}

TEST_F(HexExchange, ASmallMoveIsNoDrag) {
  Doc().SelectRange(2, 3);
  bool dragged = false;
  Editor->DragLoop = [&](QDrag&, Qt::DropActions) {
    dragged = true;
    return Qt::IgnoreAction;
  };
  const QPoint from = At(*Editor, 2);
  QTest::mousePress(Editor->viewport(), Qt::LeftButton, Qt::NoModifier, from);
  QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(1, 0)),
                   Editor->viewport()->mapToGlobal(QPointF(from)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(Editor->viewport(), &move);
  EXPECT_FALSE(dragged);
  // One pixel is too little to start a drag, but the press is still remembered, so a longer move
  // could start one.
  EXPECT_TRUE(Editor->Input().DragCandidate());
}

TEST_F(HexExchange, ClosingTheViewEmptiesTheClipboardUnlessFlushed) {
  Doc().SelectRange(0, 1);
  ASSERT_TRUE(Editor->CopyToClipboard());
  Editor.reset();
  const QMimeData* left = QApplication::clipboard()->mimeData();
  // Once its view is gone, unflushed data may leave no clipboard object at all or one without the
  // view's format; both count as emptied.
  EXPECT_TRUE(left == nullptr || !left->hasFormat(OwnMime));
  Editor = MakeEditor({5, 6});
  Doc().SelectRange(0, 1);
  Editor->SetFlushClipboardAtShutDown(true);
  ASSERT_TRUE(Editor->CopyToClipboard());
  // With flushing on, the data must outlive the view that offered it, here a count of 2 and the
  // bytes 5 and 6.
  Editor.reset();
  EXPECT_EQ(QApplication::clipboard()->mimeData()->data("RegEdit_HexData"), Q({2, 0, 0, 0, 5, 6}));
}

TEST(FormatSelDialog, LinesAndTheHexTextBox) {
  // A plain TEST has no fixture whose SetUp would make this call.
  HexViewTestApp();
  // This static outlives each dialog and decides which row the next one starts on. Setting it
  // first keeps the test independent of choices made earlier in the process; here it must lead to
  // row 2.
  TFormatSelDialog::LastChosenFormat = cfUnicodeText;
  TFormatSelDialog dialog({cfText, cfRichText, cfUnicodeText}, false);
  QListWidget* list = dialog.List();
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->item(0)->text(), "Text");
  EXPECT_EQ(list->item(1)->text(), "Rich Text Format");
  EXPECT_EQ(list->item(2)->text(), "Unicode Text");
  EXPECT_EQ(list->currentRow(), 2);
  // The hex box can be used on the plain text row but is disabled on the Unicode row.
  EXPECT_FALSE(dialog.HexTextBox()->isEnabled());
  list->setCurrentRow(0);
  EXPECT_TRUE(dialog.HexTextBox()->isEnabled());
  dialog.HexTextBox()->setChecked(true);
  dialog.accept();
  EXPECT_EQ(dialog.ChosenFormat(), cfText);
  EXPECT_TRUE(dialog.HexText());
  // Accepting stores the choice for the next dialog as well.
  EXPECT_EQ(TFormatSelDialog::LastChosenFormat, cfText);
  TFormatSelDialog empty({}, false);
  // With no format to choose from, the dialog cannot be confirmed.
  EXPECT_FALSE(empty.OkButton()->isEnabled());
}

}  // namespace

namespace {

// A copy (and so a cut) of more than the stated limit asks first; a refusal leaves the
// clipboard and the document alone.
TEST_F(HexExchange, LargeCopyAsksFirst) {
  Editor->SetLargeCopyBytes(4);
  std::vector<int64_t> asked;
  bool answer = false;
  // The answer is captured by reference, so changing the variable later changes the reply without
  // setting a new handler.
  Editor->ConfirmLargeCopy = [&](int64_t Bytes) {
    asked.push_back(Bytes);
    return answer;
  };
  QApplication::clipboard()->setText(QStringLiteral("before"));
  Doc().SelectRange(0, 3);  // four bytes: at the limit, no question
  ASSERT_TRUE(Editor->CopyToClipboard());
  EXPECT_TRUE(asked.empty());

  QApplication::clipboard()->setText(QStringLiteral("before"));
  Doc().SelectRange(0, 4);
  EXPECT_FALSE(Editor->CopyToClipboard());
  EXPECT_FALSE(Editor->CutToClipboard());
  // Copy and cut each ask once and pass the size of the selection, 5 bytes for offsets 0 to 4.
  EXPECT_EQ(asked, (std::vector<int64_t>{5, 5}));
  EXPECT_EQ(QApplication::clipboard()->text(), "before");
  EXPECT_EQ(Doc().DataSize(), 20);

  answer = true;
  ASSERT_TRUE(Editor->CutToClipboard());
  EXPECT_EQ(Doc().DataSize(), 15);
  EXPECT_NE(QApplication::clipboard()->text(), "before");
}

// A selection larger than may be held in memory at once is neither copied, cut nor
// dragged, and nobody is asked: the error says why.
TEST_F(HexExchange, ASelectionTooLargeToHoldIsNeitherCopiedNorDragged) {
  Editor->SetLargeCopyBytes(2);
  Editor->SetMaxCopyBytes(4);
  int asked = 0;
  // Counts the questions and agrees to each, as the count is at least 1 after the increment. Any
  // failure below therefore comes from the hard limit, not from a refusal.
  Editor->ConfirmLargeCopy = [&](int64_t) { return ++asked > 0; };
  bool dragged = false;
  Editor->DragLoop = [&](QDrag&, Qt::DropActions) {
    dragged = true;
    return Qt::IgnoreAction;
  };
  QApplication::clipboard()->setText(QStringLiteral("before"));
  // Five bytes, over both limits. The hard limit of 4 has to be checked first, or the question for
  // more than 2 bytes would be asked.
  Doc().SelectRange(2, 6);
  EXPECT_FALSE(Editor->CopyToClipboard());
  EXPECT_FALSE(Editor->CutToClipboard());
  const QPoint from = At(*Editor, 3);
  QTest::mousePress(Editor->viewport(), Qt::LeftButton, Qt::NoModifier, from);
  QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(QApplication::startDragDistance() + 2, 0)),
                   Editor->viewport()->mapToGlobal(QPointF(from)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(Editor->viewport(), &move);
  QTest::mouseRelease(Editor->viewport(), Qt::LeftButton, Qt::NoModifier, from);
  EXPECT_FALSE(dragged);
  EXPECT_EQ(asked, 0);
  // One message each for the copy, the cut and the attempted drag.
  EXPECT_EQ(Errors.size(), 3u);
  EXPECT_EQ(QApplication::clipboard()->text(), "before");
  EXPECT_EQ(Doc().DataSize(), 20);
  // At the limit the copy goes ahead (after the large-copy question).
  Doc().SelectRange(2, 5);
  EXPECT_TRUE(Editor->CopyToClipboard());
  EXPECT_EQ(asked, 1);
}

}  // namespace
