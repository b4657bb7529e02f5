/*
 * Checks how catalogue entries move values between a parameter image and INI text, through full
 * round trips, single-key reads over defaults, and reads and writes bounded by a chosen k-map
 * size. KeyedValues gathers every value an entry's keys cover, so two images can be compared entry
 * by entry. Most tests share kFullKMap as the widest selected size. Entries without plain keys are
 * skipped wherever the plain read and write calls are used.
 */
#include <gtest/gtest.h>

#include "link/ParameterImage.h"
#include "link/ValueConversion.h"
#include "persistence/CatalogueFileKeys.h"
#include "persistence/CatalogueKeys.h"
#include "persistence/IniDocument.h"
#include "unit/ParameterCatalogue.h"

using namespace persistence;

namespace {

// The largest selection: entries sized by the k-map get lastRow + 1 rows, so 13 rows here, and
// twelve columns.
constexpr KMapSize kFullKMap{12, 12};

// The curves are declared before the context so that they are constructed before it is built from
// them.
struct CatalogueWithCurves {
  datastore::TempCurve reducer;
  datastore::TempCurve motor;
  DefaultContext context{datastore::kDefaultTimeBase, reducer, motor};
};

// Every value an entry's keys write, read back from the image.
std::vector<std::int32_t> KeyedValues(const CatalogueEntry& entry,
                                      const datastore::ParameterImage& image, KMapSize kmap) {
  std::vector<std::int32_t> values;
  // Entries sized by the k-map take their row count from the selection (13 with kFullKMap); every
  // other entry uses its fixed row count.
  const int rows = entry.size == EntrySize::KMapRowsPlusOne ? kmap.lastRow + 1 : entry.rows;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < entry.count; ++c) {
      values.push_back(entry.shape == KeyShape::Matrix ? image.GetCell(ImageParameter(entry), r, c)
                                                       : image.Get(ImageParameter(entry), c));
    }
  }
  return values;
}

}  // namespace

// Every plain entry, filled with distinct values (negative ones too), survives a write to INI
// text and a read back into an empty image.
TEST(CatalogueFileKeys, WriteThenReadReproducesEveryPlainValue) {
  datastore::ParameterImage written;
  IniDocument ini;
  int seed = 1;
  for (const CatalogueEntry& entry : KeyCatalogue()) {
    if (!HasPlainKeys(entry)) continue;
    const int rows = entry.size == EntrySize::KMapRowsPlusOne ? kFullKMap.lastRow + 1 : entry.rows;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < entry.count; ++c, ++seed) {
        // Every third seed is negated, so seed 1 gives 37 and seed 3 gives -111; distinct seeds
        // keep the values distinct and never zero.
        const std::int32_t value = (seed % 3 == 0 ? -seed : seed) * 37;
        if (entry.shape == KeyShape::Matrix)
          written.SetCell(ImageParameter(entry), r, c, value);
        else
          written.Set(ImageParameter(entry), c, value);
      }
    }
    WriteKeys(entry, ini, written, kFullKMap);
  }
  const QByteArray text = ini.ToBytes();
  // The written text must use CRLF line ends and contain no blank lines.
  EXPECT_TRUE(text.contains("[Accensione-Cambio]\r\n"));
  EXPECT_TRUE(text.contains("\r\nPrt000111="));
  EXPECT_FALSE(text.contains("\n\n"));

  const IniDocument parsed = IniDocument::Parse(text);
  datastore::ParameterImage read;
  for (const CatalogueEntry& entry : KeyCatalogue()) {
    if (!HasPlainKeys(entry)) continue;
    ReadKeys(entry, parsed, read, kFullKMap);
    SCOPED_TRACE(entry.number);
    const auto expected = KeyedValues(entry, written, kFullKMap);
    EXPECT_EQ(KeyedValues(entry, read, kFullKMap), expected);
    // An all-zero entry would match an empty image and prove nothing, so each entry must hold
    // something it wrote.
    EXPECT_NE(expected, std::vector<std::int32_t>(expected.size(), 0)) << "image holds it";
  }
}

// A file holding one key changes that value alone: every other keyed value keeps its default.
TEST(CatalogueFileKeys, OneKeyOverDefaults) {
  CatalogueWithCurves f;
  datastore::ParameterImage defaults;
  for (const CatalogueEntry& entry : KeyCatalogue()) {
    // Computed-layout entries get no defaults here.
    if (entry.layout != DefaultLayout::Computed)
      ApplyDefaults(entry, defaults, f.context, kFullKMap);
  }
  datastore::ParameterImage image = defaults;
  const CatalogueEntry& flags = CatalogueEntryNumber(1);
  // Adding 7 guarantees the file's value differs from the default.
  const std::int32_t flag1 = defaults.Get(ImageParameter(flags), 0) + 7;
  const IniDocument ini =
      IniDocument::Parse("[Generale]\r\nFlag1=" + QByteArray::number(flag1) + "\r\n");
  for (const CatalogueEntry& entry : KeyCatalogue()) {
    if (HasPlainKeys(entry)) ReadKeys(entry, ini, image, kFullKMap);
  }
  for (const CatalogueEntry& entry : KeyCatalogue()) {
    if (!HasPlainKeys(entry)) continue;
    SCOPED_TRACE(entry.number);
    auto expected = KeyedValues(entry, defaults, kFullKMap);
    // Index 0 of entry 1 is the value the Flag1 key sets.
    if (&entry == &flags) expected[0] = flag1;
    EXPECT_EQ(KeyedValues(entry, image, kFullKMap), expected);
  }
  // The time base default is the unit's own factory value.
  EXPECT_EQ(defaults.Get(633), kFactoryTimeBase);
}

// The map reads only the selected cells and always writes twelve columns; the k-map sized axes
// take defaults for the selected elements only.
TEST(CatalogueFileKeys, KMapFollowsTheSelectedSize) {
  CatalogueWithCurves f;
  const KMapSize small{10, 10};
  const CatalogueEntry& map = CatalogueEntryNumber(10);
  datastore::ParameterImage image;
  ApplyDefaults(map, image, f.context, small);
  // Size {10, 10} covers rows 0 to 10 and columns 0 to 9, so cell (10, 9) gets its default and the
  // cells past it stay zero.
  EXPECT_EQ(image.GetCell(84, 10, 9), 118);
  EXPECT_EQ(image.GetCell(84, 10, 10), 0) << "column beyond C keeps its value";
  EXPECT_EQ(image.GetCell(84, 11, 0), 0) << "row beyond R keeps its value";

  const IniDocument ini = IniDocument::Parse(
      "[MappaCoefficientiK]\r\nMappaK0_0=1\r\nMappaK0_10=7\r\nMappaK11_0=5\r\nMappaK10_9=3\r\n");
  // MappaK0_10 lies past the selected columns and MappaK11_0 past the selected rows, so both keys
  // are ignored.
  ReadKeys(map, ini, image, small);
  EXPECT_EQ(image.GetCell(84, 0, 0), 1);
  EXPECT_EQ(image.GetCell(84, 10, 9), 3);
  EXPECT_EQ(image.GetCell(84, 0, 10), 0);
  EXPECT_EQ(image.GetCell(84, 11, 0), 0);

  IniDocument out;
  WriteKeys(map, out, image, small);
  // Row 10 is written out to column 11, but row 11 is not written at all.
  EXPECT_TRUE(out.ReadInteger("MappaCoefficientiK", "MappaK10_11").has_value());
  EXPECT_FALSE(out.ReadInteger("MappaCoefficientiK", "MappaK11_0").has_value());

  datastore::ParameterImage axes;
  ApplyDefaults(CatalogueEntryNumber(7), axes, f.context, {5, 10});
  // Entry 7 fills indices 0 to 4 only with the size {5, 10}.
  EXPECT_EQ(axes.Get(1591, 4), 1758);
  EXPECT_EQ(axes.Get(1591, 5), 0);
  ApplyDefaults(CatalogueEntryNumber(8), axes, f.context, {5, 10});
  // The axis values fit 6000 × (i + 1) / columns: 600 at index 0 with ten columns, and 6000 at
  // index 9.
  EXPECT_EQ(axes.Get(1597, 0), 600);
  EXPECT_EQ(axes.Get(1597, 9), 6000);
  EXPECT_EQ(axes.Get(1597, 10), 0);
  // Reapplied with seven columns, the first value becomes 6000 / 7, truncated to 857, and index 6
  // ends at 6000.
  ApplyDefaults(CatalogueEntryNumber(8), axes, f.context, {5, 7});
  EXPECT_EQ(axes.Get(1597, 0), 857);
  EXPECT_EQ(axes.Get(1597, 6), 6000);
}

// Dimensions from a file or from the unit may be absurd: they never reach past the image's shape.
TEST(CatalogueFileKeys, AbsurdKMapSizesStayInShape) {
  CatalogueWithCurves f;
  const IniDocument ini =
      IniDocument::Parse("[MappaCoefficientiK]\r\nMappaK12_11=9\r\nMappaK200_3=4\r\n");
  // The sizes are oversized, negative and zero; each one runs the default, read and write steps
  // for entries 7 to 10.
  for (const KMapSize size : {KMapSize{255, 255}, KMapSize{-1, -5}, KMapSize{0, 0}}) {
    datastore::ParameterImage image;
    IniDocument out;
    for (int number : {7, 8, 9, 10}) {
      const CatalogueEntry& entry = CatalogueEntryNumber(number);
      ApplyDefaults(entry, image, f.context, size);
      ReadKeys(entry, ini, image, size);
      WriteKeys(entry, out, image, size);
    }
    // Cell (12, 11) is the last cell of the full 13×12 map, so only a size reaching it lets
    // MappaK12_11 in, and MappaK200_3 never lands.
    const bool full = size.lastRow >= 12 && size.columns >= 12;
    EXPECT_EQ(image.GetCell(84, 12, 11), full ? 9 : 0);
    // Whatever the size, nothing is written past row 12 or past index 12 of the axis.
    EXPECT_FALSE(out.ReadInteger("MappaCoefficientiK", "MappaK13_0").has_value());
    EXPECT_FALSE(out.ReadInteger("RiferimentiGiriK", "RifGiriK12").has_value());
  }
}
