#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>

// Firmware files for the virtual unit as a supplier makes them: an image of the unit's format
// (docs/firmware-image.md) as S-record text inside an encrypted container.
namespace firmwarefiles {

QByteArray SRecords(int model, int major, int minor, std::size_t payloadBytes = 4096);
QByteArray Container(const QByteArray& plain);
inline QByteArray Firmware(int model, int major, int minor, std::size_t payloadBytes = 4096) {
  return Container(SRecords(model, major, minor, payloadBytes));
}
// Writes `bytes` to `path`; false when it could not.
bool Write(const QString& path, const QByteArray& bytes);

}  // namespace firmwarefiles
