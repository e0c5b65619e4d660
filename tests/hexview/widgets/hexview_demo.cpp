// One hex view in a plain window, to look at the widget (and take its screenshot) on its own:
//   hexview_demo [FILE] [--dark] [--shot PNG]
// Without a file it shows a small made-up document with a selection, changed bytes and
// bookmarks. With --shot it saves a picture of the screen once the window is shown, and quits.
#include <QApplication>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <string>
#include <vector>

#include "hexview/widgets/THexEditorEx.h"

namespace {

void FillSample(THexEditorEx& Editor) {
  std::string text = "Quillon hex view: offsets, nibbles and characters. ";
  std::vector<uint8_t> bytes;
  for (int i = 0; i < 4096; ++i)
    bytes.push_back(i < 512 ? static_cast<uint8_t>(text[static_cast<size_t>(i) % text.size()])
                            : static_cast<uint8_t>(i * 7));
  THexViewedDocument& doc = Editor.Document();
  doc.AppendBuffer(bytes.data(), static_cast<int>(bytes.size()), false);
  doc.ResetUndo();
  doc.SetModified(false);
  const uint8_t changed[] = {0xAB, 0xCD};
  doc.ChangeBytes(0x24, changed, 2);
  doc.ToggleBookmark(1, 0x10, false);
  doc.ToggleBookmark(2, 0x45, true);
  doc.SetCaret(0x33, false);
  doc.SelectRange(0x50, 0x6B);
  doc.SetShowRuler(true);
}

// A dark palette, to see the view as it shows under a dark desktop theme.
QPalette DarkPalette() {
  QPalette p;
  p.setColor(QPalette::Window, QColor(45, 45, 48));
  p.setColor(QPalette::WindowText, QColor(220, 220, 220));
  p.setColor(QPalette::Base, QColor(30, 30, 30));
  p.setColor(QPalette::Text, QColor(220, 220, 220));
  p.setColor(QPalette::Button, QColor(55, 55, 58));
  p.setColor(QPalette::ButtonText, QColor(220, 220, 220));
  p.setColor(QPalette::Light, QColor(90, 90, 95));
  p.setColor(QPalette::Dark, QColor(20, 20, 22));
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QString file;
  QString shot;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == "--shot" && i + 1 < args.size())
      shot = args[++i];
    else if (args[i] == "--dark")
      QApplication::setPalette(DarkPalette());
    else
      file = args[i];
  }
  // A picture shows the caret, not a moment of its blink.
  if (!shot.isEmpty()) QApplication::setCursorFlashTime(0);
  THexEditorEx editor;
  editor.resize(880, 420);
  if (file.isEmpty()) {
    FillSample(editor);
    editor.setWindowTitle("hexview_demo");
  } else {
    editor.Document().LoadFromFile(file.toStdString());
    editor.setWindowTitle(file);
  }
  editor.show();
  editor.activateWindow();
  editor.setFocus();
  if (!shot.isEmpty()) {
    QTimer::singleShot(700, [&] {
      const QRect frame = editor.frameGeometry();
      editor.screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height()).save(shot);
      app.quit();
    });
  }
  return app.exec();
}
