/*
 * Checks the fixed key catalogue that ties parameters to sections and keys of a configuration
 * file. The tests cover its numbering and the codes and defaults each entry carries. They also
 * cover agreement with the unit's parameter table, the keys spelt for a given map size, how
 * defaults resolve, the step counts behind a progress figure and the order of sections. Most tests
 * walk KeyCatalogue() in order, with SCOPED_TRACE naming the entry a failure belongs to.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <QStringList>

#include "contracts/DataCodeLayout.h"
#include "link/ValueConversion.h"
#include "persistence/CatalogueDefaults.h"
#include "persistence/CatalogueKeys.h"
#include "persistence/CatalogueProgress.h"
#include "persistence/KeyCatalogue.h"
#include "unit/ParameterCatalogue.h"

using namespace persistence;

namespace {

// Joins section and key with a slash, as in "Iniezione/KFiltro", so a key can sit in sets and be
// compared as one string.
QString Spelt(const FileKey& key) {
  return key.section + u'/' + key.key;
}

}  // namespace

// Entry numbers run from 1 with no gaps, and CatalogueEntryNumber(n) must return the very object
// at index n - 1, which the address comparison checks.
TEST(KeyCatalogue, HoldsTheEntriesInWalkOrder) {
  const auto catalogue = KeyCatalogue();
  ASSERT_EQ(catalogue.size(), 111u);
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    EXPECT_EQ(catalogue[i].number, static_cast<int>(i) + 1);
    EXPECT_EQ(&CatalogueEntryNumber(static_cast<int>(i) + 1), &catalogue[i]);
  }
}

// A vector code carries its element count and the count flag around its parameter number; a
// typo in a code, a count or a parameter shows here.
TEST(KeyCatalogue, CodesAgreeWithParametersAndCounts) {
  for (const CatalogueEntry& entry : KeyCatalogue()) {
    SCOPED_TRACE(entry.number);
    // An entry without a parameter has no code to check.
    if (entry.parameter == kNoCode) continue;
    EXPECT_TRUE(datacode::IsWholeVector(entry.code));
    EXPECT_EQ(datacode::ParameterOf(entry.code), entry.parameter);
    // With a fixed size the count encoded in the code must equal the entry's count; otherwise the
    // code must hold nothing from bit 12 up, since the count comes from the run's k-map size.
    if (entry.size == EntrySize::Fixed)
      EXPECT_EQ(datacode::CountOf(entry.code), entry.count);
    else
      EXPECT_EQ(entry.code >> 12, 0) << "the run adds the k-map size";
  }
  // Entry 77 also carries an alternate code, whose parameter and upper bits are pinned here.
  const CatalogueEntry& oneByteScale = CatalogueEntryNumber(77);
  EXPECT_EQ(datacode::ParameterOf(oneByteScale.alternateCode), 1660);
  EXPECT_EQ(oneByteScale.alternateCode >> 12, 15);
}

// The layout fixes how many default values an entry holds. List holds one per element of every
// row, Each and Spread hold one shared value, PerRow holds one per row, and None and Computed hold
// none.
TEST(KeyCatalogue, DefaultsCoverEveryValue) {
  for (const CatalogueEntry& entry : KeyCatalogue()) {
    SCOPED_TRACE(entry.number);
    switch (entry.layout) {
      case DefaultLayout::List:
        EXPECT_EQ(entry.defaults.size(), static_cast<std::size_t>(entry.count * entry.rows));
        break;
      case DefaultLayout::Each:
      case DefaultLayout::Spread:
        EXPECT_EQ(entry.defaults.size(), 1u);
        break;
      case DefaultLayout::PerRow:
        EXPECT_EQ(entry.defaults.size(), static_cast<std::size_t>(entry.rows));
        break;
      case DefaultLayout::None:
      case DefaultLayout::Computed:
        EXPECT_TRUE(entry.defaults.empty());
        break;
    }
    // An entry names a section exactly when its key shape is not None.
    EXPECT_EQ(entry.shape == KeyShape::None, entry.section == nullptr);
  }
}

// Same base keys live in different sections; no two entries may write the same key.
TEST(KeyCatalogue, NoTwoEntriesShareAKey) {
  // Each spelt key is checked against every key of earlier entries; the four named keys confirm
  // the walk reached keys from several sections and shapes.
  QSet<QString> seen;
  for (const CatalogueEntry& entry : KeyCatalogue()) {
    for (const FileKey& fileKey : EntryKeys(entry)) {
      const QString key = Spelt(fileKey);
      EXPECT_FALSE(seen.contains(key)) << key.toStdString() << " in entry " << entry.number;
      seen.insert(key);
    }
  }
  EXPECT_TRUE(seen.contains(QStringLiteral("Sez0003/Prt000111")));
  EXPECT_TRUE(seen.contains(QStringLiteral("Iniezione/Prt0000")));
  EXPECT_TRUE(seen.contains(QStringLiteral("Emulazione/TempoEmulazioneMagra1")));
  EXPECT_TRUE(seen.contains(QStringLiteral("MappaCoefficientiK/MappaK12_11")));
}

// The unit's own parameter table, kept apart from the catalogue, must agree on every entry's
// parameter: it exists, has the entry's element count and rows, and is read-only in the unit
// when the entry is never written.
TEST(KeyCatalogue, EntriesAgreeWithTheUnitsParameterTable) {
  // Counts the fixed-size entries compared, so the test fails if none were.
  int checked = 0;
  for (const CatalogueEntry& entry : KeyCatalogue()) {
    if (entry.parameter == kNoCode) continue;
    SCOPED_TRACE(entry.number);
    const ParameterLayout* layout = FindParameterLayout(entry.parameter);
    ASSERT_NE(layout, nullptr) << "parameter " << entry.parameter;
    // The access check runs only for entries marked read-only.
    if (entry.readOnly) {
      EXPECT_EQ(layout->access, Access::ReadOnly);
    }
    // Entries whose size follows the run have no fixed columns and rows to compare.
    if (entry.size != EntrySize::Fixed) continue;
    EXPECT_EQ(layout->columns, entry.count);
    EXPECT_EQ(layout->rows, entry.rows);
    EXPECT_EQ(layout->shape == Shape::Matrix, entry.shape == KeyShape::Matrix);
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

// The time defaults, converted at the default time base, give the unit's own figures.
TEST(KeyCatalogue, TimeDefaultsAtTheDefaultBase) {
  // Each pair gives an entry number and the time units expected, in order, from its millisecond
  // defaults.
  const std::pair<int, std::vector<int>> cases[] = {
      {7, {781, 977, 1172, 1367, 1758, 2344, 3125, 3906, 4687, 5469, 6250, 7031}},
      {90, {977, 1016, 1055, 1094, 1133, 1172, 1211, 1250}},
  };
  for (const auto& [number, expected] : cases) {
    const CatalogueEntry& entry = CatalogueEntryNumber(number);
    ASSERT_EQ(entry.defaults.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      ASSERT_EQ(entry.defaults[i].unit, DefaultUnit::Milliseconds);
      EXPECT_EQ(
          datastore::MillisecondsToTimeUnits(entry.defaults[i].value, datastore::kDefaultTimeBase),
          expected[i])
          << "entry " << number << " value " << i;
    }
  }
}

// Keys follow the selected size: indices and matrix cells run to the size asked for.
TEST(KeyCatalogue, KeysFollowTheSelectedSize) {
  // The two size arguments bound the two key indices, so 11 and 10 give 110 keys from MappaK0_0 to
  // MappaK10_9, and 1 and 4 give entry 8 four keys ending at RifGiriK3. Entry 81 spans two
  // sections in entry order, and entry 2 spells no keys.
  const QList<FileKey> map = EntryKeys(CatalogueEntryNumber(10), 11, 10);
  ASSERT_EQ(map.size(), 110);
  EXPECT_EQ(Spelt(map.front()), QStringLiteral("MappaCoefficientiK/MappaK0_0"));
  EXPECT_EQ(Spelt(map.back()), QStringLiteral("MappaCoefficientiK/MappaK10_9"));
  const QList<FileKey> speeds = EntryKeys(CatalogueEntryNumber(8), 1, 4);
  ASSERT_EQ(speeds.size(), 4);
  EXPECT_EQ(Spelt(speeds.back()), QStringLiteral("RiferimentiGiriK/RifGiriK3"));
  const QList<FileKey> filters = EntryKeys(CatalogueEntryNumber(81));
  ASSERT_EQ(filters.size(), 3);
  EXPECT_EQ(Spelt(filters[0]), QStringLiteral("Iniezione/KFiltro"));
  EXPECT_EQ(Spelt(filters[1]), QStringLiteral("Emulazione/TempoEmulazioneMagra1"));
  EXPECT_EQ(Spelt(filters[2]), QStringLiteral("Iniezione/KFiltro2"));
  EXPECT_TRUE(EntryKeys(CatalogueEntryNumber(2)).isEmpty());
}

TEST(KeyCatalogue, DefaultsResolveWithTheRunsBaseAndCurves) {
  // Both curves share count, step and raw values, and only the motor curve starts 50 degrees
  // lower. So the same temperature resolves to different raw values through each, which is what
  // the diagnosis check relies on.
  datastore::TempCurve reducer;
  reducer.count = 3;
  reducer.t0 = 0;
  reducer.step = 50;
  reducer.raw[0] = 200;
  reducer.raw[1] = 100;
  reducer.raw[2] = 50;
  datastore::TempCurve motor = reducer;
  motor.t0 = -50;
  const DefaultContext context{datastore::kDefaultTimeBase, reducer, motor};
  // Entry 101 holds both time scales.
  const auto filter = CatalogueEntryNumber(101).defaults;
  EXPECT_EQ(ResolveDefault(filter[0], context), 1000);
  EXPECT_EQ(ResolveDefault(filter[1], context), 977);
  EXPECT_EQ(ResolveDefault(filter[3], context), 7812);
  EXPECT_EQ(ResolveDefault(filter[7], context), 7812);
  // Entry 56: reducer then motor curve at the same temperatures.
  const auto diagnosis = CatalogueEntryNumber(56).defaults;
  EXPECT_EQ(ResolveDefault(diagnosis[0], context), datastore::TemperatureToRaw(reducer, -40));
  EXPECT_EQ(ResolveDefault(diagnosis[2], context), datastore::TemperatureToRaw(motor, -40));
  EXPECT_NE(ResolveDefault(diagnosis[0], context), ResolveDefault(diagnosis[2], context));
  // A different time base moves the time defaults.
  const DefaultContext halfBase{datastore::kDefaultTimeBase / 2, reducer, motor};
  EXPECT_EQ(ResolveDefault(filter[1], halfBase), 1953);
}

// A full run adds 865 steps plus 12 per k-map row (the fixed step count says 841 + 12 per row,
// hence the cap on the percentage).
TEST(KeyCatalogue, FullRunSteps) {
  // Sums EntryProgress over the whole catalogue for three k-map sizes. Each extra row adds 12
  // steps, so a last row of 12 gives 865 + 12 * 13 = 1021.
  for (const int lastRow : {12, 9, 0}) {
    int steps = 0;
    for (const CatalogueEntry& entry : KeyCatalogue()) steps += EntryProgress(entry, lastRow);
    EXPECT_EQ(steps, 865 + 12 * (lastRow + 1)) << "last row " << lastRow;
  }
  // This total is 841 + 156 = 997, below the 1021 steps a full run takes, so ProgressPercent(1021,
  // 997) must give 100 and no more. 500 of 997 gives 50, and a zero total gives 0 instead of
  // dividing by zero.
  const int fullStepCount = 841 + 12 * 13;
  EXPECT_EQ(ProgressPercent(0, fullStepCount), 0u);
  EXPECT_EQ(ProgressPercent(500, fullStepCount), 50u);
  EXPECT_EQ(ProgressPercent(1021, fullStepCount), 100u);
  EXPECT_EQ(ProgressPercent(10, 0), 0u);
  EXPECT_EQ(CodeWeight(633), 2);
  EXPECT_EQ(CodeWeight(196891), 48);
  EXPECT_EQ(CodeWeight(27), 1);
}

// Sections first appear, walking the catalogue, in the order a written file holds them.
TEST(KeyCatalogue, SectionsFirstAppearInFileOrder) {
  // Records each section the first time any entry's key names it.
  QStringList order;
  for (const CatalogueEntry& entry : KeyCatalogue()) {
    for (const FileKey& key : EntryKeys(entry)) {
      if (!order.contains(key.section)) order << key.section;
    }
  }
  const QStringList expected = {"Generale",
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
  EXPECT_EQ(order, expected);
  QStringList written;
  // WrittenSectionOrder must list the same sections in the same order.
  for (const char* name : WrittenSectionOrder()) written << name;
  EXPECT_EQ(written, expected) << "the writer lays the sections down in the same order";
}
