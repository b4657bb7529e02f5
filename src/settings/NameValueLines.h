#pragma once

#include <QString>
#include <QStringList>

// Lists of "name=value" lines, as the settings keep their values: the name is the text before
// the first '=' and is compared without regard to case (as registry value names are); the value
// is everything after it.
namespace NameValueLines {

inline constexpr char16_t kSeparator = u'=';

QString NameOf(const QString& line);
QString ValueOf(const QString& line);

// Index of the first line with that name, or -1.
qsizetype IndexOfName(const QStringList& lines, const QString& name);

// Replaces the value of the first line with that name, or appends "name=value".
void SetValue(QStringList& lines, const QString& name, const QString& value);

// Replaces the value of line `index`, keeping its name.
void SetValueAt(QStringList& lines, qsizetype index, const QString& value);

}  // namespace NameValueLines
