#pragma once
// Keeps the program's one interpreter viewer: creates it on first use as a tool window of
// the frame, placed where it was last time (or centred on the frame), refreshes it from a
// document's selection and shows it. Its place and its inflate limit live in the
// settings store under "mdi_hex_Interpret".
#include <QObject>

class QWidget;
class THexViewedDocument;
class Twnd_hex_Interpret;

class TInterpreterHost : public QObject {
  Q_OBJECT
 public:
  // Default and bounds of the "InflateLimitMB" setting.
  static constexpr int DefaultInflateLimitMB = 256;
  static constexpr int MaxInflateLimitMB = 2047;

  explicit TInterpreterHost(QWidget* Frame);
  ~TInterpreterHost() override;

  void ShowInterpreter(const THexViewedDocument& Document);
  // Null until first shown.
  Twnd_hex_Interpret* Window() const { return FWindow; }
  // Writes the viewer's place (nothing when it was never shown).
  void SaveSettings() const;

 private:
  void Create();
  QWidget* FFrame;
  Twnd_hex_Interpret* FWindow = nullptr;  // a child of the frame
};
