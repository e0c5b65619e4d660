#pragma once
// A std::ostream sink over a QIODevice, so the engine's stream writers can fill a
// QSaveFile (written atomically on commit). A failed write makes the stream bad.
#include <QIODevice>
#include <streambuf>

class TDeviceStreamBuf : public std::streambuf {
 public:
  explicit TDeviceStreamBuf(QIODevice& Device) : FDevice(Device) {}

 protected:
  std::streamsize xsputn(const char* Data, std::streamsize Count) override {
    return FDevice.write(Data, Count) == Count ? Count : 0;
  }
  int_type overflow(int_type Char) override {
    if (traits_type::eq_int_type(Char, traits_type::eof())) return traits_type::not_eof(Char);
    const char c = traits_type::to_char_type(Char);
    return FDevice.write(&c, 1) == 1 ? Char : traits_type::eof();
  }

 private:
  QIODevice& FDevice;
};
