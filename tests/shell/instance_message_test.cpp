/*
 * Checks the message that carries a working directory and parameters as bytes, and the choice of
 * the socket's path. Encode and Decode have to agree on every text, and Decode must tell a message
 * that is still arriving from one that can never become valid. The address tests work on real
 * folders inside a scratch folder, because the outcome depends on owner, mode and file type.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "shell/engine/TInstanceAddress.h"
#include "shell/engine/TInstanceMessage.h"

namespace {

using TState = TInstanceMessage::TState;

// Gathers the awkward texts: non-ASCII, empty, with a space and with a zero byte inside. The
// explicit length 10 is needed because a string built from the bare literal would end at that
// zero.
TInstanceMessage Sample() {
  TInstanceMessage message;
  message.WorkingDirectory = "/home/u/文件";
  message.Parameters = {"a.bin", "", "with space.bin", std::string("nul\0inside", 10)};
  return message;
}

TEST(InstanceMessage, RoundTripsEveryText) {
  const TInstanceMessage messages[] = {Sample(), TInstanceMessage{}, TInstanceMessage{"/", {}}};
  for (const auto& message : messages) {
    const std::string bytes = message.Encode();
    TInstanceMessage decoded;
    size_t consumed = 0;
    ASSERT_EQ(TInstanceMessage::Decode(bytes, decoded, consumed), TState::Complete);
    EXPECT_EQ(consumed, bytes.size());
    EXPECT_EQ(decoded.WorkingDirectory, message.WorkingDirectory);
    EXPECT_EQ(decoded.Parameters, message.Parameters);
  }
}

TEST(InstanceMessage, EveryPrefixIsIncompleteAndTrailingBytesAreLeft) {
  const std::string bytes = Sample().Encode();
  TInstanceMessage decoded;
  // Starts at a value Decode shouldn't leave, so the zero expected below must have been written by
  // it.
  size_t consumed = 99;
  for (size_t length = 0; length < bytes.size(); ++length) {
    EXPECT_EQ(TInstanceMessage::Decode(bytes.substr(0, length), decoded, consumed), TState::Incomplete)
        << length;
    EXPECT_EQ(consumed, 0u);
  }
  // The extra bytes are the start of a next message; consumed tells the caller where that one
  // begins.
  ASSERT_EQ(TInstanceMessage::Decode(bytes + "QLN1", decoded, consumed), TState::Complete);
  EXPECT_EQ(consumed, bytes.size());
}

// Least significant byte first, whatever the machine's own order: 1 becomes 01 00 00 00.
std::string U32(uint32_t value) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// The length in front always matches the body, so cases built with it can only fail on what the
// body holds.
std::string Framed(const std::string& body) {
  return "QLN1" + U32(static_cast<uint32_t>(body.size())) + body;
}

TEST(InstanceMessage, RefusesBytesThatCanNeverFormAMessage) {
  struct TCase {
    const char* Name;
    std::string Bytes;
  };
  // A body is a count followed by that many texts, each after its own length. U32(1) + U32(5) +
  // "abc" promises five bytes and has three; as the frame itself is complete, waiting can't help,
  // so the answer is Invalid and not Incomplete. A wrong first byte or too large a body length is
  // refused before the rest arrives.
  const TCase cases[] = {
      {"wrong magic", "QLN2" + U32(0)},
      {"wrong magic, short", "X"},
      {"body over the limit", "QLN1" + U32(TInstanceMessage::MaxBody + 1)},
      {"empty body", Framed("")},
      {"no texts", Framed(U32(0))},
      {"count beyond the body", Framed(U32(3) + U32(0) + U32(0))},
      {"count far beyond the body", Framed(U32(0xFFFFFFFF) + U32(0))},
      {"text longer than the body", Framed(U32(1) + U32(5) + "abc")},
      {"text length overflowing", Framed(U32(1) + U32(0xFFFFFFFF) + "abcd")},
      {"bytes after the last text", Framed(U32(1) + U32(1) + "ab")},
      {"truncated length field", Framed(U32(2) + U32(0) + "ab")},
  };
  for (const auto& c : cases) {
    TInstanceMessage decoded;
    // Old content shows that a refused message also empties the result.
    decoded.Parameters = {"stale"};
    size_t consumed = 7;
    EXPECT_EQ(TInstanceMessage::Decode(c.Bytes, decoded, consumed), TState::Invalid) << c.Name;
    EXPECT_TRUE(decoded.Parameters.empty()) << c.Name;
    EXPECT_EQ(consumed, 0u) << c.Name;
  }
}

class TScratch {
 public:
  TScratch() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillon-address-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, so it needs a writable buffer. On failure the
    // path stays empty.
    if (mkdtemp(pattern.data()) != nullptr) FPath = pattern;
  }
  ~TScratch() {
    // The overload with an error code doesn't throw, which a destructor mustn't do. Links inside
    // are removed themselves, not followed.
    std::error_code ignored;
    std::filesystem::remove_all(FPath, ignored);
  }
  const std::string& Path() const { return FPath; }

 private:
  std::string FPath;
};

TEST(InstanceAddress, UsesThePrivateRuntimeFolder) {
  TScratch scratch;
  ASSERT_EQ(chmod(scratch.Path().c_str(), 0700), 0);
  std::string why;
  EXPECT_EQ(TInstanceAddress::SocketPath(scratch.Path(), "/tmp", getuid(), why),
            scratch.Path() + "/quillon.instance");
  EXPECT_EQ(why, "");
  EXPECT_EQ(TInstanceAddress::SocketPath(scratch.Path() + "/", "/tmp", getuid(), why),
            scratch.Path() + "/quillon.instance");
}

TEST(InstanceAddress, MakesAPrivateFolderUnderTheTemporaryFolderWithoutRuntimeFolder) {
  TScratch scratch;
  std::string why;
  const std::string folder = scratch.Path() + "/quillon-" + std::to_string(getuid());
  // The first pass makes the folder and the second finds it there, so both routes are covered. A
  // relative runtime folder counts as none.
  for (const std::string runtime : {"", "relative/run"}) {
    EXPECT_EQ(TInstanceAddress::SocketPath(runtime, scratch.Path(), getuid(), why),
              folder + "/quillon.instance");
    struct stat info {};
    ASSERT_EQ(stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
  }
}

TEST(InstanceAddress, RefusesFoldersOthersCanReachOrRedirect) {
  TScratch scratch;
  const std::string open = scratch.Path() + "/open";
  const std::string link = scratch.Path() + "/link";
  const std::string file = scratch.Path() + "/file";
  const std::string mine = scratch.Path() + "/mine";
  ASSERT_EQ(mkdir(open.c_str(), 0777), 0);
  // mkdir's mode is cut down by the umask; chmod sets the open bits for certain.
  ASSERT_EQ(chmod(open.c_str(), 0777), 0);
  ASSERT_EQ(mkdir(mine.c_str(), 0700), 0);
  ASSERT_EQ(symlink(mine.c_str(), link.c_str()), 0);
  // If creat fails, close gets -1 and fails too, so one check covers both calls.
  ASSERT_EQ(close(creat(file.c_str(), 0600)), 0);
  struct TCase {
    std::string Folder;
    uid_t Uid;
    bool Private;
  };
  // The next user id plays a foreign owner, so the test needs no second account.
  const TCase cases[] = {
      {mine, getuid(), true},  {open, getuid(), false},     {link, getuid(), false},
      {file, getuid(), false}, {mine, getuid() + 1, false}, {scratch.Path() + "/none", getuid(), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TInstanceAddress::IsPrivateFolder(c.Folder, c.Uid), c.Private) << c.Folder;
    std::string why;
    // A refused runtime folder isn't replaced by one under /tmp: the path is empty and why holds
    // the reason.
    EXPECT_EQ(TInstanceAddress::SocketPath(c.Folder, "/tmp", c.Uid, why).empty(), !c.Private) << c.Folder;
    EXPECT_EQ(why.empty(), c.Private) << c.Folder;
  }
  // A temporary folder whose quillon-UID entry is someone else's link is refused too.
  const std::string planted = scratch.Path() + "/quillon-" + std::to_string(getuid());
  // The link takes the very name SocketPath would use for its own folder and leads to the one with
  // mode 0777.
  ASSERT_EQ(symlink(open.c_str(), planted.c_str()), 0);
  std::string why;
  EXPECT_EQ(TInstanceAddress::SocketPath("", scratch.Path(), getuid(), why), "");
  EXPECT_NE(why, "");
}

}  // namespace
