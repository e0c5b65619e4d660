/*
 * Maps an icon number to a pair of names: the desktop theme is asked for the first, and the
 * drawing from the resources, named by the second, is the fallback.
 */
#include "shell/widgets/TFrameIcons.h"

#include <QString>

namespace {

struct TIconName {
  const char* Theme;
  const char* Own;
};

QIcon Themed(const TIconName& name) {
  const QIcon own(QStringLiteral(":/shell/icons/%1.svg").arg(QLatin1String(name.Own)));
  if (name.Theme == nullptr) return own;
  return QIcon::fromTheme(QLatin1String(name.Theme), own);
}

}  // namespace

QIcon TFrameIcons::Get(TIcon icon) {
  // Indexed by TIcon, so the rows must keep the enum's order: fiDiskDump is 3 and picks the fourth
  // row. A null theme name skips the theme.
  static const TIconName names[] = {
      {"document-new", "document-new"},
      {"document-open", "document-open"},
      {nullptr, "memory-dump"},
      {"drive-harddisk", "disk-dump"},
      {"document-save", "document-save"},
      {"document-print", "document-print"},
      {nullptr, "window-cascade"},
      {nullptr, "window-tile-horizontal"},
      {nullptr, "window-tile-vertical"},
      {"application-exit", "application-exit"},
      {nullptr, "quillon"},
  };
  return Themed(names[icon]);
}

QIcon TFrameIcons::Document(int index) {
  switch (index) {
    case 0:
      return Themed({"text-x-generic", "text-x-generic"});
    case 2:
      return Get(fiDiskDump);
    case 3:
      return Get(fiMemoryDump);
    default:
      return QIcon();
  }
}
