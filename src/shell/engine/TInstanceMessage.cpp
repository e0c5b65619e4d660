/*
 * Packs a working folder and parameters into one length-prefixed message and unpacks it again.
 * Decode checks the header first, so it can tell a message still arriving from one that is
 * malformed, and hands the body to ReadBody only once it is whole. Paths then joins the decoded
 * parameters to the folder.
 */
#include "shell/engine/TInstanceMessage.h"

#include <cstdint>

namespace {

constexpr std::string_view kMagic = "QLN1";
constexpr size_t kHeader = 8;

void PutU32(std::string& out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

uint32_t GetU32(std::string_view bytes, size_t at) {
  uint32_t value = 0;
  // Starts at the highest byte, since PutU32 writes the lowest first.
  for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

void PutText(std::string& out, const std::string& text) {
  PutU32(out, static_cast<uint32_t>(text.size()));
  out += text;
}

// Reads the texts of a body whose length is already known to be complete.
bool ReadBody(std::string_view body, std::vector<std::string>& texts) {
  if (body.size() < 4) return false;
  const uint32_t count = GetU32(body, 0);
  // Every text takes at least its length field: a count beyond that is a lie.
  if (count == 0 || count > (body.size() - 4) / 4) return false;
  size_t at = 4;
  texts.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    if (body.size() - at < 4) return false;
    const uint32_t length = GetU32(body, at);
    at += 4;
    // Compared with what remains, since at + length could wrap where size_t is 32 bits; at never
    // passes the end, so the subtraction cannot go below zero.
    if (length > body.size() - at) return false;
    texts.emplace_back(body.substr(at, length));
    at += length;
  }
  // Bytes left over after the last text make the body invalid.
  return at == body.size();
}

}  // namespace

std::string TInstanceMessage::Encode() const {
  std::string body;
  // The extra one is the working folder: folder "/a" with parameter "b" gives a count of 2 and a
  // body of 4 + 6 + 5 = 15 bytes.
  PutU32(body, static_cast<uint32_t>(Parameters.size() + 1));
  PutText(body, WorkingDirectory);
  for (const auto& parameter : Parameters) PutText(body, parameter);
  std::string out(kMagic);
  PutU32(out, static_cast<uint32_t>(body.size()));
  return out + body;
}

TInstanceMessage::TState TInstanceMessage::Decode(std::string_view buffer, TInstanceMessage& out,
                                                  size_t& consumed) {
  out = {};
  consumed = 0;
  // Compares as much of the mark as has arrived, so "QL" is incomplete while a wrong first byte is
  // invalid at once.
  const size_t magicPart = buffer.size() < kMagic.size() ? buffer.size() : kMagic.size();
  if (buffer.substr(0, magicPart) != kMagic.substr(0, magicPart)) return TState::Invalid;
  if (buffer.size() < kHeader) return TState::Incomplete;
  const uint32_t bodyLength = GetU32(buffer, 4);
  // Refused from the header alone, before the caller is asked for more bytes.
  if (bodyLength > MaxBody) return TState::Invalid;
  if (buffer.size() - kHeader < bodyLength) return TState::Incomplete;
  std::vector<std::string> texts;
  if (!ReadBody(buffer.substr(kHeader, bodyLength), texts)) return TState::Invalid;
  out.WorkingDirectory = std::move(texts.front());
  out.Parameters.assign(std::make_move_iterator(texts.begin() + 1), std::make_move_iterator(texts.end()));
  // Set only on success; bytes after this message are not counted, so a following message can be
  // read from there.
  consumed = kHeader + bodyLength;
  return TState::Complete;
}

std::vector<std::string> TInstanceMessage::Paths() const {
  std::vector<std::string> paths;
  paths.reserve(Parameters.size());
  for (const auto& parameter : Parameters) {
    // Without a working folder there is nothing to join to, so relative parameters also pass
    // through unchanged.
    if (parameter.empty() || parameter.front() == '/' || WorkingDirectory.empty()) {
      paths.push_back(parameter);
    } else if (WorkingDirectory.back() == '/') {
      paths.push_back(WorkingDirectory + parameter);
    } else {
      paths.push_back(WorkingDirectory + "/" + parameter);
    }
  }
  return paths;
}
