/*
 * Moves the frame's values between a TFrameSettings and the settings store under fixed keys. Each
 * operation opens its own store object on Group. The two writers finish with Sync, and the reader
 * replaces unusable values on the way in, so callers need no checks of their own after Load.
 */
#include "shell/widgets/TFrameSettings.h"

#include <QFileInfo>

#include "document/widgets/TQuillonSettings.h"

namespace {

const QString kOpenFolder = QStringLiteral("OpenDialog.InitialDir");
const QString kSaveFolder = QStringLiteral("SaveDialog.InitialDir");
const QString kCollapsed = QStringLiteral("CalculatorSplitter.Collapsed");
const QString kWidth = QStringLiteral("CalculatorPanel.Width");
const QString kRecent = QStringLiteral("RecentFiles");

// Checked when loading, since a folder can vanish between two runs.
QString ExistingFolder(const QString& path) {
  return !path.isEmpty() && QFileInfo(path).isDir() ? path : QString();
}

}  // namespace

TFrameSettings TFrameSettings::Load() {
  const TQuillonSettings store(QString::fromLatin1(Group));
  TFrameSettings values;
  values.OpenFolder = ExistingFolder(store.ReadString(kOpenFolder));
  values.SaveFolder = ExistingFolder(store.ReadString(kSaveFolder));
  values.PanelCollapsed = store.ReadBool(kCollapsed, false);
  values.PanelWidth = store.ReadInt(kWidth, TCollapsibleSplitter::DefaultPanelWidth,
                                    TCollapsibleSplitter::MinPanelWidth, TCollapsibleSplitter::MaxPanelWidth);
  values.RecentFiles = store.ReadList(kRecent, TRecentFiles::Capacity);
  return values;
}

// Writes the recent files too, so the caller must put the current list in RecentFiles first, or an
// older one replaces what SaveRecentFiles stored.
void TFrameSettings::Save() const {
  TQuillonSettings store(QString::fromLatin1(Group));
  store.WriteString(kOpenFolder, OpenFolder);
  store.WriteString(kSaveFolder, SaveFolder);
  store.WriteBool(kCollapsed, PanelCollapsed);
  store.WriteInt(kWidth, PanelWidth);
  store.WriteList(kRecent, RecentFiles);
  store.Sync();
}

// Leaves the other four keys as they are.
void TFrameSettings::SaveRecentFiles(const QStringList& paths) {
  TQuillonSettings store(QString::fromLatin1(Group));
  store.WriteList(kRecent, paths);
  store.Sync();
}
