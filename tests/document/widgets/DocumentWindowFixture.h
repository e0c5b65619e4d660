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
  QAction* Item(const char* Name) const {
    auto* item = Window->findChild<QAction*>(QString::fromLatin1(Name));
    EXPECT_TRUE(item) << Name;
    return item;
  }
  QString Panel(const char* Name) const {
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
