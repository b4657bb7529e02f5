// The ordering rules of the map references: the reference dialogs write a set only when it rises
// strictly, and a temperature breakpoint that would break the order is skipped alone.

#include <gtest/gtest.h>

#include <vector>

#include "l10n/TextIds.h"
#include "support/DataStoreFixture.h"
#include "vehicle/mapgrid/MapGridSources.h"
#include "vehicle/mapgrid/MapModification.h"
#include "vehicle/mapgrid/MapReferences.h"

namespace {

using namespace vehicle;

// FirstOutOfOrder gives the index of the value before the first one not strictly above its
// predecessor. {800, 800, 900} gives 0, since equal is not rising. {0.3, 0.5, 0.4, 0.6} gives 1,
// since 0.4 is not above 0.5. Empty and single-value sets have nothing to compare and give no
// field.
TEST(MapReferences, FirstOutOfOrderNamesTheFieldBeforeTheFault) {
  struct Case {
    std::vector<double> values;
    std::optional<int> field;
  };
  const Case cases[] = {
      {{800, 800, 900}, 0},      {{800, 900, 1000}, std::nullopt},
      {{0.3, 0.5, 0.4, 0.6}, 1}, {{1, 2, 3, 3}, 2},
      {{}, std::nullopt},        {{5}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FirstOutOfOrder(c.values), c.field) << c.values.size();
}

using MapReferencesOnStore = DataStoreFixture;

TEST_F(MapReferencesOnStore, EmissionSpeedsStayWrittenWhenThePressuresFail) {
  std::vector<double> speeds;
  for (int i = 0; i < 12; ++i) speeds.push_back(1000 + 250 * i);
  // 0.4 after 0.5 makes pressure field 1 the fault.
  const std::vector<double> falling{0.2, 0.5, 0.4, 1.0};
  const double firstLoad = data().GetEmisLoad(0);

  const std::optional<ReferenceFault> fault =
      WriteReferences(data(), kEmissionReferences, speeds, falling);
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(fault->text, kTextPressureReferencesOutOfOrder);
  EXPECT_TRUE(fault->inRows);
  EXPECT_EQ(fault->field, 1);
  // Speeds are written before the pressures are checked: 1000 + 250 x 11 = 3750.
  EXPECT_EQ(data().GetEmisRpm(11), 3750);
  EXPECT_EQ(data().GetEmisLoad(0), firstLoad) << "no pressure written";

  // Equal first two speeds now put the fault at speed field 0.
  speeds[1] = speeds[0];
  const std::vector<double> rising{0.2, 0.4, 0.5, 1.0};
  const std::optional<ReferenceFault> speedFault =
      WriteReferences(data(), kEmissionReferences, speeds, rising);
  ASSERT_TRUE(speedFault.has_value());
  EXPECT_EQ(speedFault->text, kTextSpeedReferencesOutOfOrder);
  EXPECT_FALSE(speedFault->inRows);
  EXPECT_EQ(speedFault->field, 0);
  // 1250 is what the first call wrote; this call left the speeds as they were.
  EXPECT_EQ(data().GetEmisRpm(1), 1250) << "nothing written after a speed fault";
  EXPECT_EQ(data().GetEmisLoad(0), firstLoad);
}

TEST_F(MapReferencesOnStore, KMapReferencesAreWrittenWhenBothSetsRise) {
  StoreMapSource kmap(data(), kKMap);
  std::vector<double> speeds;
  for (int i = 0; i < kmap.Columns(); ++i) speeds.push_back(900 + 400 * i);
  std::vector<double> times;
  for (int i = 0; i < kmap.Rows(); ++i) times.push_back(1.5 + 1.25 * i);
  EXPECT_FALSE(WriteReferences(data(), kKMapReferences, speeds, times).has_value());
  for (int i = 0; i < kmap.Columns(); ++i) EXPECT_EQ(kmap.ColumnAxis(i), speeds[i]) << i;
  // Times are held with limited resolution, hence the tolerance of 0.01.
  for (int i = 0; i < kmap.Rows(); ++i) EXPECT_NEAR(kmap.RowAxis(i), times[i], 0.01) << i;

  // The last time now equals the first, so the fault falls on the field before the last, Rows() -
  // 2.
  times.back() = times.front();
  const std::optional<ReferenceFault> fault =
      WriteReferences(data(), kKMapReferences, speeds, times);
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(fault->text, kTextTimeReferencesOutOfOrder);
  EXPECT_EQ(fault->field, kmap.Rows() - 2);
}

// Columns 0 ... 7 (elements 8 ... 1): 20, 30 ... 90 degrees, which both curves hold exactly.
class TemperatureBreakpoints : public DataStoreFixture {
 protected:
  // Writes through the table's member-function pointer, column c going to element ElementOf(c).
  void Set(const TemperatureTable& table, const std::vector<int>& values) {
    for (int c = 0; c < 8; ++c) {
      (data().*table.setBreakpoint)(TemperatureCorrectionSource::ElementOf(c), values[c]);
    }
  }
  std::vector<int> Get(const TemperatureTable& table) {
    std::vector<int> values;
    for (int c = 0; c < 8; ++c) {
      values.push_back((data().*table.breakpoint)(TemperatureCorrectionSource::ElementOf(c)));
    }
    return values;
  }
  void SetUp() override {
    DataStoreFixture::SetUp();
    // Both curve selections are fixed before every test, so Set and Get address the same known
    // curves.
    data().SelectTempRidCurve(0);
    data().SelectTempMotCurve(false);
  }
  const std::vector<int> start_{20, 30, 40, 50, 60, 70, 80, 90};
};

TEST_F(TemperatureBreakpoints, BreakpointThatWouldBreakTheOrderIsSkippedAndTheOthersWritten) {
  for (const TemperatureTable* table : {&kReducerTemperature, &kGasTemperature}) {
    Set(*table, start_);
    ASSERT_EQ(Get(*table), start_);

    ChangeBreakpoints(data(), *table, 3, 3, 0, CellChange::Absolute);
    // Column 3 keeps 50; an absolute 0 is not written there.
    EXPECT_EQ(Get(*table), start_) << "equal to its left neighbour";
    // 30 would equal column 1's 30, so column 0 keeps 20.
    ChangeBreakpoints(data(), *table, 0, 0, 30, CellChange::Absolute);
    EXPECT_EQ(Get(*table), start_) << "column 0 only has a right neighbour";

    ChangeBreakpoints(data(), *table, 0, 8, 5, CellChange::Linear);
    // Each column's new value, step 5, still sits strictly between its neighbours as they stand
    // when it is written, so all eight change.
    EXPECT_EQ(Get(*table), (std::vector<int>{25, 35, 45, 55, 65, 75, 85, 95}))
        << "each column checked against its neighbours as they are when it is written";

    Set(*table, start_);
    ChangeBreakpoints(data(), *table, 5, 7, 75, CellChange::Absolute);
    // Column 5 takes 75, between 60 and 80. Column 6 would then equal its new left neighbour, 75,
    // and column 7's 75 would fall below 80, so both keep their values.
    EXPECT_EQ(Get(*table), (std::vector<int>{20, 30, 40, 50, 60, 75, 80, 90}))
        << "75 fits column 5; then no longer column 6, whose left neighbour it has become";
    // 50 x 1.10 = 55 fits between 40 and 60.
    ChangeBreakpoints(data(), *table, 3, 3, 10, CellChange::Percentage);
    EXPECT_EQ(Get(*table)[3], 55);
    // 95 above the left neighbour's 80 is written.
    ChangeBreakpoints(data(), *table, 7, 7, 95, CellChange::Absolute);
    EXPECT_EQ(Get(*table).back(), 95) << "column 7 only has a left neighbour";
  }
}

}  // namespace
