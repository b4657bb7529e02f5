/*
 * Tests the crypto container. Key material is chosen from candidate bytes by selector bits, and
 * each key block yields its own stream. Bodies around the chunk size must round-trip through
 * memory and through a file. Short, missing, oversized and unreadable inputs are refused, and
 * Build refuses key blocks of the wrong size. The candidates are numbered from 1, so every picked
 * byte shows where it came from.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "ContainerFiles.h"
#include "persistence/CryptoContainer.h"

namespace {

using CryptoContainer::kBodyOffset;
using CryptoContainer::kSelectorSize;

// Candidate byte of group j, bit i is 8 j + i + 1, so a picked byte names its place.
QByteArray Candidates() {
  QByteArray candidates;
  for (int n = 1; n <= CryptoContainer::kCandidatesSize; ++n) candidates.append(char(n));
  return candidates;
}

// A key block is the selector followed by the candidates.
QByteArray KeyBlock(QByteArray selector) {
  return selector + Candidates();
}

TEST(CryptoContainerKey, MaterialPicksCandidatesBySelectorBitsLowestBitFirst) {
  EXPECT_EQ(CryptoContainer::KeyMaterial(KeyBlock(QByteArray(kSelectorSize, '\0'))), "");
  EXPECT_EQ(CryptoContainer::KeyMaterial(KeyBlock(QByteArray(kSelectorSize, '\xFF'))),
            Candidates());
  QByteArray selector(kSelectorSize, '\0');
  selector[0] = '\x81';   // group 0: bits 0 and 7
  selector[1] = '\x02';   // group 1: bit 1
  selector[15] = '\x40';  // group 15: bit 6
  // Worked through: 0x81 picks bits 0 and 7 of group 0, bytes 1 and 8; 0x02 picks bit 1 of group
  // 1, 8+1+1 = 10 (0x0a); 0x40 picks bit 6 of group 15, 120+6+1 = 127 (0x7f). The bytes come in
  // group order with the lowest bit first.
  EXPECT_EQ(CryptoContainer::KeyMaterial(KeyBlock(selector)), QByteArray::fromHex("01080a7f"));
  EXPECT_EQ(CryptoContainer::KeyMaterial(Candidates()), "");  // not a whole key block
}

TEST(CryptoContainerKey, EveryKeyBlockGivesItsOwnStream) {
  const QByteArray plain(64, 'x');
  QByteArray selector(kSelectorSize, '\0');
  const auto none = CryptoContainer::Build(selector, Candidates(), plain);
  // Setting a single selector bit in group 3 must change the body.
  selector[3] = '\x10';
  const auto one = CryptoContainer::Build(selector, Candidates(), plain);
  ASSERT_TRUE(none && one);
  // Only the bytes after kBodyOffset are compared, because the head holds the key block.
  EXPECT_NE(none->sliced(kBodyOffset), one->sliced(kBodyOffset));
  EXPECT_NE(none->sliced(kBodyOffset), plain);
}

TEST(CryptoContainerRoundTrip, BodiesAroundTheChunkSizeComeBackWhole) {
  ContainerFiles files;
  QByteArray selector(kSelectorSize, '\x5A');
  // The sizes include an empty body and pairs on either side of 255, 256, 510 and 511.
  for (qsizetype size : {0, 1, 254, 255, 256, 510, 511, 4000}) {
    QByteArray plain;
    for (qsizetype i = 0; i < size; ++i) plain.append(static_cast<char>(i * 31 % 256));
    const auto container = CryptoContainer::Build(selector, Candidates(), plain);
    ASSERT_TRUE(container.has_value());
    EXPECT_TRUE(container->startsWith(CryptoContainer::kHeader));
    EXPECT_EQ(CryptoContainer::Decrypt(*container), plain) << size;
    const QString path = files.Put("firmware.bin", *container);
    const auto buffer = CryptoContainer::DecryptToMemory(path);
    ASSERT_TRUE(buffer.has_value()) << size;
    // DecryptToMemory puts four extra bytes in front of the plain content.
    EXPECT_EQ(buffer->size(), 4 + size);
    EXPECT_EQ(buffer->sliced(4), plain) << size;
  }
}

TEST(CryptoContainerDamage, ShortContainersFailWithoutReadingPastTheirEnd) {
  ContainerFiles files;
  const auto good = CryptoContainer::Build(QByteArray(kSelectorSize, '\x33'), Candidates(), "");
  ASSERT_TRUE(good.has_value());
  // With an empty body the container is exactly its head.
  ASSERT_EQ(good->size(), kBodyOffset);
  // Every cut is shorter than the head, so all three decrypt paths must fail.
  for (qsizetype size : {0, 1, 21, 22, 37, 165}) {
    const QByteArray cut = good->first(size);
    EXPECT_FALSE(CryptoContainer::Decrypt(cut).has_value()) << size;
    EXPECT_FALSE(CryptoContainer::DecryptToFile(cut, files.Path("res.tmp"))) << size;
    EXPECT_FALSE(CryptoContainer::DecryptToMemory(files.Put("short.bin", cut))) << size;
  }
  // The failed DecryptToFile calls created no output file.
  EXPECT_FALSE(files.Exists("res.tmp"));
  // Exactly the head: an empty content.
  EXPECT_EQ(CryptoContainer::DecryptToMemory(files.Put("head.bin", *good)), QByteArray(4, '\0'));
}

TEST(CryptoContainerDamage, AnyLongEnoughBytesDecryptToGarbageOfTheirOwnSize) {
  // The container carries no check value: a wrong header or random bytes are not detected here
  // (the reprogramming checks the header, the configuration reader finds no keys).
  QByteArray noise;
  // The pattern is the same on every run, and the test needs only that it is at least kBodyOffset
  // bytes long.
  for (int i = 0; i < 1000; ++i) noise.append(static_cast<char>((i * 7919 + 17) % 253));
  const auto plain = CryptoContainer::Decrypt(noise);
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(plain->size(), noise.size() - kBodyOffset);
}

TEST(CryptoContainerDamage, MissingHugeAndUnreadableFilesAreRefused) {
  ContainerFiles files;
  EXPECT_FALSE(CryptoContainer::DecryptToMemory(files.Path("missing.bin")).has_value());
  // An empty name resolves to the temporary folder itself.
  EXPECT_FALSE(CryptoContainer::DecryptToMemory(files.Path("")).has_value());  // a folder
  QFile huge(files.Path("huge.bin"));
  ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
  // One byte over the limit.
  ASSERT_TRUE(huge.resize(CryptoContainer::kMaxFileSize + 1));  // sparse: costs no disk
  huge.close();
  EXPECT_FALSE(CryptoContainer::DecryptToMemory(huge.fileName()).has_value());
}

TEST(CryptoContainerBuild, RefusesKeyBlocksOfTheWrongSize) {
  // A selector of 15 bytes, and then candidates one byte short, are both refused.
  EXPECT_FALSE(CryptoContainer::Build(QByteArray(15, '\0'), Candidates(), "x"));
  EXPECT_FALSE(CryptoContainer::Build(QByteArray(16, '\0'), Candidates().chopped(1), "x"));
}

}  // namespace
