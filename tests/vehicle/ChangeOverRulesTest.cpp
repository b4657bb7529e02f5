/*
 * Checks the rules behind the change-over and injector pages without a window: choosing a reducer
 * table from a pressure reading, the cylinder and ignition combo items, which change-over rows
 * show, when an injector choice asks about hardware or needs newer firmware, and the second bank's
 * layout. Each test runs a table of cases through free functions of the vehicle namespace and
 * compares the results, so no store or link is needed.
 */
#include <gtest/gtest.h>

#include <optional>

#include "l10n/TextIds.h"
#include "vehicle/common/BankLayout.h"
#include "vehicle/pages/ChangeOverRules.h"
#include "vehicle/pages/InjectorChangeRules.h"
#include "vehicle/pages/ReducerTables.h"

namespace {

using vehicle::ReducerForAxis;

// With switch 32 the cases match at 0.90, 1.27 and 1.80 bar; without it, at 1.10 and 1.40. A
// reading between these, zero or negative finds no table.
TEST(ReducerTables, AxisElevenPicksTheReducerInExactHundredthsRoundedUp) {
  struct Case {
    int raw;  // thousandths of a bar
    bool switch32;
    std::optional<int> expected;
  } const cases[] = {
      {900, true, 0},
      {1270, true, 1},
      {1800, true, 2},
      {900, false, std::nullopt},
      {1100, false, 0},
      {1400, false, 1},
      {1100, true, std::nullopt},
      {891, true, 0},             // 89.1 rounds up to 90
      {901, true, std::nullopt},  // 90.1 is 91
      {1091, false, 0},
      {1101, false, std::nullopt},
      {0, false, std::nullopt},
      {-900, true, std::nullopt},
  };
  // The streamed text names the reading and the switch, so a failing row can be told apart from
  // the others.
  for (const Case& c : cases) {
    EXPECT_EQ(ReducerForAxis(c.raw, c.switch32), c.expected)
        << c.raw << (c.switch32 ? " with" : " without") << " switch 32";
  }
}

// Round trip over every table of both sets, two without switch 32 and three with it: the key axis
// element must lead back to that table's own index, and its value there must be zero.
TEST(ReducerTables, EveryTableIsFoundAgainFromItsOwnAxis) {
  for (const bool switch32 : {false, true}) {
    const auto tables = vehicle::ReducerTables(switch32);
    ASSERT_EQ(tables.size(), switch32 ? 3u : 2u);
    for (std::size_t i = 0; i < tables.size(); ++i) {
      const double axis = tables[i].axis[vehicle::kReducerKeyElement];
      // As the store holds it: thousandths, the way 1.1 would be truncated from a double.
      const int raw = static_cast<int>(axis * 1000 + 0.5);
      // The index is compared, not the table, so two tables that shared one axis value would make
      // this fail.
      EXPECT_EQ(ReducerForAxis(raw, switch32), static_cast<int>(i)) << tables[i].name;
      EXPECT_EQ(tables[i].values[vehicle::kReducerKeyElement], 0.0) << tables[i].name;
    }
  }
}

// Items 0 to 4 stand for 3, 4, 5, 6 and 8 cylinders, so item 4 lies two counts past item 3 and a
// count of 7 has no item.
TEST(ChangeOverRules, CylinderItemsSkipSevenBothWays) {
  const int counts[] = {3, 4, 5, 6, 8};
  for (int item = 0; item < 5; ++item) {
    EXPECT_EQ(vehicle::CylinderCountForItem(item), counts[item]);
    EXPECT_EQ(vehicle::CylinderItemForCount(counts[item]), item);
  }
  EXPECT_EQ(vehicle::CylinderItemForCount(7), -1);
  // Models 30 and 50 offer two cylinder items, while models 31 and 38 offer all five.
  EXPECT_EQ(vehicle::CylinderItemCount(30), 2);
  EXPECT_EQ(vehicle::CylinderItemCount(31), 5);
  EXPECT_EQ(vehicle::CylinderItemCount(38), 5);
  EXPECT_EQ(vehicle::CylinderItemCount(50), 2);
}

// The same position reads as a different item depending on the cylinder item: position 3 is item 2
// with four cylinders but item 3 with three, and a negative position gives -1.
TEST(ChangeOverRules, IgnitionPositionsAndTheSecondRevCounter) {
  constexpr int kThree = 0, kFour = 1, kSix = 3;
  struct Case {
    int position;
    int cylinderItem;
    int item;
  } const reads[] = {
      {0, kFour, 0}, {1, kFour, 1},  {2, kFour, 2},
      {3, kFour, 2}, {3, kThree, 3},  // position 3 without 4 cylinders: the second rev counter
      {5, kSix, 2},  {4, kThree, 2}, {-1, kFour, -1},
  };
  for (const Case& c : reads) {
    EXPECT_EQ(vehicle::IgnitionItemForPosition(c.position, c.cylinderItem), c.item)
        << "position " << c.position << ", cylinder item " << c.cylinderItem;
  }
  // The rev counter's position follows the cylinders; the other items are their own position.
  EXPECT_EQ(vehicle::IgnitionPositionForItem(vehicle::kIgnitionRevCounter, kFour), 3);
  // Worked from the cases: the rev counter sits at position 2 with three cylinders and 5 with six,
  // while item 1 stays at position 1.
  EXPECT_EQ(vehicle::IgnitionPositionForItem(vehicle::kIgnitionRevCounter, kThree), 2);
  EXPECT_EQ(vehicle::IgnitionPositionForItem(vehicle::kIgnitionRevCounter, kSix), 5);
  EXPECT_EQ(vehicle::IgnitionPositionForItem(1, kSix), 1);
  EXPECT_EQ(vehicle::IgnitionPositionForItem(3, kThree), 3);
}

// Monofuel hides threshold, temperature and overlap and shows priming under the priming label;
// mode 2 hides only the threshold.
TEST(ChangeOverRules, RowsFollowMonofuelAndTheChangeOverMode) {
  struct Case {
    bool monofuel;
    int mode;
    bool threshold, temperature, overlap, priming;
    int label;
  } const cases[] = {
      {false, 0, true, true, true, false, kTextOverlapTime},
      {false, 1, true, true, true, false, kTextOverlapTime},
      {false, 2, false, true, true, false, kTextOverlapTime},
      {true, 0, false, false, false, true, kTextPrimingTime},
  };
  for (const Case& c : cases) {
    const vehicle::ChangeOverRows rows = vehicle::ChangeOverRowsFor(c.monofuel, c.mode);
    EXPECT_EQ(rows.threshold, c.threshold) << c.monofuel << c.mode;
    EXPECT_EQ(rows.temperature, c.temperature) << c.monofuel << c.mode;
    // Delay and return to petrol are checked against the temperature flag, so these three rows
    // must show and hide together.
    EXPECT_EQ(rows.delay, c.temperature) << c.monofuel << c.mode;
    EXPECT_EQ(rows.returnToPetrol, c.temperature) << c.monofuel << c.mode;
    EXPECT_EQ(rows.overlap, c.overlap) << c.monofuel << c.mode;
    EXPECT_EQ(rows.priming, c.priming) << c.monofuel << c.mode;
    EXPECT_EQ(rows.sharedLabelText, c.label) << c.monofuel << c.mode;
  }
  // With monofuel the item is the monofuel one whatever the mode; otherwise the mode is the item.
  EXPECT_EQ(vehicle::ChangeOverItem(true, 1), vehicle::kChangeOverMonofuel);
  EXPECT_EQ(vehicle::ChangeOverItem(false, 2), 2);
  // Of the three flag pairs tried, only true then false shows the reducer selector.
  EXPECT_TRUE(vehicle::ReducerSelectorShown(true, false));
  EXPECT_FALSE(vehicle::ReducerSelectorShown(true, true));
  EXPECT_FALSE(vehicle::ReducerSelectorShown(false, false));
}

// Only hardware level 1 asks. The picked code is masked with 63 first: 81 AND 63 is 17, which
// differs from 16, so it asks, and 82 AND 63 is 18, which matches.
TEST(InjectorChangeRules, HardwareQuestionOnlyWhenTheUnitReportsAnotherFamily) {
  struct Case {
    int hardwareLevel;
    int picked;
    int detected;
    bool asks;
  } const cases[] = {
      {1, 1, 16, true},    // Keihin on a unit driving Romano
      {1, 16, 16, false},  // Romano
      {1, 80, 16, false},  // Romano FAST: 80 AND 63 is 16
      {1, 82, 18, false}, {1, 81, 16, true},
      {2, 1, 16, false},  // the unit does not report its injectors
      {0, 1, 16, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vehicle::InjectorMismatchesHardware(c.hardwareLevel, c.picked, c.detected), c.asks)
        << c.hardwareLevel << " " << c.picked << " " << c.detected;
  }
}

// Code 23 is refused below 4.6 on model 30 and below 10.0 on model 31; model 38 at 5.0 and other
// codes pass.
TEST(InjectorChangeRules, CodeTwentyThreeNeedsNewEnoughFirmware) {
  struct Case {
    int code;
    int model;
    vehicle::FirmwareVersion firmware;
    std::optional<int> refusal;
  } const cases[] = {
      {23, 30, {4, 5}, kTextInjectorNeedsFirmware406},
      {23, 30, {3, 9}, kTextInjectorNeedsFirmware406},
      {23, 30, {4, 6}, std::nullopt},
      {23, 38, {5, 0}, std::nullopt},
      {23, 31, {9, 99}, kTextInjectorNeedsFirmware10},
      {23, 31, {10, 0}, std::nullopt},
      {22, 30, {1, 0}, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vehicle::InjectorFirmwareRefusal(c.code, c.model, c.firmware), c.refusal)
        << c.code << " model " << c.model << " " << c.firmware.major << "." << c.firmware.minor;
  }
}

// Two probes show bank 2 times and the correction without centring bank 1. Lambda 2 shows on model
// 30 or when the flag is set; with one probe, only when the flag is set.
TEST(BankLayout, SecondBankFollowsProbesFlagAndModel) {
  struct Case {
    vehicle::BankFacts facts;
    bool lambda2, times2, centred, correction;
  } const cases[] = {
      {{true, false, 30, 2}, true, true, false, true},
      {{true, false, 50, 2}, false, true, false, true},
      {{true, true, 50, 2}, true, true, false, true},
      {{false, false, 30, 1}, false, false, true, false},
      {{false, true, 30, 1}, true, false, true, false},
  };
  for (const Case& c : cases) {
    const vehicle::BankLayout layout = vehicle::DecideBankLayout(c.facts);
    const auto what = testing::Message()
                      << c.facts.twoProbes << c.facts.probeConfigFlag << " " << c.facts.model;
    EXPECT_EQ(layout.lambda2Shown, c.lambda2) << what;
    EXPECT_EQ(layout.bank2TimesShown, c.times2) << what;
    EXPECT_EQ(layout.bank1Centred, c.centred) << what;
    EXPECT_EQ(layout.correctionShown, c.correction) << what;
  }
  // Model 50 offers four lambda types and model 30 five.
  EXPECT_EQ(vehicle::LambdaTypeItemCount(50), 4);
  EXPECT_EQ(vehicle::LambdaTypeItemCount(30), 5);
}

}  // namespace
