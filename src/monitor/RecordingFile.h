#pragma once

#include <QFile>
#include <QLockFile>
#include <QString>
#include <memory>
#include <vector>

// The temporary file of one recording, "__acqtmp" N ".txt" in the system's temporary folder
// (owner-only), and the lock beside it (the same name + ".lock"). The lock is held for as long as
// this object lives: while the recording is written and until the save has moved or deleted the
// file. Other copies of the tool never touch a recording whose lock is held; a copy that ended
// without releasing it (a crash) leaves a stale lock, which QLockFile recognises because its
// process is gone, and its file becomes a recording left behind.
class RecordingFile {
 public:
  ~RecordingFile();
  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;

  // A new recording file, open for writing without a buffer (each write reaches the system at
  // once), under the smallest N whose lock this copy could take and whose file did not exist.
  // Null when none could be created; `error` then holds the folder or file and the reason.
  static std::unique_ptr<RecordingFile> Create(QString* error);

  // The recordings of the current user that no running copy holds, in the order of their
  // numbers, each locked for this copy now. Files whose lock a running copy holds, symbolic
  // links and other users' files are left alone; stale locks without a file are removed.
  static std::vector<std::unique_ptr<RecordingFile>> ClaimLeftBehind();

  // True when `path` names a recording's file, this copy's or another's, in use or left behind.
  static bool IsRecordingPath(const QString& path);

  QString Path() const { return file_.fileName(); }
  QFile& File() { return file_; }
  // Deletes the file (the lock goes with this object); true when it is gone.
  bool Remove();

 private:
  RecordingFile(const QString& path, std::unique_ptr<QLockFile> lock);

  // Declared first, so released last: the file is closed before its lock goes.
  std::unique_ptr<QLockFile> lock_;
  QFile file_;
};
