#pragma once

#include <QChar>
#include <QDateTime>
#include <QString>

// What the programming dialog shows of the chosen firmware file.
namespace reprogram {

// The file's last-write time in local time as day, month, four-digit year, " - ", hour and minute
// (two digits each but the year), e.g. "05/03/2004 - 09:07" with '/' and ':'; "not avaible" when
// the time is not valid.
QString FileDateText(const QDateTime& lastWrite, QChar dateSeparator, QChar timeSeparator);

// The separators of the system's short date and time formats ('/' and ':' when they have none).
QChar SystemDateSeparator();
QChar SystemTimeSeparator();

}  // namespace reprogram
