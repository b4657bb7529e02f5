#pragma once

#include <QByteArray>
#include <QString>

// A firmware file read for programming: an encrypted container (it begins with the container's
// header) holding S-record text, decrypted into one buffer that goes to the communication library
// unchanged: a 32-bit little-endian length, then that many bytes.
namespace reprogram {

enum class FirmwareProblem {
  None,
  CannotOpen,   // the file cannot be opened (P03)
  NotFirmware,  // no container header, no decryption, or damaged or truncated content (P04)
};

struct FirmwareBuffer {
  FirmwareProblem problem = FirmwareProblem::None;
  QByteArray buffer;  // empty unless problem is None
};

FirmwareBuffer LoadFirmware(const QString& path);

}  // namespace reprogram
