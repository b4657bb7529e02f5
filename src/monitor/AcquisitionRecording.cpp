/*
 * Keeps one temporary recording open between Start and Stop. Start writes the header and each
 * Append writes a line break plus one sample, both through Write. Write counts the bytes of whole
 * lines, so a failed write can be cut back to them. After any failure writable_ stays false until
 * the next Start.
 */
#include "monitor/AcquisitionRecording.h"

#include <cerrno>

AcquisitionRecording::AcquisitionRecording() = default;

AcquisitionRecording::~AcquisitionRecording() = default;

bool AcquisitionRecording::Start(int probes, const QByteArray& startStamp,
                                 std::uint64_t startTick) {
  // A second Start while recording keeps the running file and its settings and reports success.
  if (file_) return true;
  failure_.clear();
  file_ = RecordingFile::Create(&failure_);
  if (!file_) return false;
  probes_ = probes;
  startTick_ = startTick;
  written_ = 0;
  writable_ = true;
  if (Write(AcquisitionFormat::Header(probes, startStamp))) return true;
  // A header that failed leaves no file behind, so Recording() is false again.
  file_->Remove();
  file_.reset();
  return false;
}

bool AcquisitionRecording::Append(AcquisitionSample sample, std::uint64_t tick) {
  // Not recording counts as no failure: the sample is simply dropped.
  if (!file_) return true;
  if (!writable_) return false;
  // The first field becomes the time since Start, e.g. tick 5250 with startTick 5000 gives 250.
  sample[0] = static_cast<double>(tick - startTick_);
  return Write('\n' + FormatAcquisitionSample(sample, probes_));
}

bool AcquisitionRecording::Write(const QByteArray& bytes) {
  QFile& file = file_->File();
  // Cleared first so that a nonzero errno afterwards belongs to this write.
  errno = 0;
  const qint64 done = file.write(bytes);
  if (done == bytes.size()) {
    written_ += done;
    return true;
  }
  // A short write sets no error of its own: the reason is the system's, of the call that failed.
  const int reason = errno;
  writable_ = false;
  failure_ = file.fileName() + QLatin1Char('\n') +
             (reason != 0 ? qt_error_string(reason) : file.errorString());
  // Removes whatever part of the failed line did reach the file.
  file.resize(written_);
  return false;
}

std::unique_ptr<RecordingFile> AcquisitionRecording::Stop() {
  if (file_) file_->File().close();
  writable_ = false;
  return std::move(file_);
}
