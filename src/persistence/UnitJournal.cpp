/*
 * Keeps one unit's journal file in its folder. Append adds a UTF-8 line ending in a newline, first
 * moving the current file to the older name when the line would take it past kMaxJournalBytes.
 * Lines reads the current file back. Only the folder path is held, so an instance can be made for
 * each call.
 */
#include "persistence/UnitJournal.h"

#include <QDir>
#include <QFile>
#include <utility>

namespace records {

namespace {
constexpr char kJournalFile[] = "journal.txt";
constexpr char kOlderJournalFile[] = "journal.1.txt";
}  // namespace

UnitJournal::UnitJournal(QString unitFolder) : folder_(std::move(unitFolder)) {}

QString UnitJournal::Path() const {
  return QDir(folder_).filePath(QLatin1String(kJournalFile));
}

bool UnitJournal::Append(const QString& line) {
  const QByteArray bytes = line.toUtf8() + '\n';
  const QString path = Path();
  // QFile::size gives 0 for a missing file, so the first line of a new journal only creates the
  // file. The older file is removed before the rename because a rename onto an existing name
  // fails.
  if (QFile(path).size() + bytes.size() > kMaxJournalBytes) {
    const QString older = QDir(folder_).filePath(QLatin1String(kOlderJournalFile));
    QFile::remove(older);
    // A journal that cannot make way would grow without bound: the line is not written.
    if (!QFile::rename(path, older)) return false;
  }
  QFile file(path);
  constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  // A journal created here can be read and written only by its owner.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append, kOwnerOnly)) return false;
  return file.write(bytes) == bytes.size() && file.flush();
}

QStringList UnitJournal::Lines() const {
  QFile file(Path());
  if (!file.open(QIODevice::ReadOnly)) return {};
  // At most twice the cap is read. Blank lines, including the one after the last newline, are
  // dropped.
  return QString::fromUtf8(file.read(kMaxJournalBytes * 2))
      .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}  // namespace records
