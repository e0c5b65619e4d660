#include "document/engine/FilePermissionText.h"

std::string FilePermissionText(unsigned Mode) {
  std::string text = "rwxrwxrwx";
  for (int bit = 0; bit < 9; ++bit)
    if (!(Mode & (0400u >> bit))) text[bit] = '-';
  // The special bits share the execute column: lower case when execute is set as well.
  const struct {
    unsigned Flag;
    int Column;
    char Letter;
  } special[] = {{04000, 2, 's'}, {02000, 5, 's'}, {01000, 8, 't'}};
  for (const auto& s : special)
    if (Mode & s.Flag) text[s.Column] = text[s.Column] == '-' ? static_cast<char>(s.Letter - 32) : s.Letter;
  std::string octal;
  for (int shift = 9; shift >= 0; shift -= 3) octal += static_cast<char>('0' + ((Mode >> shift) & 7));
  return text + " (" + octal + ")";
}
