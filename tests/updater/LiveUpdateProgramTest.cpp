/*
 * Runs the LiveUpdate program end to end from a temporary installation. SetUp copies LiveUpdate
 * and ecu-install-settings into an InstallFolder and makes a signing key with ecu-make-update
 * keygen. It passes the printed public key to the settings installer and builds the request
 * argument from the update key that installer stored. Each test packs the source tree into the
 * updates folder, which reaches LiveUpdate through ECU_UPDATES_DIR. The tests expect exit 0 on
 * success, 1 once the settings are cleared, 2 for a malformed argument, 3 for a wrong update key
 * and 4 for a refused package.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

#include "PackageFixture.h"
#include "bindings/UpdateRequest.h"
#include "support/InstallFolder.h"

namespace {

// exitCode stays -1, and out and err stay empty, when the process times out or ends abnormally.
struct Outcome {
  int exitCode = -1;
  QString out;
  QString err;
};

Outcome Execute(const QString& program, const QStringList& arguments,
                const QString& updatesFolder = {}) {
  QProcess process;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // ECU_UPDATES_DIR is set only when a folder is given, so the maker and the settings installer
  // run with the inherited environment alone.
  if (!updatesFolder.isEmpty()) env.insert("ECU_UPDATES_DIR", updatesFolder);
  process.setProcessEnvironment(env);
  process.start(program, arguments);
  Outcome run;
  // Output is read only after a normal exit within 30 seconds.
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) return run;
  run.exitCode = process.exitCode();
  run.out = QString::fromUtf8(process.readAllStandardOutput());
  run.err = QString::fromUtf8(process.readAllStandardError());
  return run;
}

// An installation holding the personalisation, the updater and the settings installer, set up
// by the installer with a package key made by the maker; a source tree to package.
class LiveUpdateProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearSettings();
    ASSERT_TRUE(install_.Ok());
    // Both programs must sit inside the installation, since LiveUpdate is run from there. The
    // owner execute bit is set on each copy so it can be started.
    for (const char* program : {"LiveUpdate", "ecu-install-settings"}) {
      ASSERT_TRUE(
          QFile::copy(QStringLiteral(ECU_BIN_DIR "/") + program, install_.FilePath(program)));
      QFile::setPermissions(install_.FilePath(program),
                            QFile::permissions(install_.FilePath(program)) | QFileDevice::ExeOwner);
    }
    // keygen writes the private key to key.pem and prints the public key. That printed key is
    // trimmed of surrounding whitespace before it becomes --update-public-key.
    const Outcome keygen = Maker({"keygen", Path("key.pem")});
    ASSERT_EQ(keygen.exitCode, 0) << keygen.err.toStdString();
    const Outcome settings =
        Execute(install_.FilePath("ecu-install-settings"),
                {"--main-path", install_.Path(), "--update-public-key", keygen.out.trimmed()});
    ASSERT_EQ(settings.exitCode, 0) << settings.err.toStdString();
    QString error;
    // request_ must be built with the key the installer just wrote. A request that differs from it
    // is refused with exit 3 in the refusal test.
    const auto key = UpdateRequest::ReadUpdateKey(kToolSettingsKey, &error);
    ASSERT_TRUE(key.has_value()) << error.toStdString();
    // Login data of kLoginDataSize 'L' bytes. The resulting argument is 128 hexadecimal digits, as
    // the malformed-argument cases rely on.
    request_ = UpdateRequest::Argument(QByteArray(UpdateRequest::kLoginDataSize, 'L'), *key, 0x77);

    PackageFixture::Put(Path("source/a.txt"), "alpha");
    // An owner-executable script, so the test can check that the bit survives packing and
    // installing while a.txt stays non-executable.
    PackageFixture::Put(Path("source/bin/run"), "#!/bin/sh\n");
    QFile::setPermissions(Path("source/bin/run"),
                          QFile::permissions(Path("source/bin/run")) | QFileDevice::ExeOwner);
    QDir().mkpath(Path("updates"));
  }
  void TearDown() override { ClearSettings(); }

  QString Path(const QString& name) const { return dir_.filePath(name); }
  Outcome Maker(const QStringList& arguments) const {
    return Execute(QStringLiteral(ECU_BIN_DIR "/ecu-make-update"), arguments);
  }
  Outcome Pack(const QString& name) const {
    return Maker({"pack", "--key", Path("key.pem"), Path("source"), Path("updates/" + name)});
  }
  Outcome Update(const QStringList& arguments) const {
    // Runs the copy inside the installation, pointed at the same updates folder that Pack writes
    // to.
    return Execute(install_.FilePath("LiveUpdate"), arguments, Path("updates"));
  }

  QTemporaryDir dir_;
  InstallFolder install_{InstallFolder::kResources};
  QString request_;
};

TEST_F(LiveUpdateProgram, InstallsThePackagesOfTheMakerOnceThenFindsNoMore) {
  ASSERT_EQ(Pack("001").exitCode, 0);

  const Outcome first = Update({request_});
  EXPECT_EQ(first.exitCode, 0) << first.err.toStdString();
  EXPECT_EQ(first.out, "installed a.txt\ninstalled bin/run\n");
  EXPECT_EQ(PackageFixture::Get(install_.FilePath("a.txt")), "alpha");
  EXPECT_TRUE(QFile::permissions(install_.FilePath("bin/run")) & QFileDevice::ExeOwner);
  EXPECT_FALSE(QFile::permissions(install_.FilePath("a.txt")) & QFileDevice::ExeOwner);
  // The applied package folder is removed, which is why the second run reports no updates.
  EXPECT_FALSE(QFileInfo::exists(Path("updates/001")));

  const Outcome second = Update({request_});
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(second.out, "no updates found\n");
}

TEST_F(LiveUpdateProgram, RefusesABadRequestBeforeTouchingAnything) {
  ASSERT_EQ(Pack("001").exitCode, 0);
  QString otherKey = request_;
  // Flips the last of the 128 digits between '0' and '1'. The argument keeps its form but must be
  // refused for the update key.
  otherKey[127] = otherKey[127] == u'0' ? u'1' : u'0';
  struct Case {
    const char* what;
    QStringList arguments;
    int exitCode;
    const char* says;
  } cases[] = {
      {"no argument", {}, 2, "expected one argument, got 0"},
      {"two arguments", {request_, request_}, 2, "expected one argument, got 2"},
      {"127 digits", {request_.chopped(1)}, 2, "not 128 hexadecimal digits"},
      {"129 digits", {request_ + u'0'}, 2, "not 128 hexadecimal digits"},
      {"not hexadecimal", {request_.chopped(1) + u'G'}, 2, "not 128 hexadecimal digits"},
      {"another key", {otherKey}, 3, "update key"},
  };
  // Every case must fail with nothing on standard output. Afterwards a.txt is absent and the
  // package is still in place.
  for (const Case& c : cases) {
    const Outcome run = Update(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.what;
    EXPECT_TRUE(run.err.contains(QLatin1String(c.says))) << c.what << ": " << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << c.what;
    // Thirty-two digits taken from inside the request must not appear anywhere in the error text.
    EXPECT_FALSE(run.err.contains(request_.sliced(2, 32))) << c.what;  // the request is not echoed
  }
  EXPECT_FALSE(QFileInfo::exists(install_.FilePath("a.txt")));
  EXPECT_TRUE(QFileInfo::exists(Path("updates/001/manifest")));
}

TEST_F(LiveUpdateProgram, StopsAtARefusedPackageAndWithoutItsSettings) {
  ASSERT_EQ(Pack("001").exitCode, 0);
  ASSERT_EQ(Pack("002").exitCode, 0);
  // Changing a packaged file after it was signed makes package 001 fail its check.
  PackageFixture::Put(Path("updates/001/files/a.txt"), "tampered");

  const Outcome refused = Update({request_});
  EXPECT_EQ(refused.exitCode, 4);
  EXPECT_TRUE(refused.err.contains("package 001 refused")) << refused.err.toStdString();
  EXPECT_FALSE(QFileInfo::exists(install_.FilePath("a.txt")));
  // The run stops at 001, so 002 is left in the updates folder unapplied.
  EXPECT_TRUE(QFileInfo::exists(Path("updates/002/manifest")));

  // With the settings cleared, the stored update key is gone and LiveUpdate ends with exit 1.
  ClearSettings();
  const Outcome unset = Update({request_});
  EXPECT_EQ(unset.exitCode, 1);
  EXPECT_TRUE(unset.err.contains("does not exist")) << unset.err.toStdString();
}

}  // namespace
