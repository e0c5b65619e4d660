/*
 * Connects a command line, a history list and a button palette to one calculator.
 * ExecuteCommandLine passes the typed text to ExecuteCalculatorLine and stores the lines it
 * returns as list items, each in the text form made by CalculatorHistoryText. Copying and
 * double-clicking read the payload back out of that item text with ParseCalculatorHistoryText, so
 * both depend on the two functions agreeing on the format. Palette clicks and the edit prompt
 * rewrite the command line without calculating anything.
 */
#include "tools/widgets/TfrmCalculator.h"

#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>
#include <algorithm>

#include "hexview/widgets/TCustomHexEditor.h"
#include "tools/engine/CalculatorCommand.h"
#include "tools/engine/CalculatorHistory.h"
#include "tools/engine/TCalculator.h"
#include "tools/widgets/TCalcHistoryDelegate.h"
#include "tools/widgets/TCalcPalette.h"

namespace {

constexpr int kPaletteHeight = 149;

std::optional<QString> AskWithDialog(QWidget* Owner, const QString& Caption, const QString& Prompt,
                                     const QString& Text) {
  bool ok = false;
  // The ok flag, not an empty answer, marks Cancel: accepting an empty text returns an empty
  // string, which then empties the command line.
  const QString answer = QInputDialog::getText(Owner, Caption, Prompt, QLineEdit::Normal, Text, &ok);
  if (!ok) return std::nullopt;
  return answer;
}

bool IsPlainEnter(const QKeyEvent& Event) {
  const bool enter = Event.key() == Qt::Key_Return || Event.key() == Qt::Key_Enter;
  // Enter on the numeric keypad carries KeypadModifier, so that bit is masked out first;
  // Shift+Enter or Ctrl+Enter still fails the test.
  return enter && (Event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

TfrmCalculator::TfrmCalculator(QWidget* Parent)
    : QWidget(Parent), FCalculator(std::make_unique<TCalculator>()) {
  setObjectName(QStringLiteral("TfrmCalculator"));
  FPrompt = [this](const QString& Caption, const QString& Prompt, const QString& Text) {
    return AskWithDialog(this, Caption, Prompt, Text);
  };
  // Has to run before the layout and the tab order below, which both use FBox.
  BuildBox();
  FCmdLine = new QLineEdit(this);
  FCmdLine->setObjectName(QStringLiteral("CmdLine"));
  FCmdLine->setFont(TCustomHexEditor::DefaultFont());
  FCmdLine->setFrame(false);
  QPalette white = FCmdLine->palette();
  white.setColor(QPalette::Base, Qt::white);
  white.setColor(QPalette::Text, Qt::black);
  FCmdLine->setPalette(white);
  FCmdLine->installEventFilter(this);
  FPalette = new TCalcPalette(this);
  FPalette->setFixedHeight(kPaletteHeight);
  connect(FPalette, &TCalcPalette::ButtonClicked, this, &TfrmCalculator::ButtonClick);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(1);
  layout->addWidget(FBox, 1);
  layout->addWidget(FCmdLine);
  layout->addWidget(FPalette);
  setFocusProxy(FCmdLine);
  setTabOrder(FCmdLine, FBox);
}

// Defined here, where TCalculator is a complete type; the header only forward-declares it, and the
// unique_ptr needs the full type to delete it.
TfrmCalculator::~TfrmCalculator() = default;

void TfrmCalculator::BuildBox() {
  FBox = new QListWidget(this);
  FBox->setObjectName(QStringLiteral("Box"));
  FBox->setFrameShape(QFrame::NoFrame);
  FBox->setFont(TCustomHexEditor::DefaultFont());
  FBox->setSelectionMode(QAbstractItemView::ExtendedSelection);
  // Lets the list assume one height for all rows, so a long error has to become several items
  // rather than one taller item.
  FBox->setUniformItemSizes(true);
  FBox->setItemDelegate(new TCalcHistoryDelegate(FBox));
  // The tooltip colours, as a note pad beside the documents.
  QPalette palette = FBox->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::ToolTipBase));
  palette.setColor(QPalette::Text, palette.color(QPalette::ToolTipText));
  FBox->setPalette(palette);
  FBox->setContextMenuPolicy(Qt::CustomContextMenu);
  FBox->installEventFilter(this);
  connect(FBox, &QListWidget::itemDoubleClicked, this, &TfrmCalculator::BoxDblClick);
  connect(FBox, &QWidget::customContextMenuRequested, this, &TfrmCalculator::ShowBoxMenu);
}

// The calculator takes a single char, so a separator that is longer or outside ASCII falls back to
// '.': a German locale gives ',', while the Arabic separator U+066B gives '.'.
char TfrmCalculator::DecimalSeparator() const {
  const QString point = locale().decimalPoint();
  return point.size() == 1 && point[0].unicode() < 0x80 ? static_cast<char>(point[0].unicode()) : '.';
}

void TfrmCalculator::ExecuteCommandLine() {
  const QString text = FCmdLine->text();
  // Selects the input so that, if it stays after the run, the next typing replaces it.
  FCmdLine->selectAll();
  const std::vector<TCalcLine> lines =
      ExecuteCalculatorLine(*FCalculator, text.toStdString(), DecimalSeparator());
  // An error is broken into lines as wide as the panel, so that none of it is cut off.
  QFont errorFont = FBox->font();
  errorFont.setBold(CalculatorLineStyle(lkError, false).Bold);
  const int charWidth = std::max(1, QFontMetrics(errorFont).horizontalAdvance(QLatin1Char('0')));
  // With 284 pixels left for the payload and digits 7 pixels wide, this gives 40 columns. A very
  // narrow panel can make the quotient small or negative; the minimum of 8 is applied before the
  // cast, so size_t never receives a negative number.
  const auto columns =
      static_cast<size_t>(std::max(8, (FBox->viewport()->width() - CalculatorPayloadX - 4) / charWidth));
  for (const TCalcLine& line : lines) {
    if (line.Kind != lkError) {
      FBox->addItem(QString::fromStdString(CalculatorHistoryText(line)));
      continue;
    }
    for (const std::string& piece : WrapCalculatorText(line.Text, columns))
      FBox->addItem(QString::fromStdString(CalculatorHistoryText({lkError, piece})));
  }
  // Input that yields no lines, or whose first line is a variable, is cleared from the command
  // line; otherwise the text stays there, selected. The empty test must come first because front()
  // needs an element.
  const bool command = lines.empty() || lines.front().Kind == lkVariable;
  if (command) FCmdLine->clear();
  if (FBox->count() > 0) {
    FBox->setCurrentRow(FBox->count() - 1);
    FBox->scrollToBottom();
    // Making the last row current also selects it, so the selection is dropped afterwards;
    // otherwise each run would leave a line marked for copying.
    FBox->clearSelection();
  }
}

void TfrmCalculator::ButtonClick(const TCalcPaletteButton& Button) {
  // The insertion works on the whole text, not at the cursor, and setText replaces everything;
  // end(false) below then puts the cursor after the text with nothing selected.
  FCmdLine->setText(QString::fromStdString(CalculatorPaletteInsert(FCmdLine->text().toStdString(), Button)));
  FCmdLine->setFocus();
  FCmdLine->end(false);
}

void TfrmCalculator::BoxDblClick() {
  QListWidgetItem* item = FBox->currentItem();
  if (item == nullptr || !item->isSelected()) return;
  const int row = FBox->row(item);
  const TCalcHistoryEntry entry = ParseCalculatorHistoryText(item->text().toStdString());
  // Rows count from 0, so the third line is announced as "Line #2". The number is put in after
  // tr(), which keeps the translatable text constant.
  const QString prompt = tr("Line #%d").replace(QStringLiteral("%d"), QString::number(row));
  if (auto answer = FPrompt(tr("Calculator"), prompt, QString::fromStdString(entry.Payload)))
    FCmdLine->setText(*answer);
}

void TfrmCalculator::CopySelection() {
  QStringList payloads;
  // Walking by row gives the lines from top to bottom whatever order they were selected in. An
  // error that was split on entry is copied as its separate pieces, and with nothing selected the
  // clipboard keeps its content.
  for (int row = 0; row < FBox->count(); ++row) {
    if (FBox->item(row)->isSelected())
      payloads.append(
          QString::fromStdString(ParseCalculatorHistoryText(FBox->item(row)->text().toStdString()).Payload));
  }
  if (!payloads.isEmpty()) QApplication::clipboard()->setText(payloads.join(QLatin1Char('\n')));
}

void TfrmCalculator::ClearHistory() {
  // Removes the list items only; the calculator's variables and the command line stay as they are.
  FBox->clear();
}

void TfrmCalculator::ShowBoxMenu(const QPoint& Position) {
  QMenu menu(this);
  QAction* copy = menu.addAction(tr("复制"), this, &TfrmCalculator::CopySelection);
  copy->setEnabled(!FBox->selectedItems().isEmpty());
  menu.addAction(tr("清除历史记录"), this, &TfrmCalculator::ClearHistory)->setEnabled(FBox->count() > 0);
  // The position arrives in viewport coordinates, hence the mapping through viewport(). exec()
  // blocks until the menu closes, so the menu can live on the stack.
  menu.exec(FBox->viewport()->mapToGlobal(Position));
}

bool TfrmCalculator::eventFilter(QObject* Watched, QEvent* Event) {
  // Watched is not tested here, so Enter works alike in both widgets that BuildBox and the
  // constructor put under this filter. The type test must precede the cast, since only key events
  // are QKeyEvent objects.
  if (Event->type() == QEvent::KeyRelease && IsPlainEnter(static_cast<QKeyEvent&>(*Event))) {
    ExecuteCommandLine();
    return true;
  }
  // Limited to the list, so that Ctrl+C in the command line still copies the text selected there.
  if (Watched == FBox && Event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(Event)->matches(QKeySequence::Copy)) {
    CopySelection();
    return true;
  }
  return QWidget::eventFilter(Watched, Event);
}
