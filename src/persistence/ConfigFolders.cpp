/*
 * Lays out the per-fuel configuration folders and builds the chooser's filter text and model list.
 * It also lists and looks up configuration files in a folder, and formats file times with the
 * locale's separators. The model table maps chooser positions to model numbers and back; unknown
 * values fall back to the first entry.
 */
#include "persistence/ConfigFolders.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "l10n/Translator.h"

namespace {

constexpr const char* kMethaneFolder = "ConfigCNG";
constexpr const char* kLpgFolder = "ConfigLPG";
constexpr QChar kFallbackDateSeparator = u'/';
constexpr QChar kFallbackTimeSeparator = u':';

// The separator a locale's short format puts between its first two fields ("dd.MM.yy" gives
// "."); `fallback` when the format has none or quotes literal text there.
QString SeparatorOf(const QString& format, QChar fallback) {
  // The first two loops skip leading non-letters and the first field; the third takes the run of
  // non-letters that follows. "M/d/yy" gives "/", and a format of one field, such as "yyyy", gives
  // an empty run and so the fallback.
  qsizetype i = 0;
  while (i < format.size() && !format.at(i).isLetter()) ++i;
  while (i < format.size() && format.at(i).isLetter()) ++i;
  const qsizetype start = i;
  while (i < format.size() && !format.at(i).isLetter()) ++i;
  const QString separator = format.mid(start, i - start);
  if (separator.isEmpty() || separator.contains(u'\'')) return QString(fallback);
  return separator;
}

bool CaptionBefore(const ConfigFileItem& a, const ConfigFileItem& b) {
  // Captions that differ only in case, such as "Car" and "car", are then ordered by code value, so
  // "Car" comes first.
  const int folded = QString::compare(a.caption, b.caption, Qt::CaseInsensitive);
  if (folded != 0) return folded < 0;
  return QString::compare(a.caption, b.caption, Qt::CaseSensitive) < 0;
}

}  // namespace

QString ConfigFileFilter(TTranslator& translator, const QString& modelName,
                         const QString& extension) {
  // The model name fills the translated text's first placeholder; " |*." and the extension are
  // appended after it.
  return translator.GetStringCP(kTextConfigurationFilter).arg(modelName) + QStringLiteral(" |*.") +
         extension;
}

QString ConfigFolderPath(const QString& baseFolder, bool methane) {
  return QDir(baseFolder).filePath(QString::fromLatin1(methane ? kMethaneFolder : kLpgFolder));
}

int ListedEcuTypeCount(bool extraModelsFeature) {
  // With the feature all four table entries are offered, without it the first two.
  return extraModelsFeature ? kEcuTypeEntryCount : kAlwaysListedEcuTypes;
}

int EcuTypeEntryOfModel(int model) {
  for (int entry = 0; entry < kEcuTypeEntryCount; ++entry) {
    if (kEcuTypeEntries[entry].model == model) return entry;
  }
  // A model missing from the table maps to entry 0.
  return 0;
}

std::uint8_t ModelOfEcuTypeEntry(int entry) {
  // A number outside the table is clamped to entry 0 rather than indexing past it.
  if (entry < 0 || entry >= kEcuTypeEntryCount) entry = 0;
  return kEcuTypeEntries[entry].model;
}

std::vector<ConfigFileItem> ListConfigFiles(const QString& folder, const QString& extension) {
  std::vector<ConfigFileItem> items;
  // An empty extension would make the filter "*.", so nothing is listed.
  if (extension.isEmpty()) return items;
  const QString suffix = QLatin1Char('.') + extension;
  const QFileInfoList found =
      QDir(folder).entryInfoList({QLatin1Char('*') + suffix}, QDir::Files, QDir::NoSort);
  for (const QFileInfo& file : found) {
    const QString name = file.fileName();
    // The caption drops the suffix's length from the end: "Car.g34" gives "Car".
    items.push_back({name.left(name.size() - suffix.size()), name, file.lastModified()});
  }
  std::sort(items.begin(), items.end(), CaptionBefore);
  return items;
}

QString ExistingConfigFile(const QString& folder, const QString& fileName) {
  const QDir dir(folder);
  // Names containing "/" and the names "." and ".." are refused, so the lookup stays inside the
  // folder.
  const bool plainName = !fileName.isEmpty() && !fileName.contains(u'/') &&
                         fileName != QLatin1String(".") && fileName != QLatin1String("..");
  if (!plainName) return {};
  // An exact match wins; otherwise the listing, hidden files included and sorted by name, is
  // scanned, and the first case-insensitive match is returned.
  if (QFileInfo(dir.filePath(fileName)).isFile()) return dir.filePath(fileName);
  const QStringList names = dir.entryList(QDir::Files | QDir::Hidden, QDir::Name);
  for (const QString& name : names) {
    if (QString::compare(name, fileName, Qt::CaseInsensitive) == 0) return dir.filePath(name);
  }
  return {};
}

QString FileDateText(const QDateTime& localTime, const QLocale& locale) {
  // With "dd.MM.yy" and "HH:mm", day 5, month 3, hour 9 and minute 7 give "05.03.<year> - 09:07".
  const QString date = SeparatorOf(locale.dateFormat(QLocale::ShortFormat), kFallbackDateSeparator);
  const QString time = SeparatorOf(locale.timeFormat(QLocale::ShortFormat), kFallbackTimeSeparator);
  const QDate d = localTime.date();
  const QTime t = localTime.time();
  const auto two = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); };
  // The year is written as QString::number gives it, without padding.
  return two(d.day()) + date + two(d.month()) + date + QString::number(d.year()) +
         QStringLiteral(" - ") + two(t.hour()) + time + two(t.minute());
}
