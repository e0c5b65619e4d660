#pragma once
// A file's POSIX permission bits as "ls -l" shows them, followed by the octal value:
// 0644 -> "rw-r--r-- (0644)", 04755 -> "rwsr-xr-x (4755)".
#include <string>

std::string FilePermissionText(unsigned Mode);
