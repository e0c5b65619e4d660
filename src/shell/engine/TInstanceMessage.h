#pragma once
// What a second start of the program hands to the running one: its working folder and
// its command-line parameters (without the program path).
//
// Wire form: "QLN1", the body length (32-bit little-endian), then the body: the number
// of texts (32-bit) and each text as its length (32-bit) and its UTF-8 bytes; the first
// text is the working folder. The running program reads it from a socket that only the
// same user can reach, yet decodes it as untrusted input: every length is checked
// against what arrived and against MaxBody.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class TInstanceMessage {
 public:
  static constexpr size_t MaxBody = 8u << 20;

  enum class TState { Incomplete, Invalid, Complete };

  std::string WorkingDirectory;
  std::vector<std::string> Parameters;

  std::string Encode() const;

  // Reads one message from the start of BUFFER. Incomplete: more bytes are needed.
  // Invalid: the bytes can never form a message (OUT is left empty). Complete: OUT
  // holds the message and CONSUMED the number of bytes it took.
  static TState Decode(std::string_view buffer, TInstanceMessage& out, size_t& consumed);

  // The parameters as paths to open: each relative one is taken relative to the
  // sender's working folder, because the receiver runs in a folder of its own. Absolute
  // and empty parameters stay as they are.
  std::vector<std::string> Paths() const;
};
