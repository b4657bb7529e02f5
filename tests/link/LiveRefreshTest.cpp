// The periodic refresh against a scripted unit: the serial-number watch and the recovery of a
// refused read.

#include "support/DataStoreFixture.h"

namespace {

constexpr std::uint32_t kSerialWatch = TStreamDati::kSerialWatchCode;
// The live code that reads the live value block, as opposed to the serial watch.
constexpr std::uint32_t kLiveValues = 1;

class LiveRefresh : public DataStoreFixture {
 protected:
  void SetUnitSerial(const char* serial) {
    // Puts the 20 serial characters into the scripted unit one element at a time; serial must hold
    // at least 20 characters.
    for (int i = 0; i < 20; ++i) link_.SetUnitValue(0, 0, i, serial[i]);
  }
  // Reporting another unit disconnects the link, so this count tells whether a report happened.
  int Disconnects() const {
    return static_cast<int>(
        std::count_if(link_.Calls().begin(), link_.Calls().end(),
                      [](const auto& c) { return c.operation == "Disconnect"; }));
  }
};

TEST_F(LiveRefresh, AnotherUnitIsReportedOnlyBetweenTwoSerialWatchesInARow) {
  struct Step {
    std::uint32_t liveCode;
    const char* unitSerial;
    int liveChange;  // after a serial watch
    bool reported;
  };
  struct Case {
    const char* name;
    std::vector<Step> steps;
  };
  const char* a = "AAAAAAAAAAAAAAAAAAAA";
  const char* b = "BBBBBBBBBBBBBBBBBBBB";
  const char* c = "CCCCCCCCCCCCCCCCCCCC";
  const Case cases[] = {
      {"the same unit", {{kSerialWatch, a, 0, false}, {kSerialWatch, a, 0, false}}},
      {"swapped", {{kSerialWatch, a, 0, false}, {kSerialWatch, b, 1, true}}},
      // The first watch after another live code sees the change but does not report it.
      {"swapped while the live block was read",
       {{kLiveValues, b, 0, false}, {kSerialWatch, b, 1, false}, {kSerialWatch, c, 1, true}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Every case starts the same way: the store and the unit both hold serial "a" and one watch
    // tick has run.
    for (int i = 0; i < 20; ++i) Preset(0, i, a[i]);
    link_.SetConnected(true);
    SetUnitSerial(a);
    data().SetLiveCode(kSerialWatch);
    data().TimerIOTimer();  // the watch has begun on unit "a"
    for (std::size_t i = 0; i < k.steps.size(); ++i) {
      SCOPED_TRACE(i);
      const Step& step = k.steps[i];
      // Reconnected at every step, because a report leaves the link disconnected.
      link_.SetConnected(true);
      link_.ClearCalls();
      dialogs_.Clear();
      SetUnitSerial(step.unitSerial);
      data().SetLiveCode(step.liveCode);

      data().TimerIOTimer();

      EXPECT_EQ(Disconnects(), step.reported ? 1 : 0);
      if (step.liveCode == kSerialWatch) {
        EXPECT_EQ(data().LiveChange(), step.liveChange);
      }
      if (step.reported) {
        ASSERT_EQ(dialogs_.History().size(), 1u);
        EXPECT_EQ(dialogs_.History()[0].text, data().Translator.GetStringCP(507, nullptr) + " 2.");
        EXPECT_EQ(dialogs_.History()[0].caption, "Gas ECU Service");
        EXPECT_EQ(dialogs_.History()[0].icon, MessageIcon::Information);
      } else {
        EXPECT_TRUE(dialogs_.History().empty());
      }
      // The code of the tick just run is kept, which is how the next watch knows whether the tick
      // before it was also a watch.
      EXPECT_EQ(data().PreviousLiveCode(), step.liveCode);
    }
  }
}

TEST_F(LiveRefresh, DoesNothingWithoutAConnection) {
  link_.SetConnected(false);
  data().TimerIOTimer();
  // Without a connection the tick exchanges nothing and records no live code.
  EXPECT_TRUE(link_.Exchanges().empty());
  EXPECT_EQ(data().PreviousLiveCode(), 0u);
}

TEST_F(LiveRefresh, ARefusedReadIsMadeAgainWhenTheLinkIsUp) {
  SetUnitSerial("NEWUNIT0000000000001");
  int refusals = 1;
  // Refuses only the first Read; the counter goes down on every Read, so later reads pass.
  link_.RefuseWhen([&refusals](const ScriptedLink::Call& call) {
    return call.operation == "Read" && refusals-- > 0;
  });

  data().TimerIOTimer();

  std::vector<std::string> calls;
  for (const auto& call : link_.Calls()) calls.push_back(call.Text());
  // The refused read is followed by auto-reconnect, which checks IsLinkUp; the read is then made
  // once more.
  EXPECT_EQ(calls, (std::vector<std::string>{"IsConnected", "BeginAutoReconnect", "Read 82176",
                                             "IsLinkUp", "EndAutoReconnect", "Read 82176"}));
  // The repeated read delivers the new serial without any dialog.
  EXPECT_EQ(data().GetEcuSerial(), "NEWUNIT0000000000001");
  EXPECT_TRUE(dialogs_.History().empty());
  EXPECT_EQ(data().PreviousLiveCode(), kSerialWatch);
}

// A window showing live values learns from the store whether they are current: at once when a
// read fails, before the recovery waits for the unit, and again with the next record read.
TEST_F(LiveRefresh, TheLiveRecordIsCurrentOnlyAfterARead) {
  enum class Unit { Answers, AnswersAfterARefusal, FallsSilent, NotConnected };
  struct Case {
    const char* name;
    bool currentBefore;
    std::uint32_t liveCode;
    Unit unit;
    std::vector<bool> told;  // what the store said, in order
  };
  const Case cases[] = {
      {"a record read", false, kLiveValues, Unit::Answers, {true}},
      {"a refused read made again", true, kLiveValues, Unit::AnswersAfterARefusal, {false, true}},
      {"a unit that stays silent", true, kLiveValues, Unit::FallsSilent, {false}},
      {"the link closed", true, kLiveValues, Unit::NotConnected, {false}},
      {"the serial watch reads no record", true, kSerialWatch, Unit::Answers, {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the refusal rule left by the previous case.
    link_.AcceptAll();
    // The first tick sets the starting state: with a connection the live read makes the record
    // current, and without one it does not.
    link_.SetConnected(c.currentBefore);
    data().SetLiveCode(kLiveValues);
    data().TimerIOTimer();
    ASSERT_EQ(data().LiveRecordCurrent(), c.currentBefore);

    link_.SetConnected(c.unit != Unit::NotConnected);
    int refusals = c.unit == Unit::AnswersAfterARefusal ? 1 : 0;
    // Captures c and refusals by reference; a silent unit drops the link on its first ReadBlock,
    // so recovery never finds the link up.
    link_.RefuseWhen([&](const ScriptedLink::Call& call) {
      if (call.operation != "ReadBlock") return false;
      if (c.unit == Unit::FallsSilent) link_.SetConnected(false);  // never up again
      return c.unit == Unit::FallsSilent || refusals-- > 0;
    });
    std::vector<bool> told;
    std::vector<std::uint64_t> sleptWhenTold;
    const std::uint64_t sleptBefore = clock_.TotalSlept();
    // Listens only during the tick under test, so the first tick's signal is not counted.
    const QMetaObject::Connection listening =
        QObject::connect(&data(), &TStreamDati::LiveRecordCurrentChanged, [&](bool current) {
          told.push_back(current);
          sleptWhenTold.push_back(clock_.TotalSlept() - sleptBefore);
        });
    data().SetLiveCode(c.liveCode);

    data().TimerIOTimer();

    QObject::disconnect(listening);
    EXPECT_EQ(told, c.told);
    EXPECT_EQ(data().LiveRecordCurrent(), c.told.back());
    // When a current record stops being current, the false is sent before the clock has slept at
    // all.
    if (c.told.front() == false && c.currentBefore) {
      EXPECT_EQ(sleptWhenTold.front(), 0u) << "told before any recovery wait";
    }
  }
  // Summed over all cases, the silent unit made the recovery wait on the virtual clock.
  EXPECT_GT(clock_.TotalSlept(), 0u) << "the silent unit was waited for";
}

}  // namespace
