/*
 * Sorts a path by the file type in the mode bits that one stat call returns.
 */
#include "document/engine/PathKind.h"

#include <sys/stat.h>

TPathKind ClassifyPath(const std::string& Path) {
  struct stat st {};
  // Every stat failure ends here, so a path below a folder that may not be searched also reads as
  // Missing.
  if (Path.empty() || ::stat(Path.c_str(), &st) != 0) return TPathKind::Missing;
  if (S_ISREG(st.st_mode)) return TPathKind::RegularFile;
  if (S_ISDIR(st.st_mode)) return TPathKind::Folder;
  if (S_ISFIFO(st.st_mode)) return TPathKind::NamedPipe;
  if (S_ISCHR(st.st_mode)) return TPathKind::CharacterDevice;
  if (S_ISBLK(st.st_mode)) return TPathKind::BlockDevice;
  if (S_ISSOCK(st.st_mode)) return TPathKind::Socket;
  return TPathKind::Other;
}
