#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// The encrypted container of protected base configurations and firmware files:
//   offset   0, 22 bytes   "ENCRYPTED_FILE_V_01.01" (not checked by the decryption)
//   offset  22, 16 bytes   selector bytes s[0..15]
//   offset  38, 128 bytes  candidate bytes c[0..15][0..7]
//   offset 166             RC4 cipher text of the plain content (Rc4Cipher)
// The key material is every c[j][i] whose bit i of s[j] is set, j then i (least significant bit
// first): 0 to 128 bytes, carried by the container itself.
namespace CryptoContainer {

inline constexpr char kHeader[] = "ENCRYPTED_FILE_V_01.01";
inline constexpr qsizetype kHeaderSize = sizeof(kHeader) - 1;
inline constexpr qsizetype kSelectorSize = 16;
inline constexpr qsizetype kCandidatesPerSelector = 8;  // one per bit of a selector byte
inline constexpr qsizetype kCandidatesSize = kSelectorSize * kCandidatesPerSelector;
inline constexpr qsizetype kKeyBlockSize = kSelectorSize + kCandidatesSize;
inline constexpr qsizetype kBodyOffset = kHeaderSize + kKeyBlockSize;
// A firmware file's S-record text stays far below this; a larger file is refused unread.
inline constexpr qint64 kMaxFileSize = 64 * 1024 * 1024;

// The key material picked from a 144-byte key block (selector bytes, then candidate bytes).
QByteArray KeyMaterial(QByteArrayView keyBlock);

// The plain content, or nothing when the container is shorter than its 166-byte head or
// libcrypto fails.
std::optional<QByteArray> Decrypt(QByteArrayView container);

// Decrypts container bytes (a protected configuration resource) into the plain file (mode 0600).
bool DecryptToFile(QByteArrayView container, const QString& plainPath);

// The plain content of a container file behind its length: 4 bytes little-endian, then that
// many bytes. Nothing when the file is missing, unreadable, shorter than 166 bytes or larger
// than kMaxFileSize, or libcrypto fails.
std::optional<QByteArray> DecryptToMemory(const QString& containerPath);

// A container of `plain` with the given 16 selector and 128 candidate bytes; nothing when their
// sizes are wrong or libcrypto fails.
std::optional<QByteArray> Build(QByteArrayView selector, QByteArrayView candidates,
                                QByteArrayView plain);

}  // namespace CryptoContainer
