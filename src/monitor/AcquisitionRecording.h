#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstdint>

#include "monitor/AcquisitionWriter.h"

// A recording in progress: a temporary file "__acqtmp" N ".txt" in the system's temporary folder
// (owner-only), the two header lines, then one sample per tick, each after a line break and
// flushed at once, so that what was recorded stays on disk whatever happens to the link or the
// program. The file never ends with a line break.
class AcquisitionRecording {
 public:
  // Starts recording `probes` probes from `startTick` (ms). When the file cannot be created the
  // recording still runs and writes nothing.
  void Start(int probes, const QByteArray& startStamp, std::uint64_t startTick);
  // One sample line at `tick`; its first field is replaced by the ms since the start.
  void Append(AcquisitionSample sample, std::uint64_t tick);
  // Closes the file; returns its path, empty when none was created.
  QString Stop();

  bool Recording() const { return recording_; }
  QString TemporaryPath() const { return file_.isOpen() ? file_.fileName() : QString(); }

 private:
  QFile file_;
  int probes_ = 1;
  std::uint64_t startTick_ = 0;
  bool recording_ = false;
};
