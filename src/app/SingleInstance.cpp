#include "app/SingleInstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

namespace {
constexpr char kRequest[] = "activate\n";
constexpr char kReply[] = "ok\n";
constexpr int kRequestWaitMs = 1000;
}  // namespace

SingleInstance::SingleInstance(const QString& appName, QObject* parent)
    : QObject(parent),
      folder_(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation)),
      baseName_(QStringLiteral("ecuservice-") + SafeName(appName)) {
  if (folder_.isEmpty()) folder_ = QDir::tempPath();
  connect(&server_, &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
}

SingleInstance::~SingleInstance() {
  server_.close();
  if (lock_) lock_->unlock();
}

QString SingleInstance::SafeName(const QString& appName) {
  QString safe;
  for (const QChar c : appName) {
    const bool plain =
        (c.unicode() < 128 && c.isLetterOrNumber()) || c == u'-' || c == u'_' || c == u'.';
    safe += plain ? c : QChar(u'_');
  }
  return safe.isEmpty() || safe.startsWith(u'.') ? QStringLiteral("_") + safe : safe;
}

QString SingleInstance::LockPath() const {
  return QDir(folder_).filePath(baseName_ + ".lock");
}
QString SingleInstance::SocketPath() const {
  return QDir(folder_).filePath(baseName_ + ".sock");
}

bool SingleInstance::Acquire() {
  QDir().mkpath(folder_);
  lock_ = std::make_unique<QLockFile>(LockPath());
  lock_->setStaleLockTime(0);  // a lock is stale only when its process is gone
  if (!lock_->tryLock(0)) {
    lock_.reset();
    return false;
  }
  // We hold the lock, so a socket file left behind belongs to a dead copy.
  QLocalServer::removeServer(SocketPath());
  server_.setSocketOptions(QLocalServer::UserAccessOption);
  server_.listen(SocketPath());
  return true;
}

bool SingleInstance::ActivateRunning(int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(SocketPath());
  if (!socket.waitForConnected(timeoutMs)) return false;
  socket.write(kRequest);
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  while (!socket.canReadLine()) {
    if (!socket.waitForReadyRead(timeoutMs)) return false;
  }
  return socket.readLine() == kReply;
}

void SingleInstance::OnNewConnection() {
  while (QLocalSocket* socket = server_.nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // A client that says nothing useful is dropped after a short while; the user-interface
    // thread never waits for it.
    QTimer::singleShot(kRequestWaitMs, socket, [socket] { socket->disconnectFromServer(); });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
      if (!socket->canReadLine() && socket->bytesAvailable() < qint64(sizeof kRequest)) return;
      // Only the exact request counts; anything else on the socket is dropped.
      if (socket->readLine(sizeof kRequest) == kRequest) {
        socket->write(kReply);
        socket->flush();
        emit activationRequested();
      }
      socket->disconnectFromServer();
    });
  }
}
