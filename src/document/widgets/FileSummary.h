#pragma once
// The icon and the description a document window shows for its source. A file gets the
// icon of its type from the icon theme and, as description, its type's name; a Windows
// program or library (a PE image) shows its own icon, and its own description, version and
// copyright from its version resource, where it has them. Dumps get the disk or memory icon.
#include <QIcon>
#include <QString>
#include <cstdint>
#include <span>

struct TFileSummary {
  QIcon Icon;
  QString Description;
};

// Path names the file; Bytes are its content as loaded (only resources are read from them).
TFileSummary SummarizeFile(const QString& Path, std::span<const uint8_t> Bytes);
QIcon DiskDumpIcon();
QIcon MemoryDumpIcon();
