// End to end: the connection commands and the refresh with the real communication library and
// base configurations against ecusim over a pseudo-terminal.

#include <algorithm>
#include <array>

#include "ConnectionFixture.h"
#include "contracts/ParameterNumbers.h"
#include "l10n/TextIds.h"
#include "link/ProgramVersion.h"
#include "platform/WindowMessages.h"

namespace {

using datastore::kParamUnitState;
constexpr const char* kFactorySerial = "7Hk2Qz9LmP4xT1vB8nRw";  // ecusim's configured unit

using EcusimConnection = ConnectionFixture;

TEST_F(EcusimConnection, EveryRefusedUnitLeavesTheBaseConfigurationOfModel30) {
  struct Case {
    const char* name;
    QStringList arguments;  // empty: no unit at all
    int firstText;
    int secondText;
    const char* code;
    bool programmingOffered;
    const char* builtinText;  // in the default language, where the case shows it
  };
  const QString tooNew = QString::number(OwnProgramVersion() + 1);
  const Case cases[] = {
      {"no unit",
       {},
       38,
       40,
       "C01",
       false,
       "Impossibile connettersi.\nControllare il collegamento.\n(ERR.CODE: C01)"},
      {"no valid application", {"--no-application"}, 38, 619, "C05", true, nullptr},
      {"unsupported model", {"--model", "42"}, 55, 38, "C03", false, nullptr},
      {"program too old", {"--min-tool-version", tooNew}, 38, 56, "C04", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.arguments.isEmpty()) {
      StartWithoutUnit();
    } else {
      StartOnEcusim(c.arguments);
    }
    if (HasFatalFailure()) return;

    connection().Connect();

    ASSERT_FALSE(dialogs_.History().empty());
    const auto& box = dialogs_.History().back();
    EXPECT_EQ(box.text, ErrorText(c.firstText, c.secondText, c.code));
    if (c.builtinText != nullptr) {
      EXPECT_EQ(box.text, QString::fromUtf8(c.builtinText));
    }
    EXPECT_EQ(box.caption, RecordingConnectionView::kCaption);
    EXPECT_EQ(box.icon, MessageIcon::Error);
    EXPECT_FALSE(data().VirEzivevezur.Link()->IsConnected());
    EXPECT_EQ(data().EcuIdentity()[1], 30);
    EXPECT_EQ(data().GetConfigTitle(), "BASE 30 GPL SEQ INJ 0");
    EXPECT_FALSE(data().ConfigModified);
    EXPECT_TRUE(data().TimerIO.isActive());
    EXPECT_EQ(view_.Calls().contains("programming"), c.programmingOffered);
    EXPECT_EQ(view_.Calls().last(), c.programmingOffered ? "programming" : "cursor normal");
    EXPECT_TRUE(view_.Calls().filter("wait ").isEmpty());
    TearDown();
    dialogs_.Clear();
    view_.Clear();
  }
}

TEST_F(EcusimConnection, AFreshUnitGetsANewSerialAndItsBaseConfiguration) {
  StartOnEcusim({"--fresh", "--model", "38"});
  connection().Connect();

  EXPECT_TRUE(dialogs_.History().empty()) << dialogs_.MessageTexts().join(" / ").toStdString();
  ASSERT_TRUE(data().VirEzivevezur.Link()->IsConnected());
  EXPECT_EQ(Unit(kParamUnitState) & 1, 0) << "configured now";
  const QByteArray serial = UnitSerial();
  EXPECT_EQ(serial.size(), 20);
  EXPECT_NE(serial, "SerialNumberNotInEcu");
  EXPECT_EQ(data().GetEcuSerial(), serial);
  EXPECT_EQ(Unit(52), 5) << "six cylinders on a model 38";
  EXPECT_TRUE(data().GetConfigTitle().startsWith("BASE 38 GPL SEQ"));
  EXPECT_EQ(view_.Calls().filter("update|! ").size(), 1);
  EXPECT_EQ(view_.Calls().last(), "cursor normal");
  EXPECT_TRUE(data().TimerIO.isActive());
}

TEST_F(EcusimConnection, AConfiguredUnitIsReadAndKeepsItsSerial) {
  StartOnEcusim({});
  connection().Connect();

  EXPECT_TRUE(dialogs_.History().empty()) << dialogs_.MessageTexts().join(" / ").toStdString();
  ASSERT_TRUE(data().VirEzivevezur.Link()->IsConnected());
  EXPECT_EQ(UnitSerial(), kFactorySerial);
  EXPECT_EQ(data().GetEcuSerial(), kFactorySerial);
  EXPECT_EQ(data().GetConfigTitle(), "Demo installation");
  EXPECT_EQ(data().EcuIdentity()[1], 30);
  EXPECT_EQ(view_.Calls().filter("update|  ").size(), 1);
}

// Loading the base configuration while linked once wrote its certified bit to the unit.
TEST_F(EcusimConnection, ConnectingLeavesTheUnitsCertifiedBitClear) {
  StartOnEcusim({});
  QorEcuLink& link = *data().VirEzivevezur.Link();
  EcuConnectRecord identity{};
  ASSERT_TRUE(link.Connect(&identity));
  ASSERT_TRUE(link.WriteElement(53, 0, 0)) << "a configuration changed since it was certified";
  link.Disconnect();

  connection().Connect();

  ASSERT_TRUE(dialogs_.History().empty()) << dialogs_.MessageTexts().join(" / ").toStdString();
  std::array<std::int32_t, 30> record{};
  ASSERT_TRUE(link.Read(123189, record.data(), sizeof record));
  EXPECT_EQ(record[0] & 0x80, 0) << "the unit's status byte";
  EXPECT_EQ(data().GetCertifiedFlag(), 0) << "the image read from the unit";
}

TEST_F(EcusimConnection, ResetFromThePcRebuildsTheUnitAndKeepsItsSerial) {
  StartOnEcusim({});
  connection().Connect();
  ASSERT_TRUE(dialogs_.History().empty());
  ASSERT_EQ(data().GetConfigTitle(), "Demo installation");
  dialogs_.QueueAnswer(MessageAnswer::Yes);

  connection().ResetFromPc();

  EXPECT_EQ(dialogs_.MessageTexts(), QStringList{Text(79)});
  ASSERT_TRUE(data().VirEzivevezur.Link()->IsConnected());
  EXPECT_EQ(Unit(kParamUnitState) & 1, 0);
  EXPECT_EQ(UnitSerial(), kFactorySerial);
  EXPECT_TRUE(data().GetConfigTitle().startsWith("BASE 30 ")) << data().GetConfigTitle().data();
  EXPECT_FALSE(data().ConfigModified);
}

TEST_F(EcusimConnection, TheRefreshReadsTheLiveBlock) {
  StartOnEcusim({"--driver", "idle"});
  connection().Connect();
  ASSERT_TRUE(data().VirEzivevezur.Link()->IsConnected());
  data().TimerIO.stop();

  data().SetLiveCode(1);
  data().TimerIOTimer();
  const auto& block = data().GetLiveBuffer();
  EXPECT_TRUE(std::any_of(block.begin(), block.end(), [](std::uint8_t b) { return b != 0; }));
  EXPECT_EQ(data().PreviousLiveCode(), 1u);
  EXPECT_EQ(data().GetLiveRecord().size(), 50u);  // the whole record the unit sent
}

// A unit that stops answering past the recovery wait: the library closes the link, says why and
// asks whether to connect again; the refresh adds no box of its own (it used to add "... errore
// 2.", a wrong reason, standing over the reconnection). Yes asks the main window to connect; the
// unit, back by then, is connected again with its serial, and nothing was written to it.
class LinkLostForGood : public ConnectionFixture {
 protected:
  void LoseTheLinkAnswering(MessageAnswer answer) {
    StartOnEcusim({"--driver", "idle", "--log-changes"});
    connection().Connect();
    QorEcuLink& link = *data().VirEzivevezur.Link();
    ASSERT_TRUE(link.IsConnected());
    data().TimerIO.stop();
    serial_ = UnitSerial();
    data().SetLiveCode(1);
    data().TimerIOTimer();
    data().SetLiveCode(TStreamDati::kSerialWatchCode);
    link.SetLinkParamA(2);      // attempts
    link.SetLinkParamB(100);    // reply time-out, ms
    link.SetLinkParamC(0, 50);  // settle time and probe time-out, ms
    server_->Freeze();
    server_->TakeChanges();
    dialogs_.Clear();
    messenger_.Clear();
    dialogs_.QueueAnswer(MessageAnswer::Ok);  // the library's message
    dialogs_.QueueAnswer(answer);
    data().TimerIOTimer();

    EXPECT_EQ(dialogs_.MessageTexts(),
              QStringList({Text(kTextReconnectFailed), Text(kTextAskReconnect)}));
    EXPECT_FALSE(link.IsConnected());
    EXPECT_EQ(data().PreviousLiveCode(), 1u) << "a lost read does not count as a serial watch";
    server_->Release();
  }
  bool AskedToConnectAgain() const {
    const auto& posted = messenger_.Messages();
    return std::any_of(posted.begin(), posted.end(), [](const RecordingMessenger::Message& m) {
      return m.posted && m.message == kMsgNotify && m.lParam == kNotifyConnectAgain;
    });
  }

  QByteArray serial_;
};

TEST_F(LinkLostForGood, YesConnectsAgainToTheSameUntouchedUnit) {
  LoseTheLinkAnswering(MessageAnswer::Yes);
  EXPECT_TRUE(AskedToConnectAgain());
  dialogs_.Clear();
  dialogs_.QueueAnswer(MessageAnswer::No);
  connection().Connect();  // what the main window does on that message
  EXPECT_TRUE(data().VirEzivevezur.Link()->IsConnected());
  // What was read is not in a file yet: the connect asks about it, and nothing else.
  EXPECT_EQ(dialogs_.MessageTexts(), QStringList{Text(kTextSaveQuestion)});
  EXPECT_EQ(UnitSerial(), serial_);
  EXPECT_TRUE(server_->TakeChanges().isEmpty()) << "the unit was only read";
}

TEST_F(LinkLostForGood, NoLeavesTheLinkClosedWithNothingMoreToRead) {
  LoseTheLinkAnswering(MessageAnswer::No);
  EXPECT_FALSE(AskedToConnectAgain());
  dialogs_.Clear();
  data().TimerIOTimer();
  EXPECT_TRUE(dialogs_.MessageTexts().isEmpty());
  EXPECT_TRUE(server_->TakeChanges().isEmpty());
}

}  // namespace
