#pragma once
// The print settings a hex view keeps for its document: the options (margins, templates,
// flags), the print font, and whether the view's own font is printed instead of it.
#include <QFont>

#include "hexview/engine/THexPrintOptions.h"

class THexPrintSettings {
 public:
  const THexPrintOptions& PrintOptions() const { return FOptions; }
  void SetPrintOptions(const THexPrintOptions& Value) { FOptions = Value; }

  const QFont& PrintFont() const { return FFont; }
  // Choosing a print font means printing with it: UseEditorFontForPrinting turns off.
  void SetPrintFont(const QFont& Value) {
    FFont = Value;
    FUseEditorFont = false;
  }
  // Replaces the font alone (the copy of the view's font a new view starts with).
  void ResetPrintFont(const QFont& Value) { FFont = Value; }

  bool UseEditorFontForPrinting() const { return FUseEditorFont; }
  void SetUseEditorFontForPrinting(bool Value) { FUseEditorFont = Value; }

 private:
  THexPrintOptions FOptions;
  QFont FFont;
  bool FUseEditorFont = true;
};
