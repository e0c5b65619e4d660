#pragma once
// The icon and the description a document window shows for its source. A file gets the
// icon of its type from the icon theme and, as description, its type's name; a Windows
// program or library (a PE image) shows its own icon, and its own description, version and
// copyright from its version resource, where it has them. Dumps get the disk or memory icon.
#include <QIcon>
#include <QString>
#include <cstdint>

#include "hexview/engine/THexByteSource.h"

struct TFileSummary {
  QIcon Icon;
  QString Description;
};

// Path names the file; Bytes are its content as loaded (only a program's resources are read
// from them, within the first SummaryReadLimit bytes).
TFileSummary SummarizeFile(const QString& Path, const THexByteSource& Bytes);
// A program's resources lie in its image, ahead of any payload appended to it; no image
// whose icon a user would want is larger than this.
constexpr int64_t SummaryReadLimit = int64_t(64) << 20;
QIcon DiskDumpIcon();
QIcon MemoryDumpIcon();
