#pragma once
// Keeps one running copy of the program per user. The first start listens on a local
// socket in a folder private to the user (TInstanceAddress); a later start connects,
// hands over its working folder and parameters, waits for the receipt and ends. A copy
// that is busy (its event loop blocked by a long load) still gets the message: it waits
// in the socket until the copy reads it.
//
// Start-up is decided under an exclusive lock on "<socket>.lock", so two copies started
// at the same moment never both listen, and a socket left behind by a copy that died is
// replaced: whoever holds the lock and finds nobody answering removes it. The socket
// file has mode 0600, and connections from any other user are closed unread (the peer's
// credentials are checked), as are messages that do not decode.
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "shell/engine/TInstanceMessage.h"

class QLocalServer;
class QLocalSocket;

class TSingleInstance : public QObject {
  Q_OBJECT
 public:
  // SOCKETPATH empty: there is no private place, every start runs alone. TIMEOUTMS: how
  // long a forwarding start waits for each step of the hand-over.
  explicit TSingleInstance(const QString& socketPath, int timeoutMs = 5000, QObject* parent = nullptr);
  ~TSingleInstance() override;

  // What became of a message handed to the socket.
  enum class TForward {
    tfNobody,     // nobody listens (no socket, or one left by a copy that died)
    tfDelivered,  // the running copy confirmed receipt
    tfBusy,       // the running copy holds the message unread: it reads it once it is free
    tfRefused     // something listens but did not take the message
  };

  // Takes the start-up lock and forwards MESSAGE to a running copy. True: a running
  // copy has the message (confirmed, or queued while it is busy), this start ends now.
  // False: this start runs; it keeps the lock until Listen, which needs the application
  // object that a forwarding start never creates.
  bool ForwardToRunning(const TInstanceMessage& message);
  // Listens for later starts (replacing a socket left by a copy that died) and lets go
  // of the start-up lock. False: the program runs without the link, as it does when a
  // listener refused the message: a live copy's socket is never taken away.
  bool Listen();

  // Hands MESSAGE to whoever listens on the socket, waiting up to TIMEOUTMS for each step.
  TForward Forward(const TInstanceMessage& message, int timeoutMs = 5000);
  bool IsListening() const;
  const QString& SocketPath() const { return FSocketPath; }

  // The receipt byte a listener writes once it took a message.
  static constexpr char Receipt = '\x06';

 signals:
  // A later start handed over PATHS (relative ones already resolved against its folder).
  void Received(const QStringList& paths);

 private:
  void Accept();
  void ReadFrom(QLocalSocket* socket, QByteArray& buffer);

  QString FSocketPath;
  QLocalServer* FServer = nullptr;
  int FLock = -1;
  int FTimeoutMs;
  bool FNobodyListens = false;
};
