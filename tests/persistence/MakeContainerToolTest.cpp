/*
 * Runs the ecu-make-container executable as a separate process and checks what it writes.
 * Encrypted containers must decrypt back through CryptoContainer, and scrambled files must
 * descramble back through MltpContainer. Bad arguments must end with exit status 1 and no output
 * file. kPlainRecords is the payload for every encrypt command.
 */
#include <gtest/gtest.h>

#include <QProcess>

#include "ContainerFiles.h"
#include "persistence/CryptoContainer.h"
#include "persistence/MltpContainer.h"

namespace {

const QByteArray kPlainRecords = "S00600004844521B\r\nS9030000FC\r\n";

// Runs ecu-make-container; its exit status, or -1 when it did not run.
int MakeContainer(const QStringList& arguments) {
  QProcess tool;
  tool.start(QStringLiteral(ECU_BIN_DIR "/ecu-make-container"), arguments);
  // Waits up to 30 seconds, and a timeout or a crash both give -1, so such a run never passes for
  // exit status 0 or 1.
  if (!tool.waitForFinished(30000) || tool.exitStatus() != QProcess::NormalExit) return -1;
  return tool.exitCode();
}

TEST(MakeContainerTool, EncryptsReproduciblyWithASeed) {
  ContainerFiles files;
  const QString plain = files.Put("fw.s19", kPlainRecords);
  ASSERT_EQ(MakeContainer({"encrypt", "--seed", "7", plain, files.Path("a.bin")}), 0);
  ASSERT_EQ(MakeContainer({"encrypt", "--seed", "7", plain, files.Path("b.bin")}), 0);
  ASSERT_EQ(MakeContainer({"encrypt", plain, files.Path("c.bin")}), 0);
  // The same seed gives identical bytes, while a run without --seed differs from the seed-7
  // output.
  EXPECT_EQ(files.Get("a.bin"), files.Get("b.bin"));
  EXPECT_NE(files.Get("a.bin"), files.Get("c.bin"));
  for (const char* name : {"a.bin", "c.bin"}) {
    EXPECT_TRUE(files.Get(name).startsWith("ENCRYPTED_FILE_V_01.01"));
    const auto buffer = CryptoContainer::DecryptToMemory(files.Path(name));
    ASSERT_TRUE(buffer.has_value());
    // The decrypted buffer holds four bytes ahead of the records, which the comparison skips.
    EXPECT_EQ(buffer->sliced(4), kPlainRecords);
  }
}

TEST(MakeContainerTool, TakesTheSelectorItIsGiven) {
  ContainerFiles files;
  const QString plain = files.Put("fw.s19", kPlainRecords);
  ASSERT_EQ(MakeContainer({"encrypt", "--selector", "00000000000000000000000000000000", plain,
                           files.Path("zero.bin")}),
            0);
  const QByteArray container = files.Get("zero.bin");
  // The selector given in hex is stored unchanged right after the header, and Decrypt still
  // recovers the records.
  EXPECT_EQ(container.sliced(CryptoContainer::kHeaderSize, CryptoContainer::kSelectorSize),
            QByteArray(CryptoContainer::kSelectorSize, '\0'));
  EXPECT_EQ(CryptoContainer::Decrypt(container), kPlainRecords);
}

TEST(MakeContainerTool, ScramblesWithThePassPhraseOfAFile) {
  ContainerFiles files;
  const QString plain = files.Put("base.ini", "[Sez0001]\r\nPrt0001=3\r\n");
  const QString pass = files.Put("pass.txt", "segreto\n");
  // The pass file ends in a newline, yet descrambling with the bare phrase works, so the tool
  // drops the line end.
  ASSERT_EQ(MakeContainer({"scramble", "--pass-file", pass, plain, files.Path("base.c30")}), 0);
  EXPECT_EQ(MltpContainer::Descramble(files.Get("base.c30"), "segreto"),
            "[Sez0001]\r\nPrt0001=3\r\n");
}

TEST(MakeContainerTool, RefusesBadUseAndWritesNothing) {
  ContainerFiles files;
  const QString plain = files.Put("p.txt", kPlainRecords);
  const QString empty = files.Put("empty.txt", "\n");
  const QString tooLong = files.Put("long.txt", QByteArray(50, 'x'));
  const QString out = files.Path("out.bin");
  // Covers no arguments, a missing output path and an unknown command. It also covers a
  // non-numeric seed, a selector that is too short or not hexadecimal, a missing input, and a pass
  // file that is absent, missing, empty or 50 bytes long.
  const QStringList badUses[] = {
      {},
      {"encrypt", plain},
      {"zip", plain, out},
      {"encrypt", "--seed", "x", plain, out},
      {"encrypt", "--selector", "0011", plain, out},
      {"encrypt", "--selector", "zz000000000000000000000000000000", plain, out},
      {"encrypt", files.Path("missing"), out},
      {"scramble", plain, out},
      {"scramble", "--pass-file", empty, plain, out},
      {"scramble", "--pass-file", tooLong, plain, out},
      {"scramble", "--pass-file", files.Path("missing"), plain, out},
  };
  for (const QStringList& arguments : badUses) {
    EXPECT_EQ(MakeContainer(arguments), 1) << arguments.join(' ').toStdString();
  }
  // None of these runs may leave out.bin behind.
  EXPECT_FALSE(files.Exists("out.bin"));
}

}  // namespace
