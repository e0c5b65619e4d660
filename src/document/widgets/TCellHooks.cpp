/*
 * Colours the cells of a hex view by setting the painter's brush and pen from the control's draw
 * callback. The single field FHook decides what is coloured, so choosing one marking replaces the
 * one before. A cell goes from DrawCell to Highlight, which picks its colours by the current hook;
 * for an aligned comparison it gets the differences from AlignedHunks, which rebuilds them on the
 * first use after FStale was set. Starting or ending a comparison asks for a repaint and emits
 * CompareChanged.
 */
#include "document/widgets/TCellHooks.h"

#include <QColor>
#include <QPainter>
#include <QTimer>

#include "document/engine/TAlignedCompare.h"
#include "document/engine/TDocumentByteSource.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/widgets/THexEditorEx.h"

TCellHooks::TCellHooks(THexEditorEx& Hexed) : QObject(&Hexed), FHexed(Hexed) {
  FHexed.OnDrawCell = [this](QPainter& Canvas, int Col, int64_t Row, QString& Text, const QRect& Rect,
                             bool& DefaultDraw) { DrawCell(Canvas, Col, Row, Text, Rect, DefaultDraw); };
}

void TCellHooks::Repaint() {
  FHexed.viewport()->update();
}

void TCellHooks::SetMarkZeros(bool On) {
  FHook = On ? chMarkZeros : chDateHits;
  Repaint();
}

void TCellHooks::StartCompare(THexEditorEx* Partner) {
  // The old partner is let go first; otherwise its later destruction would end a comparison that
  // no longer involves it.
  if (FCompareWith) disconnect(FCompareWith, &QObject::destroyed, this, nullptr);
  FCompareWith = Partner;
  FHook = chCompare;
  // A partner being destroyed is no longer one: it is dropped before anything reads it.
  if (Partner)
    connect(Partner, &QObject::destroyed, this, [this] {
      // With the pointer null, ClearCompare skips its disconnect from the object that is going
      // away.
      FCompareWith = nullptr;
      ClearCompare();
    });
  Repaint();
  emit CompareChanged();
}

void TCellHooks::StartAlignedCompare(THexEditorEx* Partner, TAlignSide Side) {
  FSide = Side;
  // Differences kept from an earlier comparison may belong to another partner or side, so they
  // must not be reused.
  FStale = true;
  StartCompare(Partner);
  // StartCompare has just set chCompare, so the aligned hook must come after it. The second signal
  // lets listeners read Aligned() as true; the repaint asked for there is only queued and already
  // finds this hook.
  FHook = chAligned;
  emit CompareChanged();
}

const TAlignedHunks* TCellHooks::AlignedHunks() {
  if (!Aligned()) return nullptr;
  if (FStale) {
    const THexViewedDocument& mine = FHexed.Document();
    const THexViewedDocument& partner = FCompareWith->Document();
    const THexDocument::TWaitCursorGuard wait(mine);
    // Input A is the same document whichever window asks, so both windows number the sides alike.
    const TDocumentByteSource a(FSide == TAlignSide::A ? mine : partner);
    const TDocumentByteSource b(FSide == TAlignSide::A ? partner : mine);
    FHunks = TAlignedHunks(TAlignedCompare::Hunks(a, b));
    // Cleared only once the work succeeded: if reading throws, the next call tries again.
    FStale = false;
  }
  return &FHunks;
}

void TCellHooks::ClearCompare() {
  if (FCompareWith) disconnect(FCompareWith, &QObject::destroyed, this, nullptr);
  FCompareWith = nullptr;
  // The date-time hits do not come back by themselves; SetMarkZeros(false) selects them again.
  FHook = chNone;
  Repaint();
  emit CompareChanged();
}

std::optional<TCellHighlight> TCellHooks::Highlight(int64_t Pos, bool Selected) {
  const THexViewedDocument& document = FHexed.Document();
  switch (FHook) {
    case chDateHits:
      if (FDateResults.Covers(Pos)) return ScanHighlight(Selected);
      break;
    case chMarkZeros:
      if (ZeroMarked(Pos, document.DataSize(), document.ReadByte(Pos))) return ScanHighlight(Selected);
      break;
    case chCompare: {
      if (!FCompareWith) break;
      const THexViewedDocument& partner = FCompareWith->Document();
      // Only positions both documents have are compared. With 100 bytes here and 80 in the
      // partner, positions 80 to 99 keep the control's own colours.
      if (Pos >= partner.DataSize() || Pos >= document.DataSize()) break;
      if (DifferenceMarked(Pos, document.DataSize(), partner.DataSize(), document.ReadByte(Pos),
                           partner.ReadByte(Pos)))
        return CompareHighlight(Selected);
      break;
    }
    case chAligned: {
      const TAlignedHunks* hunks = AlignedHunks();
      const TAlignKind kind = hunks ? hunks->KindAt(FSide, Pos) : TAlignKind::Equal;
      if (kind == TAlignKind::Changed) return CompareHighlight(Selected);
      if (kind != TAlignKind::Equal) return GapHighlight(Selected);
      break;
    }
    case chNone:
      break;
  }
  return std::nullopt;
}

void TCellHooks::DrawCell(QPainter& Canvas, int Col, int64_t Row, QString&, const QRect&, bool&) {
  if (FHook == chNone) return;
  const THexViewedDocument& document = FHexed.Document();
  const THexLayout& layout = document.Layout();
  if (Col < THexLayout::FixedCols || Row < THexLayout::FixedRows || Col == layout.SeparatorCol()) return;
  const int64_t pos = layout.CellToPosition(Col, Row);
  if (pos >= document.DataSize()) return;
  std::optional<TCellHighlight> colours;
  try {
    colours = Highlight(pos, document.IsSelected(pos));
  } catch (const std::exception&) {
    // The partner's bytes could not be read: the comparison ends, after this paint.
    if (FHook == chCompare || FHook == chAligned) QTimer::singleShot(0, this, &TCellHooks::ClearCompare);
    // The cell keeps the control's colours. With chMarkZeros a failed read changes nothing else,
    // and the hook stays on.
    return;
  }
  if (!colours) return;
  Canvas.setBrush(QColor::fromRgb(colours->Background));
  Canvas.setPen(QColor::fromRgb(colours->Text));
}
