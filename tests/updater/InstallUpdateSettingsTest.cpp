/*
 * Runs ecu-install-settings as a child process and checks what it leaves under the tool's settings
 * key. With no stored update key it writes one that UpdateRequest::ParseUpdateKey accepts. A
 * well-formed stored key is kept. A public key is written only when given and must be 64
 * hexadecimal digits. A malformed stored key is kept and refused unless --force is passed.
 */
#include <gtest/gtest.h>

#include <QProcess>

#include "bindings/UpdateRequest.h"
#include "settings/UserRegistry.h"
#include "support/InstallFolder.h"

namespace {

const QString kPublicKey = QStringLiteral("AB").repeated(32);

int Install(QStringList arguments, QString* err = nullptr) {
  QProcess process;
  process.start(QStringLiteral(ECU_BIN_DIR "/ecu-install-settings"),
                QStringList{"--main-path", "/opt/gas"} + arguments);
  // A 30-second timeout or a crash returns -1, which matches no expected exit code, so the test
  // fails instead of hanging.
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) return -1;
  if (err != nullptr) *err = QString::fromUtf8(process.readAllStandardError());
  return process.exitCode();
}

void Store(const char* name, const QString& value) {
  UserRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kToolSettingsKey, true));
  registry.WriteString(QString::fromLatin1(name), value);
}

// Returns the text "(missing)" when the setting cannot be read, so an absent value can be compared
// like any other string.
QString Stored(const char* name) {
  QString error;
  return UpdateRequest::ReadTextSetting(kToolSettingsKey, QString::fromLatin1(name), &error)
      .value_or(QStringLiteral("(missing)"));
}

TEST(InstallUpdateSettings, WritesASoundKeyKeepsTheUsersAndRefusesMalformedOnes) {
  ClearSettings();
  ASSERT_EQ(Install({}), 0);
  EXPECT_TRUE(UpdateRequest::ParseUpdateKey(Stored("UpdateKey")).has_value());
  EXPECT_EQ(Stored("UpdatePublicKey"), "(missing)");

  // Thirty-two hexadecimal digits; the installer must treat this as the user's own key and leave
  // it in place.
  const QString ownKey = QStringLiteral("0F").repeated(16);
  Store("UpdateKey", ownKey);
  ASSERT_EQ(Install({"--update-public-key", kPublicKey}), 0);
  EXPECT_EQ(Stored("UpdateKey"), ownKey);
  EXPECT_EQ(Stored("UpdatePublicKey"), kPublicKey);

  QString err;
  // Dropping one character leaves 63 digits, which must fail with exit code 1.
  EXPECT_EQ(Install({"--update-public-key", kPublicKey.chopped(1)}, &err), 1);
  EXPECT_TRUE(err.contains("64 hexadecimal digits")) << err.toStdString();

  Store("UpdateKey", "not a key");
  EXPECT_EQ(Install({}, &err), 1);
  EXPECT_TRUE(err.contains("--force")) << err.toStdString();
  EXPECT_EQ(Stored("UpdateKey"), "not a key");
  ASSERT_EQ(Install({"--force"}), 0);
  EXPECT_TRUE(UpdateRequest::ParseUpdateKey(Stored("UpdateKey")).has_value());
  EXPECT_EQ(Stored("UpdatePublicKey"), kPublicKey);  // not given, so not touched
  ClearSettings();
}

}  // namespace
