// The clipboard between processes: a hex view on a private X server copies and pastes, and
// xclip (another X client) reads and writes the same clipboard. Skipped with a message
// when Xvfb or xclip is not there.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <vector>

#include "glimmer/TXvfbServer.h"
#include "hexview/engine/HexClipFormats.h"
#include "hexview/widgets/THexEditorEx.h"

namespace {

const char* const OwnMime = "THexEditorEx Clipboard Format";

// One X server and one QApplication serve the whole suite, since a process can have just one
// application object at a time. The editor and the temporary directory are new for each test.
class ClipboardXclip : public ::testing::Test {
 protected:
  // The environment must be set before QApplication is built, because Qt picks its platform and
  // display there. If the server is not running, App stays null, and SetUp skips each test before
  // a widget is created.
  static void SetUpTestSuite() {
    Server = new TXvfbServer();
    if (!Server->Running()) return;
    setenv("DISPLAY", Server->Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // QApplication keeps a reference to argc and needs argv for its whole life, so these are
    // static and outlive the function.
    static int argc = 1;
    static char name[] = "clipboard_xclip_test";
    static char* argv[] = {name, nullptr};
    App = new QApplication(argc, argv);
  }

  void SetUp() override {
    if (!Server->Running()) GTEST_SKIP() << "no X server: " << Server->Failure();
    if (QStandardPaths::findExecutable("xclip").isEmpty()) GTEST_SKIP() << "xclip is not installed";
    Editor = std::make_unique<THexEditorEx>();
    // The zero byte in the middle tells the formats apart: text ends there, while the binary ones
    // carry all five bytes.
    const uint8_t bytes[] = {0x48, 0x69, 0x00, 0xFF, 0x41};
    Editor->Document().AppendBuffer(bytes, 5, false);
    Editor->Document().SetFileName("/data/sample.rom");
    Editor->Document().ResetUndo();
    Editor->Document().ResetSelection();
    Editor->show();
  }

  // Runs xclip to its end while this process answers the X server's clipboard requests.
  static QByteArray Xclip(const QStringList& Arguments) {
    QProcess xclip;
    QEventLoop loop;
    QObject::connect(&xclip, &QProcess::finished, &loop, &QEventLoop::quit);
    // If xclip cannot be started, finished is not emitted, and this timer ends the loop. The state
    // is then NotRunning and the output empty.
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    xclip.start(QStringLiteral("xclip"), QStringList{"-selection", "clipboard"} + Arguments);
    loop.exec();
    if (xclip.state() != QProcess::NotRunning) {
      xclip.kill();
      xclip.waitForFinished();
      ADD_FAILURE() << "xclip did not finish";
    }
    return xclip.readAllStandardOutput();
  }
  static QByteArray Read(const char* Target) { return Xclip({"-t", Target, "-o"}); }

  // xclip owning the clipboard with Content under Target (Format as Qt names it), until the
  // process is ended.
  std::unique_ptr<QProcess> Serve(const char* Target, const char* Format, const QByteArray& Content) {
    QFile file(Dir.filePath("in"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(Content);
    file.close();
    auto xclip = std::make_unique<QProcess>();
    // With -quiet xclip stays in the foreground. By default it carries on in a background process,
    // which killing this one would not end.
    xclip->start("xclip", {"-quiet", "-selection", "clipboard", "-t", Target, "-i", file.fileName()});
    // Until the clipboard shows the new owner's format.
    QElapsedTimer waited;
    waited.start();
    // Changes of owner arrive as X events, so they are processed while waiting. After ten seconds
    // the loop gives up and leaves it to the caller's checks to report the failure.
    while (waited.elapsed() < 10000) {
      QApplication::processEvents(QEventLoop::AllEvents, 50);
      const QMimeData* data = QApplication::clipboard()->mimeData();
      // The format alone could still be this process's own earlier offer, so it must have lost
      // ownership too.
      if (data && data->hasFormat(Format) && !QApplication::clipboard()->ownsClipboard()) break;
    }
    return xclip;
  }

  std::vector<uint8_t> Content() const {
    std::vector<uint8_t> out(static_cast<size_t>(Editor->Document().DataSize()));
    Editor->Document().ReadBuffer(out.data(), 0, Editor->Document().DataSize());
    return out;
  }

  static TXvfbServer* Server;
  static QApplication* App;
  QTemporaryDir Dir;
  std::unique_ptr<THexEditorEx> Editor;
};

TXvfbServer* ClipboardXclip::Server = nullptr;
QApplication* ClipboardXclip::App = nullptr;

TEST_F(ClipboardXclip, OtherProgramsReadEveryFormatWeCopy) {
  Editor->Document().SelectAll();
  ASSERT_TRUE(Editor->CopyToClipboard());
  // The length is passed because the zero byte would otherwise end the literal after two bytes.
  const QByteArray bytes("\x48\x69\x00\xFF\x41", 5);
  // A header of 12 bytes comes first, its last four holding the length 5 with the lowest byte
  // first. RegEdit_HexData has just such a length before the bytes.
  EXPECT_EQ(Read(OwnMime), QByteArray("QHEX\x01\x00\x01\x00\x05\x00\x00\x00", 12) + bytes);
  EXPECT_EQ(Read("RegEdit_HexData"), QByteArray("\x05\x00\x00\x00", 4) + bytes);
  EXPECT_EQ(Read("text/plain"), QByteArray("Hi"));
  // The dump is named after the document's file without its extension: sample.rom gives "Dump of
  // sample.bin".
  const QByteArray uris = Read("text/uri-list").trimmed();
  const QString path = QUrl(QString::fromUtf8(uris)).toLocalFile();
  EXPECT_TRUE(path.endsWith("/Dump of sample.bin")) << uris.toStdString();
  QFile dump(path);
  ASSERT_TRUE(dump.open(QIODevice::ReadOnly));
  EXPECT_EQ(dump.readAll(), bytes);
  // The directory two levels above the dump must give group and others no right to read.
  EXPECT_EQ(
      QFile::permissions(QFileInfo(QFileInfo(path).path()).path()) & (QFile::ReadOther | QFile::ReadGroup),
      QFile::Permissions());
}

TEST_F(ClipboardXclip, WePasteWhatOtherProgramsCopy) {
  // The returned process has to be held while pasting: destroying a QProcess kills its program,
  // and the clipboard's content would go with it.
  auto text = Serve("UTF8_STRING", "text/plain", QByteArray("caf\xC3\xA9"));
  Editor->Document().SetCaret(0, false);
  ASSERT_TRUE(Editor->CanPaste());
  ASSERT_TRUE(Editor->PasteFromClipboard());
  // The UTF-8 pair C3 A9 becomes the single byte E9, and the text goes in at the caret before the
  // old five bytes, 9 in all.
  EXPECT_EQ(Content(), (std::vector<uint8_t>{'c', 'a', 'f', 0xE9, 0x48, 0x69, 0x00, 0xFF, 0x41}));
  text->kill();
  text->waitForFinished();

  const std::vector<uint8_t> payload{0x00, 0x01, 0x02};
  const std::vector<uint8_t> block = OwnFormatBlock(payload.data(), payload.size());
  // 15 is the 12-byte header plus the 3 bytes of the payload.
  auto own = Serve(OwnMime, OwnMime, QByteArray(reinterpret_cast<const char*>(block.data()), 15));
  Editor->Document().ResetSelection();
  Editor->Document().SetCaret(0, false);
  ASSERT_TRUE(Editor->PasteFromClipboard());
  EXPECT_EQ(Content()[0], 0x00);
  EXPECT_EQ(Content()[1], 0x01);
  EXPECT_EQ(Content()[2], 0x02);
  // 9 + 3 bytes: the payload was inserted without its header, and nothing was overwritten.
  EXPECT_EQ(Content().size(), 12u);
  EXPECT_EQ(Editor->Document().UndoDescription(), "Paste from clipboard");
  own->kill();
  own->waitForFinished();
}

}  // namespace
