// The connection commands against a scripted unit: the save question, the version checks, the
// rebuild of a unit that is not configured yet and the reset from the PC.

#include <QRegularExpression>
#include <optional>

#include "ConnectionFixture.h"
#include "contracts/ParameterNumbers.h"
#include "l10n/TextIds.h"
#include "link/ProgramVersion.h"

namespace {

using datastore::kParamCylinders;
using datastore::kParamEcuFamily;
using datastore::kParamInjectorType;
using datastore::kParamOptionWords;
using datastore::kParamUnitState;
// A parameter whose elements 4 and 5 depend on whether a pressure sensor is present.
constexpr int kMapSensor = 1656;
// The unit answers these two codes with the minimum and the recommended program version.
constexpr int kMinimumVersion = 588;
constexpr int kRecommendedVersion = 603;
// The serial a unit carries when it has none of its own.
constexpr const char* kNoSerial = "SerialNumberNotInEcu";

class ScriptedConnection : public ConnectionFixture {
 protected:
  // Each test starts from a scripted unit that is ready, disconnected and comes back at once after
  // a restart.
  void SetUp() override {
    StartScripted();
    link_.SetUnitScalar(633, 2560);      // time base
    link_.SetUnitValue(124, 0, 1, 1);    // pressure coefficients one byte wide
    link_.SetCommandReply(4, {12, 13});  // k-map of 12 columns, 13 rows
  }

  void SetUnitSerial(const QByteArray& serial) {
    // Fills all 20 elements and pads with zeros, so "ABC123" leaves 14 zero elements after it.
    for (int i = 0; i < 20; ++i) link_.SetUnitValue(0, 0, i, i < serial.size() ? serial[i] : 0);
  }
  QByteArray UnitSerialText() const {
    QByteArray serial;
    // Stops at 20 characters or at the first zero, reading back what SetUnitSerial wrote.
    for (int i = 0; i < 20 && link_.UnitValue(0, 0, i) != 0; ++i)
      serial.append(static_cast<char>(link_.UnitValue(0, 0, i)));
    return serial;
  }
  bool LinkOpen() { return data().VirEzivevezur.Link()->IsConnected() != 0; }
  // Matches a whole recorded exchange text, such as "Connect" or "Write 1 65".
  bool Exchanged(const std::string& text) const {
    const auto exchanges = link_.Exchanges();
    return std::find(exchanges.begin(), exchanges.end(), text) != exchanges.end();
  }
};

TEST_F(ScriptedConnection, TheSaveQuestionComesFirstAndCancelLeavesTheLinkAlone) {
  struct Case {
    const char* name;
    bool modified;
    std::optional<MessageAnswer> answer;  // none: no question expected
    bool saves;
    bool connects;
  };
  const Case cases[] = {
      {"unchanged", false, std::nullopt, false, true},
      {"yes", true, MessageAnswer::Yes, true, true},
      {"no", true, MessageAnswer::No, false, true},
      {"cancel", true, MessageAnswer::Cancel, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case resets the link, its call record, the dialogs and the view, so nothing carries
    // over from the case before.
    link_.SetConnected(false);
    link_.ClearCalls();
    dialogs_.Clear();
    view_.Clear();
    data().ConfigModified = c.modified;
    if (c.answer) dialogs_.QueueAnswer(*c.answer);

    connection().Connect();

    if (c.answer) {
      ASSERT_FALSE(dialogs_.History().empty());
      // The save question must be the first box, before anything touches the link.
      const auto& box = dialogs_.History().front();
      EXPECT_EQ(box.text, Text(kTextSaveQuestion));
      EXPECT_EQ(box.caption, RecordingConnectionView::kCaption);
      EXPECT_EQ(box.icon, MessageIcon::Warning);
      EXPECT_EQ(box.buttons, MessageButtons::YesNoCancel);
    } else {
      EXPECT_TRUE(dialogs_.History().empty());
    }
    // The view is asked to save only when the answer is Yes.
    EXPECT_EQ(view_.Calls().contains("save"), c.saves);
    EXPECT_EQ(Exchanged("Connect"), c.connects);
    // Cancel stops everything: no link calls, no view calls, and the configuration stays marked as
    // modified.
    if (!c.connects) {
      EXPECT_TRUE(link_.Calls().empty()) << "the link is not touched";
      EXPECT_TRUE(view_.Calls().isEmpty());
      EXPECT_TRUE(data().ConfigModified);
    }
  }
}

TEST_F(ScriptedConnection, TheRecommendedVersionWarnsAndRefusedVersionReadsCountAsZero) {
  const int own = OwnProgramVersion();
  ASSERT_GT(own, 0);
  struct Case {
    const char* name;
    int minimum;
    int recommended;
    bool refuseReads;
    QStringList boxes;
  };
  // Minimum met but a newer version recommended gives one warning made of texts 57 and 56. When
  // both version reads are refused they count as zero, which is below the program's own version,
  // so no box appears.
  const Case cases[] = {
      {"minimum met, newer recommended", own, own + 1, false, {Text(57) + "\n" + Text(56)}},
      {"both met", own, own, false, {}},
      {"both refused", own + 1, own + 1, true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears refusals set by the previous case.
    link_.AcceptAll();
    link_.SetConnected(false);
    dialogs_.Clear();
    data().ConfigModified = false;
    link_.SetUnitScalar(kMinimumVersion, c.minimum);
    link_.SetUnitScalar(kRecommendedVersion, c.recommended);
    if (c.refuseReads) {
      link_.Refuse("Read", kMinimumVersion);
      link_.Refuse("Read", kRecommendedVersion);
    }

    connection().Connect();

    EXPECT_EQ(dialogs_.MessageTexts(), c.boxes);
    if (!c.boxes.isEmpty()) {
      EXPECT_EQ(dialogs_.History().front().icon, MessageIcon::Warning);
    }
    // In every case the connection goes on to the end and starts the refresh timer.
    EXPECT_TRUE(LinkOpen()) << "the connection goes on";
    EXPECT_TRUE(data().TimerIO.isActive());
  }
}

TEST_F(ScriptedConnection, AUnitNotConfiguredYetIsRebuiltFromItsBaseConfiguration) {
  struct Case {
    const char* name;
    std::array<std::uint8_t, 5> identity;
    std::uint32_t optionWordA;
    const char* titleStart;
    int cylindersRaw;
    bool pressureSensor;
  };
  // Byte 1 of the identity is the model, except in the third case, where byte 1 holds 3 and the
  // model 31 is in byte 4. The raw cylinder counts are 3 for four cylinders and 5 for six.
  const Case cases[] = {
      {"four cylinders", {7, 30, 8, 4, 0}, 0, "BASE 30 ", 3, false},
      {"six cylinders with a pressure sensor", {7, 38, 8, 4, 0}, 0x10, "BASE 38 ", 5, true},
      {"family byte, model in byte 4", {7, 3, 8, 4, 31}, 0, "BASE 31 ", 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    link_.SetConnected(false);
    dialogs_.Clear();
    view_.Clear();
    link_.SetIdentity(c.identity);
    // Not configured, and another bit that must stay.
    link_.SetUnitScalar(kParamUnitState, 0x41);
    // Option word A is 0x10 only in the pressure-sensor case.
    link_.SetUnitVector(kParamOptionWords, {static_cast<std::int32_t>(c.optionWordA), 0});
    // The port the link reports must be stored as the ComPort setting.
    link_.SetPort(5);
    SetUnitSerial(kNoSerial);

    connection().Connect();

    EXPECT_TRUE(dialogs_.History().empty()) << dialogs_.MessageTexts().join(" / ").toStdString();
    EXPECT_TRUE(data().GetConfigTitle().startsWith(c.titleStart)) << data().GetConfigTitle().data();
    EXPECT_EQ(link_.UnitValue(kParamUnitState), 0x40) << "only the not-configured bit is cleared";
    EXPECT_EQ(link_.UnitValue(kParamCylinders), c.cylindersRaw);
    const QByteArray serial = UnitSerialText();
    EXPECT_EQ(serial.size(), 20);
    EXPECT_NE(serial, kNoSerial);
    // The new serial is 20 letters and digits.
    EXPECT_TRUE(
        QRegularExpression("^[0-9A-Za-z]{20}$").match(QString::fromLatin1(serial)).hasMatch());
    EXPECT_EQ(data().GetEcuSerial(), serial);
    EXPECT_EQ(link_.UnitValue(kMapSensor, 0, 4), c.pressureSensor ? -108 : 35);
    EXPECT_EQ(link_.UnitValue(kMapSensor, 0, 5), c.pressureSensor ? 542 : 826);
    if (c.pressureSensor) {
      EXPECT_EQ(data().GetOption(14), 1);
      EXPECT_EQ(data().GetOption(13), 0);
      // Under the mask 0x2010 the unit holds bit 0x10 set and bit 0x2000 clear.
      EXPECT_EQ(link_.UnitValue(kParamOptionWords) & 0x2010, 0x10) << "the unit holds the options";
    }
    EXPECT_EQ(data().VevOravurudOvod.GetIntData("ComPort"), 5);
    // The rebuild shows exactly this sequence of calls, built from texts 49, 75, 59 and 52.
    EXPECT_EQ(
        view_.Calls(),
        (QStringList{"cursor busy",
                     "wait 10001|  " + Text(49) + "|" + Text(75) + "| " + Text(59) + " ",
                     "update|! " + Text(49) + "|" + Text(52), "status", "close", "cursor normal"}));
    EXPECT_TRUE(data().TimerIO.isActive());
  }
}

TEST_F(ScriptedConnection, ARebuiltUnitKeepsASerialItHasAndIsNotWrittenWithoutOne) {
  struct Case {
    const char* name;
    const char* unitSerial;
    bool refuseSerialRead;
    const char* serialAfter;  // null: a new one
    QStringList boxes;
  };
  // A full serial and a shorter one are both kept. When the serial read at 82176 is refused, the
  // connection fails with C01 and the state keeps its not-configured value.
  const Case cases[] = {
      {"own serial kept", "KEEP0000000000000001", false, "KEEP0000000000000001", {}},
      {"short serial kept", "ABC123", false, "ABC123", {}},
      {"unreadable serial",
       "KEEP0000000000000001",
       true,
       "KEEP0000000000000001",
       {ErrorText(38, 40, "C01")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    link_.AcceptAll();
    link_.SetConnected(false);
    dialogs_.Clear();
    // State 1 holds only the not-configured bit, which sends the connection down the rebuild path.
    link_.SetUnitScalar(kParamUnitState, 1);
    SetUnitSerial(c.unitSerial);
    if (c.refuseSerialRead) link_.Refuse("Read", 82176);

    connection().Connect();

    EXPECT_EQ(dialogs_.MessageTexts(), c.boxes);
    EXPECT_EQ(UnitSerialText(), c.serialAfter);
    EXPECT_EQ(link_.UnitValue(kParamUnitState), c.refuseSerialRead ? 1 : 0)
        << "no configuration is written without the unit's serial number";
  }
}

TEST_F(ScriptedConnection, AConfiguredUnitIsReadNotRebuilt) {
  // State 0 means configured, so the unit is read rather than rebuilt.
  link_.SetUnitScalar(kParamUnitState, 0);
  SetUnitSerial("READ0000000000000007");
  // Element 2 of parameter 53 starts the title, and the zero after it ends it.
  link_.SetUnitValue(53, 0, 2, 'R');  // title "R"

  connection().Connect();

  EXPECT_TRUE(dialogs_.History().empty());
  EXPECT_EQ(data().GetEcuSerial(), "READ0000000000000007");
  EXPECT_EQ(data().GetConfigTitle(), "R");
  EXPECT_TRUE(data().ConfigModified) << "read from the unit";
  // Neither the serial number nor a configuration is written (that opens a session, 17).
  for (const std::string& exchange : link_.Exchanges()) {
    // rfind with position 0 tests for a prefix, so no exchange may begin with either text.
    EXPECT_NE(exchange.rfind("WriteElement 0 ", 0), 0u) << exchange;
    EXPECT_NE(exchange.rfind("Command 17", 0), 0u) << exchange;
  }
  // The read path records its update with two spaces, whereas the rebuild records "update|! ".
  EXPECT_TRUE(view_.Calls().contains("update|  " + Text(49) + "|" + Text(52)));
}

TEST_F(ScriptedConnection, TheInjectorTypeOfTheHardwareChoosesTheBaseConfiguration) {
  struct Case {
    const char* name;
    int hardwareLevel;
    std::int32_t detected;  // element 0 of parameter 148
    const char* title;
  };
  // Level 0 ignores the detected value and uses type 0. Otherwise the low six bits are used: 0x55
  // & 0x3F = 21, and 0xD7 & 0x3F = 23. Element 1 (18) plays no part here.
  const Case cases[] = {
      {"no hardware level: the default", 0, 0x55, "BASE 30 GPL SEQ INJ 0"},
      {"detected type, low six bits", 1, 0x55, "BASE 30 GPL SEQ INJ 21"},
      {"detected type 23", 2, 0xD7, "BASE 30 GPL SEQ INJ 23"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    link_.SetConnected(false);
    link_.SetUnitScalar(kParamUnitState, 1);
    link_.SetUnitScalar(kParamEcuFamily, c.hardwareLevel);
    link_.SetUnitVector(kParamInjectorType, {c.detected, 18});

    connection().Connect();

    EXPECT_EQ(data().GetConfigTitle(), c.title);
  }
}

TEST_F(ScriptedConnection, ResetFromThePcMarksTheUnitAndRebuildsIt) {
  // 0x40 without the low bit is a configured unit; element 1 of the injector type, 18, is the type
  // the unit was set to.
  link_.SetUnitScalar(kParamUnitState, 0x40);
  link_.SetUnitScalar(kParamEcuFamily, 1);
  link_.SetUnitVector(kParamInjectorType, {0x55, 18});
  SetUnitSerial("KEEP0000000000000001");
  connection().Connect();
  ASSERT_TRUE(dialogs_.History().empty());
  // Marked as modified, but the reset asks no save question.
  data().ConfigModified = true;
  view_.Clear();
  link_.ClearCalls();
  dialogs_.QueueAnswer(MessageAnswer::Yes);

  connection().ResetFromPc();

  ASSERT_EQ(dialogs_.History().size(), 1u) << "no save question: the changes are dropped";
  const auto& question = dialogs_.History().front();
  EXPECT_EQ(question.text, Text(79));
  EXPECT_EQ(question.icon, MessageIcon::Question);
  EXPECT_EQ(question.buttons, MessageButtons::YesNo);
  // 65 is 0x41: the not-configured bit 0x01 added to the 0x40 already there.
  EXPECT_TRUE(Exchanged("Write 1 65")) << "the not-configured bit set, the others kept";
  EXPECT_EQ(link_.UnitValue(kParamUnitState), 0x40) << "rebuilt and configured again";
  EXPECT_EQ(data().GetConfigTitle(), "BASE 30 GPL SEQ INJ 18")
      << "the injector type the unit was set to, not the detected one";
  EXPECT_EQ(UnitSerialText(), "KEEP0000000000000001");
  // The in-progress flag is cleared once ResetFromPc returns.
  EXPECT_FALSE(connection().ResetFromPcInProgress());
  EXPECT_TRUE(LinkOpen());
}

TEST_F(ScriptedConnection, ResetFromThePcWithoutAUnitOrWithoutConsent) {
  struct Case {
    const char* name;
    bool connected;
    MessageAnswer answer;
    bool refuseWrite;
    QStringList boxesAfterQuestion;
    QStringList viewCalls;
  };
  // No leads to nothing at all. A refused state write gives an error box made of texts 80 and 40.
  // Without a unit, the base configuration is loaded under an hourglass cursor.
  const Case cases[] = {
      {"answered no", true, MessageAnswer::No, false, {}, {}},
      {"refused by the unit", true, MessageAnswer::Yes, true, {Text(80) + "\n" + Text(40)}, {}},
      {"no unit", false, MessageAnswer::Yes, false, {}, {"cursor hourglass", "cursor normal"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    link_.AcceptAll();
    link_.SetConnected(c.connected);
    link_.SetUnitScalar(kParamUnitState, 0x40);
    if (c.refuseWrite) link_.Refuse("Write", kParamUnitState);
    data().Image().Set(kParamOptionWords, 0, 0x2);  // option 1: natural gas
    // Element 2 set to 'X' and element 3 to zero make the title "X", which shows whether anything
    // was loaded.
    data().Image().Set(53, 2, 'X');
    data().Image().Set(53, 3, 0);
    dialogs_.Clear();
    view_.Clear();
    link_.ClearCalls();
    dialogs_.QueueAnswer(c.answer);

    connection().ResetFromPc();

    // The first box is the reset question, so only the boxes after it are compared.
    EXPECT_EQ(dialogs_.MessageTexts().mid(1), c.boxesAfterQuestion);
    if (!c.boxesAfterQuestion.isEmpty()) {
      EXPECT_EQ(dialogs_.History().back().icon, MessageIcon::Error);
    }
    EXPECT_EQ(view_.Calls(), c.viewCalls);
    // In every case the unit's state stays 0x40.
    EXPECT_EQ(link_.UnitValue(kParamUnitState), 0x40);
    // ResetFromPc never opens a connection in these cases.
    EXPECT_FALSE(Exchanged("Connect"));
    if (c.connected) {
      EXPECT_EQ(data().GetConfigTitle(), "X") << "nothing loaded";
    } else {
      // Without a unit, the fuel option set in the image chooses the METANO base configuration.
      EXPECT_EQ(data().GetConfigTitle(), "BASE 30 METANO SEQ INJ 0")
          << "the base configuration for the fuel the image holds";
      EXPECT_EQ(data().EcuIdentity()[1], 30);
    }
  }
}

}  // namespace
