// The protocol every setter shares, and the variations that belong to each, against a scripted
// link object: what is sent, what reaches the image, ConfigModified, the certified bit.

#include <functional>
#include <string>
#include <vector>

#include "support/DataStoreFixture.h"

namespace {

// The exchange expected after an accepted write for every rule but NeverCertified: element 0 of
// parameter 53 written back as 0, which clears the certified bit on the fresh image each case
// starts from.
constexpr const char* kClearCertified = "WriteElement 53 0 0";

// What a setter does besides writing: see the class comment of TStreamDati.
enum class Rule {
  OnAcceptance,   // refused: nothing changes
  Always,         // refused: still ConfigModified and the certified bit cleared
  ModifiedFirst,  // refused: ConfigModified only
  ChangedOnly,    // SetValue/SetVectorValue: ConfigModified first; certified cleared on change
  // Accepted: ConfigModified is set, but no clearing write follows and the certified bit stays
  // set.
  NeverCertified  // SetRpmSignalFlag
};

// One row of the table both loop tests walk: the setter call, the exchange it must produce, and
// the image cell (parameter, row, column) an accepted write must leave holding raw.
struct SetterCase {
  const char* name;
  // Runs the setter on the store; it may make preparatory calls first, as the SetTempRidAxis case
  // does.
  std::function<void(TStreamDati&)> set;
  std::string write;  // the one write the setter sends
  Rule rule;
  int parameter;  // where the raw value lands in the image
  // Only the WriteCell cases use a nonzero row; scalars, vectors and the WriteBlock cases use row
  // 0.
  int row;
  int column;
  // Differs from the setter's argument wherever the setter converts or clamps: SetKMapCell(1, 2,
  // 300) stores 255, SetZoneCorr(1, 1, -200) stores -128 and SetTempRidCorr(0, 250) stores 200.
  std::int32_t raw;
};

// Built once on first use and shared by both loop tests; the function-local static keeps the table
// and its lambdas alive for the whole run.
const std::vector<SetterCase>& Cases() {
  using D = TStreamDati;
  // Worked values: SetKMapRowAxis(0, 2.0) sends 781, the same units ValueConversionTest gives 2.0
  // ms at base 2560, and SetTempRidAxis(4, 25) sends 127, the type-0 sensor table's point at 25 C.
  // The three WriteBlock cases send to 8963 but are checked at parameter 515, each expecting a
  // single bit: 1024, 4 or 32.
  static const std::vector<SetterCase> cases = {
      {"SetValue", [](D& d) { d.SetValue(528, 1800); }, "Write 528 1800", Rule::ChangedOnly, 528, 0,
       0, 1800},
      {"SetVectorValue", [](D& d) { d.SetVectorValue(170, 1, 2.5); }, "WriteElement 170 1 128",
       Rule::ChangedOnly, 170, 0, 1, 128},
      {"SetKMapCell", [](D& d) { d.SetKMapCell(1, 2, 300); }, "WriteCell 84 1 2 255", Rule::Always,
       84, 1, 2, 255},
      {"SetKMapColAxis", [](D& d) { d.SetKMapColAxis(3, 2500); }, "WriteElement 1597 3 2500",
       Rule::Always, 1597, 0, 3, 2500},
      {"SetKMapRowAxis", [](D& d) { d.SetKMapRowAxis(0, 2.0); }, "WriteElement 1591 0 781",
       Rule::Always, 1591, 0, 0, 781},
      {"SetZoneCorr", [](D& d) { d.SetZoneCorr(1, 1, -200); }, "WriteCell 1173 1 1 -128",
       Rule::Always, 1173, 1, 1, -128},
      {"SetProbeType", [](D& d) { d.SetProbeType(2, 2); }, "Write 171 48", Rule::Always, 171, 0, 0,
       48},
      {"SetEmisRpm", [](D& d) { d.SetEmisRpm(0, 1500); }, "WriteElement 524 0 1500",
       Rule::ModifiedFirst, 524, 0, 0, 1500},
      {"SetInjectorType", [](D& d) { d.SetInjectorType(1, 5); }, "WriteElement 148 1 5",
       Rule::ModifiedFirst, 148, 0, 1, 5},
      {"SetMapSensorParam", [](D& d) { d.SetMapSensorParam(2, 100); }, "WriteElement 1656 2 100",
       Rule::ModifiedFirst, 1656, 0, 2, 100},
      {"SetLevelSensorType", [](D& d) { d.SetLevelSensorType(3); }, "Write 36 4",
       Rule::ModifiedFirst, 36, 0, 0, 4},
      {"SetLevelThreshold", [](D& d) { d.SetLevelThreshold(0, 199); }, "WriteElement 37 0 199",
       Rule::ModifiedFirst, 37, 0, 0, 199},
      {"SetDiagCounter", [](D& d) { d.SetDiagCounter(4, 2, 9); }, "WriteElement 28 4 9",
       Rule::ModifiedFirst, 28, 0, 4, 9},
      {"SetDiagMatrix", [](D& d) { d.SetDiagMatrix(2, 1, 3); }, "WriteCell 31 2 1 3",
       Rule::ModifiedFirst, 31, 2, 1, 3},
      {"SetTempRidCorr", [](D& d) { d.SetTempRidCorr(0, 250); }, "WriteElement 43 0 200",
       Rule::ModifiedFirst, 43, 0, 0, 200},
      {"SetTempMotCorr", [](D& d) { d.SetTempMotCorr(8, 150); }, "WriteElement 93 8 150",
       Rule::ModifiedFirst, 93, 0, 8, 150},
      {"SetTempRidAxis",
       [](D& d) {
         // The expected exchanges hold only the axis write, so selecting the curve must send
         // nothing over the link.
         d.SelectTempRidCurve(0);
         d.SetTempRidAxis(4, 25);
       },
       "WriteElement 42 4 127", Rule::ModifiedFirst, 42, 0, 4, 127},
      {"SetTempMotAxis", [](D& d) { d.SetTempMotAxis(9, -40); }, "WriteElement 92 9 255",
       Rule::ModifiedFirst, 92, 0, 9, 255},
      {"SetGasTableAxis", [](D& d) { d.SetGasTableAxis(14, 1.1); }, "WriteElement 635 14 1100",
       Rule::ModifiedFirst, 635, 0, 14, 1100},
      {"SetEmisLoad", [](D& d) { d.SetEmisLoad(3, 3.5); }, "WriteElement 623 3 3000",
       Rule::OnAcceptance, 623, 0, 3, 3000},
      {"SetEmisBase", [](D& d) { d.SetEmisBase(0, 6.0); }, "WriteElement 130 0 255",
       Rule::OnAcceptance, 130, 0, 0, 255},
      {"SetEmisCell", [](D& d) { d.SetEmisCell(2, 11, 0.5); }, "WriteCell 112 2 11 26",
       Rule::OnAcceptance, 112, 2, 11, 26},
      {"SetGasTableValue", [](D& d) { d.SetGasTableValue(0, 99.9); }, "WriteElement 1660 0 9990",
       Rule::OnAcceptance, 1660, 0, 0, 9990},
      {"SetSequence", [](D& d) { d.SetSequence(1, 7, 128); }, "WriteCell 13 1 7 128",
       Rule::OnAcceptance, 13, 1, 7, 128},
      {"SetOption", [](D& d) { d.SetOption(3, true); }, "WriteBlock 8963 1024 0",
       Rule::OnAcceptance, 515, 0, 0, 1024},
      {"SetProbeCount", [](D& d) { d.SetProbeCount(1); }, "WriteBlock 8963 4 0", Rule::OnAcceptance,
       515, 0, 0, 4},
      {"SetPetrolOption", [](D& d) { d.SetPetrolOption(true); }, "WriteBlock 8963 32 0",
       Rule::OnAcceptance, 515, 0, 0, 32},
      {"SetCambioMode", [](D& d) { d.SetCambioMode(1); }, "Write 528 1601", Rule::OnAcceptance, 528,
       0, 0, 1601},
      {"SetRpmSignalFlag", [](D& d) { d.SetRpmSignalFlag(true); }, "Write 20 64",
       Rule::NeverCertified, 20, 0, 0, 64},
  };
  return cases;
}

// Adds a per-case reset and a reader for the cell each case targets, so one test body can loop
// over every case.
class SetterProtocol : public DataStoreFixture {
 protected:
  // Each case starts from an image of zeros (with the certified bit and the time base).
  void FreshImage() {
    data().Image().Clear();
    Preset(633, 0, 2560);
    // Reset clears the recorded exchanges and ConfigModified (the out-of-range test relies on
    // both), so each case sees only its own traffic.
    Reset();
  }
  // Reads the cell straight from the image rather than through a store getter.
  std::int32_t Stored(const SetterCase& c) {
    return data().Image().GetCell(c.parameter, c.row, c.column);
  }
};

// With the link accepting, every case must send exactly its write plus the clearing write, store
// raw and set ConfigModified.
TEST_F(SetterProtocol, AcceptedWriteReachesTheImageMarksAndClearsTheCertifiedBit) {
  for (const SetterCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    FreshImage();
    c.set(data());
    // NeverCertified is the only rule without the clearing write, so the certified bit survives
    // only for it.
    const std::vector<std::string> expected =
        c.rule == Rule::NeverCertified ? std::vector<std::string>{c.write}
                                       : std::vector<std::string>{c.write, kClearCertified};
    EXPECT_EQ(link_.Exchanges(), expected);
    EXPECT_EQ(Stored(c), c.raw);
    EXPECT_TRUE(data().ConfigModified);
    EXPECT_EQ(Certified(), c.rule == Rule::NeverCertified);
  }
}

TEST_F(SetterProtocol, RefusedWriteKeepsTheImageAndMarksOnlyAsTheSetterSays) {
  for (const SetterCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    FreshImage();
    // Only the setter's own write is refused. The clearing write that Always setters still send
    // goes through, which is why Certified turns false for them.
    link_.AcceptAll();
    link_.RefuseWhen([&](const ScriptedLink::Call& call) { return call.Text() == c.write; });
    // Taken before the call, so the check proves the refused write left the cell as it was,
    // whatever FreshImage put there.
    const std::int32_t before = Stored(c);
    c.set(data());
    // After a refusal only Always sends the clearing write. ModifiedFirst and ChangedOnly have
    // already set ConfigModified before writing. OnAcceptance and NeverCertified leave it false.
    const bool clears = c.rule == Rule::Always;
    const std::vector<std::string> expected =
        clears ? std::vector<std::string>{c.write, kClearCertified}
               : std::vector<std::string>{c.write};
    EXPECT_EQ(link_.Exchanges(), expected);
    EXPECT_EQ(Stored(c), before);
    const bool marked = clears || c.rule == Rule::ModifiedFirst || c.rule == Rule::ChangedOnly;
    EXPECT_EQ(data().ConfigModified, marked);
    EXPECT_EQ(Certified(), !clears);
  }
}

// ChangedOnly with an unchanged raw value: the write is still sent and accepted, and
// ConfigModified is set, but no clearing write follows and the bit stays.
TEST_F(SetterProtocol, SetValueOfAnUnchangedRawValueKeepsTheCertifiedBit) {
  Preset(528, 0, 1800);
  // 1 is the accepted result; the refusal test shows 0 for a refused write.
  EXPECT_EQ(data().SetValue(528, 1800), 1);
  EXPECT_EQ(link_.Exchanges(), std::vector<std::string>{"Write 528 1800"});
  EXPECT_TRUE(Certified());
  EXPECT_TRUE(data().ConfigModified);

  Reset();
  // 2.5 converts to the same 128 that was preset, so again no clearing write follows; element 0 is
  // used here, not the table's element 1.
  Preset(170, 0, 128);
  EXPECT_EQ(data().SetVectorValue(170, 0, 2.5), 1);
  EXPECT_EQ(link_.Exchanges(), std::vector<std::string>{"WriteElement 170 0 128"});
  EXPECT_TRUE(Certified());
}

// Return codes: 0 for a refused write or an unknown code, -1 for a negative code. An unknown code
// still sets ConfigModified but sends nothing.
TEST_F(SetterProtocol, SetValueReportsRefusalUnknownAndNegativeCodes) {
  link_.Refuse("Write", 528);
  EXPECT_EQ(data().SetValue(528, 1800), 0);
  EXPECT_TRUE(data().ConfigModified) << "set first, even when refused";

  Reset();
  EXPECT_EQ(data().SetValue(999, 1), 0);
  EXPECT_TRUE(data().ConfigModified) << "set first, even for an unknown code";
  EXPECT_TRUE(link_.Exchanges().empty());
  EXPECT_EQ(data().GetValue(999), 800000);

  Reset();
  EXPECT_EQ(data().SetValue(-5, 1), -1);
  EXPECT_TRUE(link_.Exchanges().empty());

  Reset();
  // 171 is written with a plain Write by SetProbeType, so the vector setter rejects it with 0 and
  // no exchange.
  EXPECT_EQ(data().SetVectorValue(171, 0, 1), 0) << "not a vector code";
  EXPECT_EQ(data().GetVectorValue(171, 0), 800000);
  EXPECT_TRUE(link_.Exchanges().empty());
}

// Bit 7 of element 0 of parameter 53 is the certified bit: from 0x81, clearing sends and stores 1,
// and setting restores 0x81, so the other bits survive.
TEST_F(SetterProtocol, SetCertifiedFlagChangesOnlyBit7AndLeavesConfigModified) {
  Preset(53, 0, 0x81);
  data().SetCertifiedFlag(false);
  EXPECT_EQ(link_.Exchanges(), std::vector<std::string>{"WriteElement 53 0 1"});
  EXPECT_EQ(data().Image().Get(53, 0), 1);
  // Unlike the other setters, this one leaves ConfigModified false.
  EXPECT_FALSE(data().ConfigModified);

  data().SetCertifiedFlag(true);
  EXPECT_EQ(data().Image().Get(53, 0), 0x81);

  // Refusing the write leaves the image at 0x81, so the image follows only accepted writes.
  link_.Refuse("WriteElement", 53, 0);
  data().SetCertifiedFlag(false);
  EXPECT_EQ(data().Image().Get(53, 0), 0x81) << "refused: image unchanged";
}

// With no link object attached, every operation acts as refused: SetValue returns 0, the cell
// keeps its value, and reads fail with false or -1.
TEST_F(SetterProtocol, NoLinkObjectCountsAsRefusal) {
  data().VirEzivevezur.AttachLinkObject(nullptr);
  EXPECT_EQ(data().SetValue(528, 1800), 0);
  data().SetKMapCell(0, 0, 5);
  EXPECT_EQ(data().GetKMapCell(0, 0), 0);
  EXPECT_EQ(data().GetValue(67), 0) << "a getter that reads first keeps the image";
  EXPECT_FALSE(data().ReadEcuIdentity());
  EXPECT_EQ(data().LearnSequence(), -1);
}

// Each lambda passes one index or value just outside what its setter takes, for example row 13 or
// column 12 of the map, or an rpm of 10001. None of them may send anything or set ConfigModified.
TEST_F(SetterProtocol, OutOfRangeIndicesChangeNothing) {
  const std::vector<std::function<void(TStreamDati&)>> setters = {
      [](TStreamDati& d) { d.SetKMapCell(13, 0, 1); },
      [](TStreamDati& d) { d.SetKMapCell(0, 12, 1); },
      [](TStreamDati& d) { d.SetKMapColAxis(12, 1); },
      [](TStreamDati& d) { d.SetKMapRowAxis(12, 1); },
      [](TStreamDati& d) { d.SetZoneCorr(4, 0, 1); },
      [](TStreamDati& d) { d.SetEmisRpm(12, 1); },
      [](TStreamDati& d) { d.SetEmisRpm(0, 10001); },
      [](TStreamDati& d) { d.SetEmisLoad(-1, 1); },
      [](TStreamDati& d) { d.SetEmisCell(3, 0, 1); },
      [](TStreamDati& d) { d.SetInjectorType(2, 1); },
      [](TStreamDati& d) { d.SetMapSensorParam(6, 1); },
      [](TStreamDati& d) { d.SetLevelSensorType(9); },
      [](TStreamDati& d) { d.SetLevelThreshold(0, -1); },
      [](TStreamDati& d) { d.SetLevelThreshold(4, 1); },
      [](TStreamDati& d) { d.SetDiagCounter(0, 3, 1); },
      [](TStreamDati& d) { d.SetDiagMatrix(0, 3, 1); },
      [](TStreamDati& d) { d.SetTempRidCorr(9, 1); },
      [](TStreamDati& d) { d.SetTempMotAxis(10, 1); },
      [](TStreamDati& d) { d.SetGasTableAxis(15, 1); },
      [](TStreamDati& d) { d.SetGasTableValue(15, 1); },
      [](TStreamDati& d) { d.SetSequence(2, 0, 1); },
      [](TStreamDati& d) { d.SetSequence(0, 8, 1); },
      [](TStreamDati& d) { d.SetProbeType(3, 1); },
      [](TStreamDati& d) { d.SetCambioMode(3); },
      [](TStreamDati& d) { d.SetInfoText(6, "x"); },
  };
  for (std::size_t i = 0; i < setters.size(); ++i) {
    SCOPED_TRACE(i);
    // Reset before every setter so a failure is attributed to that one index.
    Reset();
    setters[i](data());
    EXPECT_TRUE(link_.Exchanges().empty());
    EXPECT_FALSE(data().ConfigModified);
  }
  // The getters at positions one past their range return 0 instead of reading outside the image.
  EXPECT_EQ(data().GetKMapRowAxis(data().GetKMapLastRow()), 0.0);
  EXPECT_EQ(data().GetKMapColAxis(data().GetKMapColCount()), 0);
  EXPECT_EQ(data().GetKMapCell(-1, 0), 0);
  EXPECT_EQ(data().GetInjectorTime(5), 0.0);
  EXPECT_EQ(data().GetVectorValue(25, 10), 0.0);
  EXPECT_EQ(data().SetVectorValue(25, 10, 1), 0) << "an index beyond the vector sends nothing";
  EXPECT_TRUE(link_.Exchanges().empty());
}

}  // namespace
