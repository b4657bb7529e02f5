// The reprogramming sequence on a scripted link: the attempts and their boxes, the refusals that
// leave the unit untouched, and the write-back of the configuration after the unit restarts.

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "FirmwareFiles.h"
#include "contracts/ParameterNumbers.h"
#include "l10n/TextIds.h"
#include "persistence/UnitRecords.h"
#include "reprogram/ReprogrammingSequence.h"
#include "reprogram/ReprogrammingView.h"
#include "support/DataStoreFixture.h"
#include "support/RestorePointRequests.h"
#include "support/WaitBarWatch.h"

// Readable failures for Qt texts.
inline void PrintTo(const QString& text, std::ostream* os) {
  *os << '"' << text.toStdString() << '"';
}

namespace {

using Outcome = ReprogrammingSequence::Outcome;

// Records what the windows were asked to do, one line each, and tells the bar's watch.
class RecordingView final : public ReprogrammingView {
 public:
  QString Caption() const override { return QStringLiteral("Main"); }
  void RepaintMainWindow() override {}
  void SetHourglass() override { events << QStringLiteral("hourglass"); }
  void RestoreCursor() override { events << QStringLiteral("cursor"); }
  void ShowWait(int animation, const QString& caption, const QString&, const QString&) override {
    events << QStringLiteral("wait %1 %2").arg(animation).arg(caption);
    if (watch != nullptr) watch->Opened();
  }
  void UpdateWait(const QString& caption, const QString&) override {
    events << QStringLiteral("update ") + caption;
  }
  void CloseWait() override {
    events << QStringLiteral("close");
    if (watch != nullptr) watch->Closed();
  }
  void SetWaitCaption(const QString& caption) override {
    events << QStringLiteral("caption ") + caption;
  }
  void ShowConfigurationPhase(const QString& label) override {
    events << QStringLiteral("configuration ") + label;
    if (watch != nullptr) watch->Hidden();
  }
  void ShowWaitProgress(const QString& label) override {
    events << QStringLiteral("progress ") + label;
    if (watch != nullptr) watch->Shown();
  }

  QStringList events;
  WaitBarWatch* watch = nullptr;
};

class ReprogrammingSequenceTest : public DataStoreFixture {
 protected:
  void SetUp() override {
    DataStoreFixture::SetUp();
    // A unit as the configuration write needs it: ready, with its time base, table widths and
    // k-map size.
    link_.SetUnitScalar(datastore::kParamReadiness, 172);
    link_.SetUnitScalar(633, 2560);
    link_.SetUnitValue(124, 0, 1, 1);
    link_.SetCommandReply(4, {12, 13});
    link_.ComeBackOnAutoReconnect(true);
    // Memory holds this very unit's configuration, read from it before: it goes back after
    // programming.
    const QByteArray serial = "7UNIT000000000000001";
    link_.SetUnitVector(datastore::kParamSerial,
                        std::vector<std::int32_t>(serial.begin(), serial.end()));
    for (int i = 0; i < serial.size(); ++i)
      data().Image().Set(datastore::kParamSerial, i, serial[i]);
    data().SetConfigurationOrigin(true, serial);
    goodFile_ = dir_.filePath(QStringLiteral("firmware.f34"));  // model 30's extension
    ASSERT_TRUE(firmwarefiles::Write(goodFile_, firmwarefiles::Firmware(30, 5, 1)));
  }

  Outcome Run(const QString& path) {
    ReprogrammingSequence sequence(data(), personalisation(), dialogs_, clock_, view_);
    return sequence.Run(path);
  }
  QString Text(int id) { return data().Translator.GetStringCP(id, nullptr); }
  // The boxes shown, as "caption: text".
  QStringList Boxes() const {
    QStringList out;
    for (const ScriptedDialogs::Shown& shown : dialogs_.History()) {
      out << shown.caption + QStringLiteral(": ") + shown.text;
    }
    return out;
  }
  int Count(const std::string& operation) const {
    return static_cast<int>(std::count_if(
        link_.Calls().begin(), link_.Calls().end(),
        [&operation](const ScriptedLink::Call& call) { return call.operation == operation; }));
  }
  // True when the unit was written to (a parameter, the configuration, programming).
  bool UnitWritten() const {
    for (const std::string& exchange : link_.Exchanges()) {
      if (exchange.rfind("Write", 0) == 0 || exchange.rfind("Program", 0) == 0) return true;
    }
    return Count("BeginProgramming") > 0;
  }

  QTemporaryDir dir_;
  QString goodFile_;
  RecordingView view_;
};

// The unit's configuration is kept before programming begins; when it cannot be and the
// technician does not go on, nothing reaches the unit.
TEST_F(ReprogrammingSequenceTest, ARestorePointComesBeforeProgrammingAndItsRefusalStopsIt) {
  for (const bool goOn : {true, false}) {
    SCOPED_TRACE(goOn ? "point made" : "no point, stop");
    link_.ClearCalls();
    RestorePointRequests points(
        data(), [this] { return std::to_string(Count("BeginProgramming")); }, goOn);
    const Outcome outcome = Run(goodFile_);
    ASSERT_EQ(points.requests.size(), 1u);
    EXPECT_EQ(points.requests[0].trigger, datastore::RestoreTrigger::Reprogramming);
    EXPECT_EQ(points.requests[0].moment, "0") << "before programming began";
    if (goOn) {
      EXPECT_EQ(outcome, Outcome::Programmed);
    } else {
      EXPECT_EQ(outcome, Outcome::NotStarted);
      EXPECT_FALSE(UnitWritten());
    }
  }
}

// Memory still holds the unit that was on the lead before: no point of it is filed as this
// unit's, and the technician decides whether to program without one.
TEST_F(ReprogrammingSequenceTest, AnotherUnitOnTheLeadIsAskedAboutAndNotFiledUnderMemorysSerial) {
  QTemporaryDir install;
  records::UnitRecords unitRecords(data(), dialogs_, install.path(), QStringLiteral("Main"));
  unitRecords.Install();
  const QByteArray other = "7UNIT000000000000002";
  link_.SetUnitVector(datastore::kParamSerial,
                      std::vector<std::int32_t>(other.begin(), other.end()));
  dialogs_.QueueAnswer(MessageAnswer::No);

  EXPECT_EQ(Run(goodFile_), Outcome::NotStarted);

  EXPECT_FALSE(UnitWritten());
  ASSERT_EQ(dialogs_.History().size(), 1u);
  EXPECT_EQ(dialogs_.History()[0].buttons, MessageButtons::YesNo);
  EXPECT_TRUE(unitRecords.Store().Units().empty()) << "no point under either serial";
  data().SetUnitRecordHooks({});
}

TEST_F(ReprogrammingSequenceTest, AttemptsUpToThreeWithTheBoxForEachResult) {
  const QString caption = Text(kTextProgrammingCaption);
  const QString retryCaption = caption + QStringLiteral(" - ") + Text(kTextAttempt);
  const QString lowSupply = Text(kTextLowSupply) + QStringLiteral("\n(ERR.CODE: P05)");
  const QString failedP12 = Text(kTextAttemptFailed) + QLatin1Char('\n') + Text(kTextPowerCycle) +
                            QStringLiteral("\n(ERR.CODE: P12)");
  const QString impossible = Text(kTextProgrammingImpossible);
  const QString done = "Main: " + Text(kTextReprogrammingDone);
  struct Case {
    const char* what;
    std::vector<int> results;
    Outcome outcome;
    QStringList boxes;
    QStringList captions;  // the wait window's captions from the second attempt on
  };
  const Case cases[] = {
      {"first time", {0}, Outcome::Programmed, {done}, {}},
      {"low supply twice, then good",
       {1, 1, 0},
       Outcome::Programmed,
       {caption + ": " + lowSupply, retryCaption + " 2: " + lowSupply, done},
       {retryCaption + " 2", retryCaption + " 3"}},
      {"three failures",
       {-7, -7, -7},
       Outcome::ProgrammingFailed,
       {caption + ": " + failedP12, retryCaption + " 2: " + failedP12,
        "Main: " + impossible + "\n(ERR.CODE: P12)"},
       {retryCaption + " 2", retryCaption + " 3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    link_.QueueProgramResults(c.results);
    dialogs_.Clear();
    view_.events.clear();
    link_.ClearCalls();
    // The refresh must not exchange anything while the attempts run.
    data().TimerIO.start();
    bool refreshDuringAttempts = false;
    link_.RefuseWhen([&](const ScriptedLink::Call& call) {
      if (call.operation == "ProgramFromMemory" && data().TimerIO.isActive()) {
        refreshDuringAttempts = true;
      }
      return false;
    });

    EXPECT_EQ(Run(goodFile_), c.outcome);
    link_.AcceptAll();
    EXPECT_EQ(Boxes(), c.boxes);
    QStringList captions = view_.events.filter(QStringLiteral("caption "));
    captions.replaceInStrings(QStringLiteral("caption "), QString());
    EXPECT_EQ(captions, c.captions);
    EXPECT_EQ(Count("ProgramFromMemory"), static_cast<int>(c.results.size()));
    EXPECT_FALSE(refreshDuringAttempts);
    EXPECT_EQ(Count("BeginProgramming"), 1);
    EXPECT_EQ(Count("EndProgramming"), 1);
    EXPECT_TRUE(data().TimerIO.isActive());
    EXPECT_EQ(view_.events.filter(QStringLiteral("close")).size(), 1);
    EXPECT_EQ(view_.events.back(), QStringLiteral("cursor")) << "the cursor comes back last";
    const bool programmed = c.outcome == Outcome::Programmed;
    // After success the configuration goes back (the date of the download with it); after the
    // last failure the link is closed.
    EXPECT_EQ(Count("Write") > 0, programmed);
    EXPECT_EQ(link_.IsConnected() != 0, programmed);
    data().TimerIO.stop();
    link_.SetConnected(true);
  }
}

// An adapter pulled out during attempt 1: the library closes the link and offers to connect again,
// which waits for the sequence. Attempts 2 and 3 used to meet a closed link and fail at once; the
// sequence opens the link again and begins programming anew.
TEST_F(ReprogrammingSequenceTest, ALinkTheLibraryClosedIsOpenedAgainForTheNextAttempt) {
  constexpr int kLinkLost = -2;  // P08
  link_.QueueProgramResults({kLinkLost, 0});
  dialogs_.WhileShown([this](const ScriptedDialogs::Shown&) { link_.SetConnected(false); });
  EXPECT_EQ(Run(goodFile_), Outcome::Programmed);
  std::vector<std::string> sequence;
  for (const ScriptedLink::Call& call : link_.Calls()) {
    if (call.operation == "Connect" || call.operation == "BeginProgramming" ||
        call.operation == "ProgramFromMemory") {
      sequence.push_back(call.operation);
    }
  }
  EXPECT_EQ(sequence,
            (std::vector<std::string>{"Connect", "BeginProgramming", "ProgramFromMemory", "Connect",
                                      "BeginProgramming", "ProgramFromMemory"}));
}

TEST_F(ReprogrammingSequenceTest, TheLibraryGetsTheDecryptedBufferWithTheNumbers201) {
  ASSERT_EQ(Run(goodFile_), Outcome::Programmed);
  const auto program = std::find_if(
      link_.Calls().begin(), link_.Calls().end(),
      [](const ScriptedLink::Call& call) { return call.operation == "ProgramFromMemory"; });
  ASSERT_NE(program, link_.Calls().end());
  const QByteArray plain = firmwarefiles::SRecords(30, 5, 1);
  EXPECT_EQ(program->arguments, (std::vector<std::int64_t>{plain.size() + 4, 2, 0, 1}));
}

TEST_F(ReprogrammingSequenceTest, ARefusedFileOrLinkWritesNothingToTheUnit) {
  const QString upperCase = dir_.filePath(QStringLiteral("FIRMWARE.F34"));
  const QString otherModel = dir_.filePath(QStringLiteral("firmware.f68"));
  const QString damaged = dir_.filePath(QStringLiteral("damaged.f34"));
  const QString truncated = dir_.filePath(QStringLiteral("truncated.f34"));
  QByteArray bytes = firmwarefiles::Firmware(30, 5, 1);
  ASSERT_TRUE(firmwarefiles::Write(upperCase, bytes));
  ASSERT_TRUE(firmwarefiles::Write(otherModel, firmwarefiles::Firmware(31, 5, 1)));
  ASSERT_TRUE(firmwarefiles::Write(truncated, bytes.left(bytes.size() / 2)));
  bytes[300] = static_cast<char>(bytes[300] ^ 0x01);
  ASSERT_TRUE(firmwarefiles::Write(damaged, bytes));
  struct Case {
    const char* what;
    QString path;
    bool connectRefused;
    const char* code;
  };
  const Case cases[] = {
      {"no link", goodFile_, true, "P01"},
      {"extension in capitals", upperCase, false, "P02"},
      {"another model's file", otherModel, false, "P02"},
      {"missing file", dir_.filePath(QStringLiteral("missing.f34")), false, "P03"},
      {"damaged file", damaged, false, "P04"},
      {"truncated file", truncated, false, "P04"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dialogs_.Clear();
    link_.ClearCalls();
    if (c.connectRefused) link_.Refuse("Connect");
    EXPECT_EQ(Run(c.path), Outcome::NotStarted);
    link_.AcceptAll();
    EXPECT_EQ(Boxes(), QStringList(QStringLiteral("Main: ") + Text(kTextProgrammingImpossible) +
                                   QStringLiteral("\n(ERR.CODE: %1)").arg(QLatin1String(c.code))));
    EXPECT_EQ(Count("ProgramFromMemory"), 0);
    EXPECT_EQ(Count("BeginProgramming"), 0);
    // Only the unit's own serial number is read and stored back (which, as every setter does,
    // clears the certified bit) before the file is opened.
    for (const std::string& exchange : link_.Exchanges()) {
      if (exchange.rfind("Write", 0) == 0) {
        EXPECT_TRUE(exchange.rfind("WriteElement 0 ", 0) == 0 || exchange == "WriteElement 53 0 0")
            << exchange;
      }
    }
  }
}

TEST_F(ReprogrammingSequenceTest, AUnitThatDoesNotComeBackKeepsItsFirmwareWithoutTheConfiguration) {
  link_.ComeBackOnAutoReconnect(false);
  dialogs_.QueueAnswer(MessageAnswer::Yes);
  dialogs_.QueueAnswer(MessageAnswer::No);
  EXPECT_EQ(Run(goodFile_), Outcome::ConfigurationNotRestored);
  const QString c01 = QStringLiteral("Main: ") + Text(kTextConfigurationNotRestored) +
                      QStringLiteral("\n(ERR.CODE: C01)");
  EXPECT_EQ(Boxes(), QStringList({c01, c01}));
  EXPECT_EQ(dialogs_.History().back().buttons, MessageButtons::YesNo);
  EXPECT_EQ(Count("Write"), 0);
  EXPECT_EQ(Count("EndProgramming"), 1);
  EXPECT_TRUE(view_.events.contains(QStringLiteral("close")));
}

TEST_F(ReprogrammingSequenceTest, AUnitThatCannotBeIdentifiedIsLeftWithoutTheConfiguration) {
  link_.Refuse("ReadIdentity");
  EXPECT_EQ(Run(goodFile_), Outcome::UnitNotIdentified);
  EXPECT_EQ(Boxes(), QStringList(QStringLiteral("Main: ") + Text(kTextIdentifyFailed) +
                                 QStringLiteral("\n(ERR.CODE: C02)")));
  EXPECT_EQ(Count("Write"), 0);
  EXPECT_EQ(Count("EndProgramming"), 1);
  EXPECT_EQ(link_.IsConnected(), 0);
}

// The wait window's bar used to stand at 100 % for seconds while the unit restarted and took its
// configuration, and the window then closed without a word. The bar reads 100 % only once all is
// done, and the technician is told then, once; never after a failure.
TEST_F(ReprogrammingSequenceTest, TheEndIsToldOnceAndTheBarReachesItLast) {
  const QString done = Text(kTextReprogrammingDone);
  enum class After { Nothing, UnitStaysAway, WritesRefused };
  struct Case {
    const char* what;
    std::vector<int> results;
    bool memoryIsTheUnits;
    After after;
    Outcome outcome;
    QString told;  // the success box; empty: none
  };
  const Case cases[] = {
      {"programmed, memory written back", {0}, true, After::Nothing, Outcome::Programmed, done},
      {"programmed, the unit's configuration read",
       {0},
       false,
       After::Nothing,
       Outcome::Programmed,
       done + "\n" + Text(kTextConfigurationReadFromUnit)},
      {"a second attempt programs", {1, 0}, true, After::Nothing, Outcome::Programmed, done},
      {"every attempt fails", {-7, -7, -7}, true, After::Nothing, Outcome::ProgrammingFailed, {}},
      {"the unit does not come back",
       {0},
       true,
       After::UnitStaysAway,
       Outcome::ConfigurationNotRestored,
       {}},
      {"the configuration is refused",
       {0},
       true,
       After::WritesRefused,
       Outcome::ConfigurationNotTransferred,
       {}},
  };
  const QByteArray serial = data().GetEcuSerial();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    link_.AcceptAll();
    link_.SetConnected(true);
    link_.ComeBackOnAutoReconnect(c.after != After::UnitStaysAway);
    link_.QueueProgramResults(c.results);
    data().SetConfigurationOrigin(true, c.memoryIsTheUnits ? serial : QByteArray("ANOTHER"));
    dialogs_.Clear();
    view_.events.clear();
    for (int i = 0; i < 4; ++i) dialogs_.QueueAnswer(MessageAnswer::No);  // no retries
    messenger_.Clear();
    WaitBarWatch watch(messenger_);
    view_.watch = &watch;
    watch.Watch(link_, clock_);
    // The library's progress: an image taken ends at 100 %.
    std::size_t attempt = 0;
    bool programmed = false;
    link_.RefuseWhen([&](const ScriptedLink::Call& call) {
      if (call.operation == "ProgramFromMemory") {
        messenger_.SendToActiveWindow(kMsgProgress, 50, 0);
        programmed = c.results[attempt++] == 0;
        if (programmed) messenger_.SendToActiveWindow(kMsgProgress, 100, 0);
      }
      return programmed && c.after == After::WritesRefused && call.operation.rfind("Write", 0) == 0;
    });

    EXPECT_EQ(Run(goodFile_), c.outcome);

    clock_.SetAfterSleep({});
    view_.watch = nullptr;
    EXPECT_EQ(watch.FullBeforeTheEnd(), std::vector<std::string>{}) << "at 100 % and still working";
    const QStringList told = Boxes().filter("Main: " + done);
    EXPECT_EQ(told, c.told.isEmpty() ? QStringList() : QStringList("Main: " + c.told));
    if (c.outcome == Outcome::Programmed) {
      EXPECT_EQ(Boxes().back(), "Main: " + c.told) << "the last word";
      EXPECT_EQ(dialogs_.History().back().icon, MessageIcon::Information);
      EXPECT_EQ(watch.BarsAtClose(), std::vector<int>{100});
      EXPECT_TRUE(view_.events.contains("configuration " + Text(kTextUnitRestarting)));
    }
  }
}

}  // namespace
