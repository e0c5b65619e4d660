#pragma once
// Writes a value typed into an inspector row at the caret of the document: the engine reads
// the text as the row shows values (InspectorEntryBytes, with the locale's date format and
// decimal separator from here) and writes it as one "Edit value" step
// (WriteInspectorValue). A text that does not fit, a read-only view or a value running
// past the end in overwrite mode is refused with a translated std::runtime_error for the
// window to show; the rows are refreshed then, so the typed text goes away.
#include <QCoreApplication>
#include <QString>
#include <optional>
#include <string_view>

#include "document/engine/InspectorDates.h"

class THexViewedDocument;
class TInspectorUpdater;

class TInspectorValueWriter {
  Q_DECLARE_TR_FUNCTIONS(TInspectorValueWriter)
 public:
  TInspectorValueWriter(THexViewedDocument& Document, TInspectorUpdater& Updater)
      : FDocument(Document), FUpdater(Updater) {}

  void Write(int Row, const QString& Text);

  // A date and time in the locale's short date and long time format, or its date alone.
  static std::optional<TInspectorDateTime> ParseLocaleDate(std::string_view Text);

 private:
  [[noreturn]] void Refuse(const QString& Message);

  THexViewedDocument& FDocument;
  TInspectorUpdater& FUpdater;
};
