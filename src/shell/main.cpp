// quillon: the hex editor's frame window. A start while another copy runs for the same
// user hands its files to that copy and ends before it shows anything.
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "document/widgets/TFileDialogs.h"
#include "document/widgets/TMessageService.h"
#include "hexview/engine/DumpFolders.h"
#include "shell/engine/TCommandLineAccumulator.h"
#include "shell/engine/TInstanceAddress.h"
#include "shell/engine/TInstanceMessage.h"
#include "shell/engine/TPrintCommandLine.h"
#include "shell/widgets/TInterfaceTranslation.h"
#include "shell/widgets/TPrintCommandRun.h"
#include "shell/widgets/TSingleInstance.h"
#include "shell/widgets/Twnd_hex_Main.h"

namespace {

QString InstanceSocketPath() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string why;
  const std::string path = TInstanceAddress::SocketPath(runtime != nullptr ? runtime : "",
                                                        QDir::tempPath().toStdString(), getuid(), why);
  if (path.empty()) qWarning("quillon: running without the single-instance link: %s", why.c_str());
  return QString::fromStdString(path);
}

// Decided before the application object exists, so a start that only forwards never
// needs the display.
// A path with spaces arrives split when it was not quoted; only this start can tell which
// pieces form a file, since they are relative to its own folder, so the pieces are
// joined here and the running copy receives whole, absolute paths.
TInstanceMessage StartMessage(int argc, char** argv) {
  TInstanceMessage message;
  message.WorkingDirectory = QDir::currentPath().toStdString();
  std::vector<std::string> parameters;
  for (int i = 1; i < argc; ++i) parameters.push_back(QFile::decodeName(argv[i]).toStdString());
  const auto isFile = [](const std::string& text) {
    return QFileInfo(QString::fromStdString(text)).isFile();
  };
  for (const std::string& path : TCommandLineAccumulator::Join(parameters, isFile))
    message.Parameters.push_back(QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString());
  return message;
}

const char* const KUsage =
    "Usage: quillon [FILE...]\n"
    "       quillon --print OUT.pdf [--pages FIRST[-LAST]] [--header TEXT] [--footer TEXT] FILE\n"
    "Opens each FILE in a window of its own in the Quillon hex editor; a path with spaces\n"
    "may be given unquoted. While Quillon runs, starting it again hands the files to the\n"
    "running window.\n"
    "\n"
    "  -h, --help        show this help\n"
    "  --version         show the version\n"
    "  --print OUT.pdf   print FILE into the PDF file OUT.pdf as the print preview would,\n"
    "                    with its stored margins, font and colours; no window is shown\n"
    "  --pages FIRST[-LAST]  only these pages (from 1); all by default, up to 10000\n"
    "  --header TEXT     the page header, a template as in the preview (%f file name,\n"
    "                    %p page, %P pages, %d date, %t time, | between left, centre, right)\n"
    "  --footer TEXT     the page footer, the same way\n";

// Answered before anything else: neither needs the display or the running copy.
bool AnsweredOption(int argc, char** argv) {
  if (argc != 2) return false;
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
    std::fputs(KUsage, stdout);
    return true;
  }
  if (std::strcmp(argv[1], "--version") == 0) {
    std::printf("quillon %s\n", QUILLON_VERSION);
    return true;
  }
  return false;
}

// quillon --print: a print job on the offscreen platform, with no window and without the
// running copy.
int PrintFromShell(int argc, char** argv, const std::vector<std::string>& Parameters) {
  std::string error;
  const std::optional<TPrintCommand> job = TPrintCommandLine::Parse(Parameters, error);
  if (!job) {
    std::fprintf(stderr, "quillon: %s\nTry 'quillon --help'.\n", error.c_str());
    return 2;
  }
  qputenv("QT_QPA_PLATFORM", QByteArrayLiteral("offscreen"));
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Tarvik"));
  QApplication::setApplicationName(QStringLiteral("Quillon"));
  TInterfaceTranslation translation;
  translation.Install();
  return RunPrintCommand(*job);
}

}  // namespace

int main(int argc, char** argv) {
  if (AnsweredOption(argc, argv)) return 0;
  std::vector<std::string> words;
  for (int i = 1; i < argc; ++i) words.push_back(QFile::decodeName(argv[i]).toStdString());
  if (TPrintCommandLine::Wanted(words)) return PrintFromShell(argc, argv, words);
  TSingleInstance instance(InstanceSocketPath());
  if (instance.ForwardToRunning(StartMessage(argc, argv))) return 0;

  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Tarvik"));
  QApplication::setApplicationName(QStringLiteral("Quillon"));
  QApplication::setApplicationVersion(QStringLiteral(QUILLON_VERSION));
  // Before any window exists, so every text is created in the user's language.
  TInterfaceTranslation translation;
  translation.Install();
  // Drag and clipboard dumps of copies that were killed are of no use to anyone.
  RemoveStaleDumpFolders(QFile::encodeName(QDir::tempPath()).toStdString(), geteuid());

  TMessageService messages;
  TFileDialogs dialogs;
  Twnd_hex_Main frame(messages, dialogs);
  messages.SetOwner(&frame);
  dialogs.SetOwner(&frame);
  QObject::connect(&instance, &TSingleInstance::Received, &frame, &Twnd_hex_Main::OpenForwarded);
  instance.Listen();
  frame.show();
  // Once shown, the frame opens the files of its own command line.
  const QStringList parameters = QApplication::arguments().mid(1);
  // First what earlier sessions left unsaved, then the files of the command line.
  QTimer::singleShot(0, &frame, [&frame, parameters] {
    frame.OfferRecovery();
    frame.OpenCommandLine(parameters);
  });
  return QApplication::exec();
}
