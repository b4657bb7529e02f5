#include "monitor/AcquisitionRecording.h"

#include "persistence/TemporaryFiles.h"

void AcquisitionRecording::Start(int probes, const QByteArray& startStamp,
                                 std::uint64_t startTick) {
  Stop();
  probes_ = probes;
  startTick_ = startTick;
  recording_ = true;
  if (!TemporaryFiles::CreateNumbered(file_, TemporaryFiles::kAcquisitionPrefix,
                                      TemporaryFiles::kAcquisitionSuffix))
    return;
  file_.write(AcquisitionFormat::Header(probes, startStamp));
  file_.flush();
}

void AcquisitionRecording::Append(AcquisitionSample sample, std::uint64_t tick) {
  if (!recording_ || !file_.isOpen()) return;
  sample[0] = static_cast<double>(tick - startTick_);
  file_.write('\n' + FormatAcquisitionSample(sample, probes_));
  file_.flush();
}

QString AcquisitionRecording::Stop() {
  if (!recording_) return {};
  recording_ = false;
  if (!file_.isOpen()) return {};
  const QString path = file_.fileName();
  file_.close();
  return path;
}
