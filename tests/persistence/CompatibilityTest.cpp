// Containers made elsewhere: the fixtures under tests/data/persistence/ were written by
// fixtures/make_fixtures.py straight from the published algorithms, not by the tool's code.

#include <gtest/gtest.h>

#include "ContainerFiles.h"
#include "persistence/CryptoContainer.h"
#include "persistence/MltpContainer.h"

namespace {

TEST(Compatibility, DescramblesAnMltpContainerMadeElsewhere) {
  const QByteArray plain = Fixture("mltp_plain.ini");
  const QByteArray container = Fixture("mltp_container.bin");
  const QByteArray pass = Fixture("mltp_pass.bin");
  ASSERT_FALSE(plain.isEmpty());
  ASSERT_FALSE(container.isEmpty());

  ContainerFiles files;
  files.Put("conf.c30", container);
  ASSERT_TRUE(MltpContainer::DescrambleFile(files.Path("conf.c30"), files.Path("open.tmp"), pass));
  EXPECT_EQ(files.Get("open.tmp"), "DECRYPTED_MLTP_FILE\r\n" + plain);
  ASSERT_TRUE(MltpContainer::DescrambleBuffer(container, files.Path("res.tmp"), pass));
  EXPECT_EQ(files.Get("res.tmp"), plain);
  // Without its header line (an older or hand-made container).
  EXPECT_EQ(MltpContainer::Descramble(container.sliced(21), pass), plain);
}

TEST(Compatibility, ScramblesByteForByteAsMadeElsewhere) {
  ContainerFiles files;
  files.Put("plain.ini", Fixture("mltp_plain.ini"));
  ASSERT_TRUE(MltpContainer::ScrambleFile(files.Path("plain.ini"), files.Path("conf.c30"),
                                          Fixture("mltp_pass.bin")));
  EXPECT_EQ(files.Get("conf.c30"), Fixture("mltp_container.bin"));
}

class EncryptedFixture : public testing::TestWithParam<const char*> {};

TEST_P(EncryptedFixture, DecryptsToFileAndToMemory) {
  const QString name = QString::fromLatin1(GetParam());
  const QByteArray plain = Fixture("encrypted_" + name + ".txt");
  const QByteArray container = Fixture("encrypted_" + name + ".bin");
  ASSERT_FALSE(plain.isEmpty());
  ASSERT_EQ(container.size(), CryptoContainer::kBodyOffset + plain.size());

  ContainerFiles files;
  ASSERT_TRUE(CryptoContainer::DecryptToFile(container, files.Path("res.tmp")));
  EXPECT_EQ(files.Get("res.tmp"), plain);

  const auto buffer =
      CryptoContainer::DecryptToMemory(ECU_PERSISTENCE_DATA_DIR "/encrypted_" + name + ".bin");
  ASSERT_TRUE(buffer.has_value());
  QByteArray length(4, '\0');
  length[0] = static_cast<char>(plain.size() & 0xFF);
  length[1] = static_cast<char>(plain.size() >> 8);
  EXPECT_EQ(*buffer, length + plain);
}

// Mixed selector bits; all selector bits clear (empty key material, a 255-byte body in one
// final chunk); all set (128 bytes of key material, a 256-byte body).
INSTANTIATE_TEST_SUITE_P(Fixtures, EncryptedFixture,
                         testing::Values("mixed", "empty_key", "full_key"));

}  // namespace
