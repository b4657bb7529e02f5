/*
 * Runs IniFile's Load and Save against real files. One test does a round trip that checks the
 * bytes and the file mode written. The other checks that missing files, folders, missing target
 * folders and files over the size limit are refused.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "ContainerFiles.h"
#include "persistence/IniFile.h"

namespace {

TEST(IniFile, SavesPrivatelyAndLoadsBack) {
  ContainerFiles files;
  files.Put("open.tmp", "DECRYPTED_MLTP_FILE\r\n[Generale]\nNote=x\n");
  auto document = IniFile::Load(files.Path("open.tmp"));
  ASSERT_TRUE(document.has_value());
  document->WriteInteger("Generale", "VersioneFile", 1);
  ASSERT_TRUE(IniFile::Save(*document, files.Path("open.tmp")));
  EXPECT_EQ(files.Get("open.tmp"),
            "DECRYPTED_MLTP_FILE\r\n[Generale]\r\nNote=x\r\nVersioneFile=1\r\n");
  // Save leaves the file readable and writable by its owner only.
  EXPECT_EQ(FileMode(files.Path("open.tmp")), 0600);
  EXPECT_EQ(IniFile::Load(files.Path("open.tmp"))->ReadInteger("generale", "versionefile"), 1);
}

TEST(IniFile, RefusesMissingFoldersAndOversizedFiles) {
  ContainerFiles files;
  EXPECT_FALSE(IniFile::Load(files.Path("missing.tmp")).has_value());
  EXPECT_FALSE(IniFile::Load(files.Path("")).has_value());
  EXPECT_FALSE(IniFile::Save(IniDocument(), files.Path("no/such/file.tmp")));
  QFile huge(files.Path("huge.tmp"));
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
  ASSERT_TRUE(huge.resize(IniFile::kMaxFileSize + 1));
  huge.close();
  // Load refuses a file just one byte past kMaxFileSize.
  EXPECT_FALSE(IniFile::Load(huge.fileName()).has_value());
}

}  // namespace
