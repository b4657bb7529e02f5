#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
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
  // Saves the display as screenshots/<name> beside the test programs again and again until
  // `ready` holds for the saved picture's path or `timeoutMs` passed; returns that path (empty
  // when a grab failed).
  QString GrabUntil(const QString& name, const std::function<bool(const QString&)>& ready,
                    int timeoutMs);
  // Runs the label menu's caption at `position` as a user does: the pointer off the captions,
  // Up to the first caption, Down `position` times, Enter. False when xdotool is missing.
  bool ChooseCaption(int position) const;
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
