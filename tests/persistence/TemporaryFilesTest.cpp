/*
 * Checks the temporary files behind configuration containers. Create makes a new empty file in the
 * temporary folder, Remove deletes one, and RemoveLeftovers sweeps what earlier runs left. Each
 * test first empties the temporary folder, so counts and listings see only its own files.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "ContainerFiles.h"
#include "persistence/TemporaryFiles.h"

namespace {

// The test main points the temporary folder at a private one; start each test with it empty.
class TemporaryFilesTest : public testing::Test {
 protected:
  // Hidden and system entries are listed too. A link to a folder is removed as an entry and not
  // followed, so removeRecursively never reaches outside the folder.
  void SetUp() override {
    QDir folder(QDir::tempPath());
    for (const QString& name :
         folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
      QFileInfo info(folder.filePath(name));
      if (info.isDir() && !info.isSymLink()) {
        QDir(info.filePath()).removeRecursively();
      } else {
        folder.remove(name);
      }
    }
  }
  static QString InTemp(const QString& name) { return QDir(QDir::tempPath()).filePath(name); }
  static void Touch(const QString& name) {
    QFile file(InTemp(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
};

TEST_F(TemporaryFilesTest, CreatesUniquePrivateFilesWithThePrefix) {
  QSet<QString> paths;
  for (int i = 0; i < 20; ++i) {
    const QString path = TemporaryFiles::Create(TemporaryFiles::kContainerPrefix);
    ASSERT_FALSE(path.isEmpty());
    const QFileInfo info(path);
    EXPECT_EQ(info.absolutePath(), QFileInfo(QDir::tempPath()).absoluteFilePath());
    EXPECT_TRUE(info.fileName().startsWith("_mt"));
    EXPECT_TRUE(info.fileName().endsWith(".tmp"));
    EXPECT_EQ(info.size(), 0);
    // Mode 0600: only the owner may read or write the new file.
    EXPECT_EQ(FileMode(path), 0600);
    paths.insert(path);
  }
  EXPECT_EQ(paths.size(), 20);
}

TEST_F(TemporaryFilesTest, RemovesEvenAReadOnlyFile) {
  const QString path = TemporaryFiles::Create(TemporaryFiles::kContainerPrefix);
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner));
  EXPECT_TRUE(TemporaryFiles::Remove(path));
  EXPECT_FALSE(QFile::exists(path));
  // Removing a path that no longer exists still reports success.
  EXPECT_TRUE(TemporaryFiles::Remove(path));  // already gone
}

// Recordings of the live display are never swept: they are offered for saving instead.
TEST_F(TemporaryFilesTest, SweepsOnlyTheToolsOwnLeftoversAndNoRecording) {
  // These five carry the leftover and recording names; the two __acqtmp recordings must survive
  // the sweep.
  for (const char* name :
       {"_mt1234.tmp", "_mpABCD.tmp", "_mt.tmp", "__acqtmp0.txt", "__acqtmp12.txt"})
    Touch(name);
  QFile::setPermissions(InTemp("_mt.tmp"), QFile::ReadOwner);
  for (const char* name :
       {"_mt1234.txt", "mt1234.tmp", "other.tmp", "_mx1.tmp", "__acqtmp1.tmp", "x__acqtmp1.txt"})
    Touch(name);
  ASSERT_TRUE(QDir(QDir::tempPath()).mkdir("_mtfolder.tmp"));
  Touch("target");
  ASSERT_TRUE(QFile::link(InTemp("target"), InTemp("_mtlink.tmp")));
  ASSERT_TRUE(QFile::link(InTemp("target"), InTemp("__acqtmp3.txt")));

  // Only _mt1234.tmp, _mpABCD.tmp and the read-only _mt.tmp go. The folder and the link named like
  // leftovers stay, as do all recordings and near-miss names.
  EXPECT_EQ(TemporaryFiles::RemoveLeftovers(), 3);

  QStringList left =
      QDir(QDir::tempPath()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
  left.sort();
  EXPECT_EQ(left, QStringList({"__acqtmp0.txt", "__acqtmp1.tmp", "__acqtmp12.txt", "__acqtmp3.txt",
                               "_mt1234.txt", "_mtfolder.tmp", "_mtlink.tmp", "_mx1.tmp",
                               "mt1234.tmp", "other.tmp", "target", "x__acqtmp1.txt"}));
}

}  // namespace
