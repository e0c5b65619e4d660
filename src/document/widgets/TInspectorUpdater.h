#pragma once
// Keeps one inspector current with one document. It hears the document's change records
// (handed to DocumentChanged) and refreshes the rows once per turn of the event loop,
// from the 16 bytes at the caret only, so a refresh costs the same in any document.
// The digests of the whole data and of the selection run in slices between events
// (TDigestSlicer); their rows show how far the pass has come until it ends. An edit lets the
// whole data's pass go on from before the bytes it changed once typing pauses; a new
// selection starts its pass anew. An empty selection keeps the last selection digests, an
// empty document the other rows.
//
// The options (byte order, local time) and the start offset belong to the window; it sets
// them here, and each setter refreshes.
#include <QObject>
#include <QString>
#include <cstdint>

#include "document/engine/TDigestPass.h"
#include "document/engine/TX86Disassembler.h"

class THexViewedDocument;
class TInspector;
class TDigestSlicer;
struct THexViewChange;

class TInspectorUpdater : public QObject {
  Q_OBJECT
 public:
  TInspectorUpdater(THexViewedDocument& Document, TInspector& Inspector, QObject* Parent = nullptr);

  // One change record of the document.
  void DocumentChanged(const THexViewChange& Change);
  // Rewrites every row now (the digests restart only when their bytes changed).
  void Refresh();

  bool Swap() const { return FSwap; }
  void SetSwap(bool Value);
  bool LocalTime() const { return FLocalTime; }
  void SetLocalTime(bool Value);
  int64_t StartOffset() const { return FStartOffset; }
  void SetStartOffset(int64_t Value);
  // The offset the user typed into the inspector, whose own rows already show it: the
  // position rows follow at the next refresh.
  void AcceptStartOffset(int64_t Value) { FStartOffset = Value; }

  TDigestSlicer& Digests() { return *FDigests; }

 private:
  void ScheduleRefresh();
  void RefreshSelectionDigest(bool DataChanged);
  void DigestDone(int Target, const TDigestTexts& Texts);
  void ShowDigestTexts(int Target, const QString& Crc, const QString& Md5);
  THexViewedDocument& FDocument;
  TInspector& FInspector;
  TDigestSlicer* FDigests;
  TX86Disassembler FDisassembler;
  bool FSwap = false;
  bool FLocalTime = false;
  int64_t FStartOffset = 0;
  bool FRefreshPending = false;
  // The selection last digested, and its digests once known.
  int64_t FSelFirst = -1;
  int64_t FSelCount = 0;
  TDigestTexts FSelectionTexts;
};
