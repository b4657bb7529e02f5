/*
 * Cleans a typed file name, adds an extension when it is missing, and derives a file name from a
 * title, each by filtering characters one at a time.
 */
#include "persistence/ConfigFileNames.h"

namespace {

const QLatin1String kSeparators("/\\");
const QLatin1String kTitleCharactersLeftOut("./\\\",;");

}  // namespace

QString SafeFileName(const QString& typed) {
  QString name;
  name.reserve(typed.size());
  for (const QChar c : typed) {
    if (kSeparators.contains(c) || c.category() == QChar::Other_Control) continue;
    // Dots are dropped only while nothing has been kept: "./.x" gives "x", and "..a.b" gives
    // "a.b".
    if (name.isEmpty() && c == u'.') continue;
    name.append(c);
  }
  return name;
}

QString WithExtension(const QString& name, const QString& extension) {
  const QString suffix = QLatin1Char('.') + extension;
  // Case is ignored, so "Car.G34" with extension "g34" stays as it is.
  if (name.endsWith(suffix, Qt::CaseInsensitive)) return name;
  return name + suffix;
}

QString FileNameOfTitle(const QString& title) {
  QString name;
  for (const QChar c : title) {
    if (!kTitleCharactersLeftOut.contains(c)) name.append(c);
  }
  return name;
}
