// The English translation: every text finished, its placeholders kept, built into the
// program, and chosen by QUILLON_LANGUAGE when the frame starts.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "document/widgets/EngineMessageText.h"
#include "document/widgets/ScriptedServices.h"
#include "document/widgets/Tdlg_hex_Convert.h"
#include "document/widgets/UndoDescriptionText.h"
#include "document/widgets/WidgetTestSupport.h"
#include "hexview/engine/HexClipFormats.h"
#include "hexview/engine/HexCodePaste.h"
#include "hexview/engine/HexFileIO.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/engine/THexUndoKind.h"
#include "shell/widgets/TInterfaceTranslation.h"
#include "shell/widgets/Twnd_hex_Main.h"
#include "tools/engine/CalculatorPalette.h"

// Checks the English translation at three levels: the .ts sources, the compiled file inside the
// program, and the interface as it appears at run time. ReadTs and ReadMessage turn a .ts file
// into TMessage records, which the first two tests walk for completeness, placeholders and
// agreement with the built-in file. The later tests set QUILLON_LANGUAGE and then install a
// TInterfaceTranslation, in that order, before they ask for any text. The variable belongs to the
// whole process, so it is unset again afterwards.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

namespace {

// One message element of a .ts file, together with the name of the context it stands in.
struct TMessage {
  QString Context;
  QString Source;
  QString Comment;
  QStringList Translations;  // one, or one per plural form
  QString Type;              // "unfinished", "vanished", "obsolete" or empty when finished
  // Set for a text with plural forms; it decides whether Translations holds one text or one per
  // form.
  bool Numerus = false;
};

// Expects the reader on the start tag of a message and leaves it on the matching end tag, so the
// loop in ReadTs can simply read on. Children may come in any order.
void ReadMessage(QXmlStreamReader& xml, const QString& context, std::vector<TMessage>& out) {
  TMessage message;
  message.Context = context;
  message.Numerus = xml.attributes().value(QStringLiteral("numerus")) == QStringLiteral("yes");
  while (xml.readNextStartElement()) {
    if (xml.name() == QStringLiteral("source")) {
      message.Source = xml.readElementText();
    } else if (xml.name() == QStringLiteral("comment")) {
      message.Comment = xml.readElementText();
    } else if (xml.name() == QStringLiteral("translation")) {
      // Taken before the text, because readElementText moves the reader past the start tag and its
      // attributes.
      message.Type = xml.attributes().value(QStringLiteral("type")).toString();
      if (!message.Numerus) {
        // Without plural forms the text stands directly in the element; otherwise each child
        // element holds one form.
        message.Translations << xml.readElementText();
        continue;
      }
      while (xml.readNextStartElement()) message.Translations << xml.readElementText();
    } else {
      // Unknown children are passed over whole, so that nothing nested in them is taken for a
      // child of the message.
      xml.skipCurrentElement();
    }
  }
  out.push_back(message);
}

std::vector<TMessage> ReadTs(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  QXmlStreamReader xml(&file);
  std::vector<TMessage> messages;
  QString context;
  while (!xml.atEnd()) {
    xml.readNext();
    if (!xml.isStartElement()) continue;
    // The name of a context comes before its messages, so the latest name read applies to each
    // message that follows.
    if (xml.name() == QStringLiteral("name")) context = xml.readElementText();
    if (xml.name() == QStringLiteral("message")) ReadMessage(xml, context, messages);
  }
  // atEnd() is also true after a parse error, so without this check a damaged file would look like
  // a short one.
  EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
  return messages;
}

// %1..%99 (also %L1), %n, and the printf-style %d, %s, %u, %x a text may hand on.
QStringList Placeholders(const QString& text) {
  // For example "%L1 / %n" gives "%L1" and "%n". At most two digits are taken, as in Qt's own
  // place markers.
  static const QRegularExpression pattern(QStringLiteral("%(L?[0-9]{1,2}|L?n|l{0,2}[dsux])"));
  QStringList found;
  for (const QRegularExpressionMatch& m : pattern.globalMatch(text)) found << m.captured(0);
  // Sorted because a translation may change the word order: "%2 of %1" matches a source that has
  // %1 first. Repeats are kept, so a marker used twice must appear twice in the translation.
  std::sort(found.begin(), found.end());
  return found;
}

QStringList TsFiles() {
  const QDir dir(QStringLiteral(QUILLON_TRANSLATIONS_DIR));
  QStringList files;
  for (const QString& name : dir.entryList({QStringLiteral("*.ts")}, QDir::Files))
    files << dir.filePath(name);
  return files;
}

// The range covers the common Chinese characters and CJK punctuation, such as 插 at U+63D2.
// Full-width forms such as U+FF08 lie above it and are not detected.
bool HasChinese(const QString& text) {
  return std::any_of(text.begin(), text.end(),
                     [](QChar c) { return c.unicode() >= 0x3000 && c.unicode() < 0xA000; });
}

// The Chinese catalogue translates what is not written in Chinese; a text written in
// Chinese needs no entry there and shows its source.
bool NeedsNoTranslation(const QString& Path, const TMessage& Message) {
  return Path.endsWith(QStringLiteral("quillon_zh.ts")) && HasChinese(Message.Source) &&
         Message.Type == QStringLiteral("unfinished");
}

TEST(Translations, EveryTextIsTranslatedWithItsPlaceholders) {
  ASSERT_FALSE(TsFiles().isEmpty());
  for (const QString& path : TsFiles()) {
    const std::vector<TMessage> messages = ReadTs(path);
    EXPECT_FALSE(messages.empty()) << path.toStdString();
    for (const TMessage& m : messages) {
      const std::string where = QStringLiteral("%1: %2 \"%3\"").arg(path, m.Context, m.Source).toStdString();
      if (NeedsNoTranslation(path, m)) continue;
      EXPECT_TRUE(m.Type.isEmpty()) << where << " is " << m.Type.toStdString();
      ASSERT_FALSE(m.Translations.isEmpty()) << where;
      for (const QString& translation : m.Translations) {
        EXPECT_FALSE(translation.isEmpty()) << where;
        EXPECT_EQ(Placeholders(translation), Placeholders(m.Source))
            << where << " -> " << translation.toStdString();
      }
    }
  }
}

TEST(Translations, TheBuiltInEnglishFileHoldsEveryText) {
  quillontest::App();
  QTranslator translator;
  ASSERT_TRUE(translator.load(TInterfaceTranslation::EnglishFile()));
  for (const TMessage& m : ReadTs(QStringLiteral(QUILLON_TRANSLATIONS_DIR "/quillon_en.ts"))) {
    // A plural text needs a count to choose its form, so the plain lookup below does not fit it.
    if (m.Numerus || m.Translations.isEmpty()) continue;
    const QByteArray context = m.Context.toUtf8(), source = m.Source.toUtf8(), comment = m.Comment.toUtf8();
    // The comment is part of the key, since the same source may be translated differently under
    // another comment. A message without one is looked up with a null pointer.
    EXPECT_EQ(translator.translate(context.constData(), source.constData(),
                                   comment.isEmpty() ? nullptr : comment.constData()),
              m.Translations.front())
        << m.Context.toStdString() << " \"" << m.Source.toStdString() << '"';
  }
}

// Both built-in catalogues hold every finished entry of their source.
TEST(Translations, TheBuiltInChineseFileHoldsEveryText) {
  quillontest::App();
  QTranslator translator;
  ASSERT_TRUE(translator.load(TInterfaceTranslation::ChineseFile()));
  int english = 0;
  for (const TMessage& m : ReadTs(QStringLiteral(QUILLON_TRANSLATIONS_DIR "/quillon_zh.ts"))) {
    if (m.Numerus || m.Translations.isEmpty() || !m.Type.isEmpty()) continue;
    ++english;
    const QByteArray context = m.Context.toUtf8(), source = m.Source.toUtf8(), comment = m.Comment.toUtf8();
    EXPECT_EQ(translator.translate(context.constData(), source.constData(),
                                   comment.isEmpty() ? nullptr : comment.constData()),
              m.Translations.front())
        << m.Context.toStdString() << " \"" << m.Source.toStdString() << '"';
  }
  EXPECT_GT(english, 50);
}

// The texts a hostile trial found English in the Chinese interface: the undo and
// comparison commands, the About labels, the inspector's words, the engines' messages and
// Qt's own buttons.
TEST(Translations, TheChineseInterfaceHasNoEnglishLeftovers) {
  quillontest::App();
  qputenv("QUILLON_LANGUAGE", "zh");
  TInterfaceTranslation translation;
  EXPECT_FALSE(translation.Install());
  const auto zh = [](const char* Context, const char* Text) {
    return QCoreApplication::translate(Context, Text);
  };
  EXPECT_EQ(zh("TEditorMenus", "Undo ") + UndoDescriptionText("Change byte(s)"),
            QStringLiteral("撤消 更改字节"));
  for (const char* text : {"Next difference", "Previous difference"})
    EXPECT_TRUE(HasChinese(zh("TScanMenus", text)));
  for (const char* text : {"Version", "E-mail", "Web", "Physical memory"})
    EXPECT_TRUE(HasChinese(zh("Tdlg_hex_About", text))) << text;
  EXPECT_EQ(zh("TInspector", "ERROR"), QStringLiteral("错误"));
  EXPECT_EQ(zh("TInspector", "unknown"), QStringLiteral("未知"));
  // An engine message as the engine words it, with a file name and a system's reason.
  EXPECT_EQ(EngineMessageText("Cannot open /tmp/a b.bin.\r\n(Permission denied.)"),
            QStringLiteral("无法打开 /tmp/a b.bin。\n（Permission denied。）"));
  // A reason that is an engine message itself is translated too.
  EXPECT_EQ(EngineMessageText("Cannot insert: the document would be 3221225472 bytes; at most "
                              "2,147,483,647 bytes can be edited."),
            QStringLiteral("无法插入：文档将有 3221225472 字节，最多只能编辑 2,147,483,647 字节。"));
  EXPECT_EQ(EngineMessageText("Something new"), QStringLiteral("Something new"));
  if (!translation.QtChineseInstalled()) {
    qunsetenv("QUILLON_LANGUAGE");
    GTEST_SKIP() << "Qt's Chinese catalogue (qt6-translations-l10n) is not installed";
  }
  QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::Cancel);
  EXPECT_TRUE(HasChinese(box.button(QMessageBox::Cancel)->text()))
      << box.button(QMessageBox::Cancel)->text().toStdString();
  qunsetenv("QUILLON_LANGUAGE");
}

// In English the engines' messages read as they are written: every wording the table
// knows has itself as its English.
TEST(Translations, EngineMessagesKeepTheirWordsInEnglish) {
  quillontest::App();
  qputenv("QUILLON_LANGUAGE", "en");
  TInterfaceTranslation translation;
  ASSERT_TRUE(translation.Install());
  for (int i = 0; i < EngineMessageCount(); ++i)
    EXPECT_EQ(QCoreApplication::translate("EngineMessage", EngineMessageWording(i)),
              QString::fromUtf8(EngineMessageWording(i)));
  EXPECT_EQ(EngineMessageText("Invalid page index"), QStringLiteral("Invalid page index"));
  qunsetenv("QUILLON_LANGUAGE");
}

// The table follows the engines' real wording: a message an engine raises is found there.
TEST(Translations, EngineMessagesAsTheEnginesRaiseThem) {
  quillontest::App();
  qputenv("QUILLON_LANGUAGE", "zh");
  TInterfaceTranslation translation;
  translation.Install();
  THexViewedDocument document;
  std::string message;
  try {
    document.LoadFromFile("/nonexistent-folder/file.bin");
  } catch (const std::exception& error) {
    message = error.what();
  }
  ASSERT_FALSE(message.empty());
  EXPECT_TRUE(EngineMessageText(message).startsWith(QStringLiteral("无法打开"))) << message;
  qunsetenv("QUILLON_LANGUAGE");
}

// What would be held in memory whole has a limit even though a document has none: each
// refusal, as the engine raises it, reads in Chinese with both sizes.
TEST(Translations, MemoryLimitRefusalsAsTheEnginesRaiseThem) {
  quillontest::App();
  qputenv("QUILLON_LANGUAGE", "zh");
  TInterfaceTranslation translation;
  translation.Install();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string file = dir.filePath(QStringLiteral("five.bin")).toStdString();
  const std::string pipe = dir.filePath(QStringLiteral("pipe")).toStdString();
  std::ofstream(file, std::ios::binary) << "12345";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  THexViewedDocument document;
  document.NewDocument("t");
  const struct {
    const char* What;
    std::function<void()> Raise;
    QString Expected;
  } cases[] = {
      {"a stream read whole",
       [] {
         std::istringstream stream("12345");
         MeasureStream(stream, "the stream", 2);
       },
       QStringLiteral("无法读取 the stream：数据有 5 字节，一次最多只能读取 2 字节。")},
      {"pasted code",
       [&] {
         PasteCodeBytes(document, {1, 2, 3}, "paste", 2);
       },
       QStringLiteral("无法插入：文本有 3 字节，一次最多只能插入 2 字节。")},
      {"a dropped file", [&] { ReadDroppedFile(file, 4); },
       QStringLiteral("无法打开 %1。\n（文件有 5 字节，一次最多只能拖放 4 字节。）")
           .arg(QString::fromStdString(file))},
      {"a dropped pipe", [&] { ReadDroppedFile(pipe, 4); },
       QStringLiteral("无法打开 %1。\n（不是普通文件。）").arg(QString::fromStdString(pipe))},
  };
  for (const auto& c : cases) {
    std::string message;
    try {
      c.Raise();
    } catch (const std::exception& error) {
      message = error.what();
    }
    EXPECT_EQ(EngineMessageText(message), c.Expected) << c.What << ": " << message;
  }
  EXPECT_EQ(document.DataSize(), 0);
  qunsetenv("QUILLON_LANGUAGE");
}

// The undo steps' default descriptions come from the engine; each has an English text.
TEST(Translations, UndoStepDescriptionsAreTranslated) {
  quillontest::App();
  // Must come before Install, which picks the language from it.
  qputenv("QUILLON_LANGUAGE", "en");
  TInterfaceTranslation translation;
  ASSERT_TRUE(translation.Install());
  for (const char* description : UndoKindDescriptions) {
    EXPECT_FALSE(HasChinese(UndoDescriptionText(description))) << description;
  }
  EXPECT_EQ(UndoDescriptionText("插入半字节"), QStringLiteral("Insert nibble"));
  EXPECT_EQ(UndoDescriptionText("Pasted 替换"), QStringLiteral("Pasted 替换"));  // an editor's own text stays
  qunsetenv("QUILLON_LANGUAGE");
}

// The calculator palette's categories, hints and command captions come from the engine;
// its vocabulary captions ("sin", "pi") stay as they are.
TEST(Translations, CalculatorPaletteTextsAreTranslated) {
  quillontest::App();
  qputenv("QUILLON_LANGUAGE", "en");
  TInterfaceTranslation translation;
  ASSERT_TRUE(translation.Install());
  // The text is copied into a std::string because a string_view need not end in a null character,
  // which translate requires.
  const auto english = [](std::string_view text) {
    return QCoreApplication::translate("TfrmCalculator", std::string(text).c_str());
  };
  for (const TCalcPaletteCategory& category : CalculatorPalette()) {
    EXPECT_FALSE(HasChinese(english(category.Caption))) << category.Caption;
    for (const TCalcPaletteButton& button : category.Buttons) {
      EXPECT_FALSE(HasChinese(english(button.Caption))) << button.Caption;
      EXPECT_FALSE(HasChinese(english(button.Hint))) << button.Hint;
    }
  }
  EXPECT_EQ(english("sin"), QStringLiteral("sin"));
  qunsetenv("QUILLON_LANGUAGE");
}

// Texts that are longer in English than in Chinese still fit where they are shown.
TEST(Translations, LongerEnglishTextsFitTheirPlaces) {
  quillontest::App();
  qputenv("QUILLON_LANGUAGE", "en");
  TInterfaceTranslation translation;
  ASSERT_TRUE(translation.Install());
  Tdlg_hex_Convert convert(nullptr);
  convert.show();
  for (QListWidget* list : {convert.lb1, convert.lb2}) {
    ASSERT_EQ(list->count(), Tdlg_hex_Convert::KindCount);
    for (int row = 0; row < list->count(); ++row) {
      const QString text = list->item(row)->text();
      EXPECT_FALSE(HasChinese(text)) << text.toStdString();
      EXPECT_LE(list->fontMetrics().horizontalAdvance(text) + 4, list->viewport()->width())
          << text.toStdString();
    }
  }
  qunsetenv("QUILLON_LANGUAGE");
}

class FrameLanguageTest : public testing::Test {
 protected:
  // Runs after a failed test too, so the chosen language does not reach tests that follow in the
  // same process.
  void TearDown() override { qunsetenv("QUILLON_LANGUAGE"); }

  // The caption of the frame's first menu when it starts with QUILLON_LANGUAGE=language.
  QString FirstMenuCaption(const char* language) {
    qputenv("QUILLON_LANGUAGE", language);
    TInterfaceTranslation translation;
    translation.Install();
    // Built after the translation is installed, since the menus get their texts as the frame is
    // constructed. Being declared later, it is also destroyed first, while the translator is still
    // in place.
    Twnd_hex_Main frame(FMessages, FDialogs);
    const QList<QAction*> menus = frame.menuBar()->actions();
    return menus.isEmpty() ? QString() : menus.front()->text();
  }

  quillontest::TPrivateSettings FSettings;
  TScriptedMessages FMessages;
  TScriptedFileDialogs FDialogs;
};

TEST_F(FrameLanguageTest, TheFileMenuSpeaksTheChosenLanguage) {
  EXPECT_EQ(FirstMenuCaption("en"), QStringLiteral("File"));
  EXPECT_EQ(FirstMenuCaption("zh"), QStringLiteral("文件"));
  EXPECT_EQ(FirstMenuCaption("en"), QStringLiteral("File"));  // the translator is removed and added again
}

}  // namespace
