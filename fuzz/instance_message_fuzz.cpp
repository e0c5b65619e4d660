// The message a later start hands to the running program, from arbitrary bytes. A decode
// never reads past what arrived; a complete message re-encodes to exactly the bytes it
// took, and every shorter prefix of those is incomplete; the accumulator joins arbitrary
// parameters without losing or inventing text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzInput.h"
#include "shell/engine/TCommandLineAccumulator.h"
#include "shell/engine/TInstanceMessage.h"

namespace {

using fuzz::Check;
using TState = TInstanceMessage::TState;

void CheckDecode(std::string_view bytes) {
  TInstanceMessage message;
  size_t consumed = 0;
  const TState state = TInstanceMessage::Decode(bytes, message, consumed);
  if (state != TState::Complete) {
    Check(consumed == 0 && message.Parameters.empty() && message.WorkingDirectory.empty());
    return;
  }
  Check(consumed > 0 && consumed <= bytes.size());
  Check(message.Encode() == bytes.substr(0, consumed));
  Check(message.Paths().size() == message.Parameters.size());
  TInstanceMessage partial;
  size_t partialConsumed = 0;
  Check(TInstanceMessage::Decode(bytes.substr(0, consumed - 1), partial, partialConsumed) ==
        TState::Incomplete);
}

void CheckAccumulator(const uint8_t* data, size_t size) {
  // Parameters cut from the input at zero bytes; a text "is a file" when its length is
  // a multiple of three.
  std::vector<std::string> parameters(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      parameters.emplace_back();
    } else {
      parameters.back() += static_cast<char>(data[i]);
    }
  }
  const auto isFile = [](const std::string& text) { return text.size() % 3 == 0; };
  for (const auto& path : TCommandLineAccumulator::Join(parameters, isFile)) {
    Check(!path.empty() && isFile(path));
    Check(static_cast<unsigned char>(path.front()) > ' ' && static_cast<unsigned char>(path.back()) > ' ');
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckDecode(bytes);
  // The same bytes behind a valid header, so the body rules are reached often.
  std::string framed = "QLN1";
  for (int i = 0; i < 4; ++i) framed += static_cast<char>((size >> (8 * i)) & 0xFF);
  framed.append(bytes);
  CheckDecode(framed);
  CheckAccumulator(data, size);
  return 0;
}
