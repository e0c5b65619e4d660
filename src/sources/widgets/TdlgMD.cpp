#include "sources/widgets/TdlgMD.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "sources/widgets/PickerFrame.h"

TdlgMD::TdlgMD(QWidget* Owner) : QDialog(Owner) {
  setWindowTitle(tr("内存转储"));
  setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
  setFixedSize(301, 253);

  Image1 = new QLabel(this);
  Image1->setObjectName("Image1");
  Image1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
  Image1->setFixedSize(32, 32);

  GroupBox1 = new QGroupBox(tr("定义内存转储"), this);
  GroupBox1->setObjectName("GroupBox1");
  rb1 = new QRadioButton(QStringLiteral("BIOS"), GroupBox1);
  rb2 = new QRadioButton(tr("系统管理BIOS"), GroupBox1);
  rb3 = new QRadioButton(tr("视频BIOS"), GroupBox1);
  rb4 = new QRadioButton(tr("自定义"), GroupBox1);
  rb1->setObjectName("rb1");
  rb2->setObjectName("rb2");
  rb3->setObjectName("rb3");
  rb4->setObjectName("rb4");
  rb1->setChecked(true);

  Label1 = new QLabel(tr("开始："), GroupBox1);
  eStart = new QLineEdit(QStringLiteral("00000000"), GroupBox1);
  eStart->setObjectName("eStart");
  eStart->setMaxLength(8);
  eStart->setEnabled(false);
  Label1->setBuddy(eStart);
  Label2 = new QLabel(tr("大小："), GroupBox1);
  eSize = new QLineEdit(QStringLiteral("FFF"), GroupBox1);
  eSize->setObjectName("eSize");
  eSize->setMaxLength(8);
  eSize->setEnabled(false);
  Label2->setBuddy(eSize);

  auto* group = new QGridLayout(GroupBox1);
  group->addWidget(rb1, 0, 0, 1, 2);
  group->addWidget(rb2, 1, 0, 1, 2);
  group->addWidget(rb3, 2, 0, 1, 2);
  group->addWidget(rb4, 3, 0, 1, 2);
  group->addWidget(Label1, 4, 0);
  group->addWidget(eStart, 4, 1);
  group->addWidget(Label2, 5, 0);
  group->addWidget(eSize, 5, 1);

  const TOkCancelRow buttons = ArrangePickerFrame(*this, Image1, GroupBox1, tr("确定"), tr("取消"));
  Button1 = buttons.Ok;
  Button1->setObjectName("Button1");
  bCancel = buttons.Cancel;
  bCancel->setObjectName("bCancel");

  for (QRadioButton* rb : {rb1, rb2, rb3, rb4})
    connect(rb, &QRadioButton::toggled, this, [this] { RbClick(); });
}

// Switching buttons emits toggled twice, once for the one going off and once for the one going on.
// Reading the state of rb4 instead of the signal's argument makes both calls end in the same
// result.
void TdlgMD::RbClick() {
  eStart->setEnabled(rb4->isChecked());
  eSize->setEnabled(rb4->isChecked());
}
