#pragma once
// The temporary file a nibble shift copies the document's tail through, so that the tail is
// never held twice in memory. Created exclusively, readable by its owner only, in the
// system's temporary folder under six random letters and digits and ".HXT", so another user
// can neither guess the name ahead nor read the bytes; removed in every case when the
// object goes.
//
// Failures raise EHexEditor "Cannot create temporary file NAME. (reason)" or "Cannot use
// temporary file NAME. (reason)".
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

class THexShiftFile {
 public:
  THexShiftFile();
  ~THexShiftFile();
  THexShiftFile(const THexShiftFile&) = delete;
  THexShiftFile& operator=(const THexShiftFile&) = delete;

  const std::string& Name() const { return FName; }
  void Write(const uint8_t* P, size_t N);
  // Pushes the buffered copy to the file, so that a full disk shows here and not while the
  // document is being rewritten from it.
  void Flush();
  // Reads N bytes from Offset.
  void ReadAt(long Offset, uint8_t* P, size_t N);

 private:
  [[noreturn]] void Fail();

  std::string FName;
  std::FILE* FFile = nullptr;
};
