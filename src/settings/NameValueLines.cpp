/*
 * Splits and edits "name=value" lines at their first '='. Lookups go through IndexOfName, so only
 * the first line with a given name is ever found or changed.
 */
#include "settings/NameValueLines.h"

namespace NameValueLines {

QString NameOf(const QString& line) {
  const qsizetype at = line.indexOf(kSeparator);
  return at < 0 ? QString() : line.left(at);
}

QString ValueOf(const QString& line) {
  const qsizetype at = line.indexOf(kSeparator);
  return at < 0 ? QString() : line.mid(at + 1);
}

qsizetype IndexOfName(const QStringList& lines, const QString& name) {
  for (qsizetype i = 0; i < lines.size(); ++i) {
    // Lines without '=' are skipped. Otherwise their empty NameOf would match an empty name.
    if (lines[i].contains(kSeparator) && NameOf(lines[i]).compare(name, Qt::CaseInsensitive) == 0) {
      return i;
    }
  }
  return -1;
}

void SetValue(QStringList& lines, const QString& name, const QString& value) {
  const qsizetype index = IndexOfName(lines, name);
  if (index < 0) {
    lines.append(name + kSeparator + value);
  } else {
    SetValueAt(lines, index, value);
  }
}

void SetValueAt(QStringList& lines, qsizetype index, const QString& value) {
  // Keeps the line's own spelling of the name, so a different case passed to SetValue does not
  // rename it.
  lines[index] = NameOf(lines[index]) + kSeparator + value;
}

}  // namespace NameValueLines
