#pragma once
// Connects a document window's Edit, Format and Tools menus and the hex popup to the
// commands they run, and shows the items' enabled, checked and caption states. The popup's
// items run their Edit-menu twins.
//
// It is handed the parts the items act on and, in TEditorCommandHooks, what stays the
// window's own: how a command runs (its error shown, then the window's new state), that the
// state is to be shown again, the commands with dialogs of the window, and whether the
// window stands for a file.
#include <QObject>
#include <functional>

class TCellHooks;
class TCodeClipboard;
class TCompareSession;
class TEditorMenus;
class THexEditorEx;
class TInspectorUpdater;
class TScanCommands;
class TScanMenus;
class TSearchCommands;

struct TEditorCommandTargets {
  TEditorMenus& Menus;
  TScanMenus& ScanMenus;
  THexEditorEx& Hexed;
  TSearchCommands& Search;
  TScanCommands& Scans;
  TCodeClipboard& Codes;
  TCompareSession& Compare;
  TCellHooks& Hooks;
  TInspectorUpdater& Inspection;
};

struct TEditorCommandHooks {
  std::function<void(const std::function<void()>& Command)> Run;
  std::function<void()> Changed;
  std::function<void()> Convert;
  std::function<void()> FileProperties;
  std::function<void()> Interpreter;
  std::function<bool()> HasFile;
};

class TEditorCommandWiring : public QObject {
  Q_OBJECT
 public:
  TEditorCommandWiring(const TEditorCommandTargets& Targets, TEditorCommandHooks Hooks,
                       QObject* Parent = nullptr);

  void ShowStates();

 private:
  void ConnectEdit();
  void ConnectPopup();
  void ConnectFormat();
  void ConnectSearch();
  void ConnectScans();
  void ConnectCodeClipboard();
  TEditorCommandTargets F;
  TEditorCommandHooks FHooks;
};
