#pragma once
// Runs the disk and memory pickers modally, owned by Owner (the active window when none
// is given), and returns what was chosen. A field that is not a number raises
// EConvertError after the dialog has closed; nothing is returned then.
#include <cstdint>
#include <string>

#include "sources/engine/DiskCode.h"
#include "sources/engine/TDevicePaths.h"

class QWidget;

struct TDiskPickerResult {
  bool Accepted = false;
  TDiskCode Code = 0;
  int64_t Start = 0;
  int64_t Count = 0;
  std::string Title;
};

struct TMemoryPickerResult {
  bool Accepted = false;
  uint32_t Start = 0;
  uint32_t Size = 0;
  std::string Title;
};

TDiskPickerResult ExecuteDiskPicker(QWidget* Owner = nullptr,
                                    const TDevicePaths& Paths = TDevicePaths::FromEnvironment());
TMemoryPickerResult ExecuteMemoryPicker(QWidget* Owner = nullptr);
