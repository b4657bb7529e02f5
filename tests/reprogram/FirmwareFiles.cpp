/*
 * Builds firmware files for the tests: SRecords renders a FirmwareImage of a patterned payload as
 * S-record text, Container encrypts any bytes with fixed selector and candidate blocks, and Write
 * puts the result on disk.
 */
#include "FirmwareFiles.h"

#include <QFile>
#include <vector>

#include "SRecordWriter.h"
#include "persistence/CryptoContainer.h"
#include "unit/FirmwareImage.h"

namespace firmwarefiles {

QByteArray SRecords(int model, int major, int minor, std::size_t payloadBytes) {
  std::vector<std::uint8_t> payload(payloadBytes);
  // Byte i is i * 13 truncated to 8 bits, e.g. i = 20 gives 260, stored as 4.
  for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(i * 13);
  const std::string text = SRecordText(FirmwareImage::Build(
      {.model = model, .firmwareMajor = major, .firmwareMinor = minor}, payload));
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray Container(const QByteArray& plain) {
  QByteArray selector(CryptoContainer::kSelectorSize, '\0');
  QByteArray candidates(CryptoContainer::kCandidatesSize, '\0');
  for (qsizetype i = 0; i < selector.size(); ++i) selector[i] = static_cast<char>(0x5A ^ i);
  for (qsizetype i = 0; i < candidates.size(); ++i) candidates[i] = static_cast<char>(i * 31);
  // A failed Build yields an empty array rather than an error.
  return CryptoContainer::Build(selector, candidates, plain).value_or(QByteArray());
}

bool Write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // A failed open short-circuits the write, and a short write also counts as failure.
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace firmwarefiles
