/*
 * Sets the print settings' defaults and moves them between THexPrintSettings and the settings
 * store. Restoring changes a copy of the print options and hands it back in one call, then deals
 * with the font and the choice between the editor's font and the print font. What is missing from
 * the store falls back to the value in force, so defaults have to be applied before restoring, not
 * after.
 */
#include "document/widgets/PrintSettingsStore.h"

#include <QFont>

#include "document/widgets/TQuillonSettings.h"
#include "hexview/widgets/TCustomHexEditor.h"
#include "hexview/widgets/THexPrintSettings.h"

namespace {

// Margin indexes run from 1 to 4, so the key of a margin stands at its index minus 1; reordering
// this list would swap stored margins.
const char* const MarginKeys[] = {"PrintMarginLeft", "PrintMarginTop", "PrintMarginRight",
                                  "PrintMarginBottom"};

}  // namespace

void ApplyPrintDefaults(THexPrintSettings& Settings) {
  // Starts from fresh options, so margins, header and footer set earlier are replaced as well.
  THexPrintOptions options;
  options.SetFlags({pfSelectionBold, pfUseBackgroundColor});
  Settings.SetPrintOptions(options);
  // 11 pixels on a 96-dpi screen: 8 points.
  QFont font = TCustomHexEditor::DefaultFont();
  font.setPointSize(8);
  Settings.SetPrintFont(font);
}

void RestorePrintSettings(const TQuillonSettings& Store, THexPrintSettings& Settings) {
  THexPrintOptions options = Settings.PrintOptions();
  for (int index = 1; index <= 4; ++index)
    options.SetMargin(
        index, Store.ReadInt(QString::fromLatin1(MarginKeys[index - 1]), options.Margin(index), 0, 1000));
  options.SetPageHeader(
      Store.ReadString(QStringLiteral("PrintPageHeader"), QString::fromStdString(options.PageHeader()))
          .toStdString());
  options.SetPageFooter(
      Store.ReadString(QStringLiteral("PrintPageFooter"), QString::fromStdString(options.PageFooter()))
          .toStdString());
  // The range 0 to 63 covers six flag bits, so the cast to eight bits loses nothing.
  options.SetFlags(THexPrintFlags::FromBits(
      static_cast<uint8_t>(Store.ReadInt(QStringLiteral("PrintFlags"), options.Flags().Bits(), 0, 63))));
  Settings.SetPrintOptions(options);
  // Read before the font is touched and applied after it, so the choice holds whatever setting the
  // font does to it.
  const bool useEditorFont =
      Store.ReadBool(QStringLiteral("UseEditorFontForPrinting"), Settings.UseEditorFontForPrinting());
  QFont font = Settings.PrintFont();
  const QString fontText = Store.ReadString(QStringLiteral("PrintFont"));
  // An empty text means that no font is stored, and fromString returns false for text it can't
  // parse; in both cases the print font stays as it is.
  if (!fontText.isEmpty() && font.fromString(fontText)) Settings.ResetPrintFont(font);
  Settings.SetUseEditorFontForPrinting(useEditorFont);
}

void StorePrintSettings(TQuillonSettings& Store, const THexPrintSettings& Settings) {
  const THexPrintOptions& options = Settings.PrintOptions();
  for (int index = 1; index <= 4; ++index)
    Store.WriteInt(QString::fromLatin1(MarginKeys[index - 1]), options.Margin(index));
  Store.WriteString(QStringLiteral("PrintPageHeader"), QString::fromStdString(options.PageHeader()));
  Store.WriteString(QStringLiteral("PrintPageFooter"), QString::fromStdString(options.PageFooter()));
  Store.WriteInt(QStringLiteral("PrintFlags"), options.Flags().Bits());
  // toString writes the form that fromString reads back when restoring.
  Store.WriteString(QStringLiteral("PrintFont"), Settings.PrintFont().toString());
  Store.WriteBool(QStringLiteral("UseEditorFontForPrinting"), Settings.UseEditorFontForPrinting());
}
