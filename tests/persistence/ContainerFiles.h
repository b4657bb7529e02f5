#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A private folder for the files of one test, with small helpers to put and get bytes.
class ContainerFiles {
 public:
  QString Path(const QString& name) const { return folder_.filePath(name); }
  QString Put(const QString& name, const QByteArray& bytes) const;
  QByteArray Get(const QString& name) const;
  bool Exists(const QString& name) const;

 private:
  QTemporaryDir folder_;
};

// The bytes of a fixture under tests/data/persistence/.
QByteArray Fixture(const QString& name);

// The permission bits of a file (e.g. 0600), or -1 when it does not exist.
int FileMode(const QString& path);
