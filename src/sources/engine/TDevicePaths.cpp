/*
 * Turns configured locations into open descriptors and readable failure text: the environment may
 * replace the default paths, Open hands out a descriptor the caller must close, and
 * DeviceAccessFailure words the errno a failed call left behind.
 */
#include "sources/engine/TDevicePaths.h"

#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

int TDevicePaths::Open(const std::string& Path) const {
  if (OpenReadOnly) return OpenReadOnly(Path);
  int fd;
  do {
    fd = ::open(Path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

TDevicePaths TDevicePaths::FromEnvironment() {
  TDevicePaths paths;
  // A variable set to an empty string counts as unset, so the default stays.
  if (const char* v = std::getenv("QUILLON_SYSFS_ROOT"); v && *v) paths.SysRoot = v;
  if (const char* v = std::getenv("QUILLON_DEV_DIR"); v && *v) paths.DevDir = v;
  if (const char* v = std::getenv("QUILLON_MEMORY_DEVICE"); v && *v) paths.MemoryDevice = v;
  return paths;
}

std::string DeviceAccessFailure(const std::string& Lead, const std::string& Path, int ErrorCode) {
  std::string text = Lead;
  if (!text.empty()) text += ' ';
  text += Path + ": " + std::strerror(ErrorCode);
  if (ErrorCode == EACCES || ErrorCode == EPERM) text += " (reading it needs root rights)";
  text += '.';
  return text;
}
