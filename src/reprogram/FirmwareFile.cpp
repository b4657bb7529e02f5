/*
 * LoadFirmware compares the file's first bytes with the container header before any decryption,
 * then requires everything after the four length bytes to be whole S-record text; it returns the
 * decrypted buffer unchanged, or a problem with an empty buffer.
 */
#include "reprogram/FirmwareFile.h"

#include <QFile>
#include <optional>

#include "persistence/CryptoContainer.h"
#include "reprogram/SRecordText.h"

namespace reprogram {
namespace {

// The length prefix; a shorter buffer is refused before the slice.
constexpr qsizetype kLengthBytes = 4;

}  // namespace

FirmwareBuffer LoadFirmware(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {FirmwareProblem::CannotOpen, {}};
  const QByteArray header = file.read(CryptoContainer::kHeaderSize);
  file.close();
  if (header != QByteArrayView(CryptoContainer::kHeader, CryptoContainer::kHeaderSize)) {
    return {FirmwareProblem::NotFirmware, {}};
  }
  std::optional<QByteArray> buffer = CryptoContainer::DecryptToMemory(path);
  if (!buffer || buffer->size() < kLengthBytes ||
      !IsWholeSRecordText(QByteArrayView(*buffer).sliced(kLengthBytes))) {
    return {FirmwareProblem::NotFirmware, {}};
  }
  return {FirmwareProblem::None, std::move(*buffer)};
}

}  // namespace reprogram
