/*
 * Checks MltpContainer's pass-phrase scrambling on files and in memory. Opened files start with
 * the DECRYPTED_MLTP_FILE line and containers with ENCRYPTED_MLTP_FILE. ScrambleFile drops the
 * first line and writes the second ahead of the scrambled body, DescrambleFile puts the opened
 * line back, and DescrambleBuffer writes only the text. Further tests cover a missing header, an
 * empty pass phrase, paths that cannot be opened, the header offset and damaged input.
 */
#include <gtest/gtest.h>

#include "ContainerFiles.h"
#include "persistence/MltpContainer.h"

namespace {

const QByteArray kPass = "segreto";
const QByteArray kPlain = "[Sez0001]\r\nPrt0001=42\r\nVoce=abc\r\n";
const QByteArray kContainerHeader = "ENCRYPTED_MLTP_FILE\r\n";
const QByteArray kPlainHeader = "DECRYPTED_MLTP_FILE\r\n";

using MltpContainer::DescrambleBuffer;
using MltpContainer::DescrambleFile;
using MltpContainer::ScrambleFile;

TEST(MltpContainerFiles, ScrambleThenDescrambleGivesTheTextBehindTheOpenedLine) {
  ContainerFiles files;
  files.Put("plain.ini", kPlainHeader + kPlain);  // an opened file: its first line is dropped
  ASSERT_TRUE(ScrambleFile(files.Path("plain.ini"), files.Path("conf.c30"), kPass));
  const QByteArray container = files.Get("conf.c30");
  EXPECT_TRUE(container.startsWith(kContainerHeader));
  // The container holds the header, then a body two bytes longer than the text.
  EXPECT_EQ(container.size(), kContainerHeader.size() + kPlain.size() + 2);

  ASSERT_TRUE(DescrambleFile(files.Path("conf.c30"), files.Path("open.tmp"), kPass));
  EXPECT_EQ(files.Get("open.tmp"), kPlainHeader + kPlain);
  // The opened copy is readable and writable by its owner only.
  EXPECT_EQ(FileMode(files.Path("open.tmp")), 0600);

  ASSERT_TRUE(DescrambleBuffer(container, files.Path("resource.tmp"), kPass));
  // Descrambling a buffer does not add the opened line back.
  EXPECT_EQ(files.Get("resource.tmp"), kPlain);
}

TEST(MltpContainerFiles, HeaderIsOptionalOnReading) {
  ContainerFiles files;
  // Cuts the header off a fresh container to get a headerless one.
  const QByteArray body = MltpContainer::Scramble(kPlain, kPass)->sliced(kContainerHeader.size());
  files.Put("old.c30", body);
  ASSERT_TRUE(DescrambleFile(files.Path("old.c30"), files.Path("a.tmp"), kPass));
  EXPECT_EQ(files.Get("a.tmp"), kPlainHeader + kPlain);
  ASSERT_TRUE(DescrambleBuffer(body, files.Path("b.tmp"), kPass));
  EXPECT_EQ(files.Get("b.tmp"), kPlain);
}

TEST(MltpContainerFiles, EmptyPassPhraseWritesNothing) {
  ContainerFiles files;
  files.Put("plain.ini", kPlain);
  files.Put("conf.c30", "old content");
  files.Put("container.bin", *MltpContainer::Scramble(kPlain, kPass));
  // Both an existing and a new target are tried, to show the old content kept and no new file
  // made.
  EXPECT_FALSE(ScrambleFile(files.Path("plain.ini"), files.Path("conf.c30"), ""));
  EXPECT_FALSE(ScrambleFile(files.Path("plain.ini"), files.Path("new.c30"), ""));
  EXPECT_FALSE(DescrambleFile(files.Path("container.bin"), files.Path("open.tmp"), ""));
  EXPECT_FALSE(DescrambleBuffer(files.Get("container.bin"), files.Path("res.tmp"), ""));
  EXPECT_FALSE(MltpContainer::Scramble(kPlain, "").has_value());
  EXPECT_FALSE(MltpContainer::Descramble(kPlain, "").has_value());
  EXPECT_EQ(files.Get("conf.c30"), "old content");
  EXPECT_FALSE(files.Exists("new.c30"));
  EXPECT_FALSE(files.Exists("open.tmp"));
  EXPECT_FALSE(files.Exists("res.tmp"));
}

TEST(MltpContainerFiles, FilesThatCannotBeOpenedFailAndLeaveTheContainerAsItWas) {
  ContainerFiles files;
  files.Put("conf.c30", "old content");
  EXPECT_FALSE(ScrambleFile(files.Path("missing.ini"), files.Path("conf.c30"), kPass));
  EXPECT_EQ(files.Get("conf.c30"), "old content");
  files.Put("plain.ini", kPlain);
  EXPECT_FALSE(ScrambleFile(files.Path("plain.ini"), files.Path("no/such/folder.c30"), kPass));
  EXPECT_FALSE(ScrambleFile(files.Path("plain.ini"), files.Path(""), kPass));  // a folder
  EXPECT_FALSE(DescrambleFile(files.Path("missing.c30"), files.Path("open.tmp"), kPass));
  EXPECT_FALSE(files.Exists("open.tmp"));
  // A missing folder for the opened copy fails too.
  EXPECT_FALSE(DescrambleFile(files.Path("conf.c30"), files.Path("no/such/open.tmp"), kPass));
}

struct HeaderCase {
  const char* name;
  QByteArray data;
  qsizetype offset;
};

void PrintTo(const HeaderCase& c, std::ostream* os) {
  *os << c.name;
}

class MltpBodyOffset : public testing::TestWithParam<HeaderCase> {};

// BodyOffset is 0 unless the data starts with the exact, case-sensitive token and that line ends
// there. It is then the token's length plus one line end, counting CR LF as two bytes and a lone
// CR or LF as one. So the CrLf case gives 19 + 2 = 21 and leaves the second line end in the body.
TEST_P(MltpBodyOffset, SkipsOnlyAWholeFirstLine) {
  EXPECT_EQ(MltpContainer::BodyOffset(GetParam().data, MltpContainer::kContainerToken),
            GetParam().offset);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, MltpBodyOffset,
    testing::Values(HeaderCase{"CrLf", "ENCRYPTED_MLTP_FILE\r\n\r\n \t", 21},
                    HeaderCase{"LfOnly", "ENCRYPTED_MLTP_FILE\nxy", 20},
                    HeaderCase{"CrOnly", "ENCRYPTED_MLTP_FILE\rxy", 20},
                    HeaderCase{"TokenAlone", "ENCRYPTED_MLTP_FILE", 19},
                    HeaderCase{"LongerFirstLine", "ENCRYPTED_MLTP_FILEX\r\n", 0},
                    HeaderCase{"CutToken", "ENCRYPTED_MLTP", 0},
                    HeaderCase{"LowerCase", "encrypted_mltp_file\r\n", 0},
                    HeaderCase{"Empty", "", 0}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return info.param.name; });

TEST(MltpContainerBytes, DamagedContainersDescrambleToSomethingWithoutOverrun) {
  ContainerFiles files;
  const QByteArray good = *MltpContainer::Scramble(kPlain, kPass);
  // Cut anywhere, including inside the header and inside a line end's copy.
  for (qsizetype size = 0; size <= good.size(); ++size) {
    const QByteArray cut = good.first(size);
    const auto plain = MltpContainer::Descramble(cut, kPass);
    ASSERT_TRUE(plain.has_value());
    // Descramble never fails on a cut container and never yields more bytes than it was given;
    // once the header is whole, the output is a prefix of the text.
    EXPECT_LE(plain->size(), size) << size;
    if (size >= kContainerHeader.size()) {
      EXPECT_TRUE(kPlain.startsWith(*plain)) << size;
    }
    // Writing a cut buffer to a file succeeds as well.
    EXPECT_TRUE(DescrambleBuffer(cut, files.Path("cut.tmp"), kPass));
  }
  // A wrong pass phrase or random bytes give garbage of a bounded size, never a failure.
  EXPECT_NE(MltpContainer::Descramble(good, "altro"), kPlain);
  QByteArray noise;
  // Builds 4096 bytes from a fixed formula, so the noise is the same on every run.
  for (int i = 0; i < 4096; ++i) noise.append(static_cast<char>((i * 7919 + 13) % 251));
  EXPECT_LE(MltpContainer::Descramble(noise, kPass)->size(), noise.size());
}

}  // namespace
