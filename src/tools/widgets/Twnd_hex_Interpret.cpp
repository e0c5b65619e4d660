/*
 * Tries a block of bytes both as a picture and as a zlib stream and shows what came out on two tab
 * pages. RefreshFrom reads the selection of a document and hands it to Refresh, which runs both
 * attempts independently, fills the image label and the hex view, and lets InterpretOutcome
 * combine the findings into FOutcome. ShowOutcome then applies FOutcome to the status text and the
 * tabs. Each refresh replaces both pages, so nothing of an earlier selection remains.
 */
#include "tools/widgets/Twnd_hex_Interpret.h"

#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <istream>
#include <streambuf>

#include "hexview/engine/THexEditView.h"
#include "hexview/widgets/THexEditorEx.h"
#include "tools/widgets/TPictureDecoder.h"

namespace {

// These indices must match the order of the addTab calls in BuildPages, because ShowOutcome
// addresses the pages by them.
constexpr int kImagePage = 0;
constexpr int kZlibPage = 1;

// Reads a byte vector in place, so loading the inflated data needs no second copy.
class TVectorStreamBuf : public std::streambuf {
 public:
  // The buffer points into Data without owning it, so the vector must outlive it and must not be
  // resized meanwhile. The const_cast is there because setg takes char*; only a read area is set
  // up. An empty vector gives an empty area, and reading meets the end at once.
  explicit TVectorStreamBuf(const std::vector<uint8_t>& Data) {
    char* begin = const_cast<char*>(reinterpret_cast<const char*>(Data.data()));
    setg(begin, begin, begin + Data.size());
  }

 protected:
  pos_type seekoff(off_type Offset, std::ios_base::seekdir Direction, std::ios_base::openmode) override {
    char* base = Direction == std::ios_base::beg   ? eback()
                 : Direction == std::ios_base::cur ? gptr()
                                                   : egptr();
    // Compares distances before forming the new pointer, so it never points outside the data. With
    // 10 bytes and the read position at 4, a relative move may range from -4 to 6; -5 or 7 returns
    // -1 and leaves the position alone. Landing exactly on the end is allowed.
    if (Offset < eback() - base || Offset > egptr() - base) return pos_type(off_type(-1));
    setg(eback(), base + Offset, egptr());
    return pos_type(gptr() - eback());
  }
  pos_type seekpos(pos_type Position, std::ios_base::openmode Which) override {
    return seekoff(off_type(Position), std::ios_base::beg, Which);
  }
};

}  // namespace

Twnd_hex_Interpret::Twnd_hex_Interpret(QWidget* Owner) : QWidget(Owner, Qt::Tool) {
  setObjectName(QStringLiteral("wnd_hex_Interpret"));
  setWindowTitle(tr("数据解析"));
  resize(652, 526);
  // Must come before the layout, the event filters and ShowOutcome, which all use the widgets it
  // creates.
  BuildPages();
  auto* status = new QStatusBar(this);
  status->setObjectName(QStringLiteral("sb"));
  status->setSizeGripEnabled(true);
  FStatus = new QLabel(status);
  status->addWidget(FStatus, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(Fpc, 1);
  // While the pages are hidden, this spacer can take the free height and keep the status bar at
  // the bottom.
  layout->addStretch(0);
  layout->addWidget(status);
  // Key events go to the child that has the focus, so the filter is needed for Escape to work
  // there too. The casts give the braced list a single element type.
  for (QWidget* child :
       {static_cast<QWidget*>(Fpc), static_cast<QWidget*>(FScroll), static_cast<QWidget*>(FZLIBView)})
    child->installEventFilter(this);
  ShowOutcome();
}

Twnd_hex_Interpret::~Twnd_hex_Interpret() = default;

void Twnd_hex_Interpret::BuildPages() {
  Fpc = new QTabWidget(this);
  Fpc->setObjectName(QStringLiteral("pc"));
  Fpc->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
  FScroll = new QScrollArea;
  FScroll->setObjectName(QStringLiteral("ImageScroll"));
  // Keeps the label at the size Refresh gives it, so a picture larger than the page is scrolled
  // instead of squeezed.
  FScroll->setWidgetResizable(false);
  FImage = new QLabel;
  FImage->setObjectName(QStringLiteral("Image"));
  FScroll->setWidget(FImage);
  // The page was created without a parent; addTab makes the tab widget its owner, as it does for
  // the ZLIB page below.
  Fpc->addTab(FScroll, tr("映像"));
  FtsZLIB = new QWidget;
  FtsZLIB->setObjectName(QStringLiteral("tsZLIB"));
  FZLIBView = new THexEditorEx(FtsZLIB);
  FZLIBView->setObjectName(QStringLiteral("ZLIBView"));
  THexViewedDocument& view = FZLIBView->Document();
  view.SetReadOnlyView(true);
  view.SetBytesPerRow(16);
  view.SetTranslation(tkAsIs);
  view.SetOffsetFormat("-!10:0x|");
  view.SetShowRuler(true);
  FZLIBView->SetShowPositionIfNotFocused(true);
  FZLIBView->SetDrawGridLines(false);
  FZLIBView->SetFocusFrame(false);
  auto* page = new QVBoxLayout(FtsZLIB);
  page->setContentsMargins(0, 0, 0, 0);
  page->addWidget(FZLIBView);
  Fpc->addTab(FtsZLIB, tr(" ZLIB "));
}

QWidget* Twnd_hex_Interpret::ImagePage() const {
  return FScroll;
}

QString Twnd_hex_Interpret::StatusText() const {
  return FStatus->text();
}

void Twnd_hex_Interpret::RefreshFrom(const THexViewedDocument& Document) {
  std::vector<uint8_t> bytes;
  // Only the selection is read, once, and no more of it than may be held in memory.
  if (const int64_t count = std::min(Document.SelCount(), THexDocument::MaxMemoryBlock); count > 0) {
    bytes.resize(static_cast<size_t>(count));
    // A selection may run backwards, so the lower end is the start: with SelStart 100 and SelEnd
    // 40, reading begins at 40. Without a selection, bytes stays empty and Refresh resets the
    // window.
    Document.Read(std::min(Document.SelStart(), Document.SelEnd()), bytes.data(), count);
  }
  Refresh(bytes);
}

void Twnd_hex_Interpret::Refresh(const std::vector<uint8_t>& Bytes) {
  FImage->clear();
  FImage->resize(0, 0);
  // Wraps Bytes without copying, so data is valid only while Bytes is; it is used for nothing
  // beyond the decoding below.
  const QByteArray data = QByteArray::fromRawData(reinterpret_cast<const char*>(Bytes.data()),
                                                  static_cast<qsizetype>(Bytes.size()));
  std::optional<TPictureProbe> picture;
  if (!Bytes.empty()) {
    if (const auto decoded = TPictureDecoder::Decode(data)) {
      FImage->setPixmap(QPixmap::fromImage(decoded->Image));
      FImage->adjustSize();
      // Reports the size of the decoded image itself, not a size claimed by the header.
      picture = TPictureProbe{
          decoded->Type,
          {static_cast<uint32_t>(decoded->Image.width()), static_cast<uint32_t>(decoded->Image.height())}};
    }
  }
  std::optional<TInflatedSize> inflated;
  TInflateResult result =
      Bytes.empty() ? TInflateResult{} : InflateZlib(Bytes.data(), Bytes.size(), FInflateLimit);
  if (result.Ok) {
    ShowInflated(result.Data);
    // A stream cut off at the limit also counts as Ok: with a limit of 1000 bytes, a stream of
    // 5000 is recorded as size 1000 with the truncated flag set.
    inflated = TInflatedSize{result.Data.size(), result.Truncated};
  } else {
    std::vector<uint8_t> none;
    ShowInflated(none);
  }
  FOutcome = InterpretOutcome(picture, inflated);
  ShowOutcome();
}

void Twnd_hex_Interpret::ShowInflated(const std::vector<uint8_t>& Data) {
  // Buffer and stream exist only during this call, so the view has to finish reading before
  // LoadFromStream returns.
  TVectorStreamBuf buffer(Data);
  std::istream stream(&buffer);
  FZLIBView->Document().LoadFromStream(stream);
}

void Twnd_hex_Interpret::ShowOutcome() {
  FStatus->setText(QString::fromStdString(FOutcome.Status));
  Fpc->setTabVisible(kImagePage, FOutcome.ImageTab);
  Fpc->setTabVisible(kZlibPage, FOutcome.ZlibTab);
  // Comes after the visibility changes because hiding the current tab makes Qt switch to another
  // one, which would override an earlier choice.
  Fpc->setCurrentIndex(FOutcome.ZlibActive ? kZlibPage : kImagePage);
  Fpc->setVisible(FOutcome.PagesVisible);
}

bool Twnd_hex_Interpret::IsCloseKey(const QKeyEvent& Event) {
  return Event.key() == Qt::Key_Escape && Event.modifiers() == Qt::NoModifier;
}

bool Twnd_hex_Interpret::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::KeyRelease && IsCloseKey(static_cast<QKeyEvent&>(*Event))) {
    // Hides the window rather than destroying it, so its pages keep their content for the next
    // time it is shown.
    hide();
    return true;
  }
  return QWidget::eventFilter(Watched, Event);
}

// Handles Escape when the window itself receives the key; the event filter covers the watched
// children.
void Twnd_hex_Interpret::keyReleaseEvent(QKeyEvent* Event) {
  if (IsCloseKey(*Event)) {
    hide();
    return;
  }
  QWidget::keyReleaseEvent(Event);
}
