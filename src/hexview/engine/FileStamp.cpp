/*
 * Path and descriptor lookups share one conversion, so their stamps can be compared directly.
 */
#include "hexview/engine/FileStamp.h"

TFileStamp StampOf(const struct stat& Info) {
  // Widened before multiplying: 2 s and 5 ns give 2000000005.
  const int64_t ns = static_cast<int64_t>(Info.st_mtim.tv_sec) * 1000000000 + Info.st_mtim.tv_nsec;
  return {IdentityOf(Info), static_cast<int64_t>(Info.st_size), ns};
}

std::optional<TFileStamp> FileStampOf(const std::string& Path) {
  struct stat st {};
  if (::stat(Path.c_str(), &st) != 0) return std::nullopt;
  return StampOf(st);
}

std::optional<TFileStamp> DescriptorStampOf(int Fd) {
  struct stat st {};
  if (::fstat(Fd, &st) != 0) return std::nullopt;
  return StampOf(st);
}
