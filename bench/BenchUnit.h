#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "bindings/Personalisation.h"

class CommLinkObject;
class TStreamDati;

// What the benches against ecusim share: the tool's settings in a throw-away home, ecusim paced
// at a baud rate with the communication library pointed at it, and the personalisation bound.
// Make it before the application object, so that the settings are looked for in that home.
class BenchUnit {
 public:
  BenchUnit();
  ~BenchUnit();
  BenchUnit(const BenchUnit&) = delete;
  BenchUnit& operator=(const BenchUnit&) = delete;

  // Installs the settings, starts ecusim and binds the personalisation; on failure says why on
  // standard error, under the name `program`, and returns false.
  bool Start(const char* program, int baudRate, const QStringList& ecusimArguments = {});
  // Start without ecusim: the settings and the personalisation only, for a bench that brings its
  // own unit.
  bool Prepare(const char* program);

  // Connects `link`, gives it to `data` in place of the library's own and waits until the unit
  // is ready; false (said on standard error) when the unit does not answer.
  bool Attach(TStreamDati& data, CommLinkObject& link) const;

  const QTemporaryDir& Home() const { return home_; }
  const QString& Device() const { return device_; }
  const Personalisation& personalisation() const { return personalisation_; }

 private:
  const char* program_ = "bench";
  QTemporaryDir home_;
  QProcess server_;
  QString device_;
  Personalisation personalisation_;
};
