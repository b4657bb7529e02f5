/*
 * Tests pure rule functions for the petrol and level settings. Idle and high-speed strategies are
 * worked out from stored values and written back, and a round trip must give the same strategy.
 * Further cases cover when the strategy choice is enabled, how many rotation steps and which
 * refusals the sequence learning gets, threshold ordering, the mapping between sensor types and
 * list items, and the return-to-petrol memory. The last test covers the map sensor items and the
 * rear valve wire bit.
 */
#include <gtest/gtest.h>

#include <optional>

#include "link/LiveRecord.h"
#include "vehicle/pages/LevelSensorRules.h"
#include "vehicle/pages/PetrolStrategyRules.h"

namespace {

using namespace vehicle;

// Gas needs the option off and an idle speed of 0. Any nonzero idle speed, even 1, gives
// ReturnToPetrol with the option off. With the option on, Petrol needs a nonzero speed, otherwise
// the result is ReturnToPetrol.
TEST(PetrolStrategies, IdleStrategyFromOptionAndIdleSpeed) {
  struct Case {
    bool petrolAtIdle;
    int idleRpm;
    IdleStrategy expected;
  } const cases[] = {
      {false, 0, IdleStrategy::Gas},
      {false, 1100, IdleStrategy::ReturnToPetrol},
      {false, 1, IdleStrategy::ReturnToPetrol},
      {true, 1100, IdleStrategy::Petrol},
      {true, 0, IdleStrategy::ReturnToPetrol},  // option set without an idle speed
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IdleStrategyOf(c.petrolAtIdle, c.idleRpm), c.expected)
        << c.petrolAtIdle << " " << c.idleRpm;
  }
}

// Each setting written for a strategy must read back as that same strategy. ReturnToPetrol is
// written as 1100 rpm with the option off.
TEST(PetrolStrategies, EachStrategyWritesWhatReadsBackAsItself) {
  for (IdleStrategy s : {IdleStrategy::Gas, IdleStrategy::ReturnToPetrol, IdleStrategy::Petrol}) {
    const IdleSetting setting = IdleSettingOf(s);
    EXPECT_EQ(IdleStrategyOf(setting.petrolAtIdle, setting.idleRpm), s);
  }
  EXPECT_EQ(IdleSettingOf(IdleStrategy::Gas).idleRpm, 0);
  EXPECT_EQ(IdleSettingOf(IdleStrategy::ReturnToPetrol).idleRpm, 1100);
  EXPECT_FALSE(IdleSettingOf(IdleStrategy::ReturnToPetrol).petrolAtIdle);
  EXPECT_TRUE(IdleSettingOf(IdleStrategy::Petrol).petrolAtIdle);

  for (HighSpeedStrategy s : {HighSpeedStrategy::Gas, HighSpeedStrategy::Petrol}) {
    const HighSpeedSetting setting = HighSpeedSettingOf(s);
    EXPECT_EQ(HighSpeedStrategyOf(setting.rpm, static_cast<int>(setting.ms)), s);
  }
}

// Gas needs both rpm ≥ 8500 and ms ≥ 30. Lowering either one by a single unit, to 8499 or 29,
// gives Petrol.
TEST(PetrolStrategies, HighSpeedIsPetrolBelowEitherGasLimit) {
  struct Case {
    int rpm;
    int ms;
    HighSpeedStrategy expected;
  } const cases[] = {
      {8500, 30, HighSpeedStrategy::Gas},    {9000, 30, HighSpeedStrategy::Gas},
      {8499, 30, HighSpeedStrategy::Petrol}, {8500, 29, HighSpeedStrategy::Petrol},
      {4500, 15, HighSpeedStrategy::Petrol},
  };
  for (const Case& c : cases)
    EXPECT_EQ(HighSpeedStrategyOf(c.rpm, c.ms), c.expected) << c.rpm << " rpm " << c.ms << " ms";
}

// Setting the first argument turns the choice off at any level, and level 1 is off as well.
TEST(PetrolStrategies, ChoiceNeedsHardwareLevelTwoAndTheSequenceOff) {
  EXPECT_TRUE(StrategyChoiceEnabled(false, 2));
  EXPECT_TRUE(StrategyChoiceEnabled(false, 3));
  EXPECT_FALSE(StrategyChoiceEnabled(true, 2));
  EXPECT_FALSE(StrategyChoiceEnabled(false, 1));
  EXPECT_FALSE(PetrolStrategiesAvailable(1));
}

// In the table, two steps come from six or eight cylinders, or from four cylinders with two
// probes. Every other case takes one step.
TEST(AdvancedSequence, RotationStepsByCylindersAndBanks) {
  struct Case {
    int cylinders;
    bool twoProbes;
    int steps;
  } const cases[] = {
      {3, false, 1}, {3, true, 1},  {4, false, 1}, {4, true, 2}, {5, true, 1},
      {5, false, 1}, {6, false, 2}, {8, false, 2}, {8, true, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SequenceRotationSteps(c.cylinders, c.twoProbes), c.steps)
        << c.cylinders << (c.twoProbes ? " two banks" : " one bank");
  }
}

// Learning is allowed up to 1500 rpm, with the sequence recognised bit set and the gas bit clear.
// A missing live record is refused as not on petrol at idle.
TEST(AdvancedSequence, LearningNeedsTheLinkAndTheEngineIdlingOnPetrol) {
  using liverecord::kOnGasBit;
  using liverecord::kSequenceRecognisedBit;
  const auto live = [](int rpm, int status) {
    liverecord::LiveValues values;
    values.rpm = rpm;
    values.status = status;
    return std::optional<liverecord::LiveValues>(values);
  };
  struct Case {
    bool connected;
    std::optional<liverecord::LiveValues> live;
    std::optional<SequenceRefusal> expected;
  } const cases[] = {
      {true, live(800, kSequenceRecognisedBit), std::nullopt},
      {true, live(1500, kSequenceRecognisedBit), std::nullopt},
      {false, live(800, kSequenceRecognisedBit), SequenceRefusal::NotConnected},
      {true, live(1501, kSequenceRecognisedBit), SequenceRefusal::NotOnPetrolAtIdle},
      {true, live(800, kSequenceRecognisedBit | kOnGasBit), SequenceRefusal::NotOnPetrolAtIdle},
      {true, live(800, 0), SequenceRefusal::NotOnPetrolAtIdle},
      {true, std::nullopt, SequenceRefusal::NotOnPetrolAtIdle},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(SequenceLearningRefusal(cases[i].connected, cases[i].live), cases[i].expected) << i;
}

// Thresholds must rise strictly, or fall strictly when inverted, so any equal pair fails. {0, 1,
// 2, 255} passes.
TEST(LevelSensor, ThresholdsMustRiseStrictlyOrFallWhenInverted) {
  struct Case {
    LevelThresholds values;
    bool inverted;
    bool inOrder;
  } const cases[] = {
      {{17, 44, 77, 100}, false, true},  {{17, 44, 44, 100}, false, false},
      {{17, 44, 40, 100}, false, false}, {{199, 140, 93, 39}, false, false},
      {{199, 140, 93, 39}, true, true},  {{199, 140, 140, 39}, true, false},
      {{17, 44, 77, 100}, true, false},  {{0, 1, 2, 255}, false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LevelThresholdsInOrder(c.values, c.inverted), c.inOrder)
        << c.values[0] << " " << c.values[1] << " " << c.values[2] << " " << c.values[3]
        << (c.inverted ? " inverted" : "");
  }
}

// Without all types, type 2 has item -1, and types 3 and 4 move down to items 2 and 3. Unknown
// types give no item. With all types, the item equals the type. The round trip is checked only for
// items ≥ 0.
TEST(LevelSensor, ListItemsAndTypes) {
  struct Case {
    int type;
    bool allTypes;
    std::optional<int> item;
  } const cases[] = {
      {0, false, 0},
      {1, false, 1},
      {2, false, -1},
      {3, false, 2},
      {4, false, 3},
      {7, false, std::nullopt},  // leaves the list on its previous item
      {-1, false, std::nullopt},
      {2, true, 2},
      {4, true, 4},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LevelSensorItem(c.type, c.allTypes), c.item) << c.type << " " << c.allTypes;
    if (c.item && *c.item >= 0) {
      EXPECT_EQ(LevelSensorTypeOf(*c.item, c.allTypes), c.type);
    }
  }
  EXPECT_TRUE(LevelReferencesShown(7));
  EXPECT_TRUE(LevelReferencesShown(3));
  EXPECT_FALSE(LevelReferencesShown(2));
  EXPECT_TRUE(LevelListHasAllTypes(50, true));
  EXPECT_FALSE(LevelListHasAllTypes(50, false));
  EXPECT_FALSE(LevelListHasAllTypes(30, true));
}

TEST(LevelSensor, ReturnToPetrolRestoresTheTimeKeptAtSwitchOff) {
  // Keep overwrites what was kept, and a 0 kept is returned as 0.
  ReturnToPetrolMemory memory;
  EXPECT_EQ(memory.TimeToRestore(), 0) << "nothing kept since the window was made";
  memory.Keep(3);
  EXPECT_EQ(memory.TimeToRestore(), 3);
  memory.Keep(0);
  EXPECT_EQ(memory.TimeToRestore(), 0);
}

TEST(LevelSensor, MapSensorItemsAndRearValveBit) {
  EXPECT_EQ(MapSensorItem(-108, 542), 0);
  EXPECT_EQ(MapSensorItem(35, 826), 1);
  EXPECT_EQ(MapSensorItem(-444, 2222), -1);
  EXPECT_EQ(MapSensorItem(35, 542), -1);
  // The rear valve wire is bit 0x04. Setting it turns 0x0B into 0x0F, and clearing it turns 0x0F
  // back into 0x0B. 0x0B has that bit clear.
  EXPECT_EQ(WithRearValveWire(0x0B, false), 0x0B);
  EXPECT_EQ(WithRearValveWire(0x0B, true), 0x0F);
  EXPECT_EQ(WithRearValveWire(0x0F, false), 0x0B);
  EXPECT_TRUE(HasRearValveWire(0x04));
  EXPECT_FALSE(HasRearValveWire(0x0B));
}

}  // namespace
