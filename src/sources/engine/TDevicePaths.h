#pragma once
// Where the device readers find the system: the sysfs root, the folder of device nodes
// and the physical-memory device. The defaults are the running system; tests and saved
// dumps point them at fixture trees, image files and sparse files instead.
#include <functional>
#include <string>

struct TDevicePaths {
  std::string SysRoot = "/sys";
  std::string DevDir = "/dev";
  std::string MemoryDevice = "/dev/mem";
  // Opens a path read-only and returns a descriptor, or -1 with errno set. Left empty,
  // open(2) with O_RDONLY | O_CLOEXEC is used. Nothing here ever opens for writing.
  std::function<int(const std::string& Path)> OpenReadOnly;

  int Open(const std::string& Path) const;
  // The paths of the running system, each overridable by an environment variable
  // (QUILLON_SYSFS_ROOT, QUILLON_DEV_DIR, QUILLON_MEMORY_DEVICE).
  static TDevicePaths FromEnvironment();
};

// "Lead path: reason", and for a refused permission a note that root rights are needed.
std::string DeviceAccessFailure(const std::string& Lead, const std::string& Path, int ErrorCode);
