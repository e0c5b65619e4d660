#pragma once
// The program's settings store: QSettings of organisation "Tarvik", application
// "Quillon", every value under the group "4.x/<Window>" (for example "4.x/wnd_hex_Main").
// Booleans are written as the text "TRUE" or "FALSE" and read back from "TRUE", "YES",
// "Y", "FALSE", "NO" or "N" in any case. A missing, unreadable or out-of-range value reads
// as the caller's default, so a damaged store never stops a window from opening.
#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>

class TQuillonSettings {
 public:
  static constexpr const char* Organisation = "Tarvik";
  static constexpr const char* Application = "Quillon";
  static constexpr const char* Root = "4.x";

  // Window: the sub-group of the window ("wnd_hex_Main", "mdi_hex_Editor").
  explicit TQuillonSettings(const QString& Window);
  ~TQuillonSettings();
  TQuillonSettings(const TQuillonSettings&) = delete;
  TQuillonSettings& operator=(const TQuillonSettings&) = delete;

  bool Contains(const QString& Key) const;
  void Remove(const QString& Key);

  bool ReadBool(const QString& Key, bool Default) const;
  void WriteBool(const QString& Key, bool Value);
  // A decimal value within Min..Max, else Default.
  int ReadInt(const QString& Key, int Default, int Min, int Max) const;
  void WriteInt(const QString& Key, int Value);
  QString ReadString(const QString& Key, const QString& Default = QString()) const;
  void WriteString(const QString& Key, const QString& Value);
  // Binary values (splitter states) kept as hexadecimal text; a value that is not
  // hexadecimal reads as empty.
  QByteArray ReadBytes(const QString& Key) const;
  void WriteBytes(const QString& Key, const QByteArray& Value);
  // A numbered list: Key0, Key1, ... (empty entries skipped), at most MaxCount entries.
  QStringList ReadList(const QString& Key, int MaxCount) const;
  void WriteList(const QString& Key, const QStringList& Values);

  // Writes pending values to the store now.
  void Sync();

 private:
  QString Text(const QString& Key) const;

  std::unique_ptr<QSettings> FStore;
};
