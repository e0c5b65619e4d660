#include "shell/widgets/TSingleInstance.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// A connection that has not delivered a whole message by then is dropped.
constexpr int kReadLimitMs = 10000;
constexpr int kLockLimitMs = 15000;
constexpr int kLockPollMs = 20;

bool PeerIsThisUser(qintptr descriptor) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
  return peer.uid == getuid();
}

// The start-up lock: a descriptor of the locked file, or -1. The lock goes with the
// descriptor, also when the process dies.
int TakeStartLock(const QString& path) {
  const int file = open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (file < 0) return -1;
  // A copy that hangs while starting must not hang every later start with it.
  for (int waited = 0; waited < kLockLimitMs; waited += kLockPollMs) {
    if (flock(file, LOCK_EX | LOCK_NB) == 0) return file;
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    usleep(kLockPollMs * 1000);
  }
  close(file);
  return -1;
}

bool WaitFor(int socket, short events, int timeoutMs) {
  pollfd fd{socket, events, 0};
  int ready = 0;
  while ((ready = poll(&fd, 1, timeoutMs)) < 0 && errno == EINTR) {
  }
  return ready == 1 && (fd.revents & events) != 0;
}

bool SendAll(int socket, const std::string& bytes, int timeoutMs) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    if (!WaitFor(socket, POLLOUT, timeoutMs)) return false;
    const ssize_t part = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (part < 0 && errno == EINTR) continue;
    if (part <= 0) return false;
    sent += static_cast<size_t>(part);
  }
  return true;
}

// The listener's answer: the receipt, nothing yet (still connected, busy), or a close.
TSingleInstance::TForward AwaitReceipt(int socket, int timeoutMs) {
  if (!WaitFor(socket, POLLIN, timeoutMs)) return TSingleInstance::TForward::tfBusy;
  char receipt = 0;
  ssize_t got = 0;
  while ((got = recv(socket, &receipt, 1, 0)) < 0 && errno == EINTR) {
  }
  return got == 1 && receipt == TSingleInstance::Receipt ? TSingleInstance::TForward::tfDelivered
                                                         : TSingleInstance::TForward::tfRefused;
}

}  // namespace

TSingleInstance::TSingleInstance(const QString& socketPath, int timeoutMs, QObject* parent)
    : QObject(parent), FSocketPath(socketPath), FTimeoutMs(timeoutMs) {}

TSingleInstance::~TSingleInstance() {
  if (FLock >= 0) close(FLock);
}

bool TSingleInstance::ForwardToRunning(const TInstanceMessage& message) {
  if (FSocketPath.isEmpty()) return false;
  if (FLock < 0) FLock = TakeStartLock(FSocketPath + QStringLiteral(".lock"));
  // Without the lock a start could not tell a dead socket from a live one that is just
  // starting: it still forwards when someone answers, but never listens.
  const TForward result = Forward(message, FTimeoutMs);
  FNobodyListens = result == TForward::tfNobody;
  if (result == TForward::tfBusy) {
    qWarning("quillon: the running copy is busy; it opens the files once it is free");
  }
  return result == TForward::tfDelivered || result == TForward::tfBusy;
}

TSingleInstance::TForward TSingleInstance::Forward(const TInstanceMessage& message, int timeoutMs) {
  // Plain POSIX calls: a forwarding start runs before (and without) the application
  // object that Qt's sockets need.
  const QByteArray path = QFile::encodeName(FSocketPath);
  sockaddr_un address{};
  if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path)) return TForward::tfNobody;
  address.sun_family = AF_UNIX;
  memcpy(address.sun_path, path.constData(), static_cast<size_t>(path.size()));
  const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (socket < 0) return TForward::tfRefused;
  TForward result = TForward::tfNobody;
  if (::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    // Only a missing socket or one nobody listens on means there is no running copy.
    if (errno != ECONNREFUSED && errno != ENOENT) result = TForward::tfRefused;
  } else {
    // Only a listener of our own user gets our paths.
    if (!PeerIsThisUser(socket) || !SendAll(socket, message.Encode(), timeoutMs)) {
      result = TForward::tfRefused;
    } else {
      result = AwaitReceipt(socket, timeoutMs);
    }
  }
  close(socket);
  return result;
}

bool TSingleInstance::IsListening() const {
  return FServer != nullptr && FServer->isListening();
}

bool TSingleInstance::Listen() {
  if (FLock < 0 || !FNobodyListens) {
    if (FLock >= 0) close(FLock);
    FLock = -1;
    return false;
  }
  // Under the start-up lock, after nobody answered: a socket file still there belongs
  // to a copy that died.
  QLocalServer::removeServer(FSocketPath);
  auto* server = new QLocalServer(this);
  server->setSocketOptions(QLocalServer::UserAccessOption);
  const bool listening = server->listen(FSocketPath);
  close(FLock);
  FLock = -1;
  if (!listening) {
    delete server;
    return false;
  }
  FServer = server;
  // Read and write for the owner only; the execute bit means nothing on a socket.
  QFile::setPermissions(FSocketPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  connect(FServer, &QLocalServer::newConnection, this, &TSingleInstance::Accept);
  return true;
}

void TSingleInstance::Accept() {
  while (QLocalSocket* socket = FServer->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    if (!PeerIsThisUser(socket->socketDescriptor())) {
      socket->abort();
      socket->deleteLater();
      continue;
    }
    QTimer::singleShot(kReadLimitMs, socket, [socket] { socket->abort(); });
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] { ReadFrom(socket, *buffer); });
    ReadFrom(socket, *buffer);
  }
}

void TSingleInstance::ReadFrom(QLocalSocket* socket, QByteArray& buffer) {
  buffer += socket->readAll();
  TInstanceMessage message;
  size_t consumed = 0;
  const auto state =
      TInstanceMessage::Decode(std::string_view(buffer.constData(), buffer.size()), message, consumed);
  if (state == TInstanceMessage::TState::Incomplete) return;
  if (state == TInstanceMessage::TState::Invalid) {
    socket->abort();
    return;
  }
  socket->write(&Receipt, 1);
  socket->flush();
  socket->disconnectFromServer();
  QStringList paths;
  for (const auto& path : message.Paths()) paths << QString::fromStdString(path);
  emit Received(paths);
}
