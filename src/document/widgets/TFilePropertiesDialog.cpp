/*
 * Shows a file's properties in one of two ways: a dialog that reads the metadata itself, or a
 * D-Bus request to the desktop's file manager. The two share no state; the boolean result of the
 * request tells the caller whether the file manager accepted it.
 */
#include "document/widgets/TFilePropertiesDialog.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QMimeDatabase>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <filesystem>

#include "document/engine/FilePermissionText.h"

namespace {

// An invalid time gives an empty value, as for the creation time on file systems that do not
// record one.
QString TimeText(const QDateTime& Time) {
  return Time.isValid() ? QLocale().toString(Time, QLocale::LongFormat) : QString();
}

}  // namespace

TFilePropertiesDialog::TFilePropertiesDialog(const QString& Path, QWidget* Owner) : QDialog(Owner) {
  const QFileInfo info(Path);
  setWindowTitle(tr("文件属性") + QStringLiteral(" - ") + info.fileName());
  const QString size = QLocale().toString(info.size());
  const QString owner = info.owner() + QLatin1Char(':') + info.group();
  std::error_code error;
  // The error_code overload reports failure without throwing, so an unreadable status just leaves
  // the permissions row blank.
  const auto mode = std::filesystem::status(Path.toStdString(), error).permissions();
  const QString permissions =
      error ? QString() : QString::fromStdString(FilePermissionText(static_cast<unsigned>(mode)));
  Rows = {{tr("Path"), info.absoluteFilePath()},
          {tr("Size"), tr("%1 bytes").arg(size)},
          {tr("Type"), QMimeDatabase().mimeTypeForFile(info).comment()},
          {tr("Owner"), owner},
          {tr("Permissions"), permissions},
          {tr("Modified"), TimeText(info.lastModified())},
          {tr("Accessed"), TimeText(info.lastRead())},
          {tr("Created"), TimeText(info.birthTime())}};
  auto* form = new QFormLayout;
  // The labels are made from Rows, so the list and the display agree in content and order.
  for (const auto& [caption, value] : Rows) {
    auto* label = new QLabel(value, this);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    form->addRow(caption + QLatin1Char(':'), label);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

bool ShowPropertiesInFileManager(const QString& Path) {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() || !bus.interface()) return false;
  const QString service = QStringLiteral("org.freedesktop.FileManager1");
  const bool running = bus.interface()->isServiceRegistered(service).value();
  // A service that is not running is still usable if the bus can start it on demand; only when
  // neither holds is the call skipped.
  if (!running && !bus.interface()->activatableServiceNames().value().contains(service)) return false;
  QDBusMessage call = QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/FileManager1"),
                                                     service, QStringLiteral("ShowItemProperties"));
  // The interface takes URIs, so the local path is converted to a file URL first.
  call << QStringList{QUrl::fromLocalFile(Path).toString()} << QString();
  // Blocks the calling thread for up to 5000 ms. A timeout or a refusal comes back as an error
  // message, which the type check below turns into false.
  const QDBusMessage reply = bus.call(call, QDBus::Block, 5000);
  return reply.type() == QDBusMessage::ReplyMessage;
}
