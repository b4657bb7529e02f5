#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

// One running copy of the program per user and application name. The first copy holds a lock
// file (a lock left by a crashed copy is detected as stale and taken over) and listens on a
// local socket in the user's runtime folder; a later copy asks it there to come to the front.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(const QString& appName, QObject* parent = nullptr);
  ~SingleInstance() override;

  // True when this process is now the running instance.
  bool Acquire();
  // From a later copy: asks the running one to come to the front; true when it confirmed.
  bool ActivateRunning(int timeoutMs = 3000);

  // File names are made from the application name with anything but letters, digits, '-', '_'
  // and '.' replaced, so that no name can point outside the runtime folder.
  static QString SafeName(const QString& appName);
  QString LockPath() const;
  QString SocketPath() const;

 signals:
  // The running instance received a request from a later copy.
  void activationRequested();

 private:
  void OnNewConnection();

  QString folder_;
  QString baseName_;
  std::unique_ptr<QLockFile> lock_;
  QLocalServer server_;
};
