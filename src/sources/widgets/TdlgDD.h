#pragma once
// The disk picker: every drive and its partitions in a tree, a start sector and a number
// of sectors. OK stays disabled until a node has been selected once. Drives that would
// not open are left out, and a notice under the tree says why.
#include <QDialog>
#include <QIcon>
#include <array>
#include <string>

#include "sources/engine/DiskCode.h"
#include "sources/engine/TDevicePaths.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class TdlgDD : public QDialog {
  Q_OBJECT
 public:
  // Item data roles of the tree's nodes.
  static constexpr int CodeRole = Qt::UserRole;
  static constexpr int ImageRole = Qt::UserRole + 1;

  explicit TdlgDD(QWidget* Owner, const TDevicePaths& Paths = TDevicePaths::FromEnvironment());

  TDiskCode SelectedCode() const { return FSelectedCode; }
  const std::string& SelectedText() const { return FSelectedText; }

  QLabel* Image1;
  QGroupBox* GroupBox1;
  QTreeWidget* Tree;
  // Why drives are missing from the tree (no permission, say), or that there are none.
  QLabel* lbNotice;
  QLabel* Label1;
  QLineEdit* eSector;
  QLabel* Label2;
  QLineEdit* eCount;
  QPushButton* bOK;
  QPushButton* bCancel;
  // Removable disk, fixed disk, optical drive, tape.
  std::array<QIcon, 4> ilStorage;

 private:
  void FormCreate(const TDevicePaths& Paths);
  void TreeChange(QTreeWidgetItem* Node);

  TDiskCode FSelectedCode = 0;
  std::string FSelectedText;
};
