/*
 * Previews the pages of a hex editor at a chosen zoom, edits the print settings and starts
 * printing. The settings live in the editor control, not in the dialog: each handler copies the
 * options, changes them, stores them back and calls Rebuild, which refreshes the controls, lays
 * the current page out into FPage and draws it. FUpdating is set while code fills the controls, so
 * that their signals do not write back into the settings. Resizing and zooming only redraw FPage;
 * turning a page lays it out anew.
 */
#include "document/widgets/Tdlg_hex_Preview.h"

#include <QCheckBox>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

#include "document/engine/FormatText.h"
#include "document/widgets/TUpDown.h"
#include "document/widgets/Tdlg_hex_Progress.h"
#include "hexview/widgets/THexEditorEx.h"
#include "hexview/widgets/THexEditorPrinter.h"

namespace {

// The new value of a margin edit: its integer, or Old when it holds no integer.
int MarginOf(const QLineEdit* Edit, int Old) {
  bool ok = false;
  // Text such as "12x" keeps the old margin, so an unfinished entry in one edit does not disturb
  // the stored value; blanks around a number are ignored.
  const int value = Edit->text().trimmed().toInt(&ok);
  return ok ? value : Old;
}

}  // namespace

// The control and the printer are kept by reference and have to outlive the dialog. Settings
// changed here stay in the control after the dialog closes, whichever way it is closed.
Tdlg_hex_Preview::Tdlg_hex_Preview(QWidget* Owner, THexEditorEx& Control, QPrinter& Printer, bool PrintAtOnce)
    : QDialog(Owner), FControl(Control), FPrinter(Printer), FPrintAtOnce(PrintAtOnce) {
  setObjectName(QStringLiteral("dlg_hex_Preview"));
  setWindowTitle(tr("打印"));
  setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint);
  setSizeGripEnabled(true);
  setMinimumSize(600, 470);
  resize(820, 600);
  // The three callbacks hold the dialog's interaction with the user; a caller can replace them
  // before exec, as ShowPrintPreview does with the page question.
  OnError = [this](const QString& Message) { QMessageBox::critical(this, tr("Error"), Message); };
  OnPrinterSetup = [this](QPrinter& Target) {
    QPrintDialog dialog(&Target, this);
    return dialog.exec() == QDialog::Accepted;
  };
  OnConfirmPages = [this](int Pages) {
    return QMessageBox::question(this, tr("打印"), ManyPagesQuestion(Pages),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
  };
  // The widgets have to exist before Connect uses their pointers.
  BuildControls();
  Connect();
}

Tdlg_hex_Preview::~Tdlg_hex_Preview() = default;

QString Tdlg_hex_Preview::ManyPagesQuestion(int Pages) {
  const QLocale locale;
  return tr("要打印的范围有 %1 页，超过 %2 页。确实要全部打印吗？")
      .arg(locale.toString(Pages), locale.toString(THexEditorPrinter::PagesWithoutAsking));
}

void Tdlg_hex_Preview::BuildControls() {
  auto* layout = new QHBoxLayout(this);
  sbPreview = new QScrollArea(this);
  sbPreview->setObjectName(QStringLiteral("sbPreview"));
  sbPreview->setBackgroundRole(QPalette::Dark);
  sbPreview->setAlignment(Qt::AlignCenter);
  imgPreview = new QLabel;
  imgPreview->setObjectName(QStringLiteral("imgPreview"));
  // The scroll area takes ownership of the label but does not resize it, so ShowPage sets the
  // label's size itself.
  sbPreview->setWidget(imgPreview);
  layout->addWidget(sbPreview, 1);
  layout->addWidget(BuildSideBar());
}

QWidget* Tdlg_hex_Preview::BuildSideBar() {
  auto* side = new QWidget(this);
  auto* column = new QVBoxLayout(side);
  column->setContentsMargins(0, 0, 0, 0);
  auto* pages = new QGridLayout;
  Label1 = new QLabel(tr("页："), side);
  edPage = new QLineEdit(side);
  edPage->setFixedWidth(48);
  // The range is 1..1 until RefreshControls knows the page count.
  udPage = new TUpDown(edPage, 1, 1, 1, 1, side);
  lbPageNum = new QLabel(side);
  Label2 = new QLabel(tr("缩放"), side);
  edZoom = new QLineEdit(side);
  edZoom->setFixedWidth(48);
  // Percent from 50 to 500 in steps of 50, starting at 100.
  udZoom = new TUpDown(edZoom, 50, 500, 50, 100, side);
  pages->addWidget(Label1, 0, 0);
  pages->addWidget(edPage, 0, 1);
  pages->addWidget(udPage, 0, 2);
  pages->addWidget(lbPageNum, 0, 3);
  pages->addWidget(Label2, 1, 0);
  pages->addWidget(edZoom, 1, 1);
  pages->addWidget(udZoom, 1, 2);
  column->addLayout(pages);
  btnSetup = new QPushButton(tr("设置"), side);
  Button1 = new QPushButton(tr("打印"), side);
  Button2 = new QPushButton(tr("关闭"), side);
  for (QPushButton* b : {btnSetup, Button1, Button2}) column->addWidget(b);
  column->addWidget(BuildRangeBox());
  column->addWidget(BuildMarginBox());
  cbColors = new QCheckBox(tr("打印颜色"), side);
  cbBack = new QCheckBox(tr("使用背景颜色"), side);
  cbBack->setContentsMargins(18, 0, 0, 0);
  cbSelBold = new QCheckBox(tr("选择打印粗体"), side);
  Button3 = new QPushButton(tr("字体"), side);
  for (QWidget* w : std::initializer_list<QWidget*>{cbColors, cbBack, cbSelBold, Button3})
    column->addWidget(w);
  edPageHeader = new QLineEdit(side);
  edPageFooter = new QLineEdit(side);
  column->addWidget(new QLabel(tr("页面标题："), side));
  column->addWidget(edPageHeader);
  column->addWidget(new QLabel(tr("页面页脚："), side));
  column->addWidget(edPageFooter);
  column->addStretch(1);
  side->setFixedWidth(230);
  return side;
}

QGroupBox* Tdlg_hex_Preview::BuildRangeBox() {
  GroupBox1 = new QGroupBox(tr("打印："), this);
  auto* box = new QVBoxLayout(GroupBox1);
  rbPrintAllPages = new QRadioButton(tr("所有页"), GroupBox1);
  rbPrintCurrentPage = new QRadioButton(tr("当前页"), GroupBox1);
  rbPrintSelection = new QRadioButton(tr("选择"), GroupBox1);
  rbPrintCurrentView = new QRadioButton(tr("编辑查看"), GroupBox1);
  for (QRadioButton* b : {rbPrintAllPages, rbPrintCurrentPage, rbPrintSelection, rbPrintCurrentView})
    box->addWidget(b);
  rbPrintAllPages->setChecked(true);
  // Stays disabled until FirstShow has checked whether the editor has a selection.
  rbPrintSelection->setEnabled(false);
  return GroupBox1;
}

QGroupBox* Tdlg_hex_Preview::BuildMarginBox() {
  GroupBox2 = new QGroupBox(tr("页边距(毫米)："), this);
  auto* grid = new QGridLayout(GroupBox2);
  edMarginTop = new QLineEdit(GroupBox2);
  edMarginLeft = new QLineEdit(GroupBox2);
  edMarginRight = new QLineEdit(GroupBox2);
  edMarginBottom = new QLineEdit(GroupBox2);
  for (QLineEdit* e : {edMarginTop, edMarginLeft, edMarginRight, edMarginBottom}) e->setFixedWidth(48);
  grid->addWidget(edMarginTop, 0, 1, Qt::AlignHCenter);
  grid->addWidget(edMarginLeft, 1, 0);
  grid->addWidget(edMarginRight, 1, 2);
  grid->addWidget(edMarginBottom, 2, 1, Qt::AlignHCenter);
  return GroupBox2;
}

void Tdlg_hex_Preview::Connect() {
  for (QRadioButton* b : {rbPrintAllPages, rbPrintCurrentPage, rbPrintSelection, rbPrintCurrentView})
    connect(b, &QRadioButton::toggled, this, [this](bool On) {
      // Switching from one radio button to another raises toggled on both; acting only on the one
      // turned on rebuilds the preview once per change.
      if (On) RangeChanged();
    });
  for (QCheckBox* b : {cbColors, cbBack, cbSelBold})
    connect(b, &QCheckBox::toggled, this, [this, b] { FlagChanged(b); });
  for (QLineEdit* e : {edPageHeader, edPageFooter})
    connect(e, &QLineEdit::textChanged, this, &Tdlg_hex_Preview::TemplatesChanged);
  // textEdited reports typing only, so the margins that RefreshControls writes into these edits do
  // not come back here.
  for (QLineEdit* e : {edMarginTop, edMarginLeft, edMarginRight, edMarginBottom})
    connect(e, &QLineEdit::textEdited, this, &Tdlg_hex_Preview::MarginChanged);
  connect(udPage, &TUpDown::Clicked, this, [this] {
    try {
      // RenderPage drops the old picture before it lays out the new one, so after a failure
      // ShowPage shows an empty preview and not the previous page.
      RenderPage();
    } catch (const std::exception&) {
    }
    ShowPage();
  });
  // Zooming needs no new layout: the recorded picture is drawn again at another size.
  connect(udZoom, &TUpDown::Clicked, this, &Tdlg_hex_Preview::ShowPage);
  connect(Button3, &QPushButton::clicked, this, &Tdlg_hex_Preview::FontClick);
  connect(btnSetup, &QPushButton::clicked, this, &Tdlg_hex_Preview::SetupClick);
  connect(Button1, &QPushButton::clicked, this, &Tdlg_hex_Preview::PrintClick);
  connect(Button2, &QPushButton::clicked, this, &Tdlg_hex_Preview::reject);
}

void Tdlg_hex_Preview::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  // A dialog can be shown more than once, for example after being hidden; the setup runs the first
  // time only.
  if (FShown) return;
  FShown = true;
  FirstShow();
}

void Tdlg_hex_Preview::FirstShow() {
  const THexPrintFlags flags = FControl.PrintSettings().PrintOptions().Flags();
  FUpdating = true;
  rbPrintSelection->setEnabled(FControl.Document().SelCount() > 0);
  // The selection flag goes before the current-view flag. It counts only when something is
  // selected; if neither applies, the constructor's choice of all pages stands.
  if (rbPrintSelection->isEnabled() && flags.Has(pfSelectionOnly))
    rbPrintSelection->setChecked(true);
  else if (flags.Has(pfCurrentViewOnly))
    rbPrintCurrentView->setChecked(true);
  FUpdating = false;
  Rebuild();
  // Queued, so that printing begins from the event loop after the show event has finished, not in
  // the middle of it.
  if (FPrintAtOnce) QMetaObject::invokeMethod(this, &Tdlg_hex_Preview::PrintAtOnce, Qt::QueuedConnection);
}

void Tdlg_hex_Preview::PrintAtOnce() {
  // Goes through the button to run the same checks as a manual print. The dialog closes afterwards
  // even when PrintClick returned without printing.
  Button1->click();
  accept();
}

// Brings the controls in line with the stored options. It has to run before RenderPage, because it
// limits the page number to the current page count.
void Tdlg_hex_Preview::RefreshControls() {
  const THexPrintOptions& options = FControl.PrintSettings().PrintOptions();
  const THexPrintFlags flags = options.Flags();
  FUpdating = true;
  cbColors->setChecked(!flags.Has(pfMonochrome));
  cbBack->setEnabled(cbColors->isChecked());
  // Shown unchecked while colors are off, but the stored background flag is not touched, so it
  // comes back when colors are turned on again. The bold box below treats printing a selection the
  // same way.
  cbBack->setChecked(cbColors->isChecked() && flags.Has(pfUseBackgroundColor));
  cbSelBold->setEnabled(!rbPrintSelection->isChecked());
  cbSelBold->setChecked(cbSelBold->isEnabled() && flags.Has(pfSelectionBold));
  edMarginLeft->setText(QString::number(options.MarginLeft()));
  edMarginTop->setText(QString::number(options.MarginTop()));
  edMarginRight->setText(QString::number(options.MarginRight()));
  edMarginBottom->setText(QString::number(options.MarginBottom()));
  int count = 1;
  try {
    // If the layout cannot be computed, the count stays 1 and the page controls are disabled.
    count = std::max(1, THexEditorPrinter(FControl, FControl.PrintSettings(), FPrinter).PageCount());
  } catch (const std::exception&) {
  }
  // Lowers the page number when there are fewer pages than before: on page 9 of 12, a new count of
  // 4 leads to page 4.
  udPage->SetMax(count);
  udPage->SetPosition(udPage->Position());
  for (QWidget* w : std::initializer_list<QWidget*>{Label1, edPage, udPage, lbPageNum})
    w->setEnabled(count > 1);
  lbPageNum->setText(QString::fromStdString(FormatText(tr("of %d").toStdString(), {int64_t{count}})));
  edPageHeader->setText(QString::fromStdString(options.PageHeader()));
  edPageFooter->setText(QString::fromStdString(options.PageFooter()));
  FUpdating = false;
}

// Lays out the page chosen in udPage with the settings as they are now. Exceptions pass to the
// caller, and FPage is then empty.
void Tdlg_hex_Preview::RenderPage() {
  FPage.reset();
  THexEditorPrinter printer(FControl, FControl.PrintSettings(), FPrinter);
  FPage = printer.CreatePageMetafile(udPage->Position());
}

// Fits the page into the scroll area with 16 pixels to spare each way, then applies the zoom. A
// 2100 by 2970 picture in a 516 by 616 area starts with width 500 and height 707; only 600 are
// available, so it becomes 424 by 600, and at 150 percent 636 by 900.
void Tdlg_hex_Preview::ShowPage() {
  if (!FPage) {
    imgPreview->clear();
    imgPreview->resize(0, 0);
    return;
  }
  const QRect bounds = FPage->boundingRect();
  const double r = static_cast<double>(bounds.width()) / std::max(1, bounds.height());
  int w = sbPreview->width() - 16;
  const int v = sbPreview->height() - 16;
  int c = static_cast<int>(std::lround(w / r));
  if (v < c) {
    w = static_cast<int>(std::lround(r * v));
    c = v;
  }
  const int zoom = udZoom->Position();
  // At least one pixel each way: a pixmap of zero size is null and cannot be painted on.
  QPixmap pixmap(std::max(1, w * zoom / 100), std::max(1, c * zoom / 100));
  pixmap.fill(Qt::white);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  // Maps the picture's own units onto the pixmap, so the recorded page fills it whatever its
  // resolution.
  painter.scale(static_cast<double>(pixmap.width()) / std::max(1, bounds.width()),
                static_cast<double>(pixmap.height()) / std::max(1, bounds.height()));
  painter.drawPicture(0, 0, *FPage);
  // Painting has to end before the pixmap is handed to the label.
  painter.end();
  imgPreview->setPixmap(pixmap);
  imgPreview->resize(pixmap.size());
}

void Tdlg_hex_Preview::Rebuild() {
  RefreshControls();
  try {
    RenderPage();
  } catch (const std::exception&) {
    FPage.reset();
  }
  ShowPage();
}

void Tdlg_hex_Preview::resizeEvent(QResizeEvent* Event) {
  QDialog::resizeEvent(Event);
  // Before the first show there is no page yet and the scroll area does not have its final size.
  if (FShown) ShowPage();
}

// ---- changes --------------------------------------------------------------------------

void Tdlg_hex_Preview::RangeChanged() {
  if (FUpdating) return;
  THexPrintOptions options = FControl.PrintSettings().PrintOptions();
  THexPrintFlags flags = options.Flags();
  // Both flags are written each time, so choosing all pages or the current page clears them. The
  // current page is not stored in the options; PrintClick reads it from its radio button.
  flags = flags.With(pfSelectionOnly, rbPrintSelection->isChecked());
  flags = flags.With(pfCurrentViewOnly, rbPrintCurrentView->isChecked());
  options.SetFlags(flags);
  FControl.PrintSettings().SetPrintOptions(options);
  Rebuild();
}

void Tdlg_hex_Preview::FlagChanged(QCheckBox* Box) {
  if (FUpdating) return;
  THexPrintOptions options = FControl.PrintSettings().PrintOptions();
  const THexPrintFlags flags = options.Flags();
  // Inverted: the box says colors, the option says monochrome. Only one of the three tests
  // matches, so each may start from the same flags.
  if (Box == cbColors) options.SetFlags(flags.With(pfMonochrome, !Box->isChecked()));
  if (Box == cbBack) options.SetFlags(flags.With(pfUseBackgroundColor, Box->isChecked()));
  if (Box == cbSelBold) options.SetFlags(flags.With(pfSelectionBold, Box->isChecked()));
  FControl.PrintSettings().SetPrintOptions(options);
  Rebuild();
}

void Tdlg_hex_Preview::TemplatesChanged() {
  if (FUpdating) return;
  THexPrintOptions options = FControl.PrintSettings().PrintOptions();
  options.SetPageHeader(edPageHeader->text().toStdString());
  options.SetPageFooter(edPageFooter->text().toStdString());
  FControl.PrintSettings().SetPrintOptions(options);
  Rebuild();
}

void Tdlg_hex_Preview::MarginChanged(const QString& Text) {
  // An edit that has just been cleared is left alone, so the user can delete the old number before
  // typing a new one.
  if (FUpdating || Text.isEmpty()) return;
  const THexPrintOptions before = FControl.PrintSettings().PrintOptions();
  THexPrintOptions options = before;
  options.SetMarginLeft(MarginOf(edMarginLeft, before.MarginLeft()));
  options.SetMarginTop(MarginOf(edMarginTop, before.MarginTop()));
  options.SetMarginRight(MarginOf(edMarginRight, before.MarginRight()));
  options.SetMarginBottom(MarginOf(edMarginBottom, before.MarginBottom()));
  // Each attempt: take the margins, refresh, and lay out the page; a layout that fails
  // falls back to the margins before, and when even those fail, to none at all.
  const auto attempt = [this](const THexPrintOptions& Margins) {
    // The options are stored before the attempt because the layout reads them from the control.
    // RefreshControls also puts the attempted margins into the edits, so after a fallback they
    // show the values in force.
    FControl.PrintSettings().SetPrintOptions(Margins);
    RefreshControls();
    try {
      RenderPage();
    } catch (const std::exception&) {
      return false;
    }
    ShowPage();
    return true;
  };
  // If the new margins fail and the old ones work, the old ones are in force again and the error
  // is reported. Zero margins are tried only when both have failed.
  if (attempt(options)) return;
  if (!attempt(before)) {
    THexPrintOptions none = before;
    for (int index = 1; index <= 4; ++index) none.SetMargin(index, 0);
    // Nothing could be laid out: FPage is empty, and ShowPage clears the preview.
    if (!attempt(none)) ShowPage();
  }
  OnError(tr("Invalid page margins."));
}

void Tdlg_hex_Preview::FontClick() {
  THexPrintSettings& settings = FControl.PrintSettings();
  // The font picker starts from the font that printing uses at the moment, either the editor's or
  // the separate print font.
  const QFont initial = settings.UseEditorFontForPrinting() ? FControl.font() : settings.PrintFont();
  bool ok = false;
  const QFont font = QFontDialog::getFont(&ok, initial, this, tr("字体"), QFontDialog::MonospacedFonts);
  if (!ok) return;
  settings.SetPrintFont(font);
  Rebuild();
}

void Tdlg_hex_Preview::SetupClick() {
  OnPrinterSetup(FPrinter);
  // Another paper or orientation can change the page count and the shape of the page.
  Rebuild();
}

void Tdlg_hex_Preview::PrintClick() {
  // A PDF printer without a file (no printer installed) cannot print yet: the user picks a
  // printer or a file first.
  if (FPrinter.outputFormat() == QPrinter::PdfFormat && FPrinter.outputFileName().isEmpty()) {
    // Accepting the setup can still leave a PDF printer without a file name, so the condition is
    // tested again before going on.
    if (!OnPrinterSetup(FPrinter) ||
        (FPrinter.outputFormat() == QPrinter::PdfFormat && FPrinter.outputFileName().isEmpty()))
      return;
    // Updates the page count for the printer just chosen; the last page is read from it below.
    Rebuild();
  }
  int first = 1;
  // The maximum of udPage is the page count from the last RefreshControls. With 12 pages the range
  // is 1..12; with the current page chosen, both ends are that page and the count is 1.
  int last = udPage->Max();
  if (rbPrintCurrentPage->isChecked()) first = last = udPage->Position();
  // Asked after the printer is chosen: its paper decides how many pages there are.
  const int pages = last - first + 1;
  if (pages > THexEditorPrinter::PagesWithoutAsking && !OnConfirmPages(pages)) return;
  ShowPrintProgress(this, FControl, FPrinter, first, last);
}

void ShowPrintPreview(QWidget* Owner, THexEditorEx& Control, bool PrintAtOnce,
                      const std::function<bool(int Pages)>& ConfirmPages) {
  // Declared before the dialog, which refers to it, and so destroyed after it.
  QPrinter printer(QPrinter::HighResolution);
  Tdlg_hex_Preview dialog(Owner, Control, printer, PrintAtOnce);
  // An empty function leaves the dialog's own message box in place.
  if (ConfirmPages) dialog.OnConfirmPages = ConfirmPages;
  dialog.exec();
}
