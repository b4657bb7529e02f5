/*
 * Turns a version text into major × 256 + minor, checking each of the two parts with VersionPart.
 */
#include "link/ProgramVersion.h"

#include <QStringList>

#include "Version.h"

namespace {

constexpr int kMinorSpan = 256;
constexpr int kLargestPart = 255;

// A version part: decimal digits only, 0 ... 255; -1 otherwise.
int VersionPart(const QString& text) {
  if (text.isEmpty()) return -1;
  for (const QChar c : text) {
    // Checked before toInt so that a leading sign, which toInt accepts, is refused: "+1" gives -1.
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return -1;
  }
  bool ok = false;
  const int value = text.toInt(&ok);
  return ok && value <= kLargestPart ? value : -1;
}

}  // namespace

int ProgramVersionNumber(const QString& fileVersion) {
  const QStringList parts = fileVersion.split(QLatin1Char('.'));
  const int major = VersionPart(parts.value(0));
  // Example: "2.7.1" gives 2 × 256 + 7 = 519; parts after the second are ignored.
  const int minor = parts.size() > 1 ? VersionPart(parts.value(1)) : 0;
  if (major < 0 || minor < 0) return 0;
  return major * kMinorSpan + minor;
}

int OwnProgramVersion() {
  return ProgramVersionNumber(QString::fromLatin1(kFileVersion));
}
