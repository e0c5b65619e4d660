#pragma once
// Properties of one file when no file manager shows them: path, size, type, owner,
// permissions and times. Modal, closed with OK.
#include <QDialog>

class TFilePropertiesDialog : public QDialog {
  Q_OBJECT
 public:
  TFilePropertiesDialog(const QString& Path, QWidget* Owner);

  // The rows shown, as (caption, value) pairs, in order.
  QList<QPair<QString, QString>> Rows;
};

// Asks the desktop's file manager (org.freedesktop.FileManager1 on the session bus) to show
// the properties of Path. Returns false when no file manager answers.
bool ShowPropertiesInFileManager(const QString& Path);
