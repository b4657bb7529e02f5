/*
 * Tests the configuration file transfer by writing an image filled with distinct, non-zero values
 * to a file and reading it back into a fresh image. Along the way it checks the scrambled
 * container's header, that no section name appears in the clear, and the order of the sections
 * once descrambled. Damaged files, wrong or empty pass phrases and missing files must return false
 * and leave the target image unchanged. A failed write must keep the file already there and leave
 * nothing else beside it. The helpers fill images from the key catalogue, snapshot whole images,
 * and collect the values the plain keys carry.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QRandomGenerator>

#include "ContainerFiles.h"
#include "link/ParameterImage.h"
#include "link/ValueConversion.h"
#include "persistence/ConfigFileTransfer.h"
#include "persistence/KeyCatalogue.h"
#include "persistence/MltpContainer.h"

using namespace persistence;

namespace {

// Used both to build the transfer and to count the k-map rows in KeyedValues, so the expected
// values follow the same size the transfer was given.
constexpr KMapSize kFullKMap{12, 12};
constexpr char kPassPhrase[] = "chiave di prova";

struct Curves {
  datastore::TempCurve reducer;
  datastore::TempCurve motor;
  // Members are constructed in declaration order, so reducer and motor exist before the context is
  // built from them.
  DefaultContext context{datastore::kDefaultTimeBase, reducer, motor};
};

// Every element of every parameter the image holds.
std::vector<std::int32_t> Snapshot(const datastore::ParameterImage& image) {
  std::vector<std::int32_t> values;
  // Walks every parameter id below the limit, not only catalogue entries, so comparing snapshots
  // also catches changes to parameters no key names.
  for (int p = 0; p < datastore::kParameterIdLimit; ++p) {
    for (int i = 0; i < image.ElementCount(p); ++i) values.push_back(image.Get(p, i));
  }
  return values;
}

// Distinct values, negative ones too, none of them a default, in every element of the entries
// with plain keys.
datastore::ParameterImage FilledImage(int salt) {
  datastore::ParameterImage image;
  int seed = 1;
  for (const CatalogueEntry& entry : KeyCatalogue()) {
    // Entries without plain keys are skipped, so their parameters keep the image's defaults.
    if (!HasPlainKeys(entry)) continue;
    const int parameter = ImageParameter(entry);
    // The seed runs on across entries, so every element gets its own value: seed 1 gives 41, seed
    // 3 gives -123, and with salt 7 these become 48 and -116. With salt 0 each value is ±41·seed,
    // so no two are equal and none is zero.
    for (int i = 0; i < image.ElementCount(parameter); ++i, ++seed)
      image.Set(parameter, i, (seed % 3 == 0 ? -seed : seed) * 41 + salt);
  }
  return image;
}

// The values the plain entries' keys carry for the full k-map.
std::vector<std::int32_t> KeyedValues(const datastore::ParameterImage& image) {
  std::vector<std::int32_t> values;
  for (const CatalogueEntry& entry : KeyCatalogue()) {
    if (!HasPlainKeys(entry)) continue;
    // KMapRowsPlusOne entries take lastRow + 1 rows, 13 with kFullKMap; every other entry uses the
    // row count in its catalogue entry.
    const int rows = entry.size == EntrySize::KMapRowsPlusOne ? kFullKMap.lastRow + 1 : entry.rows;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < entry.count; ++c) {
        // Matrix entries are read by row and column; other shapes are indexed by the column alone,
        // so for them r does not change the element read.
        values.push_back(entry.shape == KeyShape::Matrix
                             ? image.GetCell(ImageParameter(entry), r, c)
                             : image.Get(ImageParameter(entry), c));
      }
    }
  }
  return values;
}

QByteArray RandomBytes(qsizetype size) {
  QByteArray bytes(size, '\0');
  // A fixed seed gives the same bytes on every run, so a failing case can be repeated.
  QRandomGenerator generator(1234);
  for (char& b : bytes) b = static_cast<char>(generator.bounded(256));
  return bytes;
}

}  // namespace

// A full write read into a fresh image gives back every keyed value; the file is a scrambled
// container whose sections appear in the catalogue's order.
TEST(ConfigFileTransfer, WriteThenReadGivesBackEveryValue) {
  ContainerFiles files;
  Curves curves;
  const ConfigFileTransfer transfer(kPassPhrase, kFullKMap);
  const datastore::ParameterImage written = FilledImage(0);
  const QString path = files.Path("auto.cfg");
  ASSERT_TRUE(transfer.Write(written, path));

  const QByteArray container = files.Get("auto.cfg");
  EXPECT_TRUE(container.startsWith("ENCRYPTED_MLTP_FILE\r\n"));
  EXPECT_FALSE(container.contains("MappaK")) << "the file holds no plain text";
  // The descrambled text is searched for the section headers below.
  const QByteArray plain = *MltpContainer::Descramble(container, kPassPhrase);
  const char* const order[] = {"Generale",
                               "Temperatura",
                               "MappaCoefficientiK",
                               "RiferimentiTempiK",
                               "RiferimentiGiriK",
                               "TempiKOpenLoop",
                               "Lambda",
                               "RiferimentiGiri",
                               "Sez0001",
                               "Accensione-Cambio",
                               "TPS",
                               "SensoreDiLivello",
                               "Diagnosi",
                               "Arricchimento",
                               "Iniezione",
                               "Emulazione",
                               "Sez0002",
                               "Sez0003",
                               "PressioneDifferenziale",
                               "TInjDefault",
                               "AutoTaratura",
                               "TInjFiltro",
                               "Sez0004",
                               "Sez0000"};
  qsizetype previous = -1;
  int sections = 0;
  // A name that is not found is skipped, so the order is checked only among the sections that are
  // present. Each header that is found must come after the one before it.
  for (const char* name : order) {
    const QByteArray header = QByteArray("[") + name + "]\r\n";
    const qsizetype at = plain.indexOf(header);
    if (at < 0) continue;
    EXPECT_GT(at, previous) << name;
    // If the byte after a header were "[", the section would have no keys before the next header.
    EXPECT_NE(plain.mid(at + header.size(), 1), "[") << name << " holds keys";
    previous = at;
    ++sections;
  }
  // Every line ending in "]\r\n" must be one of the listed headers that was found.
  EXPECT_EQ(plain.count("]\r\n"), sections) << "only the known sections";
  EXPECT_GT(sections, 15);

  datastore::ParameterImage read;
  ASSERT_TRUE(transfer.Read(path, read, curves.context));
  const std::vector<std::int32_t> expected = KeyedValues(written);
  EXPECT_EQ(KeyedValues(read), expected);
  // The expected values hold no zero, so a value lost on reading and left at zero cannot match by
  // chance.
  EXPECT_EQ(std::count(expected.begin(), expected.end(), 0), 0);
}

// A file that is missing, damaged or scrambled with another pass phrase, and an empty pass
// phrase, give false and leave the image as it was.
TEST(ConfigFileTransfer, DamagedFileLeavesTheImage) {
  ContainerFiles files;
  Curves curves;
  const ConfigFileTransfer transfer(kPassPhrase, kFullKMap);
  ASSERT_TRUE(transfer.Write(FilledImage(0), files.Path("good.cfg")));
  const QByteArray good = files.Get("good.cfg");
  // sizeof counts the terminating null of the literal, so subtracting one gives the header's
  // length in bytes.
  const qsizetype header = sizeof("ENCRYPTED_MLTP_FILE\r\n") - 1;

  struct Case {
    const char* name;
    QByteArray bytes;
  };
  // Each case is a variant of the good file: empty, cut at different points, replaced by seeded
  // random bytes, or missing its header.
  const Case cases[] = {
      {"empty", {}},
      {"header only", good.left(header)},
      {"cut in half", good.left(header + (good.size() - header) / 2)},
      {"end of the last line cut", good.chopped(3)},
      {"random bytes", RandomBytes(good.size())},
      {"random body", good.left(header) + RandomBytes(good.size() - header)},
      {"no header", good.mid(header)},
  };
  // Salt 7 makes the image differ from the file written with salt 0, so any value a failed read
  // copied in would show up in the snapshot.
  datastore::ParameterImage image = FilledImage(7);
  const std::vector<std::int32_t> before = Snapshot(image);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Put overwrites bad.cfg for each case and returns its path.
    EXPECT_FALSE(transfer.Read(files.Put("bad.cfg", c.bytes), image, curves.context));
    EXPECT_EQ(Snapshot(image), before);
  }
  EXPECT_FALSE(transfer.Read(files.Path("missing.cfg"), image, curves.context));
  // A different pass phrase applied to a good file must also fail.
  EXPECT_FALSE(ConfigFileTransfer("another phrase", kFullKMap)
                   .Read(files.Path("good.cfg"), image, curves.context));
  EXPECT_FALSE(
      ConfigFileTransfer("", kFullKMap).Read(files.Path("good.cfg"), image, curves.context));
  // The snapshot is still equal after every failed read in this test.
  EXPECT_EQ(Snapshot(image), before);
}

// A write that fails leaves the file that was there, and nothing beside it.
TEST(ConfigFileTransfer, FailedWriteKeepsTheExistingFile) {
  ContainerFiles files;
  const QString path = files.Put("auto.cfg", "kept as it was");
  // An empty pass phrase makes the write fail before the existing file is touched.
  EXPECT_FALSE(ConfigFileTransfer("", kFullKMap).Write(FilledImage(0), path));
  EXPECT_FALSE(ConfigFileTransfer(kPassPhrase, kFullKMap)
                   .Write(FilledImage(0), files.Path("no such folder/auto.cfg")));
  EXPECT_EQ(files.Get("auto.cfg"), "kept as it was");
  // The folder holds only the original file, so the failed writes left no other file behind.
  EXPECT_EQ(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList{"auto.cfg"});
}
