#pragma once
// The About box: the program's name and version, the operating system, the physical
// memory in kilobytes, the maker's contact entries (opened by the desktop when clicked)
// and a text box; closed with "确定".
//
// The contact entries come from the settings group "4.x/About" (keys "EMail" and
// "WebSite"); an empty value hides its entry.
#include <QDialog>
#include <QString>
#include <cstdint>

class Tdlg_hex_About : public QDialog {
  Q_OBJECT
 public:
  explicit Tdlg_hex_About(QWidget* parent = nullptr);

  // "%s: %0.0n KB" filled in: the label, then the amount with thousands separators.
  static QString MemoryText(uint64_t kilobytes);
  // The machine's physical memory in kilobytes (0 when it cannot be told).
  static uint64_t PhysicalMemoryKB();
  static QString OperatingSystem();

 private:
  void AddContacts(class QVBoxLayout* layout);
};
