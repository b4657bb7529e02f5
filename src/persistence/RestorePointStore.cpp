/*
 * Keeps restore points of configuration files per control unit under one root folder. Each unit
 * has a folder named by its percent-encoded serial, holding unit.txt (model, last seen, first
 * point), points.txt (titles by file name) and the point files, named by time and trigger word.
 * New points are written into the unit's .pending folder at a path from PendingPointPath. Add then
 * compares them with the newest point, moves them in, notes the first point and trims the oldest
 * beyond the bound. Units and Points rebuild their lists from the folder contents on each call.
 */
#include "persistence/RestorePointStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <utility>

#include "l10n/TextIds.h"
#include "persistence/ConfigContainer.h"
#include "settings/NameValueLines.h"

namespace records {

namespace {

constexpr char kRootName[] = "RestorePoints";
constexpr char kUnitFile[] = "unit.txt";
constexpr char kTitlesFile[] = "points.txt";
constexpr char kPendingFolder[] = ".pending";
constexpr char kTimeFormat[] = "yyyyMMdd-HHmmss";
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerOnlyFolder = kOwnerOnly | QFileDevice::ExeOwner;

// Each trigger's word in point names and its name in the journal and the window.
struct TriggerName {
  RestoreTrigger trigger;
  const char* word;
  int textId;
};
// The lookups below scan this table in order. Words may contain '-', as in "file-load", which
// PointOfName must allow for when it splits names.
constexpr std::array<TriggerName, 7> kTriggerNames{{
    {RestoreTrigger::Connect, "connect", kTextTriggerConnect},
    {RestoreTrigger::FileLoad, "file-load", kTextTriggerFileLoad},
    {RestoreTrigger::BaseReload, "base-reload", kTextTriggerBaseReload},
    {RestoreTrigger::Reset, "reset", kTextTriggerReset},
    {RestoreTrigger::Reprogramming, "reprogramming", kTextTriggerReprogramming},
    {RestoreTrigger::Calibration, "calibration", kTextTriggerCalibration},
    {RestoreTrigger::RestoreWrite, "restore", kTextTriggerRestoreWrite},
}};

// Bytes kept as they are in a unit's folder name; every other byte becomes %XX, which
// fromPercentEncoding in Units turns back.
bool IsPlainByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '_';
}

bool WriteAtomically(const QString& path, const QByteArray& bytes) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) return false;
  // A failure to narrow the permissions counts as a failed write, although the new content is
  // already in place.
  return file.commit() && QFile::setPermissions(path, kOwnerOnly);
}

QStringList ReadLines(const QString& path) {
  QFile file(path);
  constexpr qint64 kMaxListFile = 256 * 1024;
  // An unreadable or oversized list reads as empty, so callers go on as if the file were absent.
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxListFile) return {};
  // SkipEmptyParts also drops the empty part after a trailing newline.
  return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// The point named `fileName`, or nothing when the name is not a point's.
std::optional<RestorePoint> PointOfName(const QDir& folder, const QString& fileName) {
  // The stem is everything before the first dot, e.g. "D-T-file-load-2" from
  // "D-T-file-load-2.ext", with D and T the date and time parts.
  const QString stem = fileName.section(QLatin1Char('.'), 0, 0);
  const QStringList parts = stem.split(QLatin1Char('-'));
  // date, time, the trigger's words, and a count when two points share a second
  if (parts.size() < 3) return std::nullopt;
  const QDateTime time =
      QDateTime::fromString(parts[0] + QLatin1Char('-') + parts[1], QLatin1String(kTimeFormat));
  if (!time.isValid()) return std::nullopt;
  // Skips the date, the time and their two dashes, leaving the trigger words and any count, e.g.
  // "file-load-2".
  QString word = stem.mid(parts[0].size() + parts[1].size() + 2);
  std::optional<RestoreTrigger> trigger = TriggerOfWord(word);
  // When the whole rest is no trigger word, the last dash part is taken as a count and dropped:
  // "file-load-2" gives "file-load".
  if (!trigger) trigger = TriggerOfWord(word.section(QLatin1Char('-'), 0, -2));
  if (!trigger) return std::nullopt;
  // The title stays empty; Points fills it in from points.txt.
  return RestorePoint{folder.filePath(fileName), time, *trigger, {}};
}

QString LineValue(const QStringList& lines, const QString& name) {
  const qsizetype index = NameValueLines::IndexOfName(lines, name);
  return index < 0 ? QString() : NameValueLines::ValueOf(lines[index]);
}

void SetError(QString* error, const QString& text) {
  if (error != nullptr) *error = text;
}

}  // namespace

QString TriggerWord(RestoreTrigger trigger) {
  for (const TriggerName& name : kTriggerNames)
    if (name.trigger == trigger) return QLatin1String(name.word);
  return {};
}

// Lines naming the configuration or the file version are dropped first, so files that differ only
// there compare equal. An unreadable file gives empty bytes.
QByteArray ComparableText(const QString& path, const QByteArray& passPhrase) {
  ConfigContainer container(passPhrase);
  if (!container.OpenForReading(path)) return {};
  QList<QByteArray> lines = container.Ini().ToBytes().split('\n');
  container.CloseAndDiscard();
  lines.removeIf([](const QByteArray& line) {
    return line.startsWith("NomeConfigurazione=") || line.startsWith("VersioneFile=");
  });
  return lines.join('\n');
}

// 0 for a trigger not in the table.
int TriggerTextId(RestoreTrigger trigger) {
  for (const TriggerName& name : kTriggerNames)
    if (name.trigger == trigger) return name.textId;
  return 0;
}

std::optional<RestoreTrigger> TriggerOfWord(const QString& word) {
  for (const TriggerName& name : kTriggerNames)
    if (word == QLatin1String(name.word)) return name.trigger;
  return std::nullopt;
}

RestorePointStore::RestorePointStore(QString root) : root_(std::move(root)) {}

QString RestorePointStore::RootBelow(const QString& installFolder) {
  return QDir(installFolder).filePath(QLatin1String(kRootName));
}

// E.g. serial "A/1" gives folder "A%2F1", so no serial byte can form a separator or a dot in the
// name. Points and NoteSeen stop on the empty path returned for an empty serial.
QString RestorePointStore::UnitFolder(const QByteArray& serial) const {
  if (serial.isEmpty()) return {};
  QByteArray name;
  for (const char c : serial) {
    if (IsPlainByte(c)) {
      name += c;
    } else {
      name +=
          '%' +
          QByteArray::number(static_cast<unsigned char>(c), 16).rightJustified(2, '0').toUpper();
    }
  }
  return QDir(root_).filePath(QString::fromLatin1(name));
}

std::vector<RecordedUnit> RestorePointStore::Units() const {
  std::vector<RecordedUnit> units;
  const QDir root(root_);
  // Every subfolder counts as a unit, even one without unit.txt; its model then reads as 0 and its
  // last-seen time as invalid.
  for (const QString& name : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    RecordedUnit unit;
    unit.serial = QByteArray::fromPercentEncoding(name.toLatin1());
    unit.folder = root.filePath(name);
    const QStringList lines = ReadLines(QDir(unit.folder).filePath(QLatin1String(kUnitFile)));
    unit.model = LineValue(lines, QStringLiteral("Model")).toInt();
    unit.lastSeen =
        QDateTime::fromString(LineValue(lines, QStringLiteral("LastSeen")), Qt::ISODate);
    units.push_back(std::move(unit));
  }
  // Most recently seen first; stable_sort keeps the folder-name order among equal times.
  std::stable_sort(units.begin(), units.end(), [](const RecordedUnit& a, const RecordedUnit& b) {
    return a.lastSeen > b.lastSeen;
  });
  return units;
}

std::vector<RestorePoint> RestorePointStore::Points(const QByteArray& serial) const {
  std::vector<RestorePoint> points;
  const QString folderPath = UnitFolder(serial);
  if (folderPath.isEmpty()) return points;
  const QDir folder(folderPath);
  const QStringList titles = ReadLines(folder.filePath(QLatin1String(kTitlesFile)));
  // unit.txt and points.txt pass this filter but are dropped by PointOfName, as their names have
  // fewer than three dash parts.
  for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
    if (name.startsWith(QLatin1Char('.'))) continue;
    std::optional<RestorePoint> point = PointOfName(folder, name);
    if (!point) continue;
    // Titles are keyed by the point's file name.
    point->title = LineValue(titles, name);
    points.push_back(std::move(*point));
  }
  // Names give the second; points of one second keep the order they were written in.
  std::stable_sort(points.begin(), points.end(), [](const RestorePoint& a, const RestorePoint& b) {
    if (a.time != b.time) return a.time < b.time;
    // Ties within one second fall back to the files' modification times.
    return QFileInfo(a.path).lastModified() < QFileInfo(b.path).lastModified();
  });
  return points;
}

bool RestorePointStore::NoteSeen(const QByteArray& serial, int model, const QDateTime& when,
                                 QString* error) {
  const QString folder = UnitFolder(serial);
  // An empty serial fails without any error text.
  if (folder.isEmpty()) return false;
  // mkpath also succeeds on an existing folder, so an older folder is narrowed to owner-only each
  // time its unit is seen.
  if (!QDir().mkpath(folder) || !QFile::setPermissions(folder, kOwnerOnlyFolder)) {
    SetError(error, folder);
    return false;
  }
  const QString unitFile = QDir(folder).filePath(QLatin1String(kUnitFile));
  QStringList lines = ReadLines(unitFile);  // keeps the unit's first point
  NameValueLines::SetValue(lines, QStringLiteral("Model"), QString::number(model));
  NameValueLines::SetValue(lines, QStringLiteral("LastSeen"), when.toString(Qt::ISODate));
  // WriteAtomically replaces unit.txt whole, so a reader never sees it half written.
  if (!WriteAtomically(unitFile, lines.join(QLatin1Char('\n')).toUtf8() + '\n')) {
    SetError(error, unitFile);
    return false;
  }
  return true;
}

// The name is made unique against the points already in the unit folder: when "T-reset.ext"
// exists, "T-reset-2.ext", then "-3" and on are tried. Add moves the file in under this same name.
QString RestorePointStore::PendingPointPath(const QByteArray& serial, RestoreTrigger trigger,
                                            const QDateTime& when, const QString& extension) const {
  const QDir unit(UnitFolder(serial));
  const QString pending = unit.filePath(QLatin1String(kPendingFolder));
  // mkpath creates a missing unit folder as well.
  if (!QDir().mkpath(pending)) return {};
  const QString stem =
      when.toString(QLatin1String(kTimeFormat)) + QLatin1Char('-') + TriggerWord(trigger);
  QString name = stem + QLatin1Char('.') + extension;
  for (int count = 2; unit.exists(name); ++count)
    name = stem + QLatin1Char('-') + QString::number(count) + QLatin1Char('.') + extension;
  return QDir(pending).filePath(name);
}

RestorePointStore::AddResult RestorePointStore::Add(const QByteArray& serial,
                                                    const QString& written, const QString& title,
                                                    const QByteArray& passPhrase,
                                                    QString* pointPath, QString* error) {
  // `written` lies in .pending, which Points does not list, so it is never among these points.
  std::vector<RestorePoint> points = Points(serial);
  if (!points.empty()) {
    const QByteArray last = ComparableText(points.back().path, passPhrase);
    // Equal to the newest point: the new file is dropped and the caller is pointed at the point
    // already kept.
    if (!last.isEmpty() && last == ComparableText(written, passPhrase)) {
      QFile::remove(written);
      if (pointPath != nullptr) *pointPath = points.back().path;
      return AddResult::SameAsLast;
    }
  }
  const QDir folder(UnitFolder(serial));
  const QString name = QFileInfo(written).fileName();
  // On failure the pending file is removed, so it does not stay behind in .pending.
  if (folder.exists(name) || !QFile::rename(written, folder.filePath(name))) {
    QFile::remove(written);
    SetError(error, folder.filePath(name));
    return AddResult::Failed;
  }
  // The unit's configuration is the customer's: readable by this user only.
  if (!QFile::setPermissions(folder.filePath(name), kOwnerOnly)) {
    // A point that cannot be narrowed is removed again rather than kept readable by others.
    QFile::remove(folder.filePath(name));
    SetError(error, folder.filePath(name));
    return AddResult::Failed;
  }
  if (pointPath != nullptr) *pointPath = folder.filePath(name);

  // The first point stays whatever the bound: it is the unit as the tool first met it. Its name
  // is noted, so that a clock set back (a later point named earlier) cannot take its place.
  const QString unitFile = folder.filePath(QLatin1String(kUnitFile));
  QStringList unitLines = ReadLines(unitFile);
  QString first = LineValue(unitLines, QStringLiteral("First"));
  if (first.isEmpty()) {
    // With no note yet, the first point is the oldest one already kept, or this one when the unit
    // had none.
    first = points.empty() ? name : QFileInfo(points.front().path).fileName();
    NameValueLines::SetValue(unitLines, QStringLiteral("First"), first);
    // Without the note the first point is still the oldest by name: the point itself stands.
    WriteAtomically(unitFile, unitLines.join(QLatin1Char('\n')).toUtf8() + '\n');
  }
  // The new point joins the list read above; the trim below goes by path alone.
  RestorePoint added;
  added.path = folder.filePath(name);
  points.push_back(std::move(added));
  QStringList titles = ReadLines(folder.filePath(QLatin1String(kTitlesFile)));
  // simplified() turns line breaks into spaces, so a title stays on its one line of the list.
  NameValueLines::SetValue(titles, name, title.simplified());
  // Points are sorted oldest first, so the oldest go first; e.g. one past the bound removes the
  // oldest point that is neither the first one nor the new one.
  std::size_t excess = points.size() > kMaxPointsPerUnit ? points.size() - kMaxPointsPerUnit : 0;
  for (std::size_t i = 0; i < points.size() && excess > 0; ++i) {
    const QString old = QFileInfo(points[i].path).fileName();
    if (old == first || old == name) continue;
    if (!QFile::remove(points[i].path)) continue;  // tried again at the next point
    --excess;
    const qsizetype line = NameValueLines::IndexOfName(titles, old);
    // The removed point's title goes with it.
    if (line >= 0) titles.removeAt(line);
  }
  // A title lost is not worth failing the point for: the point itself is in place.
  WriteAtomically(folder.filePath(QLatin1String(kTitlesFile)),
                  titles.join(QLatin1Char('\n')).toUtf8());
  return AddResult::Added;
}

}  // namespace records
