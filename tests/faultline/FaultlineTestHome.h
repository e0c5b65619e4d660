#pragma once

#include <QString>
#include <ostream>
#include <string>

// The private home folder of this test run; config is "<home>/config", data
// "<home>/data".
const std::string& FaultlineTestHome();

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
