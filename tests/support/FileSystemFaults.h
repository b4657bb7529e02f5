#pragma once

#include <sys/resource.h>

#include <QByteArray>
#include <csignal>

// A disk that fills up: while it lives, no file of this process grows beyond `bytes` (the write
// fails with EFBIG instead of raising SIGXFSZ). The superuser meets the limit too.
class DiskFullAfter {
 public:
  explicit DiskFullAfter(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~DiskFullAfter() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previousHandler_);
  }
  DiskFullAfter(const DiskFullAfter&) = delete;
  DiskFullAfter& operator=(const DiskFullAfter&) = delete;

 private:
  rlimit saved_{};
  void (*previousHandler_)(int) = nullptr;
};

// While it lives, the system's temporary folder (TMPDIR) is `path`, which need not be a folder
// at all; a file there refuses every new file, whoever runs the test.
class TemporaryFolderAt {
 public:
  explicit TemporaryFolderAt(const QByteArray& path) : saved_(qgetenv("TMPDIR")) {
    qputenv("TMPDIR", path);
  }
  ~TemporaryFolderAt() { qputenv("TMPDIR", saved_); }
  TemporaryFolderAt(const TemporaryFolderAt&) = delete;
  TemporaryFolderAt& operator=(const TemporaryFolderAt&) = delete;

 private:
  QByteArray saved_;
};
