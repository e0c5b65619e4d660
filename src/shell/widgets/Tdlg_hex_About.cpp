/*
 * Shows a modal box with facts gathered while it is constructed: application name and version,
 * operating system, physical memory and contact links. The constructor stacks the widgets from top
 * to bottom, and AddContacts puts its links into the same layout between the memory line and the
 * text box. The static helpers only produce values, so they work without a dialog.
 */
#include "shell/widgets/Tdlg_hex_About.h"

#include <unistd.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QVBoxLayout>

#include "document/widgets/TQuillonSettings.h"
#include "shell/widgets/TFrameIcons.h"

namespace {

// The label holds rich text, so caption and address are escaped before they go into the markup.
// The mailto: prefix stays in the link target and is taken out of the visible text.
QLabel* Link(const QString& caption, const QString& url, QWidget* parent) {
  auto* label = new QLabel(QStringLiteral("%1: <a href=\"%2\">%3</a>")
                               .arg(caption.toHtmlEscaped(), url.toHtmlEscaped(),
                                    QString(url).remove(QStringLiteral("mailto:")).toHtmlEscaped()),
                           parent);
  // The desktop opens it, as a shell "open" would.
  label->setOpenExternalLinks(true);
  // Lets the link be followed by mouse or keyboard and the text be selected.
  label->setTextInteractionFlags(Qt::TextBrowserInteraction);
  return label;
}

}  // namespace

Tdlg_hex_About::Tdlg_hex_About(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(tr("关于"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* icon = new QLabel(this);
  icon->setPixmap(TFrameIcons::Get(TFrameIcons::fiProgram).pixmap(48, 48));
  top->addWidget(icon, 0, Qt::AlignTop);
  auto* name = new QLabel(QStringLiteral("<b>%1</b><br>%2 %3")
                              .arg(QApplication::applicationName().toHtmlEscaped(), tr("Version"),
                                   QApplication::applicationVersion().toHtmlEscaped()),
                          this);
  name->setObjectName(QStringLiteral("NameLabel"));
  top->addWidget(name, 1);
  layout->addLayout(top);
  auto* system = new QLabel(OperatingSystem(), this);
  system->setObjectName(QStringLiteral("SystemLabel"));
  layout->addWidget(system);
  auto* memory = new QLabel(MemoryText(PhysicalMemoryKB()), this);
  memory->setObjectName(QStringLiteral("MemoryLabel"));
  layout->addWidget(memory);
  AddContacts(layout);
  auto* text = new QPlainTextEdit(this);
  text->setReadOnly(true);
  text->setPlainText(tr("Tarvik Hexadecimal Editor\nBuilt with Qt %1, zlib, Zydis and libblkid.")
                         .arg(QString::fromLatin1(qVersion())));
  layout->addWidget(text, 1);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(tr("确定"), QDialogButtonBox::AcceptRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  resize(420, 320);
}

// Values are trimmed before use, so one made only of spaces hides its entry just as an empty one
// does.
void Tdlg_hex_About::AddContacts(QVBoxLayout* layout) {
  const TQuillonSettings store(QStringLiteral("About"));
  const QString mail = store.ReadString(QStringLiteral("EMail"), QStringLiteral("quillon@tarvik.example"));
  const QString web =
      store.ReadString(QStringLiteral("WebSite"), QStringLiteral("https://tarvik.example/quillon"));
  if (!mail.trimmed().isEmpty()) {
    layout->addWidget(Link(tr("E-mail"), QStringLiteral("mailto:") + mail.trimmed(), this));
  }
  if (!web.trimmed().isEmpty()) layout->addWidget(Link(tr("Web"), web.trimmed(), this));
}

QString Tdlg_hex_About::MemoryText(uint64_t kilobytes) {
  QLocale locale;
  // Grouping is switched on explicitly because some locales, such as C, leave it out by default.
  // With an English locale 16777216 becomes "16,777,216".
  locale.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
  return tr("%s: %0.0n KB")
      .replace(QStringLiteral("%s"), tr("Physical memory"))
      .replace(QStringLiteral("%0.0n"), locale.toString(static_cast<qulonglong>(kilobytes)));
}

uint64_t Tdlg_hex_About::PhysicalMemoryKB() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  // sysconf returns -1 when it cannot tell, hence the test before the casts, which would turn that
  // into a huge number. Widening before the multiplication keeps the product from overflowing a
  // 32-bit long: 4194304 pages of 4096 bytes give 16777216 KB.
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize) / 1024;
}

QString Tdlg_hex_About::OperatingSystem() {
  return QStringLiteral("%1 (%2 %3, %4)")
      .arg(QSysInfo::prettyProductName(), QSysInfo::kernelType(), QSysInfo::kernelVersion(),
           QSysInfo::currentCpuArchitecture());
}
