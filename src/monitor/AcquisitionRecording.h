#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

#include "monitor/AcquisitionWriter.h"
#include "monitor/RecordingFile.h"

// A recording in progress: a temporary file "__acqtmp" N ".txt" in the system's temporary folder
// (owner-only, locked for this copy of the tool: RecordingFile), the two header lines, then one
// sample per tick, each after a line break and handed to the system at once, so that what was
// recorded stays on disk whatever happens to the link or the program. The file never ends with a
// line break, and never holds part of a line the tool knows it failed to write.
class AcquisitionRecording {
 public:
  AcquisitionRecording();
  ~AcquisitionRecording();

  // Starts recording `probes` probes from `startTick` (ms). False when the file or its header
  // could not be written: nothing runs then, no file is left, and Failure() says why.
  bool Start(int probes, const QByteArray& startStamp, std::uint64_t startTick);
  // One sample line at `tick`; its first field is replaced by the ms since the start. False when
  // it could not be written: the file is cut back to its last whole line, nothing more is written
  // to it and Failure() says why; the recording still runs until Stop hands the file over.
  bool Append(AcquisitionSample sample, std::uint64_t tick);
  // Closes the file and hands it over, still locked, for the save; null when not recording.
  std::unique_ptr<RecordingFile> Stop();

  bool Recording() const { return file_ != nullptr; }
  QString TemporaryPath() const { return file_ ? file_->Path() : QString(); }
  // The file and the system's reason of the last failure, on two lines.
  QString Failure() const { return failure_; }

 private:
  bool Write(const QByteArray& bytes);

  std::unique_ptr<RecordingFile> file_;
  qint64 written_ = 0;  // bytes of whole lines on disk
  bool writable_ = false;
  int probes_ = 1;
  std::uint64_t startTick_ = 0;
  QString failure_;
};
