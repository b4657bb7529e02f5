/*
 * Checks how acquisition text becomes AcquisitionData. The first line is a version line whose
 * second number gives the probe count, the second is a title line, and each later line holds one
 * sample whose fields are split by blanks or tabs: 8 fields for one probe, 11 for two. A table of
 * whole texts fixes which texts load, which are rejected as Invalid with no columns, and which
 * load with endCut set because only the last line stops part-way. Further tests check field
 * values, the kept header lines, a missing file, and a round trip through WriteAcquisitionFile.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "monitor/AcquisitionReader.h"
#include "monitor/AcquisitionWriter.h"

namespace {

using Status = AcquisitionData::Status;

// Probe count 1 and eight titles, with no final line feed, so each sample constant can be appended
// directly.
const std::string kOneProbe =
    "Ver. 1 1 real time data VIR4400, Sunday 13 December 2026 17:46:22\n"
    "TEMPO\tGIRI\tLAMBDA\tINJ.\tINJ.BNZ\tPRESS.\tT.RID.\tT.MOT.";
// Probe count 2 and eleven titles, so each sample line needs 11 fields.
const std::string kTwoProbes =
    "Ver. 1 2 real time data VIR4400, x\n"
    "TEMPO\tGIRI\tLAMBDA\tINJ.\tINJ.BNZ\tPRESS.\tT.RID.\tT.MOT.\tLAMBDA2\tINJ2.\tINJ.BNZ2";
// Each sample starts with the line feed that ends the line before it, so header plus samples gives
// a file with no line feed at its end.
const std::string kSample1 = "\n0\t2500\t0.45\t3.456\t4\t1.05\t60\t-3";
const std::string kSample2 = "\n200\t900\t0\t1e-05\t4.5\t1\t61\t20";
// Eleven fields, to match kTwoProbes.
const std::string kWideSample = "\n200\t900\t0\t1e-05\t4.5\t1\t61\t20\t0.9\t2.5\t5.25";

// One input text and what ParseAcquisition must return for it; every Invalid case expects zero
// columns and zero samples.
struct FileCase {
  const char* name;
  std::string text;
  Status status;
  int columns;
  std::size_t samples;
  // Set only where the last line stops part-way and every line before it is whole.
  bool endCut = false;
};

TEST(AcquisitionReader, ReadsTheFilesOfATable) {
  // A single final line feed is accepted, but a second one makes an empty line and the file
  // Invalid. Only the last line may be short, and only as a prefix of a valid line: "0\t25" is
  // accepted and drops that sample, while "0\tx\t1" is rejected. When the only sample is cut, the
  // file still has 8 columns and 0 samples.
  const FileCase cases[] = {
      {"header only", kOneProbe, Status::Loaded, 8, 0},
      {"header only, line feed", kOneProbe + "\n", Status::Loaded, 8, 0},
      {"one probe", kOneProbe + kSample1 + kSample2, Status::Loaded, 8, 2},
      {"two probes", kTwoProbes + kWideSample + kWideSample, Status::Loaded, 11, 2},
      {"trailing line feed", kOneProbe + kSample1 + kSample2 + "\n", Status::Loaded, 8, 2},
      {"CR before each line feed", "Ver. 1 1 x\r\nT\r\n1\t2\t3\t4\t5\t6\t7\t8\r\n", Status::Loaded,
       8, 1},
      {"two trailing line feeds", kOneProbe + kSample1 + "\n\n", Status::Invalid, 0, 0},
      {"blank line in the middle", kOneProbe + kSample1 + "\n" + kSample2, Status::Invalid, 0, 0},
      {"bad version line", "Version 1 1\nT" + kSample1, Status::Invalid, 0, 0},
      {"version line with one number", "Ver. 1\nT", Status::Invalid, 0, 0},
      {"empty file", "", Status::Invalid, 0, 0},
      {"one-probe line in a two-probe file", kTwoProbes + kSample1 + kWideSample, Status::Invalid,
       0, 0},
      {"extra field", kOneProbe + kSample1 + "\t7", Status::Invalid, 0, 0},
      {"non-numeric field", kOneProbe + "\n0\t2500\tabc\t3.456\t4\t1.05\t60\t-3", Status::Invalid,
       0, 0},
      // The pattern reads the time and the rpm with %d, every other column with %f.
      {"real time", kOneProbe + "\n0.5\t2500\t0.45\t3.456\t4\t1.05\t60\t-3", Status::Invalid, 0, 0},
      {"real rpm", kOneProbe + "\n0\t2500.5\t0.45\t3.456\t4\t1.05\t60\t-3", Status::Invalid, 0, 0},
      {"real temperatures", kOneProbe + "\n0\t2500\t0.45\t3.456\t4\t1.05\t60.5\t-3.25",
       Status::Loaded, 8, 1},
      {"runs of blanks and tabs", kOneProbe + "\n0\t\t2500 \t 0.45  3.456\t4\t1.05\t60\t-3",
       Status::Loaded, 8, 1},
      {"blanks around the fields", kOneProbe + "\n  0\t2500\t0.45\t3.456\t4\t1.05\t60\t-3 \t ",
       Status::Loaded, 8, 1},
      {"plus signs", kOneProbe + "\n+0\t+2500\t+0.45\t3.456\t4\t1.05\t60\t-3", Status::Loaded, 8,
       1},
      {"plus and minus", kOneProbe + "\n+-0\t2500\t0.45\t3.456\t4\t1.05\t60\t-3", Status::Invalid,
       0, 0},
      {"numbers run together", kOneProbe + "\n0\t2500\t0.45-3.456\t4\t1.05\t60\t-3\t1",
       Status::Invalid, 0, 0},
      {"blank-only last line", kOneProbe + kSample1 + "\n \t", Status::Invalid, 0, 0},
      // A recording cut short: its last line stopped part-way.
      {"last line cut between fields", kOneProbe + kSample1 + "\n0\t2500\t0.45\t3.456\t4\t1.05\t60",
       Status::Loaded, 8, 1, true},
      {"last line cut after a tab", kOneProbe + kSample1 + "\n200\t900\t", Status::Loaded, 8, 1,
       true},
      {"last line cut inside a number", kTwoProbes + kWideSample + "\n200\t900\t0\t1e-",
       Status::Loaded, 11, 1, true},
      {"last field cut to a sign", kOneProbe + kSample1 + "\n0\t2500\t0.45\t3.456\t4\t1.05\t60\t-",
       Status::Loaded, 8, 1, true},
      {"the only sample cut", kOneProbe + "\n0\t25", Status::Loaded, 8, 0, true},
      {"cut line and a line feed", kOneProbe + kSample1 + "\n0\t25\n", Status::Loaded, 8, 1, true},
      {"short line before the last", kOneProbe + "\n0\t2500\t0.45" + kSample1, Status::Invalid, 0,
       0},
      {"last line not a number", kOneProbe + kSample1 + "\nhello", Status::Invalid, 0, 0},
      {"last line with a bad field", kOneProbe + kSample1 + "\n0\tx\t1", Status::Invalid, 0, 0},
  };
  for (const FileCase& c : cases) {
    const AcquisitionData data = ParseAcquisition(c.text);
    EXPECT_EQ(data.status, c.status) << c.name;
    // A rejected file yields no partial columns.
    EXPECT_EQ(data.columns.size(), static_cast<std::size_t>(c.columns)) << c.name;
    EXPECT_EQ(data.sampleCount, c.samples) << c.name;
    EXPECT_EQ(data.endCut, c.endCut) << c.name;
    // Columns are stored column by column, so each must hold exactly one value per whole sample.
    for (const auto& column : data.columns) EXPECT_EQ(column.size(), c.samples) << c.name;
  }
}

TEST(AcquisitionReader, ReadsFieldsAsThePatternDoes) {
  // The first sample mixes a leading blank, a doubled tab, runs of blanks, a plus sign and a
  // trailing tab; the second sample is plain.
  const AcquisitionData data = ParseAcquisition(
      kOneProbe + "\n 0 \t\t2500  0.45\t+3.456\t4\t1.05\t60.5\t-3.25\t" + kSample2);
  ASSERT_EQ(data.status, Status::Loaded);
  ASSERT_EQ(data.sampleCount, 2u);
  // Indexes follow the title line: 1 is GIRI, 3 is INJ., 6 is T.RID. and 7 is T.MOT.
  EXPECT_EQ(data.columns[1], (std::vector<float>{2500, 900}));
  // Exact float equality: each text field must parse to the same float as the literal.
  EXPECT_EQ(data.columns[3], (std::vector<float>{3.456f, 1e-05f}));
  EXPECT_EQ(data.columns[6], (std::vector<float>{60.5f, 61}));
  EXPECT_EQ(data.columns[7], (std::vector<float>{-3.25f, 20}));
}

TEST(AcquisitionReader, KeepsHeaderTextsAndColumnValues) {
  const AcquisitionData data = ParseAcquisition(kOneProbe + kSample1 + kSample2 + "\n");
  ASSERT_EQ(data.status, Status::Loaded);
  EXPECT_EQ(data.probes, 1);
  // The version line is kept verbatim, with its text after the numbers.
  EXPECT_EQ(data.versionLine, "Ver. 1 1 real time data VIR4400, Sunday 13 December 2026 17:46:22");
  EXPECT_TRUE(data.titleLine.startsWith("TEMPO\tGIRI"));
  EXPECT_EQ(data.columns[1], (std::vector<float>{2500, 900}));
  EXPECT_EQ(data.columns[3], (std::vector<float>{3.456f, 1e-05f}));
  EXPECT_EQ(data.columns[7], (std::vector<float>{-3, 20}));
}

TEST(AcquisitionReader, MissingFileIsNotAFormatError) {
  QTemporaryDir folder;
  // Missing is a status apart from Invalid, so an absent file is not reported as a format error.
  EXPECT_EQ(ReadAcquisitionFile(folder.filePath("none.txt")).status, Status::Missing);
  EXPECT_EQ(AcquisitionData::kInvalidText, 300);
}

TEST(AcquisitionReader, ReadsBackWhatTheWriterWrote) {
  QTemporaryDir folder;
  const QString path = folder.filePath("acq.txt");
  const std::vector<AcquisitionSample> samples = {
      {0, 2500, 0.45, 3.456, 4, 1.05, 60, -3, 0.9, 2.5, 5.25},
      {200, 812, 0, 1e-05, 12.25, 0.98, 61, 20, 0, 0.125, 1234560},
  };
  // The same 11-value samples are written with one probe and then two; with one probe only the
  // first 8 columns come back.
  for (const int probes : {1, 2}) {
    ASSERT_TRUE(WriteAcquisitionFile(path, probes, "stamp", samples));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The writer ends its last sample without a line feed.
    EXPECT_FALSE(file.readAll().endsWith('\n'));
    file.close();

    const AcquisitionData data = ReadAcquisitionFile(path);
    ASSERT_EQ(data.status, Status::Loaded) << probes;
    EXPECT_EQ(data.probes, probes);
    EXPECT_EQ(data.versionLine,
              "Ver. 1 " + QByteArray::number(probes) + " real time data VIR4400, stamp");
    ASSERT_EQ(data.columns.size(), probes == 1 ? 8U : 11U);
    ASSERT_EQ(data.sampleCount, samples.size());
    for (std::size_t column = 0; column < data.columns.size(); ++column) {
      for (std::size_t row = 0; row < samples.size(); ++row) {
        // Exact comparison after conversion to float: for example 1234560 is below 2^24, so its
        // float is exact and the written text must read back to that value.
        EXPECT_EQ(data.columns[column][row], static_cast<float>(samples[row][column]))
            << probes << " " << column << " " << row;
      }
    }
  }
}

// Writing into folders that do not exist fails and leaves no file at the path.
TEST(AcquisitionReader, WriterLeavesNoFileWhenTheFolderIsMissing) {
  QTemporaryDir folder;
  const QString path = folder.filePath("no/such/folder/acq.txt");
  EXPECT_FALSE(WriteAcquisitionFile(path, 1, "stamp", {}));
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
