// Dedicated accessors of the data store: change-over, level sensor, options and their side
// effects, probes, texts in parameters, identity.

#include "link/TemperatureCurves.h"
#include "support/DataStoreFixture.h"

namespace {

using DedicatedAccessors = DataStoreFixture;
using Texts = std::vector<std::string>;

// The odd raw 2001 means mode 1. Mode 2 stores 0 and remembers 2001, and a second mode 2 must not
// overwrite that memory with 0. Mode 0 restores the remembered rpm made even, 2000, and forgets
// it. Mode 1 adds the mode bit back, giving 2001.
TEST_F(DedicatedAccessors, ChangeOverModesRememberTheRpmWhileDisabled) {
  Preset(528, 0, 2001);
  EXPECT_EQ(data().GetCambioMode(), 1);
  data().SetCambioMode(2);
  EXPECT_EQ(data().Image().Get(528), 0);
  EXPECT_EQ(data().GetCambioMemo(), 2001);
  EXPECT_EQ(data().GetCambioMode(), 2);
  data().SetCambioMode(2);
  EXPECT_EQ(data().GetCambioMemo(), 2001) << "disabling twice keeps the rpm to come back to";
  data().SetCambioMode(0);
  EXPECT_EQ(data().Image().Get(528), 2000);
  EXPECT_EQ(data().GetCambioMemo(), 0);
  EXPECT_EQ(data().GetCambioMode(), 0);
  data().SetCambioMode(1);
  EXPECT_EQ(data().Image().Get(528), 2001) << "the present rpm with the mode bit";

  // With rpm 0 and nothing remembered, the modes fall back to 1600, plus the mode bit for mode 1.
  Preset(528, 0, 0);
  data().SetCambioMode(1);
  EXPECT_EQ(data().Image().Get(528), 1601);
  Preset(528, 0, 0);
  data().SetCambioMode(0);
  EXPECT_EQ(data().Image().Get(528), 1600);

  // A refused write leaves the image at 1800 and remembers nothing. ConfigModified stays unset and
  // the unit stays certified.
  Preset(528, 0, 1800);
  Reset();
  link_.Refuse("Write", 528);
  data().SetCambioMode(2);
  EXPECT_EQ(data().Image().Get(528), 1800);
  EXPECT_EQ(data().GetCambioMemo(), 0);
  EXPECT_FALSE(data().ConfigModified);
  EXPECT_TRUE(Certified());
}

// Sensor index 0 is raw type 129 with bit 7 set, so its thresholds are written inverted. 56 reads
// back as 255 - 56 = 199, and 216 as 39. Each accepted type also clears element 0 of parameter 53.
TEST_F(DedicatedAccessors, LevelSensorTypeBringsItsThresholds) {
  data().SetLevelSensorType(0);  // type 129: bit 7, thresholds stored inverted
  EXPECT_EQ(link_.Exchanges(),
            (Texts{"Write 36 129", "WriteElement 53 0 0", "WriteElement 37 0 56",
                   "WriteElement 37 1 115", "WriteElement 37 2 162", "WriteElement 37 3 216"}));
  EXPECT_EQ(data().GetLevelSensorType(), 0);
  EXPECT_EQ(data().GetLevelInverted(), 1);
  EXPECT_EQ(data().GetLevelThreshold(0), 199);
  EXPECT_EQ(data().GetLevelThreshold(3), 39);

  Reset();
  data().SetLevelSensorType(2);  // type 0
  EXPECT_EQ(link_.Exchanges(),
            (Texts{"Write 36 0", "WriteElement 53 0 0", "WriteElement 37 0 19",
                   "WriteElement 37 1 36", "WriteElement 37 2 56", "WriteElement 37 3 69"}));
  Reset();
  // Index 8 writes raw 195 but no thresholds, which leaves parameter 37 as it was.
  data().SetLevelSensorType(8);
  EXPECT_EQ(link_.Exchanges(), (Texts{"Write 36 195", "WriteElement 53 0 0"}))
      << "the other types keep their thresholds";
  EXPECT_EQ(data().GetLevelSensorType(), 8);

  // When 36 is refused, nothing else is written, not even the certified bit. Raw 7 matches no
  // index, so the getter gives -1.
  Reset();
  link_.Refuse("Write", 36);
  data().SetLevelSensorType(1);
  EXPECT_EQ(link_.Exchanges(), Texts{"Write 36 2"}) << "refused: no thresholds";
  Preset(36, 0, 7);
  EXPECT_EQ(data().GetLevelSensorType(), -1);
}

// bits[n] holds the word and bit of option n. Each pass sets just that bit, and every option from
// -1 to 21 must read 1 only for n.
TEST_F(DedicatedAccessors, OptionNumbersMapOntoTheirBits) {
  const int bits[21][2] = {{0, 8},  {0, 1}, {0, 9}, {0, 10}, {0, 11}, {0, 12}, {0, 14},
                           {0, 15}, {1, 0}, {1, 1}, {1, 2},  {1, 3},  {0, 3},  {0, 13},
                           {0, 4},  {1, 4}, {1, 5}, {1, 10}, {0, 6},  {0, 7},  {1, 8}};
  for (int n = 0; n < 21; ++n) {
    SCOPED_TRACE(n);
    Preset(515, 0, 0);
    Preset(515, 1, 0);
    Preset(515, bits[n][0], 1 << bits[n][1]);
    for (int m = -1; m <= 21; ++m) EXPECT_EQ(data().GetOption(m), m == n ? 1 : 0) << m;
  }
  // SetOption always writes both words of 515 as one block, 2 * 4096 + 256 + 515 = 8963. Option 8
  // is word 1 bit 0, so word 0 passes unchanged.
  Preset(515, 0, 0x7FFFFFFF);
  Preset(515, 1, 0);
  data().SetOption(8, true);
  EXPECT_EQ(link_.Exchanges().front(), "WriteBlock 8963 2147483647 1") << "both words, always";
  link_.ClearCalls();
  data().SetOption(21, true);
  EXPECT_EQ(link_.Exchanges().front(), "WriteBlock 8963 2147483647 1") << "unknown: unchanged";
}

// Option 1 posts message 33168 with the bit as it stood (0) and lParam 5 before the block write.
// The post happens even when the write is refused, and the option then stays 0.
TEST_F(DedicatedAccessors, FuelOptionNotifiesEveryWindowBeforeWriting) {
  link_.Refuse("WriteBlock");
  data().SetOption(1, true);
  ASSERT_EQ(messenger_.Messages().size(), 1u);
  const RecordingMessenger::Message& m = messenger_.Messages()[0];
  EXPECT_TRUE(m.posted);
  EXPECT_EQ(m.message, 33168);
  EXPECT_EQ(m.wParam, 0) << "the bit as it was";
  EXPECT_EQ(m.lParam, 5);
  EXPECT_EQ(data().GetOption(1), 0);

  Reset();
  link_.AcceptAll();
  data().SetOption(1, true);
  EXPECT_EQ(data().GetOption(1), 1);
  data().SetOption(2, true);
  EXPECT_EQ(messenger_.Messages().size(), 1u) << "only option 1 notifies";
}

// Option 9, word 1 bit 1, makes the block "0 2". The store then switches to resistance curve 2 and
// rewrites code 15 and elements of 42 on it. The degrees are taken on the old curve, and elements
// 0 and 9 pass unconverted as 0 and 255.
TEST_F(DedicatedAccessors, ReducerCurveOptionRewritesTemperaturesOnTheNewCurve) {
  data().SelectTempRidCurve(0);
  Preset(134, 0, 2);
  const int degrees[10] = {0, 70, 60, 50, 40, 35, 30, 25, 20, 255};
  Preset(15, 0, data().TempRidToRaw(25));
  for (int i = 0; i < 10; ++i) {
    Preset(42, i, i == 0 || i == 9 ? degrees[i] : data().TempRidToRaw(degrees[i]));
  }
  std::vector<int> before;
  for (int i = 0; i < 10; ++i) before.push_back(data().GetTempRidAxis(i));

  data().SetOption(9, true);
  const datastore::TempCurve type2 = *datastore::ResistanceCurve(2);
  EXPECT_EQ(data().TempRidCurve().raw, type2.raw);
  Texts expected = {"WriteBlock 8963 0 2", "WriteElement 53 0 0",
                    "Write 15 " + std::to_string(datastore::TemperatureToRaw(type2, 25))};
  for (int i = 0; i < 10; ++i) {
    const int raw = i == 0 ? 0 : i == 9 ? 255 : datastore::TemperatureToRaw(type2, before[i]);
    expected.push_back("WriteElement 42 " + std::to_string(i) + " " + std::to_string(raw));
  }
  EXPECT_EQ(link_.Exchanges(), expected);
  EXPECT_NEAR(data().GetValue(15), 25, 2.5) << "degrees kept within the new curve's resolution";

  // If the block write is refused, the curve and temperatures are not touched.
  Reset();
  link_.Refuse("WriteBlock");
  data().SetOption(9, false);
  EXPECT_EQ(link_.Exchanges(), Texts{"WriteBlock 8963 0 0"}) << "refused: nothing rewritten";
}

// Option 10 takes the motor curve from the unit. The header in 1162 gives 30 points starting at
// -20, and the points come from parameter 139. 0 C falls on point 4 and 60 C on point 16, so the
// points are 5 degrees apart. Clearing the option returns to the 48-point curve.
TEST_F(DedicatedAccessors, SecondCurveOptionSwitchesToTheUnitsTable) {
  data().SelectTempMotCurve(false);
  const std::int32_t header[] = {18, 92, 5, -20, 30};
  for (int i = 0; i < 5; ++i) Preset(1162, i, header[i]);
  for (int i = 0; i < 30; ++i) Preset(139, i, 231 - 7 * i);
  Preset(117, 0, data().TempMotToRaw(0));
  Preset(144, 0, data().TempMotToRaw(60));

  data().SetOption(10, true);
  EXPECT_EQ(data().TempMotCurve().count, 30);
  EXPECT_EQ(data().TempMotCurve().t0, -20);
  EXPECT_EQ(data().Image().Get(117), 231 - 7 * 4) << "0 C is point 4 of the unit's table";
  EXPECT_EQ(data().Image().Get(144), 231 - 7 * 16) << "60 C is point 16";
  data().SetOption(10, false);
  EXPECT_EQ(data().TempMotCurve().count, 48);
  EXPECT_NEAR(data().GetValue(144), 60, 1);
}

// In 171, the low nibble types probe 1 and bits 4-5 type probe 2: 1 means type 1, 3 means type 2,
// and 2 alone means 0. Probe 3 is always 0.
TEST_F(DedicatedAccessors, LambdaProbeTypesAndPresence) {
  struct Case {
    std::int32_t flags;
    int probe1;
    int probe2;
  };
  const Case cases[] = {{0x00, 0, 0}, {0x01, 1, 0}, {0x03, 2, 0}, {0x02, 0, 0},
                        {0x10, 0, 1}, {0x30, 0, 2}, {0x31, 1, 2}, {0x20, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    Preset(171, 0, c.flags);
    EXPECT_EQ(data().GetProbeType(1), c.probe1);
    EXPECT_EQ(data().GetProbeType(2), c.probe2);
    EXPECT_EQ(data().GetProbeType(3), 0);
  }
  // Setting probe 1 to type 1 turns 0x33 into 0x31. Setting probe 2 to 0 then clears bits 4-5,
  // giving 0x01.
  Preset(171, 0, 0x33);
  data().SetProbeType(1, 1);
  EXPECT_EQ(data().Image().Get(171), 0x31);
  data().SetProbeType(2, 0);
  EXPECT_EQ(data().Image().Get(171), 0x01);

  Preset(515, 0, 4);  // one probe
  EXPECT_EQ(data().GetProbeCount(), 1);
  EXPECT_FALSE(data().HasTwoProbes());
  EXPECT_EQ(data().GetProbeEnabled(1), 1);
  EXPECT_EQ(data().GetProbeEnabled(2), 0);
  data().SetProbeCount(2);
  EXPECT_TRUE(data().HasTwoProbes());
  EXPECT_EQ(data().GetProbeEnabled(2), 1);
  // With the configuration flag set, presence comes from 0x01: bit 0 for probe 1 and bit 4 for
  // probe 2.
  data().SetProbeConfigFlag(true);
  EXPECT_EQ(data().GetProbeEnabled(1), 1) << "bit 0 of 0x01";
  EXPECT_EQ(data().GetProbeEnabled(2), 0) << "bit 4 of 0x01";
  EXPECT_EQ(data().GetProbeEnabled(0), 0);
}

// Characters go to elements 2 onwards of parameter 53, then a zero and the certified bit. A
// notification with lParam 2 follows.
TEST_F(DedicatedAccessors, ConfigTitleIsWrittenElementByElement) {
  data().SetConfigTitle("ABCDE");
  Texts expected;
  for (int j = 0; j < 5; ++j) {
    expected.push_back("WriteElement 53 " + std::to_string(2 + j) + " " + std::to_string('A' + j));
  }
  expected.push_back("WriteElement 53 7 0");
  expected.push_back("WriteElement 53 0 0");
  EXPECT_EQ(link_.Exchanges(), expected);
  EXPECT_EQ(data().GetConfigTitle(), "ABCDE");
  EXPECT_TRUE(data().ConfigModified);
  ASSERT_EQ(messenger_.Messages().size(), 1u);
  EXPECT_EQ(messenger_.Messages()[0].message, 33168);
  EXPECT_EQ(messenger_.Messages()[0].lParam, 2);

  Reset();
  // A 30-character title is cut to 28, filling elements 2 to 29 with no room for a terminator.
  // That makes 29 writes, with sent[27] going to element 29.
  data().SetConfigTitle(QByteArray(30, 'x'));
  const Texts sent = link_.Exchanges();
  EXPECT_EQ(sent.size(), 29u) << "28 characters, no terminator, the certified bit";
  EXPECT_EQ(sent[27], "WriteElement 53 29 120");
  EXPECT_EQ(data().GetConfigTitle(), QByteArray(28, 'x'));

  // A refusal at element 4 stops after the writes to elements 2, 3 and 4. The title, the
  // notification and ConfigModified all stay as they were.
  Reset();
  link_.Refuse("WriteElement", 53, 4);
  data().SetConfigTitle("hello");
  EXPECT_EQ(link_.Exchanges().size(), 3u) << "stops at the first refusal";
  EXPECT_EQ(data().GetConfigTitle(), QByteArray(28, 'x')) << "nothing stored";
  EXPECT_TRUE(messenger_.Messages().empty());
  EXPECT_FALSE(data().ConfigModified);
}

// "K7" sends 75 and 55, then zeros up to element 19, and finally clears the certified bit. A
// 25-character serial keeps its first 20 characters.
TEST_F(DedicatedAccessors, EcuSerialFillsAllTwentyElements) {
  data().SetEcuSerial("K7");
  const Texts sent = link_.Exchanges();
  ASSERT_EQ(sent.size(), 21u);
  EXPECT_EQ(sent[0], "WriteElement 0 0 75");
  EXPECT_EQ(sent[1], "WriteElement 0 1 55");
  EXPECT_EQ(sent[19], "WriteElement 0 19 0");
  EXPECT_EQ(sent[20], "WriteElement 53 0 0");
  EXPECT_EQ(data().GetEcuSerial(), "K7");
  EXPECT_EQ(data().Image().Get(0, 5), 0);
  ASSERT_EQ(messenger_.Messages().size(), 1u);
  EXPECT_EQ(messenger_.Messages()[0].lParam, 2);

  Reset();
  data().SetEcuSerial(QByteArray(25, 'z'));
  EXPECT_EQ(data().GetEcuSerial(), QByteArray(20, 'z'));
}

// Slot 2 keeps 10 characters and slot 1 keeps 50. Neither is sent to the unit; only the certified
// bit is cleared.
TEST_F(DedicatedAccessors, InfoTextsStayOnThePc) {
  data().SetInfoText(2, "0123456789ABC");
  EXPECT_EQ(data().GetInfoText(2), "0123456789");
  data().SetInfoText(1, QByteArray(60, 'd'));
  EXPECT_EQ(data().GetInfoText(1).size(), 50);
  EXPECT_EQ(link_.Exchanges(), Texts{"WriteElement 53 0 0"}) << "only the certified bit";
  EXPECT_TRUE(data().ConfigModified);
}

// PrepareEcuIdentity(30) puts 7 in byte 0 and 30 in byte 1, and clears byte 4. A refused identity
// read returns false and keeps the prepared bytes.
TEST_F(DedicatedAccessors, Identity) {
  link_.SetIdentity({9, 3, 8, 4, 31});
  ASSERT_TRUE(data().ReadEcuIdentity());
  EXPECT_EQ(data().EcuIdentity()[1], 3);
  EXPECT_EQ(data().EcuIdentity()[4], 31);
  data().PrepareEcuIdentity(30);
  EXPECT_EQ(data().EcuIdentity()[0], 7) << "the customer code of the personalisation";
  EXPECT_EQ(data().EcuIdentity()[1], 30);
  EXPECT_EQ(data().EcuIdentity()[4], 0);
  link_.Refuse("ReadIdentity");
  EXPECT_FALSE(data().ReadEcuIdentity());
  EXPECT_EQ(data().EcuIdentity()[1], 30);
}

}  // namespace
