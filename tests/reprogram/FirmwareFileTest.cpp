// Reading a firmware file: a good one decrypts into the library's buffer; a missing, foreign,
// damaged or truncated one is refused with the reason the user is told.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QTemporaryDir>
#include <cstring>

#include "FirmwareFiles.h"
#include "reprogram/FileDetails.h"
#include "reprogram/FirmwareFile.h"
#include "reprogram/SRecordText.h"

namespace {

using reprogram::FirmwareProblem;

class FirmwareFileTest : public ::testing::Test {
 protected:
  QString WriteFile(const QByteArray& bytes) {
    const QString path = dir_.filePath(QStringLiteral("firmware.f34"));
    // EXPECT rather than ASSERT: a failed write is reported, but the path is still returned and
    // the test goes on loading whatever the file holds.
    EXPECT_TRUE(firmwarefiles::Write(path, bytes));
    return path;
  }
  QTemporaryDir dir_;
};

// The buffer must be a 4-byte length followed by the decrypted S-record text unchanged; text of N
// bytes gives N + 4 bytes, with N in the first four.
TEST_F(FirmwareFileTest, AGoodFileBecomesItsLengthAndItsRecords) {
  const QByteArray text = firmwarefiles::SRecords(30, 5, 1);
  const reprogram::FirmwareBuffer firmware =
      reprogram::LoadFirmware(WriteFile(firmwarefiles::Container(text)));
  ASSERT_EQ(firmware.problem, FirmwareProblem::None);
  std::uint32_t length = 0;
  // Guards the memcpy below from reading past a buffer shorter than the length field.
  ASSERT_GE(firmware.buffer.size(), 4);
  // Copied in host byte order, so the check holds only if the length is stored in the order of the
  // machine running the test.
  std::memcpy(&length, firmware.buffer.constData(), sizeof length);
  EXPECT_EQ(length, static_cast<std::uint32_t>(text.size()));
  EXPECT_EQ(firmware.buffer.mid(4), text);
}

// Every malformed content must give NotFirmware with an empty buffer; only a path that cannot be
// opened gives CannotOpen.
TEST_F(FirmwareFileTest, FilesThatAreNotWholeFirmwareAreRefused) {
  const QByteArray good = firmwarefiles::Firmware(30, 5, 1);
  QByteArray damaged = good;
  // One flipped bit must be refused, so loading has to check the content and not merely decrypt
  // it.
  damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x10);
  QByteArray foreignHeader = good;
  foreignHeader[0] = 'X';
  struct Case {
    const char* what;
    QByteArray bytes;
  };
  // Each truncated case is a prefix of a valid file, so refusing it depends on the loader noticing
  // the missing bytes.
  const Case cases[] = {
      {"plain records", firmwarefiles::SRecords(30, 5, 1)},
      {"another header", foreignHeader},
      {"only the header", good.left(22)},
      {"cut inside the key block", good.left(100)},
      {"cut inside the records", good.left(good.size() - 40)},
      {"one damaged byte", damaged},
      {"empty", QByteArray()},
  };
  for (const Case& c : cases) {
    const reprogram::FirmwareBuffer firmware = reprogram::LoadFirmware(WriteFile(c.bytes));
    EXPECT_EQ(firmware.problem, FirmwareProblem::NotFirmware) << c.what;
    EXPECT_TRUE(firmware.buffer.isEmpty()) << c.what;
  }
  // missing.f34 is never written in this directory.
  EXPECT_EQ(reprogram::LoadFirmware(dir_.filePath(QStringLiteral("missing.f34"))).problem,
            FirmwareProblem::CannotOpen);
}

TEST(SRecordTextTest, OnlyWholeWellFormedRecordTextPasses) {
  const QByteArray header = "S00600004844521B\r\n";
  // Count 06 covers 2 address bytes, 3 data bytes and the checksum; the checksum is the ones'
  // complement of the low byte of 06+00+00+01+02+03 = 0C, giving F3.
  const QByteArray data = "S1060000010203F3\n";  // 3 bytes at 0000
  const QByteArray end = "S9030000FC\n";
  struct Case {
    const char* what;
    QByteArray text;
    bool whole;
  };
  const Case cases[] = {
      {"header, data, end", header + data + end, true},
      {"LF or CR LF, blank lines", data + "\r\n\n" + end, true},
      {"no end record", header + data, false},
      {"no data", header + end, false},
      {"a record after the end", data + end + data, false},
      {"checksum wrong", "S1060000010203F4\n" + end, false},
      {"count wrong", "S1070000010203F2\n" + end, false},
      {"odd digit count", "S1060000010203F\n" + end, false},
      {"not hexadecimal", "S10600000102G3F3\n" + end, false},
      {"S4 does not exist", "S4030000FC\n" + data + end, false},
      {"shorter than its address", "S30300FC\n" + end, false},
      {"no S", "1060000010203F3\n" + end, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(reprogram::IsWholeSRecordText(c.text), c.whole) << c.what;
  }
}

// The seconds are dropped and day, month, hour and minute are padded to two digits, so 5 March
// 2004 09:07:30 gives "05/03/2004 - 09:07"; an invalid QDateTime gives a fixed text.
TEST(FileDetailsTest, TheDateShowsDayMonthYearHourMinuteWithTheGivenSeparators) {
  const QDateTime when(QDate(2004, 3, 5), QTime(9, 7, 30));
  EXPECT_EQ(reprogram::FileDateText(when, QLatin1Char('/'), QLatin1Char(':')),
            QStringLiteral("05/03/2004 - 09:07"));
  EXPECT_EQ(reprogram::FileDateText(when, QLatin1Char('.'), QLatin1Char('.')),
            QStringLiteral("05.03.2004 - 09.07"));
  EXPECT_EQ(reprogram::FileDateText(QDateTime(), QLatin1Char('/'), QLatin1Char(':')),
            QStringLiteral("not avaible"));
}

}  // namespace
