// Configuration files: full round trips, the keys' rules on reading, damaged files, failed
// writes and progress. The unit is not connected here.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>

#include "TransferFixture.h"
#include "bindings/ConfigBaseLibrary.h"
#include "persistence/CatalogueFileKeys.h"
#include "persistence/ConfigurationTransfer.h"
#include "persistence/KeyCatalogue.h"
#include "persistence/MltpContainer.h"
#include "platform/ComponentLibrary.h"
#include "support/FileSystemFaults.h"

namespace {

using persistence::CatalogueEntry;
using persistence::KeyShape;

// With the link disconnected, a transfer touches only the file and the store.
class FileTransfer : public TransferFixture {
 protected:
  void SetUp() override {
    TransferFixture::SetUp();
    link_.SetConnected(false);
  }

  // Every value with a plain key gets a distinct value that no reading rule changes.
  static std::int32_t Pattern(int parameter, int row, int column) {
    return 40 + (parameter * 7 + row * 13 + column * 3) % 150;
  }
  template <typename Visit>
  static void ForEachPlainValue(Visit visit) {
    for (const CatalogueEntry& entry : persistence::KeyCatalogue()) {
      if (!persistence::HasPlainKeys(entry)) continue;
      const int rows = entry.shape == KeyShape::Matrix ? entry.rows : 1;
      for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < entry.count; ++c)
          visit(entry, persistence::ImageParameter(entry), r, c);
      }
    }
  }
  // Held reads a cell for matrix entries and an element otherwise, matching how Pattern was
  // preset.
  std::int32_t Held(const CatalogueEntry& entry, int parameter, int row, int column) {
    return entry.shape == KeyShape::Matrix ? data().Image().GetCell(parameter, row, column)
                                           : data().Image().Get(parameter, column);
  }
};

// The image is filled from the catalogue, and then the special items are set: a 12 by 12 k-map,
// notes, the title characters in parameter 53 from position 2, info texts, the vehicle, an
// uncertified flag and the gas coefficients.
TEST_F(FileTransfer, FullWriteThenReadReproducesEveryValue) {
  ForEachPlainValue([&](const CatalogueEntry& entry, int parameter, int r, int c) {
    if (entry.shape == KeyShape::Matrix)
      PresetCell(parameter, r, c, Pattern(parameter, r, c));
    else
      Preset(parameter, c, Pattern(parameter, r, c));
  });
  data().SetKMapDimensions(12, 12);
  data().SetConfigNotes("NOTE FOR THE WORKSHOP");
  // "PANDA 1.2" has nine characters; the remaining 19 of the 28 positions are zero.
  for (int i = 0; i < 28; ++i) Preset(53, 2 + i, i < 9 ? "PANDA 1.2"[i] : 0);
  data().StoreInfoText(1, "PANDA 1.2");
  data().StoreInfoText(2, "EURO4");
  data().StoreInfoText(3, "FIRE");
  data().StoreInfoText(4, "BOSCH");
  data().StoreInfoText(5, "MANUALE");
  data().Vehicle() = {1242, 8, 4, 44.5, 2004};
  Preset(53, 0, 0);  // not certified
  Preset(148, 0, 5);
  Preset(148, 1, 5);
  data().SetCompactGasTable(false);
  // The 15 coefficients run from -3000 in steps of 400.
  for (int i = 0; i < 15; ++i) Preset(1660, i, -3000 + 400 * i);

  const QString path = FilePath("car.g34");
  ASSERT_TRUE(Transfer(TxWriteFile, path));

  // A section line looks like "[Name]\r"; trimming removes the CR, and mid and chopped remove the
  // brackets.
  const QByteArray plain = PlainText(path);
  QStringList sections;
  for (const QByteArray& line : plain.split('\n')) {
    if (line.startsWith('[')) sections << QString::fromLatin1(line.trimmed().mid(1).chopped(1));
  }
  QStringList expected;
  for (const char* name : persistence::WrittenSectionOrder()) expected << QString::fromLatin1(name);
  EXPECT_EQ(sections, expected);
  // Counting "\n" and "\r\n" equally means no line ends with a bare LF.
  EXPECT_EQ(plain.count('\n'), plain.count("\r\n")) << "every line ends with CR LF";
  EXPECT_TRUE(plain.contains("\r\nN cilindri=4\r\n"));
  EXPECT_TRUE(plain.contains("\r\nNomeConfigurazione=car.g34\r\n"));
  EXPECT_TRUE(plain.contains("\r\nVersioneFile=1\r\n"));

  // The store is cleared and notes, vehicle and k-map size are changed, so each check after the
  // read proves the file restored that value.
  data().Image().Clear();
  data().Image().Set(633, 0, 2560);
  data().SetConfigNotes("other");
  data().Vehicle() = {};
  data().SetKMapDimensions(3, 4);
  ASSERT_TRUE(Transfer(TxReadFile, path));

  // Every mismatch is counted, but only the first four are reported, to keep the output short.
  int differing = 0;
  ForEachPlainValue([&](const CatalogueEntry& entry, int parameter, int r, int c) {
    if (Held(entry, parameter, r, c) != Pattern(parameter, r, c) && ++differing < 5)
      ADD_FAILURE() << "entry " << entry.number << " parameter " << parameter << " (" << r << ", "
                    << c << ")";
  });
  EXPECT_EQ(differing, 0);
  // SetKMapDimensions(12, 12) comes back as last row 12 and 12 columns.
  EXPECT_EQ(data().GetKMapLastRow(), 12);
  EXPECT_EQ(data().GetKMapColCount(), 12);
  EXPECT_EQ(data().GetConfigNotes(), "NOTE FOR THE WORKSHOP");
  EXPECT_EQ(data().GetConfigTitle(), "PANDA 1.2");
  EXPECT_EQ(data().GetInfoText(2), "EURO4");
  EXPECT_EQ(data().GetInfoText(5), "MANUALE");
  EXPECT_EQ(data().Vehicle().displacement, 1242);
  EXPECT_EQ(data().Vehicle().cylinders, 4);
  EXPECT_DOUBLE_EQ(data().Vehicle().power, 44.5);
  EXPECT_EQ(data().Vehicle().year, 2004);
  EXPECT_FALSE(Certified());
  EXPECT_EQ(Values(148, 2), (std::vector<std::int32_t>{5, 5}));
  EXPECT_FALSE(data().CompactGasTable());
  EXPECT_EQ(Values(1660, 3), (std::vector<std::int32_t>{-3000, -2600, -2200}));
  // A read leaves ConfigModified false, even though the store changed.
  EXPECT_FALSE(data().ConfigModified) << "a file read leaves the configuration unmodified";
}

// The map is 13 rows (0 to 12) by 10 columns, but all 12 columns are filled with 77, so the file
// holds column 11 too.
TEST_F(FileTransfer, ColumnsBeyondTheCountAreWrittenButNotReadBack) {
  data().SetKMapDimensions(12, 10);
  for (int r = 0; r <= 12; ++r) {
    for (int c = 0; c < 12; ++c) PresetCell(84, r, c, 77);
  }
  const QString path = FilePath("ten.g34");
  ASSERT_TRUE(Transfer(TxWriteFile, path));
  EXPECT_TRUE(PlainText(path).contains("\r\nMappaK12_11=77\r\n"));

  data().Image().Clear();
  data().Image().Set(633, 0, 2560);
  ASSERT_TRUE(Transfer(TxReadFile, path));
  // Reading keeps columns 0 to 9 and leaves columns 10 and 11 at 0 after the clear.
  EXPECT_EQ(data().Image().GetCell(84, 0, 9), 77);
  EXPECT_EQ(data().Image().GetCell(84, 0, 10), 0);
  EXPECT_EQ(data().Image().GetCell(84, 12, 11), 0);
}

// Small files and what reading them leaves in the store.
TEST_F(FileTransfer, KeysReadOverTheirDefaults) {
  using Check = std::function<void()>;
  // Each case writes text as the raw file content, reads it into a cleared image and runs check.
  struct Case {
    const char* name;
    QByteArray text;
    Check check;
  };
  // Twelve default columns cover 500 to 6000 in steps of 500.
  const std::vector<std::int32_t> speeds12{500,  1000, 1500, 2000, 2500, 3000,
                                           3500, 4000, 4500, 5000, 5500, 6000};
  const Case cases[] = {
      {"only Flag1", "[Generale]\r\nFlag1=0\r\n",
       [&] {
         EXPECT_EQ(Values(515, 2), (std::vector<std::int32_t>{0, 1}));
         EXPECT_EQ(data().Image().Get(528), 1600);
         EXPECT_EQ(Values(1597, 12), speeds12);
         EXPECT_TRUE(Certified()) << "without Ufficiale the configuration is certified";
         EXPECT_EQ(data().Vehicle().power, 0.0);
         EXPECT_EQ(data().GetConfigTitle(), "DIZE4RUZ_0");
       }},
      {"ten columns", "[MappaCoefficientiK]\r\nNumeroColonne=10\r\n",
       [&] {
         // With ten columns the same 6000 top is split into steps of 6000 / 10 = 600.
         EXPECT_EQ(Values(1597, 10), (std::vector<std::int32_t>{600, 1200, 1800, 2400, 3000, 3600,
                                                                4200, 4800, 5400, 6000}));
       }},
      {"byte-scale coefficients",
       "[PressioneDifferenziale]\r\nCoeffPressDiff0=100\r\nCoeffPressDiff1=-5\r\n"
       "CoeffPressDiffByte=1\r\n",
       [&] {
         // With CoeffPressDiffByte=1 each value is multiplied by 30: 100 becomes 3000 and -5
         // becomes -150; the table is then not compact.
         EXPECT_FALSE(data().CompactGasTable());
         EXPECT_EQ(Values(1660, 2), (std::vector<std::int32_t>{3000, -150}));
       }},
      {"word-scale coefficients",
       "[PressioneDifferenziale]\r\nCoeffPressDiff0=3000\r\nCoeffPressDiffByte=0\r\n",
       [&] { EXPECT_EQ(Values(1660, 1), (std::vector<std::int32_t>{3000})); }},
      {"long note", "[Generale]\r\nNoteConfig=" + QByteArray(70, 'N') + "\r\n",
       [&] { EXPECT_EQ(data().GetConfigNotes(), QByteArray(64, 'N')); }},
      {"not certified, power, text number",
       "[Generale]\r\nUfficiale=0\r\nPotenza=12345\r\nCentCubici=abc\r\n",
       [&] {
         EXPECT_FALSE(Certified());
         // Potenza is read in hundredths: 12345 becomes 123.45.
         EXPECT_DOUBLE_EQ(data().Vehicle().power, 123.45);
         EXPECT_EQ(data().Vehicle().displacement, 0) << "a value that is not a number reads as 0";
       }},
      {"long description", "[Generale]\r\nDescrizAuto=" + QByteArray(40, 'D') + "\r\n",
       [&] {
         // The title keeps only the first 28 characters, while info text 1 keeps all 40.
         EXPECT_EQ(data().GetConfigTitle(), QByteArray(28, 'D'));
         EXPECT_EQ(data().GetInfoText(1), QByteArray(40, 'D'));
       }},
      {"injector type 23", "[Iniezione]\r\nTipoIniettoreSoftware=23\r\n",
       [&] {
         EXPECT_EQ(Values(148, 2), (std::vector<std::int32_t>{23, 23}));
         EXPECT_EQ(data().Image().Get(591), Units(2.5));
       }},
      {"too short safety delay", "[Arricchimento]\r\nSafeDelay=10\r\n",
       [&] { EXPECT_EQ(data().Image().Get(654), Units(2.0)); }},
      {"absurd k-map size", "[MappaCoefficientiK]\r\nNumeroRighe=100000\r\nNumeroColonne=-7\r\n",
       [&] {
         // 100000 rows are limited to a last row of 254, and -7 columns become 0.
         EXPECT_EQ(data().GetKMapLastRow(), 254);
         EXPECT_EQ(data().GetKMapColCount(), 0);
       }},
  };
  // ASSERT_TRUE stops the whole test at the first case whose read fails; SCOPED_TRACE names that
  // case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data().Image().Clear();
    ASSERT_TRUE(Transfer(TxReadFile, WriteConfigFile(QStringLiteral("case.g34"), c.text)));
    c.check();
  }
}

// An empty path with GroupKMap reads defaults only: items of the k-map group get their defaults,
// fuel and base items stay at the cleared 0, and the version block is set in any case.
TEST_F(FileTransfer, KMapGroupAloneTouchesOnlyItsItemsAndTheVersions) {
  data().Image().Clear();
  data().Image().Set(633, 0, 2560);
  ASSERT_TRUE(Transfer(TxReadFile, {}, GroupKMap));
  EXPECT_EQ(data().Image().Get(1591, 0), Units(2.0)) << "row axis";
  EXPECT_EQ(data().Image().Get(668), Units(2.0)) << "TempoMaxExtraInjBenz";
  EXPECT_EQ(data().Image().Get(542), 36526) << "the version block runs whatever the groups";
  EXPECT_EQ(data().Image().Get(528), 0) << "a fuel item";
  EXPECT_EQ(data().Image().Get(1597, 0), 0) << "the column axis is a fuel item only";
  EXPECT_EQ(data().Image().GetCell(84, 0, 0), 0) << "the map itself is a fuel item";
  EXPECT_EQ(data().Image().Get(5), 0) << "a base item";
}

TEST_F(FileTransfer, DamagedFilesAreRefusedAndLeaveTheStoreAlone) {
  const QByteArray valid = "[Generale]\r\nFlag1=3\r\n[Lambda]\r\nRifLambda=40\r\n";
  // The scrambled copy uses the store's pass phrase, so only the truncated copy and the one made
  // with another phrase are damaged versions of a readable file.
  const QByteArray scrambled = *MltpContainer::Scramble(valid, data().PassPhrase());
  const struct {
    const char* name;
    QByteArray bytes;
  } cases[] = {
      {"empty", {}},
      {"header only", "ENCRYPTED_MLTP_FILE\r\n"},
      {"cut inside a line", scrambled.left(scrambled.size() - 8)},
      {"random bytes", QByteArray::fromHex("8f13a7c2ee09d14b77f0c3a9215e6bd0")},
      {"other pass phrase", *MltpContainer::Scramble(valid, "another phrase")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString path = FilePath("damaged.g34");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.bytes);
    file.close();
    // Each case presets 528 and answers No, so a failed read must show exactly one Yes/No message
    // (text 512) and leave 528 unchanged.
    Preset(528, 0, 4321);
    dialogs_.Clear();
    dialogs_.QueueAnswer(MessageAnswer::No);
    EXPECT_FALSE(Transfer(TxReadFile, path));
    ASSERT_EQ(dialogs_.MessageTexts(), QStringList{data().StdTextOf(512)});
    EXPECT_EQ(dialogs_.History().back().buttons, MessageButtons::YesNo);
    EXPECT_EQ(data().Image().Get(528), 4321);
  }

  // For a missing file Yes retries the read, and the second message, answered No, ends it.
  dialogs_.Clear();
  dialogs_.QueueAnswer(MessageAnswer::Yes);
  dialogs_.QueueAnswer(MessageAnswer::No);
  EXPECT_FALSE(Transfer(TxReadFile, FilePath("missing.g34")));
  EXPECT_EQ(dialogs_.MessageTexts().size(), 2) << "Yes tries again, No gives up";
}

TEST_F(FileTransfer, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
  const QStringList before = TemporaryLeftovers();
  dialogs_.QueueAnswer(MessageAnswer::No);
  // A folder that does not exist makes the write fail with text 515.
  EXPECT_FALSE(Transfer(TxWriteFile, FilePath("no/such/folder/car.g34")));
  EXPECT_EQ(dialogs_.MessageTexts(), QStringList{data().StdTextOf(515)});
  EXPECT_EQ(TemporaryLeftovers(), before);

  const QString path = FilePath("car.g34");
  {
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("OLD");
  }
  dialogs_.QueueAnswer(MessageAnswer::No);
  {
    // The disk-full condition lasts only for this block; the write fails, the old content "OLD"
    // survives, and no temporary file is left behind.
    const DiskFullAfter full(4096);
    EXPECT_FALSE(Transfer(TxWriteFile, path));
  }
  EXPECT_EQ(dialogs_.MessageTexts().last(), data().StdTextOf(515));
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  EXPECT_EQ(old.readAll(), "OLD");
  EXPECT_EQ(TemporaryLeftovers(), before);
}

TEST_F(FileTransfer, ProgressRunsFromZeroToAHundredToTheActiveWindow) {
  // The last argument turns progress reporting on.
  ASSERT_TRUE(Transfer(TxWriteFile, FilePath("progress.g34"), GroupAll, true));
  const auto& messages = messenger_.Messages();
  ASSERT_GT(messages.size(), 100u) << "one message per entry";
  EXPECT_EQ(messages.front().wParam, 0);
  EXPECT_EQ(messages.back().wParam, 100);
  std::intptr_t last = 0;
  for (const auto& m : messages) {
    EXPECT_EQ(m.message, kMsgProgress);
    // Each message is sent rather than posted, and its wParam never decreases between 0 and 100.
    EXPECT_FALSE(m.posted) << "sent to the active window";
    EXPECT_GE(m.wParam, last);
    last = m.wParam;
  }
}

// The offline fallback after a failed connect loads a base configuration this way; its answer
// to the technician used to wait half a second for a unit that was not there.
TEST_F(FileTransfer, WithoutAUnitNeitherDirectionWaitsForOne) {
  ASSERT_TRUE(Transfer(TxWriteFile, FilePath("nowait.g34")));
  ASSERT_TRUE(Transfer(TxReadFile, FilePath("nowait.g34")));
  // The fake clock records every sleep, so a total of zero means neither transfer waited.
  EXPECT_EQ(clock_.TotalSlept(), 0u);
}

}  // namespace

namespace {

// The base configurations of the library shipped with the tool, read as the connection reads
// them: defaults, then the keys of the scrambled resource; the protected one for the k-map group.
class BaseConfiguration : public FileTransfer {
 protected:
  void SetUp() override {
    FileTransfer::SetUp();
    // The library is found in the build's binary folder, and the store takes its resources from it
    // through the callback.
    ComponentLibrary::SetSearchFolder(QStringLiteral(ECU_BIN_DIR));
    ASSERT_TRUE(base_.Bind());
    data().SetConfigResources(
        [this](int number, int kind) { return base_.ResourceBytes(number, kind); });
  }
  ConfigBaseLibrary base_;
};

TEST_F(BaseConfiguration, ResourcesLoadIntoTheStore) {
  const int sixCylinderGas = base_.GetResourceId(38, 1, 1, 23, 7);
  ASSERT_TRUE(TransferConfiguration(data(), TxReadFile, {}, sixCylinderGas, GroupAll, false));
  EXPECT_EQ(data().Image().Get(52), 5) << "six cylinders";
  EXPECT_EQ(data().Image().Get(148, 1), 23);
  EXPECT_EQ(data().GetOption(1), 1) << "natural gas";
  EXPECT_EQ(data().Image().GetCell(13, 1, 6), 192) << "six-cylinder sequence";
  EXPECT_TRUE(Certified());
  EXPECT_TRUE(dialogs_.History().empty());

  // Clearing the last row-axis value and presetting 528 lets the protected read show that it
  // restores the k-map group and leaves everything else alone.
  const std::int32_t rowAxisEnd = data().Image().Get(1591, 11);
  data().Image().Set(1591, 11, 0);
  data().Image().Set(528, 0, 4321);
  ASSERT_TRUE(
      TransferConfiguration(data(), TxReadSecureResource, {}, sixCylinderGas, GroupKMap, false));
  EXPECT_EQ(data().Image().Get(1591, 11), rowAxisEnd) << "the k-map group from the protected copy";
  EXPECT_EQ(data().Image().Get(528), 4321) << "nothing outside the group";

  EXPECT_TRUE(TransferConfiguration(data(), TxReadFile, {}, 0x7777, GroupAll, false))
      << "a missing resource reads as an empty one: defaults only";
}

}  // namespace
