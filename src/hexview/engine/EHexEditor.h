#pragma once
// The hex editor engine's own error: a message text only (UTF-8).
#include <stdexcept>
#include <string>

class EHexEditor : public std::runtime_error {
public:
  explicit EHexEditor(const std::string& Message) : std::runtime_error(Message) {}
};

// The platform's file-open error ("Cannot open %s.\r\n(%s.)", "Cannot save readonly file %s.").
class EFOpenError : public EHexEditor {
public:
  using EHexEditor::EHexEditor;
};
