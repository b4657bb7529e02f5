/*
 * Builds the about box's version line from the translated word and the compiled-in version text,
 * cut to kAboutVersionLength characters.
 */
#include "app/AboutVersion.h"

#include "Version.h"

QString AboutVersionText(const QString& versionWord, const QString& fileVersion) {
  const QString version = fileVersion.isEmpty() ? QStringLiteral("not available")
                                                : fileVersion.left(kAboutVersionLength);
  return versionWord + QLatin1Char(' ') + version + QLatin1Char(' ');
}

QString ProgramFileVersion() {
  return QString::fromUtf8(kFileVersion);
}
