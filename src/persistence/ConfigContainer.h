#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "persistence/IniDocument.h"

// One opened configuration container: the plain INI text in a temporary file of the tool
// (TemporaryFiles, mode 0600) and the document over it. At most one is open at a time; every
// open is paired with exactly one close, and the temporary file is gone after either close and
// when the object goes away.
class ConfigContainer {
 public:
  explicit ConfigContainer(QByteArrayView passPhrase);
  ~ConfigContainer();
  ConfigContainer(const ConfigContainer&) = delete;
  ConfigContainer& operator=(const ConfigContainer&) = delete;

  bool IsOpen() const { return !temporaryPath_.isEmpty(); }
  // The document of the open container (an empty one when none is open).
  IniDocument& Ini() { return ini_; }
  const QString& ConfigPath() const { return configPath_; }

  // The open operations do nothing and return true when a container is already open. On
  // failure nothing stays open and no temporary file is left.

  // Descrambles the configuration file. False when it cannot be read, is larger than a
  // configuration can be, or does not descramble into whole INI text (cut short, random bytes,
  // another pass phrase).
  bool OpenForReading(const QString& configPath);
  // An empty document, to be scrambled into `configPath` by CloseAndScramble.
  bool OpenForWriting(const QString& configPath);
  // A scrambled configuration resource; empty bytes (a missing resource) open an empty document.
  bool OpenPlainResource(QByteArrayView containerBytes);
  // An encrypted configuration resource; empty bytes open an empty document.
  bool OpenProtectedResource(QByteArrayView containerBytes);

  // Writes the document to the temporary file and scrambles it into the configuration file,
  // which is replaced only when the whole write succeeded. Closes in every case; false when
  // nothing was open for writing or a step failed (the configuration file is then as it was).
  bool CloseAndScramble();
  // Closes without writing anything.
  void CloseAndDiscard();

  // A configuration file is a few tens of kilobytes; a larger one is refused unread.
  static constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;

 private:
  bool OpenText(const QByteArray& plain);
  bool CreateTemporary();

  QByteArray passPhrase_;
  QString configPath_;
  QString temporaryPath_;
  IniDocument ini_;
};
