/*
 * Formats sample lines for acquisition files and writes a whole file at once. WriteAcquisitionFile
 * goes through QSaveFile, so `path` is replaced only by a file that was written completely.
 */
#include "monitor/AcquisitionWriter.h"

#include <QSaveFile>
#include <cstdint>

QByteArray FormatAcquisitionSample(const AcquisitionSample& sample, int probes) {
  QByteArray line;
  for (int column = 0; column < AcquisitionFormat::ColumnCount(probes); ++column) {
    const auto index = static_cast<std::size_t>(column);
    if (column > 0) line += '\t';
    // Integer columns are cast to int64, which drops any fraction toward zero, e.g. 835.9 becomes
    // 835.
    line += AcquisitionFormat::kIntegerColumn[index]
                ? AcquisitionFormat::FormatInteger(static_cast<std::int64_t>(sample[index]))
                : AcquisitionFormat::FormatReal(sample[index]);
  }
  return line;
}

bool WriteAcquisitionFile(const QString& path, int probes, const QByteArray& startStamp,
                          const std::vector<AcquisitionSample>& samples) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  bool written = file.write(AcquisitionFormat::Header(probes, startStamp)) >= 0;
  for (const AcquisitionSample& sample : samples) {
    if (!written) break;
    // A line break before each sample leaves none after the last.
    written = file.write('\n' + FormatAcquisitionSample(sample, probes)) >= 0;
  }
  if (!written) {
    // Drops the partial file; `path` keeps its old content.
    file.cancelWriting();
    return false;
  }
  return file.commit();
}
