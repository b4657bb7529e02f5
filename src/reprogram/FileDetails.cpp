#include "reprogram/FileDetails.h"

#include <QLocale>

namespace reprogram {
namespace {

constexpr char kNoTime[] = "not avaible";  // the text the dialog has always shown

// The first character of a date or time format that is neither a field letter nor quoted text.
QChar SeparatorOf(const QString& format, QChar fallback) {
  for (const QChar c : format) {
    if (!c.isLetter() && c != QLatin1Char('\'') && !c.isSpace()) return c;
  }
  return fallback;
}

QString TwoDigits(int value) {
  return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace

QString FileDateText(const QDateTime& lastWrite, QChar dateSeparator, QChar timeSeparator) {
  if (!lastWrite.isValid()) return QString::fromLatin1(kNoTime);
  const QDateTime local = lastWrite.toLocalTime();
  const QDate date = local.date();
  const QTime time = local.time();
  return TwoDigits(date.day()) + dateSeparator + TwoDigits(date.month()) + dateSeparator +
         QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0')) + QStringLiteral(" - ") +
         TwoDigits(time.hour()) + timeSeparator + TwoDigits(time.minute());
}

QChar SystemDateSeparator() {
  return SeparatorOf(QLocale::system().dateFormat(QLocale::ShortFormat), QLatin1Char('/'));
}

QChar SystemTimeSeparator() {
  return SeparatorOf(QLocale::system().timeFormat(QLocale::ShortFormat), QLatin1Char(':'));
}

}  // namespace reprogram
