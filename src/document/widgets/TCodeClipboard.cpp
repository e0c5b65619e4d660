/*
 * Turns the selected bytes of a hex view into text on the clipboard, and clipboard text back into
 * bytes in the document. Copying checks the size, reads the selection and encodes it in one go.
 * Pasting decodes the whole text before PasteCodeBytes touches the document, then turns a decoding
 * problem or an unsuccessful outcome into a translated message. Those messages leave through
 * Refuse as exceptions, so the caller has to catch them.
 */
#include "document/widgets/TCodeClipboard.h"

#include <QApplication>
#include <QClipboard>
#include <stdexcept>

#include "hexview/engine/HexCodePaste.h"
#include "hexview/engine/THexEditView.h"
#include "hexview/widgets/THexEditorEx.h"

namespace {

// A selection larger than this would make a text of several hundred megabytes.
constexpr int64_t MaxCopyBytes = int64_t{32} << 20;

// The message travels as UTF-8, which is what toStdString gives. Because this never returns, the
// cases in PasteAs that end in a call to it need no break and cannot run into the next case.
[[noreturn]] void Refuse(const QString& Message) {
  throw std::runtime_error(Message.toStdString());
}

// A character as the message shows it: control characters and blanks by their code.
QString CharacterText(const std::string& Character) {
  const QString text = QString::fromStdString(Character);
  // A tab becomes U+0009 and a delete character U+007F: four hexadecimal digits, padded with zeros
  // and put in capitals.
  if (text.size() == 1 && (text[0].unicode() <= 0x20 || text[0].unicode() == 0x7F))
    return QStringLiteral("U+%1").arg(text[0].unicode(), 4, 16, QLatin1Char('0')).toUpper();
  return text;
}

}  // namespace

bool TCodeClipboard::CanCopyAs() const {
  const THexViewedDocument& doc = FEditor.Document();
  return doc.SelCount() >= 1 && doc.DataSize() >= 1;
}

bool TCodeClipboard::CanPasteAs() const {
  // Not the clipboard's content: another program may change it without the menus hearing.
  return !FEditor.Document().ReadOnlyView();
}

void TCodeClipboard::CopyAs(THexCodeForm Form) {
  // With nothing selected the command does nothing and raises no message.
  if (!CanCopyAs()) return;
  const THexViewedDocument& doc = FEditor.Document();
  const THexDocument::TWaitCursorGuard wait(doc);
  const int64_t count = doc.SelCount();
  // Checked before the buffer is allocated. The limit is inclusive: 33554432 bytes still pass, one
  // more is refused, and the shift by 20 shows the limit as 32 in the message.
  if (count > MaxCopyBytes) Refuse(tr("选定内容超过 %1 MiB，太大，无法复制为文本。").arg(MaxCopyBytes >> 20));
  std::vector<uint8_t> bytes(static_cast<size_t>(count));
  doc.ReadBuffer(bytes.data(), doc.SelFirst(), count);
  const std::string text = EncodeHexCode(Form, bytes.data(), bytes.size());
  QApplication::clipboard()->setText(QString::fromStdString(text));
}

void TCodeClipboard::PasteAs(THexTextSyntax Syntax) {
  THexViewedDocument& doc = FEditor.Document();
  if (doc.ReadOnlyView()) Refuse(tr("文档是只读的，无法粘贴。"));
  const QString text = QApplication::clipboard()->text();
  if (text.isEmpty()) Refuse(tr("剪贴板上没有文本。"));
  const THexDocument::TWaitCursorGuard wait(doc);
  std::vector<uint8_t> bytes;
  try {
    bytes = DecodeHexCode(Syntax, text.toStdString());
  } catch (const EHexTextDecode& problem) {
    // Decoding fills only the local buffer, so a problem on the last line of a long text still
    // leaves the document as it was.
    Refuse(ProblemText(problem) + QLatin1Char('\n') + tr("没有粘贴任何内容。"));
  }
  const QString undoText = Syntax == THexTextSyntax::Hex ? tr("粘贴十六进制文本") : tr("粘贴 Base64 文本");
  switch (PasteCodeBytes(doc, bytes, undoText.toStdString())) {
    case THexCodePasteOutcome::Pasted:
      return;
    case THexCodePasteOutcome::Nothing:
      Refuse(tr("文本中没有字节。"));
    case THexCodePasteOutcome::ReadOnly:
      Refuse(tr("文档是只读的，无法粘贴。"));
    case THexCodePasteOutcome::PastTheEnd:
      Refuse(tr("这 %1 个字节会超出文件末尾，而文件大小已锁定。没有粘贴任何内容。").arg(bytes.size()));
    // The message gives both numbers, for example 3 bytes where a unit has 2.
    case THexCodePasteOutcome::PartUnit:
      Refuse(tr("%1 个字节不是整数个 %2 字节单位。没有粘贴任何内容。")
                 .arg(bytes.size())
                 .arg(doc.BytesPerUnit()));
  }
}

QString TCodeClipboard::FormCaption(THexCodeForm Form) {
  switch (Form) {
    case THexCodeForm::C:
      return tr("C 数组");
    case THexCodeForm::Python:
      return tr("Python bytes 字面量");
    case THexCodeForm::Rust:
      return tr("Rust 字节切片");
    case THexCodeForm::Go:
      return tr("Go 字节切片");
    case THexCodeForm::Hex:
      return tr("十六进制字符串");
    case THexCodeForm::SpacedHex:
      return tr("带空格的十六进制");
    case THexCodeForm::Base64:
      // The name of the encoding, the same in every language.
      return QStringLiteral("Base64");
  }
  // Reached only by a value outside the listed forms. The switch has no default, so a compiler
  // that warns of unhandled enumerators points here when a form is added.
  return QString();
}

QString TCodeClipboard::SyntaxCaption(THexTextSyntax Syntax) {
  // Anything but Hex counts as Base64, as in the undo text of PasteAs; a third syntax would need
  // both places changed.
  return Syntax == THexTextSyntax::Hex ? tr("十六进制文本") : tr("Base64 文本");
}

QString TCodeClipboard::ProblemText(const EHexTextDecode& Problem) {
  // The place is filled in separately and put in front, so each arg(what) below replaces only the
  // marker of its own sentence.
  const QString where = tr("第 %1 行第 %2 列：").arg(Problem.Place.Line).arg(Problem.Place.Column);
  const QString what = CharacterText(Problem.Character);
  switch (Problem.Problem) {
    case THexTextProblem::StrayCharacter:
      return where + tr("字符“%1”不属于这种文本。").arg(what);
    case THexTextProblem::LoneDigit:
      return where + tr("数字“%1”没有配对，每个字节需要两位数字。").arg(what);
    case THexTextProblem::ShortPrefixedByte:
      return where + tr("0x 或 \\x 后面的字节需要两位十六进制数字。");
    // In 0x414 the digits 41 make the byte and the last 4 is left over.
    case THexTextProblem::LongPrefixedByte:
      return where + tr("0x 或 \\x 后面的字节只有两位数字，“%1”是多余的。").arg(what);
    case THexTextProblem::BadEscape:
      return where + tr("反斜杠后面必须是 x。");
    case THexTextProblem::MisplacedPadding:
      return where + tr("“%1”不能出现在这里：“=”只用于补齐最后一组四个字符。").arg(what);
    case THexTextProblem::CutGroup:
      return where + tr("文本在一组四个字符的中间结束。");
    // In the Base64 text QR== two characters carry 12 bits but the byte takes 8; R ends in 0001,
    // and that 1 belongs to no byte.
    case THexTextProblem::LooseBits:
      return where + tr("“%1”含有最后一个字节之外的位。").arg(what);
  }
  return where;
}
