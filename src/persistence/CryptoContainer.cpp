/*
 * Reads and writes the encrypted container. The key material is gathered from the container's own
 * selector and candidate bytes, turned into a cipher by Rc4Cipher and applied to the body. Decrypt
 * is the shared step behind DecryptToFile and DecryptToMemory, and Build takes the reverse path:
 * it assembles the header and key block, then adds the cipher text.
 */
#include "persistence/CryptoContainer.h"

#include <QtEndian>
#include <cstdint>

#include "persistence/BoundedRead.h"
#include "persistence/OwnerOnlyFile.h"
#include "persistence/Rc4Cipher.h"

namespace CryptoContainer {

namespace {
constexpr int kLengthPrefixSize = 4;
}

// Walks the selector bytes in order and, within each byte, its bits from least significant up. For
// example, selector byte 1 equal to 0x81 appends candidates[8] and then candidates[15]. Any block
// size other than 144 yields an empty result.
QByteArray KeyMaterial(QByteArrayView keyBlock) {
  QByteArray material;
  if (keyBlock.size() != kKeyBlockSize) return material;
  const QByteArrayView candidates = keyBlock.sliced(kSelectorSize);
  for (qsizetype j = 0; j < kSelectorSize; ++j) {
    const auto selector = static_cast<std::uint8_t>(keyBlock[j]);
    for (qsizetype i = 0; i < kCandidatesPerSelector; ++i) {
      if ((selector >> i) & 1U) material.append(candidates[j * kCandidatesPerSelector + i]);
    }
  }
  return material;
}

std::optional<QByteArray> Decrypt(QByteArrayView container) {
  // The header bytes are skipped, not compared. The key block is read right after them, and the
  // cipher text from offset 166 on.
  if (container.size() < kBodyOffset) return std::nullopt;
  auto cipher =
      Rc4Cipher::FromKeyMaterial(KeyMaterial(container.sliced(kHeaderSize, kKeyBlockSize)));
  QByteArray plain;
  if (!cipher || !cipher->Apply(container.sliced(kBodyOffset), plain)) return std::nullopt;
  return plain;
}

bool DecryptToFile(QByteArrayView container, const QString& plainPath) {
  const auto plain = Decrypt(container);
  return plain && OwnerOnlyFile::Write(plainPath, *plain);
}

std::optional<QByteArray> DecryptToMemory(const QString& containerPath) {
  const auto container = ReadWholeFile(containerPath, kMaxFileSize);
  if (!container) return std::nullopt;
  const auto plain = Decrypt(*container);
  if (!plain) return std::nullopt;
  // Four zero bytes are reserved, then overwritten with the plain size in little-endian order; for
  // example, 300 plain bytes give 2C 01 00 00 in front of the content.
  QByteArray buffer(kLengthPrefixSize, '\0');
  qToLittleEndian(static_cast<std::uint32_t>(plain->size()), buffer.data());
  return buffer + *plain;
}

std::optional<QByteArray> Build(QByteArrayView selector, QByteArrayView candidates,
                                QByteArrayView plain) {
  if (selector.size() != kSelectorSize || candidates.size() != kCandidatesSize) {
    return std::nullopt;
  }
  // The key material is taken from the 144 bytes after the header, the same bytes that Decrypt
  // reads at offset 22. This is how both sides derive the same cipher.
  QByteArray container = QByteArray(kHeader) + selector.toByteArray() + candidates.toByteArray();
  auto cipher = Rc4Cipher::FromKeyMaterial(KeyMaterial(container.sliced(kHeaderSize)));
  if (!cipher || !cipher->Apply(plain, container)) return std::nullopt;
  return container;
}

}  // namespace CryptoContainer
