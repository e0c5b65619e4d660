// The English translation: every text finished, its placeholders kept, built into the
// program, and chosen by QUILLON_LANGUAGE when the frame starts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>
#include <algorithm>
#include <memory>

#include "document/widgets/ScriptedServices.h"
#include "document/widgets/UndoDescriptionText.h"
#include "document/widgets/WidgetTestSupport.h"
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

TEST(Translations, EveryTextIsTranslatedWithItsPlaceholders) {
  // With no files found the loop below would check nothing and still pass.
  ASSERT_FALSE(TsFiles().isEmpty());
  for (const QString& path : TsFiles()) {
    const std::vector<TMessage> messages = ReadTs(path);
    EXPECT_FALSE(messages.empty()) << path.toStdString();
    for (const TMessage& m : messages) {
      // The three values go into one arg() call, which fills all markers in a single pass. Chained
      // calls would also replace a %1 or %2 that is part of the source text.
      const std::string where = QStringLiteral("%1: %2 \"%3\"").arg(path, m.Context, m.Source).toStdString();
      EXPECT_TRUE(m.Type.isEmpty()) << where << " is " << m.Type.toStdString();
      ASSERT_FALSE(m.Translations.isEmpty()) << where;
      for (const QString& translation : m.Translations) {
        EXPECT_FALSE(translation.isEmpty()) << where;
        // This holds for each plural form on its own, so a singular form may not drop its %n.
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

// The range covers the common Chinese characters and CJK punctuation, such as 插 at U+63D2.
// Full-width forms such as U+FF08 lie above it and are not detected.
bool HasChinese(const QString& text) {
  return std::any_of(text.begin(), text.end(),
                     [](QChar c) { return c.unicode() >= 0x3000 && c.unicode() < 0xA000; });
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
