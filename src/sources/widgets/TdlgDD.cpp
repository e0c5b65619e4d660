#include "sources/widgets/TdlgDD.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/widgets/TWaitCursor.h"
#include "sources/engine/TDiskEnumerator.h"
#include "sources/widgets/PickerFrame.h"

TdlgDD::TdlgDD(QWidget* Owner, const TDevicePaths& Paths) : QDialog(Owner) {
  setWindowTitle(tr("磁盘转储"));
  setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
  setFixedSize(378, 453);

  QStyle* st = style();
  ilStorage = {st->standardIcon(QStyle::SP_DriveFDIcon), st->standardIcon(QStyle::SP_DriveHDIcon),
               st->standardIcon(QStyle::SP_DriveCDIcon), st->standardIcon(QStyle::SP_DriveNetIcon)};

  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setPixmap(st->standardIcon(QStyle::SP_DriveHDIcon).pixmap(32, 32));
  Image1->setFixedSize(32, 32);

  GroupBox1 = new QGroupBox(tr("选择磁盘和扇区转储"), this);
  GroupBox1->setObjectName("GroupBox1");
  Tree = new QTreeWidget(GroupBox1);
  Tree->setObjectName("Tree");
  Tree->setHeaderHidden(true);
  Tree->setColumnCount(1);
  Tree->setIndentation(19);
  Tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The chosen node stays marked when the focus moves on to the fields.
  QPalette palette = Tree->palette();
  palette.setColor(QPalette::Inactive, QPalette::Highlight,
                   palette.color(QPalette::Active, QPalette::Highlight));
  palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                   palette.color(QPalette::Active, QPalette::HighlightedText));
  Tree->setPalette(palette);

  Label1 = new QLabel(tr("起始扇区："), GroupBox1);
  eSector = new QLineEdit(QStringLiteral("0"), GroupBox1);
  eSector->setObjectName("eSector");
  Label1->setBuddy(eSector);
  Label2 = new QLabel(tr("要读取的扇区："), GroupBox1);
  eCount = new QLineEdit(QStringLiteral("1"), GroupBox1);
  eCount->setObjectName("eCount");
  Label2->setBuddy(eCount);

  auto* fields = new QHBoxLayout;
  fields->addWidget(Label1);
  fields->addWidget(eSector);
  fields->addWidget(Label2);
  fields->addWidget(eCount);
  lbNotice = new QLabel(GroupBox1);
  lbNotice->setObjectName("lbNotice");
  lbNotice->setWordWrap(true);
  lbNotice->hide();
  auto* group = new QVBoxLayout(GroupBox1);
  group->addWidget(Tree);
  group->addWidget(lbNotice);
  group->addLayout(fields);

  const TOkCancelRow buttons = ArrangePickerFrame(*this, Image1, GroupBox1, tr("确定"), tr("取消"));
  bOK = buttons.Ok;
  bOK->setObjectName("bOK");
  bOK->setEnabled(false);
  bCancel = buttons.Cancel;
  bCancel->setObjectName("bCancel");

  // Selection, not the current item: a tree that takes the focus makes its first node
  // current without selecting it, and that must not count as the user's choice.
  connect(Tree, &QTreeWidget::itemSelectionChanged, this, [this] {
    const QList<QTreeWidgetItem*> selected = Tree->selectedItems();
    TreeChange(selected.isEmpty() ? nullptr : selected.first());
  });
  FormCreate(Paths);
}

void TdlgDD::FormCreate(const TDevicePaths& Paths) {
  TWaitCursor wait;
  Tree->setUpdatesEnabled(false);
  Tree->clear();
  const std::vector<TDriveEntry> drives = TDiskEnumerator(Paths).Enumerate();
  QStringList notes;
  for (const TDriveEntry& drive : drives) {
    // A drive that will not open is left out, and the notice under the tree says why; its
    // number stays its own.
    if (!drive.Opened) {
      notes << tr("驱动器 %1 未列出：%2").arg(drive.Number).arg(QString::fromStdString(drive.Failure));
      continue;
    }
    const uint8_t number = static_cast<uint8_t>(drive.Number);
    const int image = TDiskEnumerator::DriveImageIndex(drive.Info);
    auto* node = new QTreeWidgetItem(Tree);
    node->setText(0, QString::fromStdString(TDiskEnumerator::DriveNodeText(drive.Info)));
    node->setIcon(0, ilStorage[image]);
    node->setData(0, CodeRole, DiskCode(number, 0));
    node->setData(0, ImageRole, image);
    const auto& layout = drive.Info.Layout;
    for (size_t i = 0; i < layout.size() && i < 255; ++i) {
      auto* child = new QTreeWidgetItem(node);
      child->setText(0, QString::fromStdString(TDiskEnumerator::PartitionNodeText(layout[i])));
      child->setIcon(0, ilStorage[image]);
      child->setData(0, CodeRole, DiskCode(number, static_cast<uint8_t>(i + 1)));
      child->setData(0, ImageRole, image);
    }
  }
  Tree->setUpdatesEnabled(true);
  Tree->expandAll();
  if (drives.empty()) notes << tr("系统没有报告任何驱动器。");
  lbNotice->setText(notes.join(QLatin1Char('\n')));
  lbNotice->setToolTip(lbNotice->text());
  lbNotice->setVisible(!notes.isEmpty());
}

void TdlgDD::TreeChange(QTreeWidgetItem* Node) {
  // An emptied selection changes nothing: the last code and text are kept and OK stays enabled for
  // them.
  if (!Node) return;
  QVariant code = Node->data(0, CodeRole);
  // toUInt would turn missing data into 0, so a node without a code is ignored instead of being
  // taken for code 0.
  if (!code.isValid()) return;
  bOK->setEnabled(true);
  FSelectedText = Node->text(0).toStdString();
  FSelectedCode = static_cast<TDiskCode>(code.toUInt());
}
