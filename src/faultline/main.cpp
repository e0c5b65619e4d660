#include <QApplication>

#include "faultline/TFaultlineProgram.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setOrganizationName(QStringLiteral("Marrowby"));
  QApplication::setApplicationName(QStringLiteral("Faultline"));
  QApplication::setApplicationVersion(QStringLiteral("2.3"));
  TFaultlineProgram program(QApplication::applicationFilePath());
  program.Start();
  return program.Exec();
}
