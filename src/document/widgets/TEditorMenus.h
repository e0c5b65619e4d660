#pragma once
// The document window's menus: Edit, Format and Tools (merged into the frame's menu bar
// while the window is active), the hex control's popup and the notepad's popup. Items
// carry their names as object names. The menus only hold the items and their states;
// the window connects them to its commands.
#include <QObject>
#include <array>

#include "document/engine/EditorRules.h"
#include "hexview/engine/HexCodeText.h"

class QAction;
class QActionGroup;
class QMenu;
class QWidget;
class THexLayout;

class TEditorMenus : public QObject {
  Q_OBJECT
 public:
  explicit TEditorMenus(QWidget* Owner);
  ~TEditorMenus() override;

  QMenu* Edit;
  QMenu* Format;
  QMenu* Tools;
  QMenu* HexPopup;
  QMenu* TextMenu;

  // Edit
  QAction* mmUndo;
  QAction* mmRedo;
  QAction* mmCut;
  QAction* mmCopy;
  QAction* mmPaste;
  // "Copy as" and "paste as" submenus (the popup shows the same two); each item's data is
  // its THexCodeForm or THexTextSyntax.
  QMenu* mmCopyAs;
  QMenu* mmPasteAs;
  std::array<QAction*, HexCodeFormCount> mmCopyAsItems;
  std::array<QAction*, 2> mmPasteAsItems;
  QAction* mmInsertNibble;
  QAction* mmDeleteNibble;
  QAction* mmFind;
  QAction* mmFindnext;
  QAction* mmFindprevious;
  QAction* mmReplace;
  QAction* mmGoto;
  QAction* mmConvert;
  QAction* mmFileProps;
  // Format
  std::array<QAction*, 3> mmOffset;    // tags 0..2: hexadecimal, decimal, octal
  std::array<QAction*, 3> mmLineSize;  // tags 16, 32, 64
  std::array<QAction*, 3> mmColWidth;  // tags 1, 2, 4
  std::array<QAction*, 6> mmTrans;     // tags 0..4: tkAsIs .. tkBCD, then 6: tkUtf8
  QAction* mmGrid;
  QAction* mmSwapNibbles;
  QAction* mmMarkers;
  QAction* mmUnicodeChars;
  QAction* mmUnicodeBigEndian;
  // The inspector's byte order and time zone (checked items the window reads).
  QAction* mmSwapendian;
  QAction* mmLocalDatetime;
  // Tools
  QAction* mmInterpreter;
  // Hex popup
  QAction* pmUndo;
  QAction* pmRedo;
  QAction* pmCut;
  QAction* pmCopy;
  QAction* pmPaste;
  QAction* pmInsertNibble;
  QAction* pmDeleteNibble;
  QAction* pmFind;
  QAction* pmFindnext;
  QAction* pmGoto;
  // Notepad popup
  QAction* tmUndo;
  QAction* tmRedo;
  QAction* tmCut;
  QAction* tmCopy;
  QAction* tmPaste;
  QAction* mmOpenFile;
  QAction* mmSavetoFile;

  // Enabled states and the Undo captions from the document's state; the popup mirrors
  // the Edit menu.
  void ApplyState(const TEditorMenuState& State);
  // Cut, Copy and Paste of the Edit menu and the popup.
  void ApplyClipboardState(bool CanCut, bool CanCopy, bool CanPaste);
  // The "copy as" and "paste as" submenus.
  void ApplyCodeClipboardState(bool CanCopyAs, bool CanPasteAs);
  // The Format checks from the control's layout and grid lines.
  void ApplyChecks(const THexLayout& Layout, bool GridLines);

 private:
  void BuildEdit(QWidget* Owner);
  void BuildSearchItems(QWidget* Owner);
  void BuildCodeClipboard(QWidget* Owner);
  void BuildFormat(QWidget* Owner);
  void BuildHexPopup(QWidget* Owner);
  void BuildTextMenu(QWidget* Owner);
  QAction* Item(QMenu* Menu, const char* Name, const QString& Caption);
  template <size_t N>
  void RadioGroup(QMenu* Menu, std::array<QAction*, N>& Items, const char* const (&Names)[N],
                  const QStringList& Captions, const int (&Tags)[N]);
};
