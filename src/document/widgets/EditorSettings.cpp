#include "document/widgets/EditorSettings.h"

#include <climits>
#include <functional>

#include "document/widgets/TQuillonSettings.h"
#include "hexview/engine/EHexEditor.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/widgets/TCustomHexEditor.h"

namespace {

// Runs a setter and swallows its refusal: the previous value stays.
void Try(const std::function<void()>& Setter) {
  // Only EHexEditor counts as a refusal; any other exception passes through to the caller.
  try {
    Setter();
  } catch (const EHexEditor&) {
  }
}

}  // namespace

void RestoreEditorSettings(const TQuillonSettings& Store, TCustomHexEditor& Control) {
  THexViewedDocument& Document = Control.Document();
  const THexLayout& now = Document.Layout();
  auto readInt = [&](const char* Key, int Current, int Min, int Max) {
    return Store.ReadInt(QString::fromLatin1(Key), Current, Min, Max);
  };
  auto readBool = [&](const char* Key, bool Current) {
    return Store.ReadBool(QString::fromLatin1(Key), Current);
  };

  const bool unicode = readBool("UnicodeChars", now.UnicodeChars());
  if (!unicode) Try([&] { Document.SetUnicodeChars(false); });
  Try([&] { Document.SetBytesPerRow(readInt("BytesPerRow", now.BytesPerRow(), 1, 256)); });
  Try([&] { Document.SetBytesPerColumn(readInt("BytesPerColumn", now.BytesPerColumn(), 1, 256)); });
  Document.SetBytesPerBlock(readInt("BytesPerBlock", now.BytesPerBlock(), -1, INT_MAX));
  if (unicode) Try([&] { Document.SetUnicodeChars(true); });
  Try([&] { Document.SetBytesPerUnit(readInt("BytesPerUnit", now.BytesPerUnit(), 1, 8)); });
  Try([&] {
    Document.SetTranslation(
        static_cast<THexTranslationKind>(readInt("Translation", now.Translation(), 0, tkUtf8)));
  });
  Document.SetUnicodeBigEndian(readBool("UnicodeBigEndian", now.UnicodeBigEndian()));
  Document.SetRulerNumberBase(readInt("RulerNumberBase", now.RulerNumberBase(), 2, 16));
  Document.SetSwapNibbles(readBool("SwapNibbles", now.SwapNibbles()));
  Document.SetShowRuler(readBool("ShowRuler", now.ShowRuler()));
  const QString format =
      Store.ReadString(QStringLiteral("OffsetFormat"), QString::fromStdString(now.OffsetFormat()));
  Try([&] { Document.SetOffsetFormat(format.toStdString()); });
  Control.SetDrawGridLines(readBool("DrawGridLines", Control.DrawGridLines()));
  Control.SetDrawGutter3D(readBool("DrawGutter3D", Control.DrawGutter3D()));
}

void StoreEditorSettings(TQuillonSettings& Store, const TCustomHexEditor& Control) {
  const THexLayout& layout = Control.Document().Layout();
  auto writeInt = [&](const char* Key, int Value) { Store.WriteInt(QString::fromLatin1(Key), Value); };
  auto writeBool = [&](const char* Key, bool Value) { Store.WriteBool(QString::fromLatin1(Key), Value); };
  writeInt("BytesPerBlock", layout.BytesPerBlock());
  writeInt("BytesPerColumn", layout.BytesPerColumn());
  writeInt("BytesPerRow", layout.BytesPerRow());
  writeInt("BytesPerUnit", layout.BytesPerUnit());
  writeBool("DrawGridLines", Control.DrawGridLines());
  writeBool("DrawGutter3D", Control.DrawGutter3D());
  Store.WriteString(QStringLiteral("OffsetFormat"), QString::fromStdString(layout.OffsetFormat()));
  writeInt("RulerNumberBase", layout.RulerNumberBase());
  writeBool("SwapNibbles", layout.SwapNibbles());
  writeBool("UnicodeBigEndian", layout.UnicodeBigEndian());
  writeBool("UnicodeChars", layout.UnicodeChars());
  writeBool("ShowRuler", layout.ShowRuler());
  // Stored as the number of the enum value, so renumbering THexTranslationKind would change the
  // meaning of settings already saved.
  writeInt("Translation", layout.Translation());
}
