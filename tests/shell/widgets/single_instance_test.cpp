// The single-instance link between a running copy and later starts, over real sockets.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <cstring>
#include <future>
#include <string>

#include "document/widgets/WidgetTestSupport.h"
#include "shell/widgets/TSingleInstance.h"

namespace {

// Connects to PATH, sends SIZE bytes of DATA and reads into ANSWER (at most CAPACITY
// bytes) until the other side closes or two seconds pass; returns the count read. Only
// system calls, so a forked child of a threaded test may use it.
size_t ExchangeRaw(const char* path, const char* data, size_t size, char* answer, size_t capacity) {
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path, sizeof address.sun_path - 1);
  size_t got = 0;
  if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
      send(socket, data, size, MSG_NOSIGNAL) == static_cast<ssize_t>(size)) {
    pollfd fd{socket, POLLIN, 0};
    ssize_t part = 0;
    while (got < capacity && poll(&fd, 1, 2000) == 1 &&
           (part = recv(socket, answer + got, capacity - got, 0)) > 0) {
      got += static_cast<size_t>(part);
    }
  }
  close(socket);
  return got;
}

std::string Exchange(const std::string& path, const std::string& bytes) {
  char answer[64];
  return std::string(answer, ExchangeRaw(path.c_str(), bytes.data(), bytes.size(), answer, sizeof answer));
}

// Runs WORK on another thread while this one serves the listener's events.
template <typename TResult>
TResult WhileServing(std::function<TResult()> work) {
  auto result = std::async(std::launch::async, std::move(work));
  while (result.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready) {
    QCoreApplication::processEvents();
  }
  QCoreApplication::processEvents();
  return result.get();
}

class SingleInstanceTest : public testing::Test {
 protected:
  void SetUp() override {
    quillontest::App();
    ASSERT_TRUE(FDir.isValid());
    FPath = FDir.path() + QStringLiteral("/quillon.instance");
    FFirst = std::make_unique<TSingleInstance>(FPath);
    QObject::connect(FFirst.get(), &TSingleInstance::Received, [this](const QStringList& paths) {
      FReceived << paths;
      ++FMessages;
    });
  }
  void StartFirst() {
    ASSERT_FALSE(FFirst->ForwardToRunning({"/home", {}}));
    ASSERT_TRUE(FFirst->Listen());
  }

  QTemporaryDir FDir;
  QString FPath;
  std::unique_ptr<TSingleInstance> FFirst;
  QStringList FReceived;
  int FMessages = 0;
};

TEST_F(SingleInstanceTest, TheFirstStartListensOnASocketOnlyItsUserMayUse) {
  StartFirst();
  EXPECT_TRUE(FFirst->IsListening());
  struct stat info {};
  ASSERT_EQ(lstat(FPath.toUtf8().constData(), &info), 0);
  EXPECT_TRUE(S_ISSOCK(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(info.st_uid, getuid());
}

TEST_F(SingleInstanceTest, ALaterStartHandsOverItsFolderAndParameters) {
  StartFirst();
  TInstanceMessage message;
  message.WorkingDirectory = "/work/other folder";
  message.Parameters = {"rel.bin", "/abs/x.bin", "my", "file.bin", "文件.bin"};
  TSingleInstance later(FPath);
  const bool forwarded = WhileServing<bool>([&] { return later.ForwardToRunning(message); });
  EXPECT_TRUE(forwarded);
  EXPECT_FALSE(later.IsListening());
  EXPECT_EQ(FMessages, 1);
  EXPECT_EQ(FReceived, (QStringList{"/work/other folder/rel.bin", "/abs/x.bin", "/work/other folder/my",
                                    "/work/other folder/file.bin", "/work/other folder/文件.bin"}));
  // The start-up lock was let go: a third start gets it and forwards as well.
  TSingleInstance third(FPath);
  EXPECT_TRUE(WhileServing<bool>([&] { return third.ForwardToRunning({"/", {"a"}}); }));
  EXPECT_EQ(FMessages, 2);
}

TEST_F(SingleInstanceTest, ASocketLeftByACopyThatDiedIsReplaced) {
  // A bound socket whose owner is gone: connecting is refused.
  const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, FPath.toUtf8().constData(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  close(stale);
  StartFirst();
  TSingleInstance later(FPath);
  EXPECT_TRUE(WhileServing<bool>([&] { return later.ForwardToRunning({"/", {"x"}}); }));
  EXPECT_EQ(FReceived, QStringList{"/x"});
}

TEST_F(SingleInstanceTest, ABusyCopyKeepsItsSocketAndReadsTheMessageWhenFree) {
  StartFirst();
  // The running copy serves no events meanwhile, as during a long load.
  TSingleInstance later(FPath, 200);
  EXPECT_TRUE(later.ForwardToRunning({"/w", {"queued.bin"}}));
  EXPECT_FALSE(later.Listen());
  EXPECT_TRUE(QFileInfo::exists(FPath));
  EXPECT_EQ(FMessages, 0);
  QElapsedTimer clock;
  clock.start();
  while (FMessages == 0 && clock.elapsed() < 5000) QCoreApplication::processEvents();
  EXPECT_EQ(FReceived, QStringList{"/w/queued.bin"});
}

TEST_F(SingleInstanceTest, AListenerThatRefusesTheMessageIsLeftAlone) {
  StartFirst();
  // A listener that closes every connection unread.
  QObject::disconnect(FFirst.get(), nullptr, nullptr, nullptr);
  TSingleInstance later(FPath, 2000);
  const bool forwarded = WhileServing<bool>([&] {
    TInstanceMessage huge{"/", {std::string(TInstanceMessage::MaxBody, 'x')}};
    return later.ForwardToRunning(huge);
  });
  EXPECT_FALSE(forwarded);
  EXPECT_FALSE(later.Listen());
  EXPECT_TRUE(FFirst->IsListening());
  EXPECT_TRUE(QFileInfo::exists(FPath));
}

TEST_F(SingleInstanceTest, BytesThatAreNoMessageAreDroppedUnanswered) {
  StartFirst();
  const std::string path = FPath.toStdString();
  const std::string inputs[] = {"GET / HTTP/1.0\r\n\r\n", std::string("QLN1\xff\xff\xff\xff", 8),
                                std::string("QLN1\x04\0\0\0\0\0\0\0", 12)};
  for (const auto& input : inputs) {
    EXPECT_EQ(WhileServing<std::string>([&] { return Exchange(path, input); }), "");
  }
  EXPECT_EQ(FMessages, 0);
  // The listener still serves a proper message afterwards.
  TInstanceMessage message{"/w", {"a"}};
  EXPECT_EQ(WhileServing<std::string>([&] { return Exchange(path, message.Encode()); }),
            std::string(1, TSingleInstance::Receipt));
  EXPECT_EQ(FReceived, QStringList{"/w/a"});
}

TEST_F(SingleInstanceTest, ConnectionsOfOtherUsersAreClosedUnread) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  StartFirst();
  // Let the other user reach the socket, so only the credential check stands between.
  ASSERT_EQ(chmod(FDir.path().toUtf8().constData(), 0777), 0);
  ASSERT_EQ(chmod(FPath.toUtf8().constData(), 0666), 0);
  const std::string path = FPath.toStdString();
  const std::string bytes = TInstanceMessage{"/w", {"a"}}.Encode();
  const int status = WhileServing<int>([&] {
    const pid_t child = fork();
    if (child == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(2);
      char answer[8];
      _exit(ExchangeRaw(path.c_str(), bytes.data(), bytes.size(), answer, sizeof answer) == 0 ? 0 : 1);
    }
    int result = -1;
    waitpid(child, &result, 0);
    return result;
  });
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(FMessages, 0);
}

TEST_F(SingleInstanceTest, WithoutAPrivatePlaceEveryStartRunsAlone) {
  TSingleInstance alone{QString()};
  EXPECT_FALSE(alone.ForwardToRunning({"/", {"a"}}));
  EXPECT_FALSE(alone.Listen());
}

}  // namespace
