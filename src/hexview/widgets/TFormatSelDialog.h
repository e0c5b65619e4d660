#pragma once
// Asks which of several offered formats a paste or drop should take. One line per format in
// the order given; the format picked last time (LastChosenFormat, kept for the process) is
// preselected. The "Hex text" check box is enabled only while a text line is selected and
// decides whether that text is read as hex digit pairs.
#include <QDialog>
#include <cstdint>
#include <vector>

class QCheckBox;
class QListWidget;
class QPushButton;

class TFormatSelDialog : public QDialog {
  Q_OBJECT
 public:
  TFormatSelDialog(const std::vector<uint16_t>& Formats, bool HexText, QWidget* Parent = nullptr);

  // The format the user picked last in this process (-1: none yet).
  static int LastChosenFormat;

  // After acceptance: the chosen format, and whether text is read as hex digit pairs (the
  // given value unless a text line was chosen).
  uint16_t ChosenFormat() const { return FChosen; }
  bool HexText() const { return FHexText; }

  QListWidget* List() const { return FList; }
  QCheckBox* HexTextBox() const { return FHexBox; }
  QPushButton* OkButton() const { return FOk; }

  void accept() override;

 protected:
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void UpdateHexTextBox();
  uint16_t SelectedFormat() const;

  std::vector<uint16_t> FFormats;
  QListWidget* FList;
  QCheckBox* FHexBox;
  QPushButton* FOk;
  QPushButton* FCancel;
  uint16_t FChosen = 0;
  bool FHexText;
};
