// End to end: the data store with the real communication library against ecusim over a
// pseudo-terminal. Values set through the store are read back from the unit.

#include <gtest/gtest.h>

#include "link/Iodata.h"
#include "platform/ComponentLibrary.h"
#include "support/EcusimStoreFixture.h"
#include "support/VirtualClock.h"

namespace {

// The helpers read straight from the unit through the link, so they check what reached the unit
// independently of the store's image.
class DataStoreOnEcusim : public EcusimStoreFixture {
 protected:
  DataStoreOnEcusim() : EcusimStoreFixture(clock_) {}

  // A failed read returns -1, which makes the comparison fail instead of passing on stale data.
  std::int32_t Unit(int code) {
    std::int32_t value = -1;
    return link_->Read(code, &value, sizeof value) ? value : -1;
  }
  std::vector<std::int32_t> UnitVector(int parameter, int count) {
    std::vector<std::int32_t> values(static_cast<std::size_t>(count), -1);
    // A vector of count elements is read under count * 4096 + 256 + parameter. For example, 12
    // elements of 1182 is 50590, read as count * 4 bytes. A failed read returns an empty vector,
    // so a later at() throws.
    const int code = count * 4096 + 256 + parameter;
    if (!link_->Read(code, values.data(), count * 4)) values.clear();
    return values;
  }
  // One row of columns elements is read with the same code layout plus the row index.
  std::vector<std::int32_t> UnitRow(int parameter, int columns, int row) {
    std::vector<std::int32_t> values(static_cast<std::size_t>(columns), -1);
    const int code = columns * 4096 + 256 + parameter;
    if (!link_->ReadElement(code, values.data(), row, columns * 4)) values.clear();
    return values;
  }

  VirtualClock clock_;
};

TEST_F(DataStoreOnEcusim, ValuesSetThroughTheStoreReachTheUnit) {
  // Start with no extra simulator options, so the unit accepts every write.
  Start({});
  TStreamDati& data = *data_;

  EXPECT_EQ(data.SetValue(528, 1800), 1);
  EXPECT_EQ(Unit(528), 1800);
  EXPECT_EQ(data.SetValue(56, 2.36), 1);
  EXPECT_EQ(Unit(56), 23);
  EXPECT_EQ(data.SetValue(585, 5.5), 1);
  EXPECT_EQ(Unit(585), 2148);
  EXPECT_EQ(data.SetVectorValue(1182, 3, -12), 1);
  EXPECT_EQ(UnitVector(1182, 12).at(3), -12) << "signed values survive the link";
  // Element 0 of parameter 53 carries the certified bit 0x80, which the first change through the
  // store must have cleared.
  EXPECT_EQ(UnitVector(53, 30).at(0) & 0x80, 0) << "the first change cleared the certified bit";

  // A k-map cell of 300 arrives as 255, while a zone correction of -5 keeps its sign.
  data.SetKMapCell(2, 3, 300);
  EXPECT_EQ(UnitRow(84, 12, 2).at(3), 255);
  data.SetZoneCorr(1, 1, -5);
  EXPECT_EQ(UnitRow(1173, 4, 1).at(1), -5);

  data.SetOption(3, true);
  EXPECT_EQ(UnitVector(515, 2),
            (std::vector<std::int32_t>{data.Image().Get(515, 0), data.Image().Get(515, 1)}));
  EXPECT_EQ(data.GetOption(3), 1);

  data.SetConfigTitle("VIRTUAL TEST");
  std::vector<std::int32_t> title = UnitVector(53, 30);
  ASSERT_EQ(title.size(), 30u);
  // The title starts at element 2 of parameter 53, one character per element, and element 14 holds
  // the terminating zero.
  EXPECT_EQ(std::string(title.begin() + 2, title.begin() + 14), "VIRTUAL TEST");
  EXPECT_EQ(title[14], 0);
  data.SetEcuSerial("SIM0000000000000042");
  std::vector<std::int32_t> serial = UnitVector(0, 20);
  ASSERT_EQ(serial.size(), 20u);
  EXPECT_EQ(std::string(serial.begin(), serial.begin() + 19), "SIM0000000000000042");
  EXPECT_EQ(serial[19], 0);

  // Copying the unit's code 52 into the image makes store and unit agree before the sequence rows
  // are rebuilt.
  data.Image().Set(52, 0, Unit(52));
  data.ResetSequence();
  EXPECT_EQ(UnitRow(13, 8, 0), (std::vector<std::int32_t>{0, 1, 2, 3, 182, 182, 182, 182}));
  EXPECT_EQ(UnitRow(13, 8, 1), (std::vector<std::int32_t>{1, 2, 4, 8, 0, 0, 0, 0}));

  // Level sensor 1 writes raw type 2 to parameter 36 and its four thresholds to parameter 37.
  data.SetLevelSensorType(1);
  EXPECT_EQ(Unit(36), 2);
  EXPECT_EQ(UnitVector(37, 4), (std::vector<std::int32_t>{17, 44, 77, 100}));

  // Getters that read the unit first see what it holds now.
  EXPECT_EQ(data.GetValue(67), Unit(67));
  // A change written behind the store's back must show up, because GetInjectorType reads the unit
  // first.
  link_->WriteElement(148, 0, 0x21);
  EXPECT_EQ(data.GetInjectorType(0), 0x21);
  EXPECT_TRUE(data.ConfigModified);
}

// With writes to 1597 refused, the column axis keeps the unit's value in both image and unit.
// ConfigModified is still set and the certified flag is 0.
TEST_F(DataStoreOnEcusim, AWriteTheUnitRefusesLeavesTheImageAsItWas) {
  Start({"--refuse-writes", "1597"});
  TStreamDati& data = *data_;
  const std::int32_t unitBefore = UnitVector(1597, 12).at(0);
  // The image starts equal to the unit, so "unchanged" compares against a known value.
  data.Image().Set(1597, 0, unitBefore);
  data.SetKMapColAxis(0, unitBefore + 100);
  EXPECT_EQ(data.GetKMapColAxis(0), unitBefore);
  EXPECT_EQ(UnitVector(1597, 12).at(0), unitBefore);
  EXPECT_TRUE(data.ConfigModified) << "the k-map axis marks even when refused";
  EXPECT_EQ(data.GetCertifiedFlag(), 0);

  EXPECT_EQ(data.SetValue(528, 1700), 1) << "other parameters are still written";
  EXPECT_EQ(Unit(528), 1700);
}

}  // namespace
