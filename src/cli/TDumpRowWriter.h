#pragma once
// Writes dump rows as the editor's row text (BuildRowText, then UTF-8 with control
// characters shown as the mask character), fast and for files of any size.
//
// The cell sequence of a row depends only on the layout, so it is taken once from the
// engine's own row builder and replayed for every row with each byte's digits and
// character looked up in tables. Offsets are 64-bit and right-aligned to the width of the
// offset of the file's end. An offset text that is not plain printable ASCII (a prefix in
// another script, say) takes the engine's row builder for its row, so the two ways of
// writing a row cannot differ.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/TOutputBuffer.h"
#include "hexview/engine/THexLayout.h"

// Bytes readable around a row's: the bytes before its first and after its last that a
// UTF-8 character of the row's may take (at most TDumpRowWriter::Utf8Context each).
struct TDumpRowContext {
  int Before = 0;
  int After = 0;
};

class TDumpRowWriter {
 public:
  // Layout is fully set up; the writer installs its offset hook on it and keeps a reference.
  TDumpRowWriter(THexLayout& Layout, int64_t FileSize);
  ~TDumpRowWriter();  // removes the offset hook
  TDumpRowWriter(const TDumpRowWriter&) = delete;
  TDumpRowWriter& operator=(const TDumpRowWriter&) = delete;

  void WriteRuler(TOutputBuffer& Out);
  // The row starting at file position RowStart showing Count bytes (at most BytesPerRow;
  // fewer on the last row of the range, whose remaining cells are blank). Full rows with a
  // plain offset take the fast way; the others, at most one per dump in the usual case,
  // the engine's row builder.
  // The most bytes a UTF-8 row needs on either side of its own.
  static constexpr int Utf8Context = 3;
  void WriteRow(TOutputBuffer& Out, int64_t RowStart, const uint8_t* Bytes, int Count,
                TDumpRowContext Around = {});

 private:
  // A character cell of the row: the byte (or first of two bytes) it shows and the
  // separator text that follows it.
  struct TCharStep {
    int Index;
    uint16_t AfterOffset;  // into FCharSeparators
    uint16_t AfterLength;
  };
  struct TUtf8Char {
    char Bytes[4];
    uint8_t Length;
  };

  void CompileOps();
  void BuildTables();
  const TUtf8Char& WideChar(char16_t C);
  void WriteOffset(TOutputBuffer& Out);
  void WriteSlowRow(TOutputBuffer& Out, const uint8_t* Bytes, int Count, TDumpRowContext Around = {});

  THexLayout& FLayout;
  THexOffsetFormat FFormat;
  int FWidth = 0;
  std::string FOffset;  // offset text of the row being written
  // A full row after its offset: the hexadecimal area and the gap before the characters
  // with blanks where the digits go, the place of each byte's digits in it, then the steps
  // of the character area.
  std::string FHexArea;
  std::vector<uint32_t> FDigitsAt;
  std::vector<TCharStep> FCharSteps;
  std::string FCharSeparators;
  size_t FRowBytes = 1;  // most bytes the fast way writes after the offset
  std::array<std::array<char, 2>, 256> FHex{};
  std::array<TUtf8Char, 256> FChar{};
  std::vector<TUtf8Char> FWide;  // by UTF-16 code unit, filled on first use
  char32_t FSubstitute = U'.';
};
