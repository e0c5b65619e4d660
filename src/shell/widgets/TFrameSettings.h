#pragma once
// The frame's stored values ("4.x/wnd_hex_Main"): the initial folders of the open and
// save dialogs, whether the calculator panel is collapsed, its width, and the
// recent-files list. A value that is missing or damaged reads as its default: a folder
// that is not an existing folder as none, a width out of range as the default width.
#include <QString>
#include <QStringList>

#include "shell/engine/TRecentFiles.h"
#include "shell/widgets/TCollapsibleSplitter.h"

struct TFrameSettings {
  static constexpr const char* Group = "wnd_hex_Main";

  QString OpenFolder;
  QString SaveFolder;
  bool PanelCollapsed = false;
  int PanelWidth = TCollapsibleSplitter::DefaultPanelWidth;
  QStringList RecentFiles;

  static TFrameSettings Load();
  void Save() const;
  // Only the recent files, written as soon as the list changes.
  static void SaveRecentFiles(const QStringList& paths);
};
