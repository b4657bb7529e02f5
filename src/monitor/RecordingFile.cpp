#include "monitor/RecordingFile.h"

#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <cerrno>

#include "persistence/TemporaryFiles.h"

namespace {

constexpr char kLockSuffix[] = ".lock";
constexpr int kNumberLimit = 10000;  // names tried before giving up
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

QString Stem() {
  return QDir::tempPath() + QLatin1Char('/') + QLatin1String(TemporaryFiles::kAcquisitionPrefix);
}

QString NumberedPath(int number) {
  return Stem() + QString::number(number) + QLatin1String(TemporaryFiles::kAcquisitionSuffix);
}

// Why the lock of a recording could not be taken.
struct LockFailure {
  QLockFile::LockError error = QLockFile::NoError;
  int systemError = 0;  // errno of the attempt
};

// The lock of `path`, taken without waiting; null when another live process holds it, or when
// it cannot be taken at all. A lock is stale only when its process is gone, however long a
// recording runs.
std::unique_ptr<QLockFile> TryLock(const QString& path, LockFailure* failure = nullptr) {
  auto lock = std::make_unique<QLockFile>(path + QLatin1String(kLockSuffix));
  lock->setStaleLockTime(0);
  errno = 0;
  if (!lock->tryLock(0)) {
    if (failure != nullptr) *failure = {lock->error(), errno};
    return nullptr;
  }
  QFile::setPermissions(path + QLatin1String(kLockSuffix), kOwnerOnly);
  return lock;
}

// The number of a recording's file name (or its lock's, by `ending`), or -1 for any other name.
int RecordingNumber(const QString& fileName, const QString& ending) {
  const QRegularExpression pattern(
      QStringLiteral("^%1(\\d{1,9})%2$")
          .arg(QRegularExpression::escape(QLatin1String(TemporaryFiles::kAcquisitionPrefix)),
               QRegularExpression::escape(ending)));
  const QRegularExpressionMatch match = pattern.match(fileName);
  return match.hasMatch() ? match.captured(1).toInt() : -1;
}

}  // namespace

RecordingFile::RecordingFile(const QString& path, std::unique_ptr<QLockFile> lock)
    : lock_(std::move(lock)), file_(path) {}

RecordingFile::~RecordingFile() = default;

std::unique_ptr<RecordingFile> RecordingFile::Create(QString* error) {
  QString reason = QDir::tempPath();
  for (int n = 0; n < kNumberLimit; ++n) {
    const QString path = NumberedPath(n);
    // The lock first: a copy looking for recordings left behind then never sees this file
    // unlocked, not even before its first byte.
    LockFailure failure;
    std::unique_ptr<QLockFile> lock = TryLock(path, &failure);
    if (!lock) {
      if (failure.error == QLockFile::LockFailedError) continue;  // a running copy's recording
      reason = path + QLatin1String(kLockSuffix) + QLatin1Char('\n') +
               qt_error_string(failure.systemError);
      break;
    }
    std::unique_ptr<RecordingFile> recording(new RecordingFile(path, std::move(lock)));
    // NewOnly creates exclusively: a name that exists, even as a dangling link, is skipped.
    if (recording->file_.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered,
                              kOwnerOnly))
      return recording;
    reason = path + QLatin1Char('\n') + recording->file_.errorString();
    const QFileInfo existing(path);
    if (!existing.exists() && !existing.isSymLink()) break;  // the folder refuses new files
  }
  if (error != nullptr) *error = reason;
  return nullptr;
}

std::vector<std::unique_ptr<RecordingFile>> RecordingFile::ClaimLeftBehind() {
  const QDir folder(QDir::tempPath());
  const uint me = ::getuid();
  const QString prefix = QLatin1String(TemporaryFiles::kAcquisitionPrefix);
  const QString suffix = QLatin1String(TemporaryFiles::kAcquisitionSuffix);

  std::vector<std::pair<int, std::unique_ptr<RecordingFile>>> found;
  for (const QFileInfo& info : folder.entryInfoList(
           {prefix + QLatin1Char('*') + suffix}, QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
    const int number = RecordingNumber(info.fileName(), suffix);
    if (number < 0 || info.ownerId() != me) continue;
    if (std::unique_ptr<QLockFile> lock = TryLock(info.filePath()))
      found.emplace_back(number, new RecordingFile(info.filePath(), std::move(lock)));
  }
  // A lock without its file: a copy that ended between taking it and creating the file, or
  // between moving the file and releasing it. Taking a stale one removes it on release.
  for (const QFileInfo& info :
       folder.entryInfoList({prefix + QLatin1Char('*') + suffix + QLatin1String(kLockSuffix)},
                            QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
    const QString recording = info.filePath().chopped(int(sizeof kLockSuffix) - 1);
    if (RecordingNumber(info.fileName(), suffix + QLatin1String(kLockSuffix)) < 0 ||
        info.ownerId() != me || QFileInfo(recording).exists())
      continue;
    TryLock(recording);
  }

  std::sort(found.begin(), found.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::unique_ptr<RecordingFile>> claimed;
  for (auto& [number, recording] : found) claimed.push_back(std::move(recording));
  return claimed;
}

bool RecordingFile::IsRecordingPath(const QString& path) {
  const QFileInfo file(path);
  return RecordingNumber(file.fileName(), QLatin1String(TemporaryFiles::kAcquisitionSuffix)) >= 0 &&
         QFileInfo(file.absolutePath()).canonicalFilePath() ==
             QFileInfo(QDir::tempPath()).canonicalFilePath();
}

bool RecordingFile::Remove() {
  file_.close();
  return TemporaryFiles::Remove(file_.fileName());
}
