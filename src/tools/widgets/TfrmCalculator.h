#pragma once
// The calculator panel: a history list of inputs and results, a command line below it
// and the palette at the bottom. It owns its calculator, so variables last from one
// input to the next. Enter released in the command line or the history runs the
// command line; a double click on a history line puts an edited copy of it into the
// command line; Ctrl+C in the history copies the selected lines' payloads.
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "tools/engine/CalculatorPalette.h"

class QLineEdit;
class QListWidget;
class TCalcPalette;
class TCalculator;

class TfrmCalculator : public QWidget {
  Q_OBJECT
 public:
  // Asks for a line's new text: caption, prompt, the text to start from. Nothing on Cancel.
  using TPrompt = std::function<std::optional<QString>(const QString&, const QString&, const QString&)>;

  explicit TfrmCalculator(QWidget* Parent = nullptr);
  ~TfrmCalculator() override;

  QListWidget* Box() const { return FBox; }
  QLineEdit* CmdLine() const { return FCmdLine; }
  TCalcPalette* Palette() const { return FPalette; }
  TCalculator& Calculator() { return *FCalculator; }
  // The platform's input dialog unless replaced.
  void SetPrompt(TPrompt Prompt) { FPrompt = std::move(Prompt); }

  // Runs the command line's text and appends the lines it yields.
  void ExecuteCommandLine();
  // The palette's insertion into the command line, which then takes the focus.
  void ButtonClick(const TCalcPaletteButton& Button);
  // Edits the selected history line's payload into the command line.
  void BoxDblClick();
  // The payloads of the selected history lines, one per line, to the clipboard.
  void CopySelection();
  void ClearHistory();

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void BuildBox();
  void ShowBoxMenu(const QPoint& Position);
  char DecimalSeparator() const;
  QListWidget* FBox = nullptr;
  QLineEdit* FCmdLine = nullptr;
  TCalcPalette* FPalette = nullptr;
  std::unique_ptr<TCalculator> FCalculator;
  TPrompt FPrompt;
};
