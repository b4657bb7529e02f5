// The k-map and its zones, the emission map, the injection sequence and the lambda defaults on
// the data store.

#include "support/DataStoreFixture.h"

namespace {

using Texts = std::vector<std::string>;

class MapsAndSequence : public DataStoreFixture {
 protected:
  // Presets every cell of parameter 84 within the current map dimensions.
  void FillKMap(std::int32_t value) {
    for (int r = 0; r <= data().GetKMapLastRow(); ++r) {
      for (int c = 0; c < data().GetKMapColCount(); ++c) PresetCell(84, r, c, value);
    }
  }
  // Row 0 of parameter 13 holds each slot's place in the order, row 1 its output mask; both
  // vectors need 8 entries.
  void SetSequenceRows(const std::vector<std::int32_t>& order,
                       const std::vector<std::int32_t>& masks) {
    for (int i = 0; i < 8; ++i) {
      PresetCell(13, 0, i, order[static_cast<std::size_t>(i)]);
      PresetCell(13, 1, i, masks[static_cast<std::size_t>(i)]);
    }
  }
  std::vector<std::int32_t> SequenceRow(int row) {
    std::vector<std::int32_t> values;
    for (int i = 0; i < 8; ++i) values.push_back(data().GetSequence(row, i));
    return values;
  }
};

TEST_F(MapsAndSequence, KMapCellsAreLimitedToAByte) {
  // −5 is stored as 0 and 300 as 255; only the first write is followed by writing element 0 of
  // parameter 53 to 0, which the zone test calls the certified bit.
  data().SetKMapCell(0, 0, -5);
  data().SetKMapCell(12, 11, 300);
  EXPECT_EQ(data().GetKMapCell(0, 0), 0);
  EXPECT_EQ(data().GetKMapCell(12, 11), 255);
  EXPECT_EQ(link_.Exchanges(),
            (Texts{"WriteCell 84 0 0 0", "WriteElement 53 0 0", "WriteCell 84 12 11 255"}));
}

TEST_F(MapsAndSequence, KMapDimensionsBoundTheAccessors) {
  // The first argument is the last row index, so 15 gives 16 rows and cell (15, 15) is inside.
  data().SetKMapDimensions(15, 16);
  data().SetKMapCell(15, 15, 9);
  EXPECT_EQ(data().GetKMapCell(15, 15), 9);
  int zoneRow = -1;
  int zoneCol = -1;
  data().GetKMapCellZone(15, 15, zoneRow, zoneCol);
  // Row zones are row / 3 below row 9 and 3 from there; column 0 is zone 0 and every other column
  // zone 1.
  EXPECT_EQ(zoneRow, 3) << "rows beyond the table continue its last zone row";
  EXPECT_EQ(zoneCol, 1);
  // Row 16 lies past the last row, 15, and reports zone row 0.
  data().GetKMapCellZone(16, 0, zoneRow, zoneCol);
  EXPECT_EQ(zoneRow, 0);
  EXPECT_EQ(zoneCol, 0);

  data().SetKMapDimensions(1000, 1000);
  // Dimensions are limited to last row 254 and 255 columns, which is the shape of parameter 84 in
  // the image.
  EXPECT_EQ(data().GetKMapLastRow(), 254) << "the most a unit can report";
  EXPECT_EQ(data().GetKMapColCount(), 255);
  data().SetKMapCell(254, 254, 1);
  EXPECT_EQ(data().GetKMapCell(254, 254), 1);
}

TEST_F(MapsAndSequence, ShiftZoneMovesTheCellsThatStayInRangeAndTheCorrection) {
  FillKMap(100);
  // 250 + 10 would exceed 255, so this cell is left as it is.
  PresetCell(84, 4, 5, 250);  // would leave the range
  PresetCell(1173, 1, 1, 3);
  // Zone (1, 1) covers rows 3–5 and columns 1–11: 33 cells less the one left as it is, so 32 cells
  // are written.
  data().ShiftZone(1, 1, 10);
  for (int r = 0; r <= 12; ++r) {
    for (int c = 0; c < 12; ++c) {
      const bool inZone = r >= 3 && r <= 5 && c >= 1;
      const int expected = r == 4 && c == 5 ? 250 : (inZone ? 110 : 100);
      EXPECT_EQ(data().GetKMapCell(r, c), expected) << r << "," << c;
    }
  }
  // The stored correction of 3 plus the shift of 10.
  EXPECT_EQ(data().GetZoneCorr(1, 1), 13);
  EXPECT_EQ(link_.Exchanges().size(), 34u) << "32 cells, the certified bit, the correction";

  Reset();
  // Columns give only zones 0 and 1, so zone column 2 has no cells, yet its correction is still
  // written.
  data().ShiftZone(0, 2, -5);
  EXPECT_EQ(link_.Exchanges(), (Texts{"WriteCell 1173 0 2 -5", "WriteElement 53 0 0"}))
      << "a zone no cell belongs to still takes the correction";
  PresetCell(1173, 3, 0, 120);
  data().ShiftZone(3, 0, 100);
  // 120 + 100 is limited to 127.
  EXPECT_EQ(data().GetZoneCorr(3, 0), 127);
}

TEST_F(MapsAndSequence, EmissionMapInNormalAndOffsetMode) {
  data().SetEmisBase(0, 2.5);
  // The base is stored as raw = round(x × 51): 2.5 × 51 = 127.5 gives 128, which reads back as 128
  // / 51 ≈ 2.5098.
  EXPECT_EQ(data().Image().Get(130, 0), 128);
  EXPECT_NEAR(data().GetEmisBase(0), 2.5098, 1e-4);
  data().SetEmisLoad(0, 0.9999);
  EXPECT_EQ(data().Image().Get(623, 0), 1000) << "(x + 0.0005) x 1000, truncated";

  // Bit 7 of parameter 4 selects offset mode.
  Preset(4, 0, 0x80 | 40);
  EXPECT_EQ(data().GetEmisOffsetMode(), 1);
  data().SetEmisCell(0, 0, -200);
  EXPECT_EQ(data().GetEmisCell(0, 0), -127);
  // In offset mode raw = 127 − value, after the value is limited to −127, so −127 is stored as
  // 254.
  EXPECT_EQ(data().Image().GetCell(112, 0, 0), 254);
  data().SetEmisCell(0, 1, 12.7);
  EXPECT_EQ(data().Image().GetCell(112, 0, 1), 114) << "trunc(127 - 12.7)";
}

TEST_F(MapsAndSequence, ResetEmisMapWritesColumnByColumn) {
  data().ResetEmisMap();
  // In normal mode each of the 12 columns gets base 26 in parameter 130 and then 26 in its three
  // cells of parameter 112; the certified bit follows only the first write.
  Texts expected = {"WriteElement 130 0 26", "WriteElement 53 0 0"};
  for (int col = 0; col < 12; ++col) {
    if (col > 0) expected.push_back("WriteElement 130 " + std::to_string(col) + " 26");
    for (int row = 0; row < 3; ++row) {
      expected.push_back("WriteCell 112 " + std::to_string(row) + " " + std::to_string(col) +
                         " 26");
    }
  }
  EXPECT_EQ(link_.Exchanges(), expected);

  Reset();
  Preset(4, 0, 0x80);
  data().ResetEmisMap();
  EXPECT_EQ(link_.Exchanges().front(), "WriteElement 130 0 127") << "offset 0 is raw 127";
  // In offset mode a raw 127 cell reads back as 0.
  EXPECT_EQ(data().GetEmisCell(2, 11), 0);
}

TEST_F(MapsAndSequence, ResetSequenceForFourCylinders) {
  // Parameter 52 holds the cylinder count less one, so 3 means four cylinders; 182 marks an unused
  // slot and each mask has one output bit.
  Preset(52, 0, 3);
  data().ResetSequence();
  EXPECT_EQ(SequenceRow(0), (std::vector<std::int32_t>{0, 1, 2, 3, 182, 182, 182, 182}));
  EXPECT_EQ(SequenceRow(1), (std::vector<std::int32_t>{1, 2, 4, 8, 0, 0, 0, 0}));
  const Texts sent = link_.Exchanges();
  EXPECT_EQ(sent[0], "WriteCell 13 1 0 1") << "mask first, then order, slot by slot";
  EXPECT_EQ(sent[2], "WriteCell 13 0 0 0");

  Preset(52, 0, 11);  // 12 cylinders: no default outputs
  data().ResetSequence();
  EXPECT_EQ(SequenceRow(0), std::vector<std::int32_t>(8, 182));
  EXPECT_EQ(SequenceRow(1), std::vector<std::int32_t>(8, 0));
}

TEST_F(MapsAndSequence, LearnSequenceTakesOverAValidObservation) {
  Preset(52, 0, 3);
  // The observed order is read from parameter 14 and taken into row 0, while the masks are set for
  // the cylinder count.
  link_.SetUnitVector(14, {2, 0, 3, 1, 182, 182, 182, 182});
  EXPECT_EQ(data().LearnSequence(), 0);
  EXPECT_EQ(SequenceRow(0), (std::vector<std::int32_t>{2, 0, 3, 1, 182, 182, 182, 182}));
  EXPECT_EQ(SequenceRow(1), (std::vector<std::int32_t>{1, 2, 4, 8, 0, 0, 0, 0}));
  EXPECT_EQ(link_.Exchanges().front(), "Read 33038");
}

TEST_F(MapsAndSequence, LearnSequenceReportsTheFirstFault) {
  struct Case {
    std::vector<std::int32_t> observed;
    int status;
    int result;
  };
  // The observations fail in turn on a duplicate place, a place outside 0–3, a used slot marked
  // unused, and a unit status of 4 or 5.
  const Case cases[] = {
      {{0, 1, 1, 9, 182, 182, 182, 182}, 0, -3},  // duplicate before the later slot's range
      {{0, 1, 2, 8, 182, 182, 182, 182}, 0, -4},   {{0, 1, -1, 3, 182, 182, 182, 182}, 0, -4},
      {{0, 1, 182, 3, 182, 182, 182, 182}, 0, -5},  // slot 2 of 4 cylinders needs an output
      {{0, 1, 2, 3, 182, 182, 182, 182}, 4, -2},   {{0, 1, 2, 3, 182, 182, 182, 182}, 5, -2},
  };
  Preset(52, 0, 3);
  SetSequenceRows({0, 1, 2, 3, 182, 182, 182, 182}, {1, 2, 4, 8, 0, 0, 0, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    Reset();
    link_.SetUnitVector(14, c.observed);
    link_.SetLastStatus(c.status);
    EXPECT_EQ(data().LearnSequence(), c.result);
    // Every failure returns before anything is written to the unit.
    EXPECT_EQ(link_.Exchanges(), Texts{"Read 33038"}) << "nothing written";
  }
  link_.SetLastStatus(0);
  link_.Refuse("Read");
  // A refused read gives −1.
  EXPECT_EQ(data().LearnSequence(), -1);
}

TEST_F(MapsAndSequence, RotateSequenceShiftsTheOutputsAlongTheOrder) {
  Preset(52, 0, 3);
  SetSequenceRows({0, 1, 2, 3, 182, 182, 182, 182}, {1, 2, 4, 8, 0, 0, 0, 0});
  // Each slot takes the mask of the place one step later, so 1, 2, 4, 8 becomes 2, 4, 8, 1.
  EXPECT_TRUE(data().RotateSequence(1));
  EXPECT_EQ(SequenceRow(1), (std::vector<std::int32_t>{2, 4, 8, 1, 0, 0, 0, 0}));
  EXPECT_TRUE(data().RotateSequence(5)) << "five steps over four used slots is one";
  EXPECT_EQ(SequenceRow(1), (std::vector<std::int32_t>{2, 4, 8, 1, 0, 0, 0, 0}));
  // Rotation works from the order rather than from the masks already stored, so zero steps gives
  // back 1, 2, 4, 8.
  EXPECT_TRUE(data().RotateSequence(0));
  EXPECT_EQ(SequenceRow(1), (std::vector<std::int32_t>{1, 2, 4, 8, 0, 0, 0, 0}));

  // Six cylinders, slots 0, 2, 3 and 5 in use: slot i takes the mask of the place one used
  // slot after the slot that holds place i.
  Preset(52, 0, 5);
  SetSequenceRows({3, 182, 5, 0, 182, 2, 182, 182}, {0, 0, 0, 0, 0, 0, 0, 0});
  EXPECT_TRUE(data().RotateSequence(1));
  // The masks before were all zero, so the result comes from the order alone.
  EXPECT_EQ(SequenceRow(1), (std::vector<std::int32_t>{12, 0, 0, 32, 0, 1, 0, 0}));

  Preset(52, 0, 3);

  SetSequenceRows({0, 1, 5, 3, 182, 182, 182, 182}, {1, 2, 4, 8, 0, 0, 0, 0});
  EXPECT_FALSE(data().RotateSequence(1)) << "no slot holds place 2";
}

TEST_F(MapsAndSequence, LambdaDefaultsFollowTheProbeType) {
  Preset(4, 0, 4);  // position 3
  EXPECT_TRUE(data().ApplyCode4Defaults());
  // Position 3 writes parameters 5, 9, 8, 11, 10, 72 and 71 in that order, with the certified bit
  // after the first write.
  EXPECT_EQ(link_.Exchanges(),
            (Texts{"Write 5 69", "WriteElement 53 0 0", "Write 9 56", "Write 8 71", "Write 11 56",
                   "Write 10 71", "Write 72 41", "Write 71 82"}));
  Reset();
  Preset(4, 0, 0x40 | 2);  // position 0, bit 6 ignored
  EXPECT_TRUE(data().ApplyCode4Defaults());
  // Position 0 gives different values for the same parameters.
  EXPECT_EQ(data().Image().Get(5), 28);
  EXPECT_EQ(data().Image().Get(71), 51);
  Reset();
  Preset(4, 0, 0);  // position 5: no defaults
  EXPECT_TRUE(data().ApplyCode4Defaults());
  EXPECT_TRUE(link_.Exchanges().empty());
}

}  // namespace
