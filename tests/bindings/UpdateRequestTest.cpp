/*
 * Checks how an update-request argument is built from 80 bytes of login data, a 16-byte key and a
 * mask byte. A 64-byte block takes login bytes 0-15, then login bytes 48-79, then the key. Each
 * block byte is XORed with the previous chained byte, starting from the mask, and written as two
 * uppercase hex digits. ParseArgument and Unchain reverse this for the round-trip checks. Build
 * reads the key from the user settings and reports each kind of bad setting.
 */
#include <gtest/gtest.h>

#include "bindings/UpdateRequest.h"
#include "settings/UserRegistry.h"
#include "support/InstallFolder.h"

namespace {

// Settings key used only by these tests; ClearSettings removes it before and after.
const QString kKeyPath = QStringLiteral("\\Software\\UpdateRequestTest");

// Login data whose three regions are told apart: bytes 0-15, 16-47 (not sent), 48-79.
QByteArray Login(char head, char unused, char tail) {
  // 16 + 32 + 32 = 80 bytes, so the three regions can be told apart in the output by their fill
  // bytes.
  return QByteArray(16, head) + QByteArray(32, unused) + QByteArray(32, tail);
}

// Opens the key with creation allowed, so it works on a cleared store too.
void StoreKeyValue(const QString& text) {
  UserRegistry registry;
  ASSERT_TRUE(registry.OpenKey(kKeyPath, true));
  registry.WriteString(QString::fromLatin1(UpdateRequest::kUpdateKeyName), text);
  ASSERT_TRUE(registry.CloseKey());
}

TEST(UpdateRequest, ArgumentsOfKnownBlocks) {
  const QByteArray zeroKey(UpdateRequest::kKeySize, '\0');
  struct Case {
    const char* what;
    QByteArray login;
    quint8 mask;
    QString digits;
  } cases[] = {
      // With all-zero bytes every chained byte repeats the mask, in uppercase digits.
      {"zero block", Login(0, 0, 0), 0xAB, QStringLiteral("AB").repeated(64)},
      // Login bytes 16-47 are left out: their 0xFF never shows.
      {"login head", Login(1, '\xFF', 0), 0x00,
       QStringLiteral("0100").repeated(8) + QStringLiteral("00").repeated(48)},
      // Login bytes 48-79 land in block bytes 16-47; the key follows as block bytes 48-63.
      {"login tail", Login(0, '\xFF', 2), 0x00,
       QStringLiteral("00").repeated(16) + QStringLiteral("0200").repeated(16) +
           QStringLiteral("00").repeated(16)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UpdateRequest::Argument(c.login, zeroKey, c.mask), c.digits) << c.what;
  }
  QByteArray key(UpdateRequest::kKeySize, '\0');
  // Block byte 48 is 0x3C ^ 0 = 3C, and each following zero byte XORs with 3C to give 3C again, so
  // the last 16 bytes read 3C.
  key[0] = 0x3C;  // chained with the zero byte before it, then carried on by every later byte
  EXPECT_EQ(UpdateRequest::Argument(Login(0, 0, 0), key, 0x00),
            QStringLiteral("00").repeated(48) + QStringLiteral("3C").repeated(16));
}

// For three masks, the argument decodes back to the block except byte 0, which still carries the
// mask. The key check must fail when one bit of the last key byte differs.
TEST(UpdateRequest, ArgumentDecodesBackToTheBlockAndCarriesOnlyItsKey) {
  QByteArray login(UpdateRequest::kLoginDataSize, '\0');
  // i * 37 + 11 fills the 80 bytes with a varied, repeatable pattern.
  for (int i = 0; i < login.size(); ++i) login[i] = static_cast<char>(i * 37 + 11);
  const QByteArray key = QByteArray::fromHex("00112233445566778899AABBCCDDEEFF");
  const QByteArray block = UpdateRequest::Block(login, key);
  for (const quint8 mask : {quint8{0}, quint8{0x5A}, UpdateRequest::MaskByte(12345)}) {
    const QString argument = UpdateRequest::Argument(login, key, mask);
    ASSERT_EQ(argument.size(), UpdateRequest::kArgumentLength);
    // Parsing accepts lowercase digits even though Argument writes uppercase.
    const auto chained = UpdateRequest::ParseArgument(argument.toLower());
    ASSERT_TRUE(chained.has_value());
    const QByteArray decoded = UpdateRequest::Unchain(*chained);
    EXPECT_EQ(decoded.sliced(1), block.sliced(1));
    EXPECT_EQ(static_cast<quint8>(decoded[0]), static_cast<quint8>(block[0] ^ mask));
    EXPECT_TRUE(UpdateRequest::CarriesKey(decoded, key));
    QByteArray otherKey = key;
    otherKey[15] = static_cast<char>(otherKey[15] ^ 1);
    EXPECT_FALSE(UpdateRequest::CarriesKey(decoded, otherKey));
  }
  // Only exactly 128 hex digits parse: empty text, 127 or 129 digits, a non-hex letter and an
  // embedded space are all refused.
  for (const QString& bad :
       {QString(), QStringLiteral("0").repeated(127), QStringLiteral("0").repeated(129),
        QStringLiteral("0").repeated(127) + u'G',
        QStringLiteral("0").repeated(126) + QStringLiteral(" 0")}) {
    EXPECT_FALSE(UpdateRequest::ParseArgument(bad).has_value()) << bad.toStdString();
  }
}

// Build returns an empty argument with an error text for each bad setting. With a sound lowercase
// key it returns what Argument gives for the decoded key and the same mask.
TEST(UpdateRequest, BuildNeedsASoundKeySettingAndLoginData) {
  const QByteArray login(UpdateRequest::kLoginDataSize, 'L');
  // Cleared first, so the key itself is absent for the first call.
  ClearSettings();
  auto result = UpdateRequest::Build(login, kKeyPath, 0);
  EXPECT_TRUE(result.argument.isEmpty());
  EXPECT_TRUE(result.error.contains("does not exist")) << result.error.toStdString();

  {
    UserRegistry registry;  // the key exists, the value does not
    ASSERT_TRUE(registry.OpenKey(kKeyPath, true));
  }
  result = UpdateRequest::Build(login, kKeyPath, 0);
  EXPECT_TRUE(result.error.contains("UpdateKey is missing")) << result.error.toStdString();

  for (const char* malformed :
       {"", "00112233445566778899AABBCCDDEEF", "00112233445566778899AABBCCDDEEFF0",
        "00112233445566778899AABBCCDDEEFG", " 0112233445566778899AABBCCDDEEFF"}) {
    StoreKeyValue(QString::fromLatin1(malformed));
    result = UpdateRequest::Build(login, kKeyPath, 0);
    EXPECT_TRUE(result.argument.isEmpty()) << malformed;
    EXPECT_TRUE(result.error.contains("32 hexadecimal digits")) << malformed;
  }
  {
    UserRegistry registry;  // an integer where a string belongs
    ASSERT_TRUE(registry.OpenKey(kKeyPath, false));
    registry.WriteInteger(QString::fromLatin1(UpdateRequest::kUpdateKeyName), 7);
  }
  result = UpdateRequest::Build(login, kKeyPath, 0);
  EXPECT_TRUE(result.argument.isEmpty());
  EXPECT_TRUE(result.error.contains("not a string")) << result.error.toStdString();

  StoreKeyValue(QStringLiteral("00112233445566778899aabbccddeeff"));
  result = UpdateRequest::Build(login, kKeyPath, 0x42);
  EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
  EXPECT_EQ(result.argument,
            UpdateRequest::Argument(login, QByteArray::fromHex("00112233445566778899AABBCCDDEEFF"),
                                    0x42));

  // An unbound personalisation hands out no login data; short data is never read past its end.
  result = UpdateRequest::Build(QByteArray(), kKeyPath, 0);
  EXPECT_TRUE(result.argument.isEmpty());
  EXPECT_FALSE(result.error.isEmpty());
  // 79 bytes of login data give an empty argument.
  EXPECT_TRUE(UpdateRequest::Argument(login.chopped(1), QByteArray(16, 'K'), 0).isEmpty());
  ClearSettings();
}

}  // namespace
