#include "faultline/engine/ReportFolder.h"

#include <sys/stat.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Whether Inner is Outer or lies inside it; both already free of links and dots.
bool Inside(const fs::path& Inner, const fs::path& Outer) {
  auto o = Outer.begin();
  auto i = Inner.begin();
  for (; o != Outer.end(); ++o, ++i) {
    if (o->empty()) continue;  // a trailing slash
    if (i == Inner.end() || *i != *o) return false;
  }
  return true;
}

}  // namespace

bool ReportBesideProgram(const std::string& ProgramFolder, const std::string& Home, uid_t User) {
  if (ProgramFolder.empty() || Home.empty()) return false;
  std::error_code ec;
  const fs::path folder = fs::canonical(ProgramFolder, ec);
  if (ec) return false;
  const fs::path home = fs::canonical(Home, ec);
  if (ec || home == "/" || !Inside(folder, home)) return false;
  struct stat info {};
  return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == User &&
         (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}
