#pragma once
// A document window with scripted message boxes and file dialogs, a private settings
// store and a private folder for the files a test makes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

#include "document/widgets/ScriptedServices.h"
#include "document/widgets/TCoalescedUpdate.h"
#include "document/widgets/Tmdi_hex_Editor.h"
#include "document/widgets/WidgetTestSupport.h"
#include "hexview/engine/THexEditView.h"

namespace quillontest {

inline QByteArray ReadAll(const QString& Path) {
  QFile file(Path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteAll(const QString& Path, const QByteArray& Bytes) {
  QFile file(Path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(Bytes);
}

inline QByteArray Bytes(const THexViewedDocument& Document) {
  QByteArray out(Document.DataSize(), 0);
  if (!out.isEmpty()) Document.ReadBuffer(out.data(), 0, Document.DataSize());
  return out;
}

// The windows show their state once per turn of the event loop. This runs the updates that
// the changes so far asked for, and those they ask for in turn (the frame's after its
// windows'), as the next turn would, and nothing else that waits in the queue.
inline void ShowPendingUpdates() {
  for (int round = 0; round < 8; ++round) {
    bool pending = false;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      for (TCoalescedUpdate* update : top->findChildren<TCoalescedUpdate*>()) {
        if (!update->Pending()) continue;
        pending = true;
        QCoreApplication::sendPostedEvents(update, QEvent::MetaCall);
      }
    }
    if (!pending) return;
  }
  ADD_FAILURE() << "the updates keep asking for more";
}

// Runs Body on the first visible modal dialog of type T once the event loop shows it.
template <typename T>
void WhenShown(std::function<void(T*)> Body) {
  QTimer::singleShot(0, [Body] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* dialog = qobject_cast<T*>(w); dialog && dialog->isVisible()) return Body(dialog);
    ADD_FAILURE() << "no dialog was shown";
  });
}

class TDocumentWindowTest : public ::testing::Test {
 protected:
  TPrivateSettings Settings;
  QTemporaryDir Dir;
  TScriptedMessages Messages;
  TScriptedFileDialogs Dialogs;
  std::unique_ptr<Tmdi_hex_Editor> Window = NewWindow();

  std::unique_ptr<Tmdi_hex_Editor> NewWindow() {
    return std::make_unique<Tmdi_hex_Editor>(Messages, Dialogs);
  }
  QString PathOf(const QString& Name) const { return Dir.filePath(Name); }
  QString MakeFile(const QString& Name, const QByteArray& Content) {
    WriteAll(PathOf(Name), Content);
    return PathOf(Name);
  }
  THexViewedDocument& Doc() { return Window->Document(); }
  // A menu item or a status panel as the user sees it, once the window has shown its state.
  QAction* Item(const char* Name) const {
    ShowPendingUpdates();
    auto* item = Window->findChild<QAction*>(QString::fromLatin1(Name));
    EXPECT_TRUE(item) << Name;
    return item;
  }
  QString Panel(const char* Name) const {
    ShowPendingUpdates();
    auto* label = Window->findChild<QLabel*>(QString::fromLatin1(Name));
    return label ? label->text() : QStringLiteral("<missing>");
  }
  // Changes byte Pos as typing would.
  void Type(int Pos, uint8_t Value) {
    Doc().ChangeBytes(Pos, &Value, 1);
    Window->HexedChange();
  }
};

}  // namespace quillontest
