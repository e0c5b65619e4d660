/*
 * Ties the menu items to the commands once, at construction, and afterwards only refreshes how the
 * items look. Edit and Format commands go through the Run hook, while search commands and the
 * inspector's toggles act directly and then call the Changed hook. Popup items trigger their
 * Edit-menu twins, so a command is bound in one place. ShowStates works the other way: it reads
 * the document, the control, the clipboard and the comparison and passes the results to the menus.
 */
#include "document/widgets/TEditorCommandWiring.h"

#include <QAction>
#include <QMenu>

#include "document/engine/EditorRules.h"
#include "document/widgets/TCellHooks.h"
#include "document/widgets/TCodeClipboard.h"
#include "document/widgets/TCompareSession.h"
#include "document/widgets/TEditorMenus.h"
#include "document/widgets/TInspectorUpdater.h"
#include "document/widgets/TScanCommands.h"
#include "document/widgets/TScanMenus.h"
#include "document/widgets/TSearchCommands.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/widgets/THexEditorEx.h"

// F holds references, so the targets must outlive this object. Hooks must arrive already filled,
// because the Connect methods copy Run into their lambdas; replacing FHooks.Run later would not
// reach those connections.
TEditorCommandWiring::TEditorCommandWiring(const TEditorCommandTargets& Targets, TEditorCommandHooks Hooks,
                                           QObject* Parent)
    : QObject(Parent), F(Targets), FHooks(std::move(Hooks)) {
  ConnectEdit();
  ConnectPopup();
  ConnectFormat();
  ConnectSearch();
  ConnectScans();
  ConnectCodeClipboard();
}

void TEditorCommandWiring::ShowStates() {
  const THexViewedDocument& document = F.Hexed.Document();
  // ApplyState sets the Edit items from the document, then the clipboard items are set from the
  // control and the code clipboard, which judge for themselves what can be copied or pasted. File
  // properties depend only on the HasFile hook, not on the document's data.
  F.Menus.ApplyState(EditorMenuState(document));
  F.Menus.ApplyClipboardState(F.Hexed.CanCut(), F.Hexed.CanCopy(), F.Hexed.CanPaste());
  F.Menus.ApplyCodeClipboardState(F.Codes.CanCopyAs(), F.Codes.CanPasteAs());
  F.Menus.ApplyChecks(document.Layout(), F.Hexed.DrawGridLines());
  F.Menus.mmFileProps->setEnabled(FHooks.HasFile());
  F.ScanMenus.ApplyState(document.DataSize() > 0, F.Compare.CompareWith() != nullptr, F.Hooks.Aligned());
}

void TEditorCommandWiring::ConnectEdit() {
  TEditorMenus& m = F.Menus;
  THexViewedDocument& document = F.Hexed.Document();
  const auto run = FHooks.Run;
  // The lambda keeps its own copy of run but only a reference to the document, so the control must
  // keep the same document object for as long as the items can be triggered.
  connect(m.mmUndo, &QAction::triggered, this, [run, &document] { run([&] { document.Undo(); }); });
  connect(m.mmRedo, &QAction::triggered, this, [run, &document] { run([&] { document.Redo(); }); });
  connect(m.mmInsertNibble, &QAction::triggered, this, [run, &document] {
    // The flag is the negated caret half: with the caret on the first nibble of a byte
    // CaretSecondNibble is false and true is passed. Position and flag are read at the click, not
    // when connecting.
    run([&] { document.InsertNibble(document.CaretPos(), !document.CaretSecondNibble()); });
  });
  connect(m.mmDeleteNibble, &QAction::triggered, this, [run, &document] {
    run([&] { document.DeleteNibble(document.CaretPos(), !document.CaretSecondNibble()); });
  });
  THexEditorEx* hexed = &F.Hexed;
  connect(m.mmCut, &QAction::triggered, this, [run, hexed] { run([&] { hexed->CutToClipboard(); }); });
  connect(m.mmCopy, &QAction::triggered, this, [run, hexed] { run([&] { hexed->CopyToClipboard(); }); });
  connect(m.mmPaste, &QAction::triggered, this, [run, hexed] { run([&] { hexed->PasteFromClipboard(); }); });
  connect(m.mmConvert, &QAction::triggered, this, [this] { FHooks.Convert(); });
  connect(m.mmFileProps, &QAction::triggered, this, [this] { FHooks.FileProperties(); });
  connect(m.mmInterpreter, &QAction::triggered, this, [this] { FHooks.Interpreter(); });
}

void TEditorCommandWiring::ConnectPopup() {
  TEditorMenus& m = F.Menus;
  // Triggering the twin, instead of connecting the command again, means that a change to the Edit
  // item's connection holds for the popup too.
  connect(m.pmCut, &QAction::triggered, m.mmCut, &QAction::trigger);
  connect(m.pmCopy, &QAction::triggered, m.mmCopy, &QAction::trigger);
  connect(m.pmPaste, &QAction::triggered, m.mmPaste, &QAction::trigger);
  connect(m.pmUndo, &QAction::triggered, m.mmUndo, &QAction::trigger);
  connect(m.pmRedo, &QAction::triggered, m.mmRedo, &QAction::trigger);
  connect(m.pmInsertNibble, &QAction::triggered, m.mmInsertNibble, &QAction::trigger);
  connect(m.pmDeleteNibble, &QAction::triggered, m.mmDeleteNibble, &QAction::trigger);
  connect(m.pmFind, &QAction::triggered, m.mmFind, &QAction::trigger);
  connect(m.pmFindnext, &QAction::triggered, m.mmFindnext, &QAction::trigger);
  connect(m.pmGoto, &QAction::triggered, m.mmGoto, &QAction::trigger);
  // The popup shows what the clipboard holds now.
  connect(m.HexPopup, &QMenu::aboutToShow, this, &TEditorCommandWiring::ShowStates);
  // The signal comes only because the control's context menu policy is CustomContextMenu. Its
  // point is in the control's coordinates, while popup expects screen coordinates.
  connect(&F.Hexed, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& At) { F.Menus.HexPopup->popup(F.Hexed.mapToGlobal(At)); });
}

void TEditorCommandWiring::ConnectCodeClipboard() {
  TEditorMenus& m = F.Menus;
  TCodeClipboard* codes = &F.Codes;
  const auto run = FHooks.Run;
  for (QAction* item : m.mmCopyAsItems)
    connect(item, &QAction::triggered, this, [run, codes, item] {
      // The item's data holds the number of the enum value, stored by TEditorMenus when it built
      // the submenu; the cast here relies on that.
      run([&] { codes->CopyAs(static_cast<THexCodeForm>(item->data().toInt())); });
    });
  for (QAction* item : m.mmPasteAsItems)
    connect(item, &QAction::triggered, this, [run, codes, item] {
      run([&] { codes->PasteAs(static_cast<THexTextSyntax>(item->data().toInt())); });
    });
}

void TEditorCommandWiring::ConnectSearch() {
  TEditorMenus& m = F.Menus;
  // Takes a pointer to a member function, so one lambda serves all five commands. Changed follows
  // each command, because these do not pass through Run.
  const auto bind = [this](QAction* Item, void (TSearchCommands::*Command)()) {
    connect(Item, &QAction::triggered, this, [this, Command] {
      (F.Search.*Command)();
      FHooks.Changed();
    });
  };
  bind(m.mmFind, &TSearchCommands::cmFind);
  bind(m.mmFindnext, &TSearchCommands::cmFindnext);
  bind(m.mmFindprevious, &TSearchCommands::cmFindprevious);
  bind(m.mmReplace, &TSearchCommands::cmReplace);
  bind(m.mmGoto, &TSearchCommands::cmGoto);
}

void TEditorCommandWiring::ConnectFormat() {
  TEditorMenus& m = F.Menus;
  THexViewedDocument& document = F.Hexed.Document();
  const THexLayout& layout = document.Layout();
  THexEditorEx* hexed = &F.Hexed;
  // Layout changes go through the document, which reports them to the control.
  const auto bind = [this](QAction* Item, std::function<void(int)> Change) {
    connect(Item, &QAction::triggered, this,
            [run = FHooks.Run, Item, Change] { run([&] { Change(Item->data().toInt()); }); });
  };
  for (QAction* item : m.mmOffset)
    bind(item, [&document](int Tag) { document.SetOffsetFormat(OffsetFormatOfTag[Tag]); });
  for (QAction* item : m.mmLineSize) bind(item, [&document](int Tag) { document.SetBytesPerRow(Tag); });
  for (QAction* item : m.mmColWidth) bind(item, [&document](int Tag) { document.SetBytesPerColumn(Tag); });
  for (QAction* item : m.mmTrans)
    bind(item, [&document](int Tag) { document.SetTranslation(static_cast<THexTranslationKind>(Tag)); });
  // The toggles flip the value held by the control or the document and do not read the item's
  // check mark. ShowStates sets the mark from that value, so the two cannot drift apart for good.
  bind(m.mmGrid, [hexed](int) { hexed->SetDrawGridLines(!hexed->DrawGridLines()); });
  bind(m.mmSwapNibbles, [&document, &layout](int) { document.SetSwapNibbles(!layout.SwapNibbles()); });
  bind(m.mmMarkers, [&document, &layout](int) { document.SetShowRuler(!layout.ShowRuler()); });
  bind(m.mmUnicodeChars, [&document](int) { document.SetUnicodeChars(!document.UnicodeChars()); });
  bind(m.mmUnicodeBigEndian,
       [&document](int) { document.SetUnicodeBigEndian(!document.UnicodeBigEndian()); });
  // These two use toggled, not triggered, because the check mark itself is the setting: the new
  // state is handed on, and a setChecked from code that changes it counts as well.
  connect(m.mmSwapendian, &QAction::toggled, this, [this](bool On) {
    F.Inspection.SetSwap(On);
    FHooks.Changed();
  });
  connect(m.mmLocalDatetime, &QAction::toggled, this, [this](bool On) {
    F.Inspection.SetLocalTime(On);
    FHooks.Changed();
  });
}

void TEditorCommandWiring::ConnectScans() {
  TScanMenus& m = F.ScanMenus;
  TScanCommands& scans = F.Scans;
  TCompareSession& compare = F.Compare;
  connect(m.mmStringsearch, &QAction::triggered, &scans, &TScanCommands::mmStringsearchClick);
  connect(m.Datetime1, &QAction::triggered, &scans, &TScanCommands::Datetime1Click);
  connect(m.mmDisasm, &QAction::triggered, &scans, &TScanCommands::cmDisasm);
  connect(m.Clearresults1, &QAction::triggered, &scans, &TScanCommands::Clearresults1Click);
  connect(m.mmMarkzeros, &QAction::triggered, &scans, &TScanCommands::mmMarkzerosClick);
  connect(m.pmClearCR, &QAction::triggered, &compare, &TCompareSession::Clear);
  // With compare as the context object, the connection ends when compare is destroyed, so the
  // captured reference is not used after that.
  connect(m.mmNextDifference, &QAction::triggered, &compare, [&compare] { compare.GotoDifference(true); });
  connect(m.mmPrevDifference, &QAction::triggered, &compare, [&compare] { compare.GotoDifference(false); });
  connect(m.mmCopyDifference, &QAction::triggered, &compare, &TCompareSession::CopyDifferenceToPartner);
  connect(&F.Hooks, &TCellHooks::CompareChanged, this, [this] { FHooks.Changed(); });
  // The date search reads dates as the inspector does: local time when the Format item says so.
  scans.LocalTime = [this] { return F.Menus.mmLocalDatetime->isChecked(); };
}
