#pragma once
// What a document window remembers of its last Replace, apart from its last Find: both
// texts as typed (UTF-8), the bytes each stands for before the document prepares them,
// and the dialog's choices.
#include <string>

struct TReplaceData {
  std::string FindText;
  std::string ReplaceText;
  std::string PreparedFind;
  std::string PreparedReplace;
  bool IgnoreCase = false;
  bool FindIsText = false;
  bool ReplaceIsText = false;
  bool ReplaceAll = false;
};
