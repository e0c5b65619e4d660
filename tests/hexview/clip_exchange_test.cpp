/*
 * Checks the rules for clipboard and drag data on small documents: which format is chosen, which
 * drop effect results, how incoming bytes are prepared, and what a paste, drop or move does to
 * document, undo and selection. Most tests are tables whose rows set the document's modes, make
 * one call and compare the bytes. A drag takes two calls: DropBytes puts the data in, then
 * FinishDrag ends the drag and, for a move that ended elsewhere, deletes the selection. Selections
 * are given by first and last byte, both included.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hexview/DocumentTestSupport.h"
#include "hexview/engine/THexClipExchange.h"
#include "hexview/engine/THexEditView.h"

namespace {

using hexview_test::Bytes;
using hexview_test::Load;
using hexview_test::TBytes;

TBytes B(std::string_view Text) {
  return {Text.begin(), Text.end()};
}

TEST(ClipExchange, CanCopyCutAndTakePaste) {
  THexViewedDocument doc;
  THexClipExchange x(doc);
  Load(doc, {1, 2, 3});
  EXPECT_FALSE(x.CanCopy());
  doc.SelectRange(0, 1);
  EXPECT_TRUE(x.CanCopy());
  EXPECT_TRUE(x.CanCut());
  // A cut would shrink the document and is refused, while a paste can still overwrite the bytes
  // there are.
  doc.SetNoSizeChange(true);
  EXPECT_FALSE(x.CanCut());
  EXPECT_TRUE(x.CanTakePaste());
  Load(doc, {});
  EXPECT_FALSE(x.CanTakePaste());  // nothing to overwrite
  // Once the size may change, the empty document can take a paste by growing.
  doc.SetNoSizeChange(false);
  EXPECT_TRUE(x.CanTakePaste());
  doc.SetReadOnlyView(true);
  EXPECT_FALSE(x.CanTakePaste());
}

TEST(ClipExchange, FindDataFormatAndDropEffects) {
  THexViewedDocument doc;
  THexClipExchange x(doc);
  // Starting from deMove shows that choosing a format for a paste leaves the effect alone, whereas
  // the drop of a file list below sets it to deLink.
  int effect = deMove;
  // The editor's own format wins although plain text is offered first.
  EXPECT_TRUE(x.FindDataFormat({"text/plain", "THexEditorEx Clipboard Format"}, emPaste, effect));
  EXPECT_EQ(x.ChosenFormat(emPaste), cfOwnFormat);
  EXPECT_EQ(effect, deMove);
  EXPECT_TRUE(x.FindDataFormat({"text/plain", "text/uri-list"}, emDrop, effect));
  EXPECT_EQ(x.ChosenFormat(emDrop), cfHDrop);
  EXPECT_EQ(effect, deLink);
  EXPECT_FALSE(x.FindDataFormat({"application/x-nothing"}, emDrop, effect));
  // With other formats switched off, even plain text finds no taker.
  x.SupportsOtherClipFormats = false;
  EXPECT_FALSE(x.FindDataFormat({"text/plain"}, emPaste, effect));

  struct TCase {
    bool Dragging, ReadOnly;
    THexShiftState Shift;
    int Effect;
  };
  x.SetChosenFormat(emDrop, cfText);
  // A drag from this editor moves unless Ctrl is held; one from outside copies unless Shift is
  // held. A read-only view turns both into a copy.
  const TCase cases[] = {
      {true, false, 0, deMove},  {true, false, ssCtrl, deCopy},   {true, true, 0, deCopy},
      {false, false, 0, deCopy}, {false, false, ssShift, deMove}, {false, true, ssShift, deCopy},
  };
  for (const TCase& c : cases) {
    x.Dragging = c.Dragging;
    doc.SetReadOnlyView(c.ReadOnly);
    EXPECT_EQ(x.DropEffectFor(c.Shift), c.Effect) << c.Dragging << c.ReadOnly << int(c.Shift);
  }
  x.Dragging = false;
  doc.SetReadOnlyView(false);
  // A file list stays a link even with Shift, which made the text drop from outside a move.
  x.SetChosenFormat(emDrop, cfHDrop);
  EXPECT_EQ(x.DropEffectFor(ssShift), deLink);
  doc.SetReadOnlyView(true);
  // A read-only view refuses a drop in the editor's own format too.
  EXPECT_FALSE(x.FindDataFormat({"THexEditorEx Clipboard Format"}, emDrop, effect));
}

TEST(ClipExchange, PrepareBytes) {
  THexViewedDocument doc;
  THexClipExchange x(doc);
  Load(doc, TBytes(8));
  struct TCase {
    TBytes In;
    uint16_t Format;
    THexExchangeMode Mode;
    bool AsHex, Swap;
    int Unit;
    TBytes Out;
  };
  // In the first row the digits pair up as 4A and 4b, other characters are skipped and the lone
  // last 4 is dropped; swapped nibbles turn the result into A4 B4. Rich text is not decoded. With
  // units of 4 bytes, 6 bytes are cut to 4 and 3 bytes to none, so no partial unit gets in.
  const TCase cases[] = {
      {B("4A 4b-zz 4"), cfText, emPaste, true, false, 1, {0x4A, 0x4B}},
      {B("4A 4b-zz 4"), cfOemText, emPaste, true, true, 1, {0xA4, 0xB4}},
      {B("4A"), cfText, emDrop, true, false, 1, B("4A")},  // drops take text as it is
      {B("4A"), cfText, emPaste, false, false, 1, B("4A")},
      {B("4A"), cfRichText, emPaste, true, false, 1, B("4A")},
      {{1, 2, 3, 4, 5, 6}, cfOwnFormat, emPaste, false, false, 4, {1, 2, 3, 4}},
      {{1, 2, 3}, cfOwnFormat, emPaste, false, false, 4, {}},
  };
  for (const TCase& c : cases) {
    x.ClipboardAsHexText = c.AsHex;
    doc.SetSwapNibbles(c.Swap);
    doc.SetBytesPerUnit(c.Unit);
    EXPECT_EQ(x.PrepareBytes(c.In, c.Format, c.Mode), c.Out);
  }
}

TEST(ClipExchange, PasteBytes) {
  struct TCase {
    const char* Name;
    bool Insert, NoSizeChange;
    int Unit, Caret, SelA, SelB;
    TBytes Paste;
    TBytes After;
  };
  const TBytes start{0, 1, 2, 3, 4, 5, 6, 7};
  // A SelA of -1 means no selection. Caret 6 with 4-byte units goes down to 4. Under no size
  // change the paste is cut to the room there is: from 6 only two of five bytes fit, a selection
  // of two bytes takes two of three, and a longer selection keeps the bytes the paste does not
  // reach.
  const TCase cases[] = {
      {"insert at caret", true, false, 1, 2, -1, -1, {9, 9}, {0, 1, 9, 9, 2, 3, 4, 5, 6, 7}},
      {"insert rounds the caret to a unit",
       true,
       false,
       4,
       6,
       -1,
       -1,
       {9, 9, 9, 9},
       {0, 1, 2, 3, 9, 9, 9, 9, 4, 5, 6, 7}},
      {"replace the selection", true, false, 1, 0, 1, 6, {9}, {0, 9, 7}},
      {"overwrite mode inserts too", false, false, 1, 1, -1, -1, {9}, {0, 9, 1, 2, 3, 4, 5, 6, 7}},
      {"no size change overwrites near the end",
       false,
       true,
       1,
       6,
       -1,
       -1,
       {9, 9, 9, 9, 9},
       {0, 1, 2, 3, 4, 5, 9, 9}},
      {"no size change, selection longer", false, true, 1, 0, 2, 5, {9}, {0, 1, 9, 3, 4, 5, 6, 7}},
      {"no size change, selection shorter", false, true, 1, 0, 2, 3, {9, 9, 9}, {0, 1, 9, 9, 4, 5, 6, 7}},
  };
  for (const TCase& c : cases) {
    THexViewedDocument doc;
    THexClipExchange x(doc);
    Load(doc, start);
    doc.SetInsertMode(c.Insert);
    doc.SetBytesPerUnit(c.Unit);
    doc.SetCaret(c.Caret, false);
    if (c.SelA >= 0) doc.SelectRange(c.SelA, c.SelB);
    doc.SetNoSizeChange(c.NoSizeChange);
    x.PasteBytes(c.Paste, "Paste from clipboard");
    EXPECT_EQ(Bytes(doc), c.After) << c.Name;
    EXPECT_EQ(doc.UndoDescription(), "Paste from clipboard") << c.Name;
    // A single undo must restore everything, so replacing a selection may not leave its removal
    // and its insertion as two steps.
    doc.Undo();
    EXPECT_EQ(Bytes(doc), start) << c.Name;
  }
}

TEST(ClipExchange, DropBytes) {
  struct TCase {
    const char* Name;
    bool NoSizeChange;
    int SelA, SelB, Pos;
    TBytes Drop;
    TBytes After;
  };
  const TBytes start{0, 1, 2, 3, 4, 5};
  // Pos may equal the size, which appends. A position inside the selection replaces it; any other
  // inserts and leaves the selected bytes alone. Under no size change the drop is cut to the
  // selection, here three of five bytes, or to the end of the document.
  const TCase cases[] = {
      {"insert at the position", false, -1, -1, 2, {9}, {0, 1, 9, 2, 3, 4, 5}},
      {"append at the end", false, -1, -1, 6, {9}, {0, 1, 2, 3, 4, 5, 9}},
      {"replace the selection it lands in", false, 1, 3, 2, {9}, {0, 9, 4, 5}},
      {"insert beside the selection", false, 1, 3, 5, {9}, {0, 1, 2, 3, 4, 9, 5}},
      {"no size change: nothing at the end", true, -1, -1, 6, {9}, start},
      {"no size change: overwrite clamped", true, -1, -1, 4, {9, 9, 9}, {0, 1, 2, 3, 9, 9}},
      {"no size change: in the selection", true, 1, 3, 2, {9, 9, 9, 9, 9}, {0, 9, 9, 9, 4, 5}},
  };
  for (const TCase& c : cases) {
    THexViewedDocument doc;
    THexClipExchange x(doc);
    Load(doc, start);
    if (c.SelA >= 0) doc.SelectRange(c.SelA, c.SelB);
    doc.SetNoSizeChange(c.NoSizeChange);
    x.DropBytes(c.Drop, c.Pos, deCopy, "Data dropped");
    EXPECT_EQ(Bytes(doc), c.After) << c.Name;
    // A drop that changes nothing is not expected to leave a description.
    if (c.After != start) {
      EXPECT_EQ(doc.UndoDescription(), "Data dropped") << c.Name;
    }
  }
}

TEST(ClipExchange, MoveWithinIsOneUndoStep) {
  struct TCase {
    const char* Name;
    bool NoSizeChange;
    int SelA, SelB, Pos;
    TBytes After;
  };
  const TBytes start{0, 1, 2, 3, 4, 5, 6};
  // Pos counts in the document before the move: bytes 1 and 2 dropped at 5 end up in front of old
  // byte 5, at 3 and 4. A move keeps the size, so it also works under no size change.
  const TCase cases[] = {
      {"after its old place", false, 1, 2, 5, {0, 3, 4, 1, 2, 5, 6}},
      {"before its old place", false, 4, 5, 1, {0, 4, 5, 1, 2, 3, 6}},
      {"to the end", false, 0, 1, 7, {2, 3, 4, 5, 6, 0, 1}},
      {"onto itself", false, 2, 4, 3, start},
      {"also under no size change", true, 1, 2, 5, {0, 3, 4, 1, 2, 5, 6}},
  };
  for (const TCase& c : cases) {
    THexViewedDocument doc;
    THexClipExchange x(doc);
    Load(doc, start);
    doc.SetNoSizeChange(c.NoSizeChange);
    doc.SelectRange(c.SelA, c.SelB);
    // SelB is the last selected byte, hence the + 1 for the end iterator.
    const TBytes moved(start.begin() + c.SelA, start.begin() + c.SelB + 1);
    // Dragging has to be set before DropEffectFor is asked; without it and without Shift the
    // answer would be a copy.
    x.Dragging = true;
    x.DropBytes(moved, c.Pos, x.DropEffectFor(0), "Data dropped");
    EXPECT_TRUE(x.MovedWithin);
    // The bytes have already moved in DropBytes, so FinishDrag must not delete the selection as
    // well. It does give the step its final description, also when the data was dropped onto
    // itself.
    x.FinishDrag(true, deMove, "Data moved");
    EXPECT_FALSE(x.Dragging);
    EXPECT_EQ(Bytes(doc), c.After) << c.Name;
    EXPECT_EQ(doc.UndoDescription(), "Data moved") << c.Name;
    doc.Undo();
    EXPECT_EQ(Bytes(doc), start) << c.Name;
    // Nothing is left to undo after one step, and the size lock is back in force.
    EXPECT_FALSE(doc.CanUndo()) << c.Name;
    EXPECT_FALSE(doc.SizeLockOverride());
  }
}

TEST(ClipExchange, MoveElsewhereDeletesTheSelection) {
  THexViewedDocument doc;
  THexClipExchange x(doc);
  Load(doc, {0, 1, 2, 3});
  doc.SelectRange(1, 2);
  x.Dragging = true;
  // No DropBytes came before, so the data went elsewhere. A copy leaves the selected bytes in
  // place; only the move below removes them.
  x.FinishDrag(true, deCopy, "Data moved");
  EXPECT_EQ(Bytes(doc), (TBytes{0, 1, 2, 3}));
  // FinishDrag clears Dragging, so a second drag has to set it again.
  x.Dragging = true;
  x.FinishDrag(true, deMove, "Data moved");
  EXPECT_EQ(Bytes(doc), (TBytes{0, 3}));
}

}  // namespace
