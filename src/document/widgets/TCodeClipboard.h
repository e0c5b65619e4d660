#pragma once
// "Copy as" and "paste as" of one hex view: the selection goes to the clipboard as source
// code, hexadecimal or base64 text; hexadecimal or base64 text on the clipboard comes into
// the document by the rules of PasteCodeBytes, as one undo step. A refusal raises
// std::runtime_error with the translated message for the window to show; nothing is
// written then.
#include <QCoreApplication>
#include <QString>

#include "hexview/engine/HexCodeText.h"

class THexEditorEx;

class TCodeClipboard {
  Q_DECLARE_TR_FUNCTIONS(TCodeClipboard)
 public:
  explicit TCodeClipboard(THexEditorEx& Editor) : FEditor(Editor) {}

  // Something is selected to copy.
  bool CanCopyAs() const;
  // The view takes a paste (what the clipboard holds is checked by PasteAs).
  bool CanPasteAs() const;
  void CopyAs(THexCodeForm Form);
  void PasteAs(THexTextSyntax Syntax);

  // The menu captions of the forms and syntaxes.
  static QString FormCaption(THexCodeForm Form);
  static QString SyntaxCaption(THexTextSyntax Syntax);
  // The message of a decoding problem, naming its line and column.
  static QString ProblemText(const EHexTextDecode& Problem);

 private:
  THexEditorEx& FEditor;
};
