/*
 * Answers a lone help or version option on standard output, and otherwise sets up the Qt
 * application, starts the program object and returns its result as the exit code.
 */
#include <QApplication>
#include <cstdio>
#include <cstring>

#include "faultline/TFaultlineProgram.h"

namespace {

const char* const KVersion = "2.3";

const char* const KUsage =
    "Usage: faultline\n"
    "Looks up the message text of system error codes, lists the codes with their\n"
    "messages and writes them as an HTML report.\n"
    "\n"
    "  -h, --help   show this help\n"
    "  --version    show the version\n";

}  // namespace

int main(int argc, char** argv) {
  // Answered before the application object exists: they need no display.
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(KUsage, stdout);
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("faultline %s\n", KVersion);
    return 0;
  }
  QApplication app(argc, argv);
  // Set before the program object is built, because Qt derives default settings and data locations
  // from these names.
  QApplication::setOrganizationName(QStringLiteral("Marrowby"));
  QApplication::setApplicationName(QStringLiteral("Faultline"));
  QApplication::setApplicationVersion(QString::fromLatin1(KVersion));
  // Declared after the application object, so it is destroyed first.
  TFaultlineProgram program(QApplication::applicationFilePath());
  program.Start();
  return program.Exec();
}
