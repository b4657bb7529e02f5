#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

#include "support/EcusimProcess.h"
#include "support/InstallFolder.h"
#include "support/VirtualDisplay.h"

// The tool as a user starts it, on `display`, talking to an ecusim started with `simArguments`,
// from a throw-away installation. Connected() once its first connection succeeded.
class ToolOnDisplay {
 public:
  ToolOnDisplay(const VirtualDisplay& display, const QStringList& simArguments);
  ~ToolOnDisplay();

  bool Connected() const { return connected_; }
  const QByteArray& Log() const { return log_; }
  const QProcessEnvironment& Environment() const { return environment_; }
  // Runs xdotool with `arguments` on the display; false when it is missing or failed.
  bool Xdotool(const QStringList& arguments) const;
  // Saves what the display shows as the PNG `picture`; false when the grab failed.
  bool Grab(const QString& picture) const;
  // Waits up to `ms` for the tool to end (returns at once should it end).
  void Wait(int ms) { tool_.waitForFinished(ms); }

 private:
  InstallFolder folder_;
  std::unique_ptr<EcusimProcess> server_;
  QProcessEnvironment environment_;
  QProcess tool_;
  QByteArray log_;
  bool connected_ = false;
};
