#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The single argument handed to the updater program, and its reading back.
//
// Block (64 bytes): bytes 0-15 are login data bytes 0-15, bytes 16-47 are login data bytes
// 48-79, bytes 48-63 are the 16-byte update key. Chain: byte 0 is XORed with a random mask byte,
// then every byte i >= 1 is XORed with the already chained byte i - 1. The chained block is
// written as 128 uppercase hexadecimal digits. The chain hides nothing from a reader of the
// argument: it only keeps the digits from repeating the plain bytes.
//
// The update key is the registry string value "UpdateKey" (32 hexadecimal digits) of the tool's
// settings key; the installer writes it. Login data and the key are secrets: never log them.
namespace UpdateRequest {

inline constexpr int kBlockSize = 64;
inline constexpr int kArgumentLength = 2 * kBlockSize;
inline constexpr int kKeySize = 16;
inline constexpr int kKeyOffset = 48;
inline constexpr int kLoginDataSize = 80;
inline constexpr const char* kUpdateKeyName = "UpdateKey";

// The bytes written as exactly 2 * `byteCount` hexadecimal digits (either case), or nothing.
std::optional<QByteArray> ParseHex(const QString& text, int byteCount);

// The update key written as 32 hexadecimal digits, or nothing when the text is anything else.
std::optional<QByteArray> ParseUpdateKey(const QString& text);

// The string value `name` of the registry key `keyPath`, read without creating or changing
// anything; nothing, with the reason in `error`, when the key, the value or its text type is
// missing.
std::optional<QString> ReadTextSetting(const QString& keyPath, const QString& name, QString* error);

// The update key of the settings key `keyPath`; nothing, with the reason in `error`, when it is
// missing or malformed (the update cannot start then).
std::optional<QByteArray> ReadUpdateKey(const QString& keyPath, QString* error);

// The plain block; empty unless given kLoginDataSize bytes of login data and kKeySize bytes of
// key.
QByteArray Block(const QByteArray& loginData, const QByteArray& updateKey);

// The block chained with `mask` as its first XOR byte, and the plain block back from a chained
// one (its byte 0 stays masked: nothing uses it).
QByteArray Chain(QByteArray block, quint8 mask);
QByteArray Unchain(const QByteArray& chained);

// The first mask byte, from a generator seeded with `seed` (the tool seeds it from the time).
quint8 MaskByte(quint32 seed);
quint32 TimeSeed();

// The 128 digits of login data and key chained with `mask`; empty when either has the wrong size.
QString Argument(const QByteArray& loginData, const QByteArray& updateKey, quint8 mask);

// The chained block of an argument of exactly 128 hexadecimal digits (either case), or nothing.
std::optional<QByteArray> ParseArgument(const QString& argument);

// Whether the plain block carries this update key (compared in constant time).
bool CarriesKey(const QByteArray& block, const QByteArray& updateKey);

struct Result {
  QString argument;  // the 128 digits; empty on failure
  QString error;     // why the update cannot start; empty on success
};

// The argument for this login data and the update key of the settings key `keyPath`; the tool
// passes MaskByte(TimeSeed()) as `mask` and hands the argument to UpdateLauncher::Start.
Result Build(const QByteArray& loginData, const QString& keyPath, quint8 mask);

}  // namespace UpdateRequest
