#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>

#include "monitor/AcquisitionRecording.h"
#include "platform/Dialogs.h"

class TTranslator;

// The live display's recording as its Acquisitions menu runs it, without the window: a start
// that cannot create its file says so and records nothing; a line that cannot be written says so
// and ends the recording; stopping offers the save dialog until the recording is saved, or
// throws it away when the dialog is cancelled. Boxes carry `caption`.
class RecordingSession {
 public:
  RecordingSession(Dialogs& dialogs, TTranslator& translator, const QString& caption);

  // False when the recording could not start (the user was told).
  bool Start(int probes, const QByteArray& startStamp, std::uint64_t startTick);
  // This tick's sample. False when it could not be written (the user was told): the recording
  // must be stopped now, and its whole lines are offered for saving.
  bool Append(const AcquisitionSample& sample, std::uint64_t tick);
  // Stops and runs the save dialog (`request`); returns the file the recording was saved as,
  // empty when it was thrown away or there was none.
  QString StopAndSave(const FileDialogRequest& request);

  bool Recording() const { return recording_.Recording(); }
  QString TemporaryPath() const { return recording_.TemporaryPath(); }

 private:
  void Report(int textId);

  Dialogs& dialogs_;
  TTranslator& translator_;
  QString caption_;
  AcquisitionRecording recording_;
};
