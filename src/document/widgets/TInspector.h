#pragma once
// The data inspector's tree: the 41 rows of position, data and summary values, categories
// in bold, values coloured by kind (navy, red for hexadecimal, green for binary, blue for
// signed; lighter shades on a dark palette), recent dates on yellow. It only shows texts:
// what they say is computed elsewhere (InspectorTexts, the digest passes).
//
// The start offset is edited here: double-click it (or press F2 on it) and type a number;
// StartOffsetEdited reports the parsed value (0 for text that is not a number) and the
// offset's hexadecimal and binary rows follow at once. The rows of values at the caret
// (InspectorRowTakesValue) are edited the same way; OnValueEdited hands on the text typed,
// and the row shows it until the next refresh. A cancelled edit reports nothing. Ctrl+Page Up
// collapses every row, Ctrl+Page Down expands every row. The tooltip of a row is its
// whole value text.
#include <QString>
#include <QTreeWidget>
#include <cstdint>
#include <functional>

#include "document/engine/InspectorRows.h"

class TInspector : public QTreeWidget {
  Q_OBJECT
 public:
  explicit TInspector(QWidget* Parent = nullptr);

  // The row at an index of the tree, counted from 0 in display order.
  QTreeWidgetItem* Row(int Index) const;
  QString ValueText(int Index) const;
  QString CaptionText(int Index) const;
  bool IsHighlighted(int Index) const;

  // Writes the rows that got a text; the others keep theirs. Date rows that got a text
  // are marked by Texts.Highlighted.
  void ShowTexts(const TInspectorTexts& Texts);
  void SetValueText(int Index, const QString& Text);

  // The width that shows the widest values whole (a GUID, a date and time) beside the
  // captions: the panel's width until the user chooses another.
  int PreferredWidth() const;

  // Collapses or expands every row.
  void CollapseRows();
  void ExpandRows();

  std::function<void(int32_t StartOffset)> OnStartOffsetEdited;
  std::function<void(int Row, const QString& Text)> OnValueEdited;

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
  void changeEvent(QEvent* Event) override;

 private:
  void BuildRows();
  void ApplyColours();
  void SetHighlighted(int Index, bool Value);
  void EditValue(QTreeWidgetItem* Item);
  void ValueEdited(QTreeWidgetItem* Item, int Column);
  QColor ValueColour(TInspectorRowKind Kind) const;
  std::array<QTreeWidgetItem*, InspectorRowCount> FRows{};
  std::array<bool, InspectorRowCount> FHighlighted{};
  bool FWriting = false;
};
