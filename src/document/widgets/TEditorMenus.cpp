/*
 * Builds the menus of one document window and later sets their enabled, checked and caption states
 * from values handed in; it runs no command itself. Items get an object name for lookup and, where
 * one handler serves several of them, a tag in their data that the handler reads back. The popup
 * is built last of the linked menus, since it copies captions from Edit and shares its two
 * submenus. The Apply methods can be called in any order and as often as needed.
 */
#include "document/widgets/TEditorMenus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QWidget>

#include "document/widgets/TCodeClipboard.h"
#include "document/widgets/UndoDescriptionText.h"
#include "hexview/engine/THexLayout.h"

namespace {

// Shortcuts act only while the focus is inside the document window, so several windows
// in one frame never compete for a key.
void Bind(QWidget* Owner, QAction* Action, const QList<QKeySequence>& Keys) {
  Action->setShortcuts(Keys);
  Action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  // A shortcut with this context works only through a widget that holds the action. The menu alone
  // would not do, since the focus is normally in the window's controls; adding the action to Owner
  // makes the keys work there.
  Owner->addAction(Action);
}

}  // namespace

TEditorMenus::TEditorMenus(QWidget* Owner) : QObject(Owner) {
  // BuildEdit must come before BuildHexPopup, which reads the Edit items' texts and adds the
  // submenus made there.
  BuildEdit(Owner);
  BuildFormat(Owner);
  Tools = new QMenu(tr("工具"), Owner);
  Tools->setObjectName(QStringLiteral("mmTools"));
  mmInterpreter = Item(Tools, "mmInterpreter", tr("解析"));
  Bind(Owner, mmInterpreter, {QKeySequence(Qt::CTRL | Qt::Key_I)});
  BuildHexPopup(Owner);
  BuildTextMenu(Owner);
}

TEditorMenus::~TEditorMenus() = default;

// The menu owns the new action. The name is the untranslated handle of the item, while the caption
// may change with the language or, for Undo, with the state.
QAction* TEditorMenus::Item(QMenu* Menu, const char* Name, const QString& Caption) {
  QAction* action = Menu->addAction(Caption);
  action->setObjectName(QString::fromLatin1(Name));
  return action;
}

void TEditorMenus::BuildEdit(QWidget* Owner) {
  Edit = new QMenu(tr("编辑"), Owner);
  Edit->setObjectName(QStringLiteral("mmEdit"));
  mmUndo = Item(Edit, "mmUndo", tr("撤消"));
  Bind(Owner, mmUndo, {QKeySequence(Qt::CTRL | Qt::Key_Z), QKeySequence(Qt::ALT | Qt::Key_Backspace)});
  mmRedo = Item(Edit, "mmRedo", tr("重做"));
  Bind(Owner, mmRedo, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  Edit->addSeparator();
  // No shortcuts: Ctrl+C, Ctrl+X and Ctrl+V are the hex control's own keys.
  mmCut = Item(Edit, "mmCut", tr("剪切"));
  mmCopy = Item(Edit, "mmCopy", tr("复制"));
  mmPaste = Item(Edit, "mmPaste", tr("粘贴"));
  BuildCodeClipboard(Owner);
  Edit->addSeparator();
  mmInsertNibble = Item(Edit, "mmInsertNibble", tr("插入半字节"));
  mmDeleteNibble = Item(Edit, "mmDeleteNibble", tr("删除半字节"));
  Edit->addSeparator();
  BuildSearchItems(Owner);
  Edit->addSeparator();
  mmConvert = Item(Edit, "mmConvert", tr("转换文件"));
  mmFileProps = Item(Edit, "mmFileProps", tr("文件属性"));
}

void TEditorMenus::BuildCodeClipboard(QWidget* Owner) {
  mmCopyAs = new QMenu(tr("复制为"), Owner);
  mmCopyAs->setObjectName(QStringLiteral("mmCopyAs"));
  // The submenu's entry in its parent menu is an action of its own, so it gets a name different
  // from that of the menu.
  mmCopyAs->menuAction()->setObjectName(QStringLiteral("mmCopyAsMenu"));
  // The names follow the order of THexCodeForm, because the loop casts the index to the form. A
  // new form needs its name at the same position.
  static const char* const CopyNames[HexCodeFormCount] = {
      "mmCopyAsC",   "mmCopyAsPython",    "mmCopyAsRust",  "mmCopyAsGo",
      "mmCopyAsHex", "mmCopyAsSpacedHex", "mmCopyAsBase64"};
  for (int i = 0; i < HexCodeFormCount; ++i) {
    const auto form = static_cast<THexCodeForm>(i);
    mmCopyAsItems[static_cast<size_t>(i)] = Item(mmCopyAs, CopyNames[i], TCodeClipboard::FormCaption(form));
    mmCopyAsItems[static_cast<size_t>(i)]->setData(i);
  }
  mmPasteAs = new QMenu(tr("粘贴为"), Owner);
  mmPasteAs->setObjectName(QStringLiteral("mmPasteAs"));
  mmPasteAs->menuAction()->setObjectName(QStringLiteral("mmPasteAsMenu"));
  // The data stores the syntax value and not the loop index, so the order of this array may change
  // without breaking the handler's cast, as long as PasteNames changes with it.
  const THexTextSyntax syntaxes[] = {THexTextSyntax::Hex, THexTextSyntax::Base64};
  static const char* const PasteNames[] = {"mmPasteAsHex", "mmPasteAsBase64"};
  for (size_t i = 0; i < mmPasteAsItems.size(); ++i) {
    mmPasteAsItems[i] = Item(mmPasteAs, PasteNames[i], TCodeClipboard::SyntaxCaption(syntaxes[i]));
    mmPasteAsItems[i]->setData(static_cast<int>(syntaxes[i]));
  }
  Edit->addMenu(mmCopyAs);
  Edit->addMenu(mmPasteAs);
}

void TEditorMenus::BuildSearchItems(QWidget* Owner) {
  mmFind = Item(Edit, "mmFind", tr("查找"));
  Bind(Owner, mmFind, {QKeySequence(Qt::CTRL | Qt::Key_F)});
  mmFindnext = Item(Edit, "mmFindnext", tr("查找下一个"));
  Bind(Owner, mmFindnext, {QKeySequence(Qt::Key_F3)});
  mmFindprevious = Item(Edit, "mmFindprevious", tr("查找上一个"));
  Bind(Owner, mmFindprevious, {QKeySequence(Qt::SHIFT | Qt::Key_F3)});
  mmReplace = Item(Edit, "mmReplace", tr("替换"));
  Bind(Owner, mmReplace, {QKeySequence(Qt::CTRL | Qt::Key_R)});
  mmGoto = Item(Edit, "mmGoto", tr("转到地址"));
  Bind(Owner, mmGoto, {QKeySequence(Qt::CTRL | Qt::Key_G)});
}

// N ties the number of items, names and tags together at compile time. Captions is a run-time list
// and is not checked that way, so it must have at least N entries.
template <size_t N>
void TEditorMenus::RadioGroup(QMenu* Menu, std::array<QAction*, N>& Items, const char* const (&Names)[N],
                              const QStringList& Captions, const int (&Tags)[N]) {
  // An action group is exclusive by default, so checking one item unchecks the one before. The
  // menu owns the group.
  auto* group = new QActionGroup(Menu);
  for (size_t i = 0; i < N; ++i) {
    Items[i] = Item(Menu, Names[i], Captions[static_cast<int>(i)]);
    Items[i]->setCheckable(true);
    Items[i]->setData(Tags[i]);
    group->addAction(Items[i]);
  }
}

void TEditorMenus::BuildFormat(QWidget* Owner) {
  Format = new QMenu(tr("格式"), Owner);
  Format->setObjectName(QStringLiteral("mmFormat"));
  QMenu* offsets = Format->addMenu(tr("显示偏移"));
  RadioGroup(offsets, mmOffset, {"mmHex", "mmDec", "mmOct"}, {tr("十六进制"), tr("十进制"), tr("八进制")},
             {0, 1, 2});
  QMenu* lines = Format->addMenu(tr("行大小"));
  // Here and for the column width the tag is the byte count itself, which the handler passes on
  // unchanged.
  RadioGroup(lines, mmLineSize, {"mmLS16", "mmLS32", "mmLS64"}, {tr("16字节"), tr("32字节"), tr("64字节")},
             {16, 32, 64});
  QMenu* columns = Format->addMenu(tr("列宽度"));
  RadioGroup(columns, mmColWidth, {"mmCW1", "mmCW2", "mmCW4"}, {tr("1字节"), tr("2字节"), tr("4字节")},
             {1, 2, 4});
  QMenu* translations = Format->addMenu(tr("翻译"));
  // The tag is the translation kind, not the position: the sixth item has index 5 but carries
  // tkUtf8. ApplyChecks compares the same number with the layout's translation.
  RadioGroup(translations, mmTrans,
             {"mmTrans1", "mmTrans2", "mmTrans3", "mmTrans4", "mmTrans5", "mmTransUtf8"},
             {tr("ANSI"), tr("OEM代码页850"), tr("ASCII 7位"), tr("MAC"), tr("EBCDIC代码页038"), tr("UTF-8")},
             {0, 1, 2, 3, 4, tkUtf8});
  Format->addSeparator();
  mmGrid = Item(Format, "mmGrid", tr("网格"));
  mmSwapNibbles = Item(Format, "mmSwapNibbles", tr("交换半字节"));
  mmMarkers = Item(Format, "mmMarkers", tr("显示标尺"));
  mmUnicodeChars = Item(Format, "mmUnicodeChars", tr("Unicode字符"));
  mmUnicodeBigEndian = Item(Format, "mmUnicodeBigEndian", tr("Unicode大字节序"));
  Format->addSeparator();
  mmSwapendian = Item(Format, "mmSwapendian", tr("交换字节序"));
  mmLocalDatetime = Item(Format, "mmLocalDatetime", tr("本地日期时间"));
  // These are independent switches, so they are checkable without a group.
  for (QAction* toggle :
       {mmGrid, mmSwapNibbles, mmMarkers, mmUnicodeChars, mmUnicodeBigEndian, mmSwapendian, mmLocalDatetime})
    toggle->setCheckable(true);
}

void TEditorMenus::BuildHexPopup(QWidget* Owner) {
  HexPopup = new QMenu(Owner);
  HexPopup->setObjectName(QStringLiteral("HexPopup"));
  // The popup has its own actions, so that they can have their own names. Captions are copied once
  // here; only Undo and Redo are copied again, in ApplyState.
  pmUndo = Item(HexPopup, "pmUndo", mmUndo->text());
  pmRedo = Item(HexPopup, "pmRedo", mmRedo->text());
  HexPopup->addSeparator();
  pmCut = Item(HexPopup, "pmCut", mmCut->text());
  pmCopy = Item(HexPopup, "pmCopy", mmCopy->text());
  pmPaste = Item(HexPopup, "pmPaste", mmPaste->text());
  // The same menu objects hang in Edit and in the popup, so their items and enabled states need no
  // mirroring.
  HexPopup->addMenu(mmCopyAs);
  HexPopup->addMenu(mmPasteAs);
  HexPopup->addSeparator();
  pmInsertNibble = Item(HexPopup, "pmInsertNibble", mmInsertNibble->text());
  pmDeleteNibble = Item(HexPopup, "pmDeleteNibble", mmDeleteNibble->text());
  HexPopup->addSeparator();
  pmFind = Item(HexPopup, "pmFind", mmFind->text());
  pmFindnext = Item(HexPopup, "pmFindnext", mmFindnext->text());
  pmGoto = Item(HexPopup, "pmGoto", mmGoto->text());
}

void TEditorMenus::BuildTextMenu(QWidget* Owner) {
  TextMenu = new QMenu(Owner);
  TextMenu->setObjectName(QStringLiteral("TextMenu"));
  // These actions are separate from the Edit items and get no shortcuts here.
  tmUndo = Item(TextMenu, "tmUndo", tr("撤消"));
  tmRedo = Item(TextMenu, "tmRedo", tr("重做"));
  TextMenu->addSeparator();
  tmCut = Item(TextMenu, "tmCut", tr("剪切"));
  tmCopy = Item(TextMenu, "tmCopy", tr("复制"));
  tmPaste = Item(TextMenu, "tmPaste", tr("粘贴"));
  TextMenu->addSeparator();
  mmOpenFile = Item(TextMenu, "mmOpenFile", tr("从文件加载"));
  mmSavetoFile = Item(TextMenu, "mmSavetoFile", tr("保存到文件"));
}

void TEditorMenus::ApplyState(const TEditorMenuState& State) {
  mmUndo->setEnabled(State.CanUndo);
  // The caption is built anew each time from the description, so nothing piles up over repeated
  // calls. The popup takes the finished text below and must therefore come after this line.
  mmUndo->setText(tr("Undo ") + UndoDescriptionText(State.UndoDescription));
  mmRedo->setEnabled(State.CanRedo);
  for (QAction* data : {mmInsertNibble, mmDeleteNibble, mmFind, mmGoto, mmConvert})
    data->setEnabled(State.HasData);
  // Needs a selection as well as data, unlike the items in the loop above.
  mmInterpreter->setEnabled(State.HasData && State.HasSelection);
  pmUndo->setEnabled(State.CanUndo);
  pmUndo->setText(mmUndo->text());
  pmRedo->setEnabled(State.CanRedo);
  pmRedo->setText(mmRedo->text());
  // Copied from the twin instead of worked out from State, so the rule for each item stands once.
  pmInsertNibble->setEnabled(mmInsertNibble->isEnabled());
  pmDeleteNibble->setEnabled(mmDeleteNibble->isEnabled());
  pmFind->setEnabled(mmFind->isEnabled());
  pmGoto->setEnabled(mmGoto->isEnabled());
}

void TEditorMenus::ApplyClipboardState(bool CanCut, bool CanCopy, bool CanPaste) {
  for (QAction* item : {mmCut, pmCut}) item->setEnabled(CanCut);
  for (QAction* item : {mmCopy, pmCopy}) item->setEnabled(CanCopy);
  for (QAction* item : {mmPaste, pmPaste}) item->setEnabled(CanPaste);
}

void TEditorMenus::ApplyCodeClipboardState(bool CanCopyAs, bool CanPasteAs) {
  // Disabling the menu's action greys out the whole submenu wherever it is shown, in Edit and in
  // the popup alike.
  mmCopyAs->menuAction()->setEnabled(CanCopyAs);
  mmPasteAs->menuAction()->setEnabled(CanPasteAs);
}

void TEditorMenus::ApplyChecks(const THexLayout& Layout, bool GridLines) {
  // The layout holds an offset format and the items hold tags, so the format is turned into its
  // tag first. With 32 bytes per row, for example, only the middle line-size item compares equal;
  // a value that no item carries leaves its group without a check.
  const int offsetTag = OffsetFormatTag(Layout.OffsetFormat());
  for (QAction* item : mmOffset) item->setChecked(item->data().toInt() == offsetTag);
  for (QAction* item : mmLineSize) item->setChecked(item->data().toInt() == Layout.BytesPerRow());
  for (QAction* item : mmColWidth) item->setChecked(item->data().toInt() == Layout.BytesPerColumn());
  for (QAction* item : mmTrans) item->setChecked(item->data().toInt() == Layout.Translation());
  // setChecked emits toggled but not triggered, and the commands of these items hang on triggered,
  // so showing a state does not run the command again.
  mmGrid->setChecked(GridLines);
  mmSwapNibbles->setChecked(Layout.SwapNibbles());
  mmMarkers->setChecked(Layout.ShowRuler());
  mmUnicodeChars->setChecked(Layout.UnicodeChars());
  mmUnicodeBigEndian->setChecked(Layout.UnicodeBigEndian());
  // The byte order matters only while Unicode characters are shown; the check mark is kept while
  // the item is disabled.
  mmUnicodeBigEndian->setEnabled(Layout.UnicodeChars());
}
