#pragma once
// The data a hex view puts on the clipboard or into a drag: a private copy of the selected
// bytes taken when it is made, offered in the view's formats and produced only when asked
// for. Later edits of the document never change what it delivers, and it outlives the view
// that made it (the clipboard owns it).
//
// Formats: the own format and "RegEdit_HexData" under their registered names, text/plain
// (the bytes as Windows-1252 text up to the first zero byte, as UTF-8 text up to it with
// Utf8Text, a byte that is not part of a character becoming U+FFFD, or hex digit pairs), and
// text/uri-list naming a file "Dump of NAME.bin" that holds the bytes. The file is written
// on the first request into a private folder of the process (mode 0700), removed when the
// program ends.
#include <QMimeData>
#include <cstdint>
#include <string>
#include <vector>

class THexMimeData : public QMimeData {
  Q_OBJECT
 public:
  // FileName: the document's file name (the dump file is named after it).
  THexMimeData(std::vector<uint8_t> Bytes, const std::string& FileName, bool AsHexText, bool SwapNibbles,
               bool Utf8Text = false);

  const std::vector<uint8_t>& Bytes() const { return FBytes; }
  QStringList formats() const override;
  bool hasFormat(const QString& MimeType) const override;
  // The dump file's path, writing it first when it is not there yet; empty when it cannot
  // be written.
  QString DumpFilePath() const;

 protected:
  QVariant retrieveData(const QString& MimeType, QMetaType Type) const override;

 private:
  std::vector<uint8_t> FBytes;
  std::string FDumpName;
  bool FAsHexText;
  bool FSwapNibbles;
  bool FUtf8Text;
  mutable QString FDumpPath;
};
