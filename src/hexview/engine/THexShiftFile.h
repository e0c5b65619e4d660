#pragma once
// The temporary file that takes the tails nibble shifts rewrite, so that a shifted tail is
// never held in memory. Created exclusively, readable by its owner only, in the system's
// temporary folder under six random letters and digits and ".HXT", so another user can
// neither guess the name ahead nor read the bytes; and unlinked at once, so that only our
// descriptor reaches it and nothing is left behind when the program ends, even by a crash.
// The name stays for the messages.
//
// Failures raise EHexEditor "Cannot create temporary file NAME. (reason)" or "Cannot use
// temporary file NAME. (reason)".
#include <cstddef>
#include <cstdint>
#include <string>

class THexShiftFile {
 public:
  THexShiftFile();
  ~THexShiftFile();
  THexShiftFile(const THexShiftFile&) = delete;
  THexShiftFile& operator=(const THexShiftFile&) = delete;

  const std::string& Name() const { return FName; }
  // The open descriptor, for a look at what it is and for the kernel to copy bytes out of;
  // reads and writes go through the calls below.
  int Descriptor() const { return FFd; }
  // Writes N bytes at Offset.
  void WriteAt(int64_t Offset, const uint8_t* P, size_t N);
  // Reads N bytes from Offset; fewer there raise the "Cannot use" error.
  void ReadAt(int64_t Offset, uint8_t* P, size_t N) const;
  // Makes the file Size bytes long: a shorter one grows by a hole that reads as zeros.
  void Resize(int64_t Size);

 private:
  [[noreturn]] void Fail(int Error) const;

  std::string FName;
  int FFd = -1;
};
