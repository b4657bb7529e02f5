/*
 * Builds the updater's argument and reads it back. Build checks the login data, then gets the key
 * through ReadUpdateKey, ReadTextSetting and ParseHex. Argument then lays out the block, chains it
 * with the mask and writes it as uppercase hex, and the text of the first failure becomes the
 * result. ParseArgument, Unchain and CarriesKey undo and check these steps.
 */
#include "bindings/UpdateRequest.h"

#include <openssl/crypto.h>

#include <QDateTime>
#include <random>

#include "settings/RegistryReadError.h"
#include "settings/UserRegistry.h"

namespace UpdateRequest {

namespace {

constexpr int kLoginHeadSize = 16;    // login bytes 0-15 -> block bytes 0-15
constexpr int kLoginTailOffset = 48;  // login bytes 48-79 ...
constexpr int kLoginTailSize = 32;    // ... -> block bytes 16-47
constexpr int kMaskBound = 255;

bool IsHexDigit(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

}  // namespace

std::optional<QByteArray> ParseHex(const QString& text, int byteCount) {
  // The length is checked first; for example, 16 bytes need exactly 32 digits. The per-digit check
  // matters because QByteArray::fromHex skips invalid characters instead of failing.
  if (text.size() != 2 * byteCount) return std::nullopt;
  for (const QChar c : text) {
    if (!IsHexDigit(c)) return std::nullopt;
  }
  return QByteArray::fromHex(text.toLatin1());
}

std::optional<QByteArray> ParseUpdateKey(const QString& text) {
  return ParseHex(text, kKeySize);
}

std::optional<QString> ReadTextSetting(const QString& keyPath, const QString& name,
                                       QString* error) {
  UserRegistry registry;
  if (!registry.OpenKey(keyPath, false)) {
    // An empty FileProblem means only the key is missing; otherwise the settings file's own
    // problem is reported.
    const QString problem = UserRegistry::FileProblem();
    *error =
        problem.isEmpty()
            ? QStringLiteral("The settings key %1 does not exist.").arg(keyPath)
            : QStringLiteral("The settings file %1 %2.").arg(UserRegistry::FilePath(), problem);
    return std::nullopt;
  }
  if (!registry.ValueExists(name)) {
    *error = QStringLiteral("The setting %1 is missing from the key %2.").arg(name, keyPath);
    return std::nullopt;
  }
  try {
    // A RegistryReadError becomes the error text, so callers see an empty optional, not an
    // exception.
    return registry.ReadString(name);
  } catch (const RegistryReadError& e) {
    *error = QString::fromStdString(e.what());
    return std::nullopt;
  }
}

std::optional<QByteArray> ReadUpdateKey(const QString& keyPath, QString* error) {
  const QString name = QString::fromLatin1(kUpdateKeyName);
  const auto text = ReadTextSetting(keyPath, name, error);
  if (!text) return std::nullopt;
  auto key = ParseUpdateKey(*text);
  if (!key) {
    *error = QStringLiteral("The setting %1 of the key %2 is not %3 hexadecimal digits.")
                 .arg(name, keyPath)
                 .arg(2 * kKeySize);
  }
  return key;
}

QByteArray Block(const QByteArray& loginData, const QByteArray& updateKey) {
  // Sizes are checked first because first and sliced need ranges inside the array.
  if (loginData.size() != kLoginDataSize || updateKey.size() != kKeySize) return {};
  QByteArray block;
  block.reserve(kBlockSize);
  // The 16 + 32 + 16 bytes make kBlockSize, and the key lands at byte 48, the kKeyOffset that
  // CarriesKey reads.
  block += loginData.first(kLoginHeadSize);
  block += loginData.sliced(kLoginTailOffset, kLoginTailSize);
  block += updateKey;
  return block;
}

QByteArray Chain(QByteArray block, quint8 mask) {
  if (block.isEmpty()) return block;
  // Each later byte is XORed with its already chained predecessor. For example, plain 01 02 with
  // mask FF gives FE, then 02 ^ FE = FC.
  block[0] = static_cast<char>(block[0] ^ mask);
  for (qsizetype i = 1; i < block.size(); ++i)
    block[i] = static_cast<char>(block[i] ^ block[i - 1]);
  return block;
}

QByteArray Unchain(const QByteArray& chained) {
  QByteArray block = chained;
  for (qsizetype i = 1; i < block.size(); ++i) {
    // Reads only the untouched input, since chained byte i ^ chained byte i-1 is plain byte i; for
    // example, FC ^ FE = 02.
    block[i] = static_cast<char>(chained[i] ^ chained[i - 1]);
  }
  return block;
}

quint8 MaskByte(quint32 seed) {
  // A given seed always gives the same mask within one build.
  std::minstd_rand generator(seed);
  return static_cast<quint8>(std::uniform_int_distribution<int>(0, kMaskBound)(generator));
}

quint32 TimeSeed() {
  return static_cast<quint32>(QDateTime::currentMSecsSinceEpoch());
}

QString Argument(const QByteArray& loginData, const QByteArray& updateKey, quint8 mask) {
  // A size mismatch gives an empty block, which chains and writes as an empty string.
  return QString::fromLatin1(Chain(Block(loginData, updateKey), mask).toHex().toUpper());
}

std::optional<QByteArray> ParseArgument(const QString& argument) {
  return ParseHex(argument, kBlockSize);
}

bool CarriesKey(const QByteArray& block, const QByteArray& updateKey) {
  return block.size() == kBlockSize && updateKey.size() == kKeySize &&
         CRYPTO_memcmp(block.constData() + kKeyOffset, updateKey.constData(), kKeySize) == 0;
}

Result Build(const QByteArray& loginData, const QString& keyPath, quint8 mask) {
  // Checked before the settings are read, so missing login data is reported without touching the
  // registry.
  if (loginData.size() != kLoginDataSize) {
    return {{}, QStringLiteral("The personalisation gives no login data for the update.")};
  }
  QString error;
  const auto key = ReadUpdateKey(keyPath, &error);
  if (!key) return {{}, error};
  return {Argument(loginData, *key, mask), {}};
}

}  // namespace UpdateRequest
