/*
 * Mirrors a TRecentFiles list as actions at the end of a menu. Add and Assign change the list and
 * then call Rebuild, which drops the separator and entries it made earlier and appends new ones,
 * leaving the menu's other items alone. FList holds std::string paths, converted to and from
 * QString as UTF-8 in this class.
 */
#include "shell/widgets/TRecentFilesMenu.h"

#include <QAction>
#include <QMenu>

TRecentFilesMenu::TRecentFilesMenu(QMenu* menu) : QObject(menu), FMenu(menu) {}

void TRecentFilesMenu::Add(const QString& path) {
  FList.Add(path.toStdString());
  Rebuild();
}

void TRecentFilesMenu::Assign(const QStringList& stored) {
  std::vector<std::string> paths;
  for (const auto& path : stored) paths.push_back(path.toStdString());
  FList.Assign(paths);
  Rebuild();
}

QStringList TRecentFilesMenu::Items() const {
  QStringList items;
  for (const auto& path : FList.Items()) items << QString::fromStdString(path);
  return items;
}

void TRecentFilesMenu::Rebuild() {
  // Deleting an action also takes it out of the menu.
  qDeleteAll(FEntries);
  FEntries.clear();
  delete FSeparator;
  FSeparator = nullptr;
  if (FList.Items().empty()) return;
  FSeparator = FMenu->addSeparator();
  for (size_t i = 0; i < FList.Items().size(); ++i) {
    const QString path = QString::fromStdString(FList.Items()[i]);
    QString caption = QString::fromStdString(TRecentFiles::Caption(i, FList.Items()[i]));
    // An ampersand in a path is text, not a keyboard accelerator.
    caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QAction* entry = FMenu->addAction(caption);
    // Keeps the path itself, since the caption carries a number and doubled ampersands.
    entry->setData(path);
    connect(entry, &QAction::triggered, this, [this, path] { emit Chosen(path); });
    FEntries << entry;
  }
}
