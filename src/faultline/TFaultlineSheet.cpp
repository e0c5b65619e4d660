/*
 * Runs the tabbed dialog that turns a typed Linux error number into the system's message, lists
 * the known codes and writes that list as an HTML report. The constructor builds the pages and
 * buttons, then enters the first page through the same ActivatePage that tab changes use.
 * LeavePage and ActivatePage carry values between the widgets and FSettings, the state the pages
 * share; the OK button runs LeavePage too. The report is made from the rows in the list widget, so
 * the list has to be filled first. Opening addresses, starting a browser and showing messages go
 * through replaceable function members.
 */
#include "faultline/TFaultlineSheet.h"

#include <unistd.h>

#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QStyle>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cerrno>
#include <optional>

#include "common/widgets/TWaitCursor.h"
#include "faultline/FaultlineArt.h"
#include "faultline/ReportWriter.h"
#include "faultline/TFaultlineStore.h"
#include "faultline/THelpWindow.h"
#include "faultline/TMessageWindow.h"
#include "faultline/WindowPosition.h"
#include "faultline/engine/ReportFolder.h"

namespace {

// Indexed by page number, so the order must follow the order of the tabs. The number also names
// the help file: the list page, index 1, opens 2000.html.
const int KHelpTopics[] = {1000, 2000, 3000};

// The whole primary screen, panels included. Without a screen an 800 by 600 area at the origin
// stands in, so callers need no null check.
QRect DesktopRect() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry() : QRect(0, 0, 800, 600);
}

QLabel* IconLabel(QWidget* parent, QStyle::StandardPixmap which) {
  auto* label = new QLabel(parent);
  label->setPixmap(parent->style()->standardIcon(which).pixmap(32, 32));
  label->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  // Wider than the 32 pixel icon and the same for each row, so the texts beside the icons line up.
  label->setFixedWidth(40);
  return label;
}

QLabel* PictureLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setPixmap(PictureColumn(320));
  label->setAlignment(Qt::AlignTop);
  // Ignoring the height keeps the 320 pixel picture from setting a minimum height for the page; a
  // shorter page just cuts it off at the bottom.
  label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
  return label;
}

}  // namespace

TFaultlineSheet::TFaultlineSheet(const QString& programPath, const FaultlineSettings& settings,
                                 const QString& webAddress, QWidget* parent)
    : QDialog(parent), FProgramPath(programPath), FWebAddress(webAddress), FSettings(settings) {
  OnOpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  // Sets code to 0 on success. On failure it is errno, or ENOENT when errno stayed 0, so a failure
  // never reports code 0.
  OnStartBrowser = [](const QString& address, int& code) {
    // Debian's name for the user's chosen web browser.
    errno = 0;
    const bool started = QProcess::startDetached(QStringLiteral("x-www-browser"), {address});
    code = started ? 0 : (errno != 0 ? errno : ENOENT);
    return started;
  };
  OnMessage = [](const QString& title, const QString& text) { TMessageWindow::ShowMessage(title, text); };

  setWindowTitle(QStringLiteral("Faultline"));
  setWindowIcon(ProgramIcon());
  setModal(true);

  FPages = new QTabWidget(this);
  FPages->setObjectName(QStringLiteral("pages"));
  // The tabs must be added in the order of the pg constants, because the tab index is compared
  // with them directly.
  FPages->addTab(MakeLookupPage(), QStringLiteral("Lookup"));
  FPages->addTab(MakeListPage(), QStringLiteral("Error Code List"));
  FPages->addTab(MakeAboutPage(), QStringLiteral("About"));

  FOkButton = new QPushButton(QStringLiteral("OK"), this);
  FOkButton->setObjectName(QStringLiteral("ok"));
  FOkButton->setDefault(true);
  FCancelButton = new QPushButton(QStringLiteral("Cancel"), this);
  FCancelButton->setObjectName(QStringLiteral("cancel"));
  FHelpButton = new QPushButton(QStringLiteral("Help"), this);
  FHelpButton->setObjectName(QStringLiteral("help"));
  connect(FOkButton, &QPushButton::clicked, this, &TFaultlineSheet::accept);
  connect(FCancelButton, &QPushButton::clicked, this, &TFaultlineSheet::reject);
  connect(FHelpButton, &QPushButton::clicked, this, &TFaultlineSheet::HelpClick);

  FButtonRow = new QHBoxLayout;
  FButtonRow->addStretch(1);
  FButtonRow->addWidget(FOkButton);
  FButtonRow->addWidget(FCancelButton);
  FButtonRow->addWidget(FHelpButton);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(7, 7, 7, 7);
  layout->addWidget(FPages, 1);
  layout->addLayout(FButtonRow);
  setMinimumSize(500, 400);
  // The size has to be settled before ActivatePage below, which centres the sheet by its frame
  // size.
  adjustSize();

  // Connected only once the tabs are in: adding the first tab already changes the current page,
  // and PageChanged would then read empty fields into FSettings on a half-built sheet.
  connect(FPages, &QTabWidget::currentChanged, this, &TFaultlineSheet::PageChanged);
  FCurrentPage = pgLookup;
  ActivatePage(pgLookup);
  // The sheet opens ready for a code: typing replaces the one shown.
  FCodeEdit->setFocus();
  FCodeEdit->selectAll();
}

// The page is created without a parent; addTab in the constructor takes ownership. The widgets
// kept in members here must exist before ActivateLookup or LeaveLookup runs.
QWidget* TFaultlineSheet::MakeLookupPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("lookupPage"));

  auto* intro = new QLabel(
      QStringLiteral(
          "Specify a Linux error code number in the Error Code box. The error code you enter will be "
          "described in the text window below."),
      page);
  intro->setWordWrap(true);

  auto* codeLabel = new QLabel(QStringLiteral("&Error Code"), page);
  FCodeEdit = new QLineEdit(page);
  FCodeEdit->setObjectName(QStringLiteral("edit101"));
  // Admits digits only, or nothing, but sets no limit on length. ParseErrorCode handles long
  // input: 4294967296 reads as 4294967295, which has no message and shows as undefined.
  FCodeEdit->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), FCodeEdit));
  codeLabel->setBuddy(FCodeEdit);
  connect(FCodeEdit, &QLineEdit::textChanged, this, &TFaultlineSheet::LookupTypedCode);

  auto* descriptionLabel = new QLabel(QStringLiteral("&Description"), page);
  FDescription = new QPlainTextEdit(page);
  FDescription->setObjectName(QStringLiteral("edit102"));
  FDescription->setReadOnly(true);
  FDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  descriptionLabel->setBuddy(FDescription);

  FSaveCheck = new QCheckBox(QStringLiteral("&Save Window Location on the Desktop"), page);
  FSaveCheck->setObjectName(QStringLiteral("check103"));
  FTopMostCheck = new QCheckBox(QStringLiteral("&Keep Window Topmost on the Desktop"), page);
  FTopMostCheck->setObjectName(QStringLiteral("check104"));
  // Uses clicked rather than toggled, so the setChecked call in ActivateLookup does not run
  // TopMostClick; only the user's own click does.
  connect(FTopMostCheck, &QCheckBox::clicked, this, &TFaultlineSheet::TopMostClick);

  auto* introRow = new QHBoxLayout;
  introRow->addWidget(IconLabel(page, QStyle::SP_MessageBoxInformation));
  introRow->addWidget(intro, 1);

  auto* codeColumn = new QVBoxLayout;
  codeColumn->addWidget(codeLabel);
  codeColumn->addWidget(FCodeEdit);
  auto* codeRow = new QHBoxLayout;
  codeRow->addWidget(IconLabel(page, QStyle::SP_MessageBoxQuestion));
  codeRow->addLayout(codeColumn, 1);

  auto* descriptionColumn = new QVBoxLayout;
  descriptionColumn->addWidget(descriptionLabel);
  descriptionColumn->addWidget(FDescription, 1);
  auto* descriptionRow = new QHBoxLayout;
  descriptionRow->addWidget(IconLabel(page, QStyle::SP_FileDialogDetailedView));
  descriptionRow->addLayout(descriptionColumn, 1);

  auto* column = new QVBoxLayout;
  column->addLayout(introRow);
  column->addLayout(codeRow);
  column->addLayout(descriptionRow, 1);
  column->addWidget(FSaveCheck);
  column->addWidget(FTopMostCheck);

  auto* layout = new QHBoxLayout(page);
  layout->addWidget(PictureLabel(page));
  layout->addLayout(column, 1);
  return page;
}

QWidget* TFaultlineSheet::MakeListPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("listPage"));
  FList = new QTreeWidget(page);
  FList->setObjectName(QStringLiteral("list"));
  FList->setColumnCount(2);
  FList->setHeaderLabels({QStringLiteral("Code"), QStringLiteral("Error Message")});
  FList->setRootIsDecorated(false);
  FList->setItemsExpandable(false);
  FList->setUniformRowHeights(true);
  FList->setSelectionMode(QAbstractItemView::SingleSelection);
  // Rows stay in the ascending order FillList adds them in. ListRows reads them top to bottom, so
  // this is also the order of the report.
  FList->setSortingEnabled(false);
  FList->header()->setSectionsClickable(false);
  FList->header()->setStretchLastSection(false);
  FList->setColumnWidth(0, 37);
  FList->setColumnWidth(1, 400);
  auto* layout = new QVBoxLayout(page);
  layout->addWidget(FList);
  return page;
}

QWidget* TFaultlineSheet::MakeAboutPage() {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("aboutPage"));

  auto* icon = new QLabel(page);
  icon->setPixmap(ProgramIcon().pixmap(32, 32));
  auto* name = new QLabel(QStringLiteral("Faultline"), page);
  QFont bold = name->font();
  bold.setBold(true);
  bold.setPointSizeF(bold.pointSizeF() * 1.3);
  name->setFont(bold);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(icon);
  nameRow->addWidget(name, 1);

  auto* version = new QLabel(QStringLiteral("Version 2.3"), page);
  auto* description = new QLabel(QStringLiteral("Shows the system's message for an error code."), page);
  description->setObjectName(QStringLiteral("description"));
  auto* notice = new QLabel(
      QStringLiteral("Faultline is free to use and may be passed on unchanged, at no charge, to anyone."),
      page);
  notice->setWordWrap(true);

  auto* web = new QPushButton(QStringLiteral("Visit the &Web Site"), page);
  web->setObjectName(QStringLiteral("web304"));
  web->setToolTip(FWebAddress);
  connect(web, &QPushButton::clicked, this, &TFaultlineSheet::WebSiteClick);

  auto* column = new QVBoxLayout;
  column->addLayout(nameRow);
  column->addWidget(version);
  column->addSpacing(8);
  column->addWidget(description);
  column->addWidget(notice);
  column->addSpacing(8);
  column->addWidget(web, 0, Qt::AlignLeft);
  column->addStretch(1);

  auto* layout = new QHBoxLayout(page);
  layout->addWidget(PictureLabel(page));
  layout->addLayout(column, 1);
  return page;
}

// The tab widget has already switched when this runs, so FCurrentPage is the only record of the
// page being left. That page must be left first: its fields are read into FSettings before
// ActivateLookup could write them anew.
void TFaultlineSheet::PageChanged(int index) {
  LeavePage(FCurrentPage);
  FCurrentPage = index;
  ActivatePage(index);
}

void TFaultlineSheet::ActivatePage(int index) {
  switch (index) {
    case pgLookup:
      ActivateLookup();
      break;
    case pgList:
      FillList();
      ShowPrintButton(true);
      break;
    // The About page shows fixed text and needs no preparation.
    default:
      break;
  }
}

void TFaultlineSheet::LeavePage(int index) {
  if (index == pgLookup) LeaveLookup();
  if (index == pgList) ShowPrintButton(false);
  // The position is recorded whichever page is left, since the sheet can be moved on any of them.
  RecordPosition();
}

// Runs at construction and again at each return to the page, so the sheet is placed again each
// time: at the saved position when Save is set, otherwise in the centre of the desktop.
void TFaultlineSheet::ActivateLookup() {
  // Setting the text runs the lookup when it changes; run it anyway for when it does not.
  FCodeEdit->setText(QString::number(FSettings.Error));
  FSaveCheck->setChecked(FSettings.Save != 0);
  FTopMostCheck->setChecked(FSettings.TopMost != 0);
  LookupTypedCode();

  const QRect desktop = DesktopRect();
  ApplyTopMost(FSettings.TopMost != 0);
  if (FSettings.Save != 0)
    move(SavedPosition(FSettings, desktop.size()));
  else
    move(desktop.topLeft() + CentredPosition(desktop.size(), frameGeometry().size()));
}

void TFaultlineSheet::LeaveLookup() {
  FSettings.Error = ParseErrorCode(FCodeEdit->text().toStdString());
  // The Save box has no click handler, so its state reaches FSettings only here. The code and the
  // topmost choice are also stored as they change.
  FSettings.Save = FSaveCheck->isChecked() ? 1 : 0;
  FSettings.TopMost = FTopMostCheck->isChecked() ? 1 : 0;
}

// Runs at each change of the text, so the description follows the typing. An emptied field reads
// as code 0, which the C library knows, and so shows that code's message rather than the undefined
// text.
void TFaultlineSheet::LookupTypedCode() {
  FSettings.Error = ParseErrorCode(FCodeEdit->text().toStdString());
  if (const auto message = LookupMessage(FSettings.Error))
    FDescription->setPlainText(
        QString::fromLocal8Bit(message->data(), static_cast<qsizetype>(message->size())));
  else
    FDescription->setPlainText(
        QStringLiteral("Undefined error code.\n\nAn error message can not be found for this error code."));
}

void TFaultlineSheet::FillList() {
  // The list is filled at the first visit to its page and kept for later ones, as the scan tries
  // thousands of codes.
  if (FListFilled) return;
  FListFilled = true;
  ++FListFillCount;
  TWaitCursor wait;
  QList<QTreeWidgetItem*> items;
  for (const TCodeRow& row : ErrorCodeList()) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, QString::fromStdString(row.Code));
    // Messages come in the locale's encoding, while the code column is plain digits and a blank.
    item->setText(1, QString::fromLocal8Bit(row.Message.data(), static_cast<qsizetype>(row.Message.size())));
    items.append(item);
  }
  // Adding the items in one call spares the view an update per row; the tree owns them from here
  // on.
  FList->addTopLevelItems(items);
}

void TFaultlineSheet::ShowPrintButton(bool show) {
  if (FPrintButton == nullptr) {
    // Hiding a button that was never made needs no work, so it is created at the first visit to
    // the list page.
    if (!show) return;
    FPrintButton = new QPushButton(QStringLiteral("Print"), this);
    FPrintButton->setObjectName(QStringLiteral("print300"));
    // Before the sheet is shown the OK button has no laid-out size yet, so its size hint is used
    // instead.
    FPrintButton->setFixedSize(FOkButton->isVisible() ? FOkButton->size() : FOkButton->sizeHint());
    connect(FPrintButton, &QPushButton::clicked, this, &TFaultlineSheet::PrintClick);
    // Position 0 is before the stretch, which puts Print at the left edge, apart from the other
    // buttons.
    FButtonRow->insertWidget(0, FPrintButton);
  }
  FPrintButton->setVisible(show);
}

void TFaultlineSheet::RecordPosition() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Taken with the window frame, because move() also places the frame's corner; using the inner
  // area would shift the sheet by the width of its decorations.
  const QRect frame = frameGeometry();
  const QPoint position =
      screen != nullptr ? RecordedPosition(frame.topLeft(), screen->geometry(), screen->availableGeometry())
                        : frame.topLeft();
  FSettings.Left = position.x();
  FSettings.Top = position.y();
  FSettings.Width = frame.width();
  FSettings.Height = frame.height();
}

void TFaultlineSheet::ApplyTopMost(bool on) {
  // Leaves the window alone when nothing changes, as setting flags can hide it.
  if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == on) return;
  const Qt::WindowFlags flags =
      on ? windowFlags() | Qt::WindowStaysOnTopHint : windowFlags() & ~Qt::WindowStaysOnTopHint;
  if (isVisible() && windowHandle() != nullptr) {
    // setWindowFlags would hide the shown sheet, and hiding a running dialog ends it;
    // tell the window system directly instead.
    overrideWindowFlags(flags);
    // overrideWindowFlags only changes the widget's own record, which the test at the top reads
    // next time; this call passes the flags on to the window system.
    windowHandle()->setFlags(flags);
  } else {
    // With no sheet on screen, hiding does no harm and the ordinary call is enough.
    setWindowFlags(flags);
  }
}

void TFaultlineSheet::accept() {
  // Collects the page in front before the dialog closes, since closing changes no tab and
  // PageChanged does not run.
  LeavePage(FCurrentPage);
  QDialog::accept();
}

std::vector<TCodeRow> TFaultlineSheet::ListRows() const {
  std::vector<TCodeRow> rows;
  rows.reserve(static_cast<std::size_t>(FList->topLevelItemCount()));
  for (int i = 0; i < FList->topLevelItemCount(); ++i) {
    const QTreeWidgetItem* item = FList->topLevelItem(i);
    // toStdString gives UTF-8 whatever the locale, which is the encoding the report's text
    // functions count in. A list not yet filled gives no rows.
    rows.push_back({item->text(0).toStdString(), item->text(1).toStdString()});
  }
  return rows;
}

// Tries the program's folder if ReportBesideProgram allows it, then the documents folder, and
// returns the path of the first report written. An empty result means the user has already been
// told.
QString TFaultlineSheet::WriteReport() {
  std::optional<TWaitCursor> wait(std::in_place);
  const std::string html = ReportHtml(ListRows(), FWebAddress.toStdString());
  QStringList folders;
  const QString program = TFaultlineStore::ProgramFolder(FProgramPath);
  if (ReportBesideProgram(QFile::encodeName(program).toStdString(),
                          QFile::encodeName(QDir::homePath()).toStdString(), ::geteuid()))
    folders << program;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty()) folders << documents;

  QString path;
  int code = 0;
  for (const QString& folder : folders) {
    path = QDir(folder).filePath(QString::fromLatin1(KReportFileName));
    // Cleared for each folder so that an error from an earlier call is not taken for this one's.
    errno = 0;
    if (folder == documents) QDir().mkpath(folder);
    // Written to a temporary file and renamed, so a failed write leaves an older
    // report whole.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(html.data(), static_cast<qint64>(html.size())) == static_cast<qint64>(html.size()) &&
        file.commit())
      return path;
    // Path and code are overwritten at each attempt, so the message names the last folder tried.
    // The temporary file of a failed attempt is dropped with the QSaveFile.
    code = errno;
  }
  wait.reset();  // the message waits for the user, not for the program
  OnMessage(QStringLiteral("Error"),
            QStringLiteral("WriteReport(%1): Cannot write the report file.\rCode %2").arg(path).arg(code));
  return {};
}

// Printing starts from the written report, opened in the user's viewer for such files.
void TFaultlineSheet::PrintClick() {
  const QString path = WriteReport();
  if (!path.isEmpty()) OnOpenUrl(QUrl::fromLocalFile(path));
}

// Looks first for a folder named after the program file: for "faultline" it is "faultline-help" in
// the program's folder. That path is also the answer when no folder exists, and HelpClick then
// finds the page unreadable and says so.
QString TFaultlineSheet::HelpFolder() const {
  const QDir folder(TFaultlineStore::ProgramFolder(FProgramPath));
  const QString beside = folder.filePath(QFileInfo(FProgramPath).fileName() + "-help");
  if (QFileInfo(beside).isDir()) return beside;
#ifdef FAULTLINE_INSTALLED_HELP
  // An installed program finds its pages in the data folder.
  const QString installed = QDir::cleanPath(folder.filePath(QStringLiteral(FAULTLINE_INSTALLED_HELP)));
  if (QFileInfo(installed).isDir()) return installed;
#endif
  return beside;
}

void TFaultlineSheet::HelpClick() {
  // A page index outside the table falls back to the first topic.
  const int topic = KHelpTopics[FCurrentPage >= 0 && FCurrentPage < 3 ? FCurrentPage : 0];
  const QString page = QDir(HelpFolder()).filePath(QString::number(topic) + QStringLiteral(".html"));
  const QByteArray native = QFile::encodeName(page);
  if (::access(native.constData(), R_OK) != 0) {
    // Read at once, because building the message could change errno.
    const int code = errno;
    OnMessage(
        QStringLiteral("Faultline"),
        QStringLiteral("Help Topic ID: %1\r\rTopic not found in help file.\rCode: %2").arg(topic).arg(code));
    return;
  }
  // Our own viewer, so help works on a desktop without a handler for HTML files.
  if (FHelpWindow == nullptr) {
    // Made once, owned by the sheet, and placed only now; later clicks reuse it without moving it
    // here.
    FHelpWindow = new THelpWindow(this);
    // Beside the sheet, or as far that way as the desktop allows, so both stay in view.
    const QRect frame = frameGeometry();
    // On a desktop 1920 wide, right() is 1919. With the frame ending at 1400 and a help width of
    // 600, this gives min(1408, 1319) = 1319. A window wider than the desktop would give a
    // negative x, which the next line raises to the left edge.
    const int x = std::min(frame.right() + 8, DesktopRect().right() - FHelpWindow->width());
    FHelpWindow->move(std::max(DesktopRect().left(), x), frame.top());
  }
  FHelpWindow->ShowPage(page);
}

// The desktop's own handler is tried first and the browser command only if that fails, so the code
// in the message belongs to the second attempt.
void TFaultlineSheet::WebSiteClick() {
  if (OnOpenUrl(QUrl(FWebAddress))) return;
  int code = 0;
  if (OnStartBrowser(FWebAddress, code)) return;
  OnMessage(
      QStringLiteral("Error"),
      QStringLiteral("URL: %1\r\rCannot launch a web browser:\rneither xdg-open nor x-www-browser\rcould "
                     "open the address.\r\rError Code: %2")
          .arg(FWebAddress)
          .arg(static_cast<unsigned>(code)));
}

// Takes effect at once, without waiting for OK or a change of page.
void TFaultlineSheet::TopMostClick() {
  FSettings.TopMost = FTopMostCheck->isChecked() ? 1 : 0;
  ApplyTopMost(FSettings.TopMost != 0);
}
