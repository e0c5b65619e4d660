#pragma once
// The interpreter viewer: a tool window that shows a document's selected bytes as a
// picture (page "映像") and, independently, as inflated zlib data in a read-only hex view
// (page " ZLIB "), with a status line saying what was found. One window serves the
// whole program: closing hides it, the next Refresh and show reuse it. It does not follow
// the selection; it shows what it was last handed.
#include <QWidget>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/engine/InterpretOutcome.h"
#include "tools/engine/ZlibInflate.h"

class QLabel;
class QScrollArea;
class QTabWidget;
class THexViewedDocument;
class THexEditorEx;

class Twnd_hex_Interpret : public QWidget {
  Q_OBJECT
 public:
  // A tool window of Owner (may be null).
  explicit Twnd_hex_Interpret(QWidget* Owner = nullptr);
  ~Twnd_hex_Interpret() override;

  // The selection of Document (read from its lower end), then Refresh.
  void RefreshFrom(const THexViewedDocument& Document);
  // Tries the bytes as a picture and as a zlib stream and shows what came of it.
  void Refresh(const std::vector<uint8_t>& Bytes);
  // The most inflated data kept; more is cut off and the status says so.
  void SetInflateLimit(size_t Bytes) { FInflateLimit = Bytes; }
  size_t InflateLimit() const { return FInflateLimit; }

  QTabWidget* pc() const { return Fpc; }
  QWidget* ImagePage() const;
  QLabel* Image() const { return FImage; }
  THexEditorEx* ZLIBView() const { return FZLIBView; }
  QString StatusText() const;
  const TInterpretOutcome& Outcome() const { return FOutcome; }

 protected:
  // Escape released without a modifier hides the window, wherever the focus is in it.
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void keyReleaseEvent(QKeyEvent* Event) override;

 private:
  void BuildPages();
  void ShowOutcome();
  void ShowInflated(const std::vector<uint8_t>& Data);
  bool IsCloseKey(const QKeyEvent& Event);

  QTabWidget* Fpc = nullptr;
  QScrollArea* FScroll = nullptr;
  QLabel* FImage = nullptr;
  QWidget* FtsZLIB = nullptr;
  THexEditorEx* FZLIBView = nullptr;
  QLabel* FStatus = nullptr;
  TInterpretOutcome FOutcome;
  size_t FInflateLimit = InflateDefaultLimit;
};
