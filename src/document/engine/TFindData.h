#pragma once
// What a document window remembers of its last Find: the text as typed (UTF-8), the bytes
// to look for before the document prepares them (the text itself, or the bytes its
// hexadecimal digits give), and the dialog's two check boxes.
#include <string>

struct TFindData {
  std::string Text;
  std::string Prepared;
  bool IgnoreCase = false;
  bool IsText = false;
};
