// Transfers with the control unit (a scripted one): the session commands, the rules that only
// apply to the unit, the injector check and the retry after a failed exchange.

#include <QDate>
#include <algorithm>

#include "TransferFixture.h"
#include "platform/WindowMessages.h"

namespace {

using Texts = std::vector<std::string>;

class UnitTransfer : public TransferFixture {
 protected:
  // Exact match against the recorded exchange texts.
  bool Called(const std::string& text) const {
    const Texts exchanges = link_.Exchanges();
    return std::find(exchanges.begin(), exchanges.end(), text) != exchanges.end();
  }
  // Counts the exchanges starting with prefix; rfind from position 0 only matches at the start.
  int Count(const std::string& prefix) const {
    const Texts exchanges = link_.Exchanges();
    return static_cast<int>(std::count_if(exchanges.begin(), exchanges.end(),
                                          [&](const auto& e) { return e.rfind(prefix, 0) == 0; }));
  }
  // The day count from the epoch date in the code, which is the form checked in the "Write 542"
  // exchange.
  static int Today() { return static_cast<int>(QDate(1899, 12, 30).daysTo(QDate::currentDate())); }
};

TEST_F(UnitTransfer, WritingOpensTheSessionClearsStatesStampsTheDateAndRestarts) {
  // Nonzero diagnosis states, so the cleared WriteBlock 20765 shows the write resets them.
  for (int i = 0; i < 5; ++i) Preset(29, i, 9);
  // The timer runs before the transfer, so isActive afterwards shows it was restarted.
  data().TimerIO.start();
  ASSERT_TRUE(Transfer(TxWriteEcu | TxClearVirgin));
  const Texts exchanges = link_.Exchanges();
  ASSERT_FALSE(exchanges.empty());
  EXPECT_EQ(exchanges.front(), "Command 17 0");
  EXPECT_TRUE(Called("WriteBlock 20765 0 0 0 0 0")) << "diagnosis states always cleared";
  EXPECT_TRUE(Called("Write 542 " + std::to_string(Today())));
  EXPECT_TRUE(Called("Command 18 0"));
  EXPECT_FALSE(Called("Write 633 2560")) << "the time base is never written";
  EXPECT_EQ(Count("Write 21 "), 0) << "nor the family";
  // 48 exchanges: the 64 note characters pack into 48 bytes, four characters per three bytes.
  EXPECT_EQ(Count("WriteElement 27 "), 48) << "the note byte by byte";
  // 13 rows because SetUp's command 4 reply gives 13 rows.
  EXPECT_EQ(Count("WriteRow 49492 "), 13) << "the k-map row by row";
  EXPECT_TRUE(Called("Read 1")) << "the not-configured bit is read ...";
  EXPECT_TRUE(Called("Write 1 0")) << "... and cleared";
  EXPECT_TRUE(data().TimerIO.isActive()) << "the refresh timer runs again";
  EXPECT_FALSE(data().ConfigModified);
}

TEST_F(UnitTransfer, ReadingTakesTheUnitsValuesAndMarksTheConfiguration) {
  link_.SetUnitScalar(528, 2100);
  link_.SetUnitVector(1597, {700, 1400});
  // Two columns and last row 2 mean three rows, hence three ReadElement 8532 exchanges.
  link_.SetCommandReply(4, {2, 3});  // two columns, rows 0 ... 2
  link_.SetUnitValue(124, 0, 1, 2);  // coefficients in word scale
  link_.SetUnitVector(1660, {3000, -60});
  ASSERT_TRUE(Transfer(TxReadEcu));
  EXPECT_EQ(data().Image().Get(528), 2100);
  EXPECT_EQ(data().GetKMapColCount(), 2);
  EXPECT_EQ(data().GetKMapLastRow(), 2);
  EXPECT_EQ(Values(1597, 2), (std::vector<std::int32_t>{700, 1400}));
  EXPECT_TRUE(Called("Read 10045")) << "the column axis sized by the unit's columns";
  EXPECT_EQ(Count("ReadElement 8532 "), 3) << "one exchange per map row of two columns";
  EXPECT_FALSE(data().CompactGasTable());
  EXPECT_EQ(Values(1660, 2), (std::vector<std::int32_t>{3000, -60}));
  EXPECT_TRUE(data().ConfigModified);
  EXPECT_FALSE(Called("Command 18 0")) << "a read does not restart the unit";
}

TEST_F(UnitTransfer, CoefficientsFollowTheUnitsWidth) {
  // The image is in word scale while the unit reports width 1, so the write converts. Worked: 3000
  // / 30 = 100, -4000 / 30 = -133 → -128 and 29 → 0.
  data().SetCompactGasTable(false);
  for (int i = 0; i < 15; ++i) Preset(1660, i, i == 0 ? 3000 : (i == 1 ? -4000 : 29));
  ASSERT_TRUE(Transfer(TxWriteEcu));
  EXPECT_TRUE(Called("WriteBlock 62844 100 -128 0 0 0 0 0 0 0 0 0 0 0 0 0"));
  EXPECT_TRUE(data().CompactGasTable());

  link_.SetUnitValue(124, 0, 1, 2);
  ASSERT_TRUE(Transfer(TxWriteEcu));
  // At width 2 the byte values go back to words: 100 × 30 = 3000 and -128 × 30 = -3840.
  EXPECT_TRUE(Called("WriteBlock 63356 3000 -3840 0 0 0 0 0 0 0 0 0 0 0 0 0"));

  link_.SetUnitValue(124, 0, 1, 0);
  // No declines the retry offered after the failed read.
  dialogs_.QueueAnswer(MessageAnswer::No);
  EXPECT_FALSE(Transfer(TxWriteEcu)) << "a width below 1 is a read error";
}

TEST_F(UnitTransfer, MissingNoteParameterStopsTheNoteExchange) {
  data().SetConfigNotes("HELLO");
  // Status 4 after the first note exchange makes the rest of the note be skipped and the note be
  // emptied.
  link_.SetLastStatus(4);
  ASSERT_TRUE(Transfer(TxWriteEcu));
  EXPECT_EQ(Count("WriteElement 27 "), 1);
  EXPECT_TRUE(data().GetConfigNotes().isEmpty());
  ASSERT_TRUE(Transfer(TxReadEcu));
  EXPECT_EQ(Count("ReadElement 27 "), 1);
}

TEST_F(UnitTransfer, MaximumCurrentTimeOfInjectorType23IsCorrected) {
  // Injector type 23 with a maximum current time of 3.8 ms is raised to 6.0 ms, and the read also
  // writes it back to the unit.
  link_.SetUnitVector(148, {23, 23});
  link_.SetUnitVector(586, {Units(3.8), 0});
  ASSERT_TRUE(Transfer(TxReadEcu));
  EXPECT_EQ(data().Image().Get(586), Units(6.0));
  EXPECT_TRUE(Called("WriteBlock 9034 " + std::to_string(Units(6.0)) + " 0"));

  link_.ClearCalls();
  Preset(586, 0, Units(3.8));
  ASSERT_TRUE(Transfer(TxWriteEcu));
  EXPECT_TRUE(Called("WriteBlock 9034 " + std::to_string(Units(6.0)) + " 0"));
}

TEST_F(UnitTransfer, InjectorCheckRefusesAnotherInjectorTypeWithoutRetry) {
  // The image asks for type 23 while the unit reports 16, so nothing may be written. Only an Ok
  // button is shown, with no retry.
  Preset(148, 1, 23);
  link_.SetUnitVector(148, {16, 16});
  EXPECT_FALSE(Transfer(TxCheckInjector | TxWriteEcu));
  ASSERT_EQ(dialogs_.History().size(), 1u);
  EXPECT_EQ(dialogs_.History()[0].text,
            data().StdTextOf(569) + "Zavoli !!!\n" + data().StdTextOf(570) + "Romano !!!");
  EXPECT_EQ(dialogs_.History()[0].buttons, MessageButtons::Ok);
  EXPECT_EQ(Count("Write"), 0) << "nothing written";
}

TEST_F(UnitTransfer, AFailedExchangeOffersARetry) {
  int refusals = 1;
  // Only the first read of 528 is refused; refusals-- turns false after it.
  link_.RefuseWhen([&](const ScriptedLink::Call& call) {
    return call.operation == "Read" && call.arguments[0] == 528 && refusals-- > 0;
  });
  dialogs_.QueueAnswer(MessageAnswer::Yes);
  EXPECT_TRUE(Transfer(TxReadEcu)) << "the second attempt succeeds";
  EXPECT_EQ(dialogs_.MessageTexts(),
            QStringList{data().StdTextOf(514) + " " + data().StdTextOf(70)});

  refusals = 1;
  dialogs_.Clear();
  dialogs_.QueueAnswer(MessageAnswer::No);
  // Parameter 5 is read before 528 fails, so the image keeps 33 even though the transfer fails.
  Preset(5, 0, 0);
  link_.SetUnitScalar(5, 33);
  EXPECT_FALSE(Transfer(TxReadEcu));
  EXPECT_EQ(data().Image().Get(5), 33) << "what was read before the failure stays";
}

TEST_F(UnitTransfer, RefusedRestartFailsWithItsOwnText) {
  // The restart comes after the data, so its failure is followed by the text saying the unit may
  // be incomplete.
  link_.Refuse("Command", 18);
  dialogs_.QueueAnswer(MessageAnswer::No);
  EXPECT_FALSE(Transfer(TxWriteEcu));
  EXPECT_EQ(dialogs_.MessageTexts(),
            (QStringList{data().StdTextOf(515) + " " + data().StdTextOf(70),
                         data().Translator.GetStringCP(516)}));
}

// A write that began with the unit connected never passes it over, at the first attempt or at a
// retry; when the technician gives up after part of it reached the unit, he is told so.
TEST_F(UnitTransfer, AFailedWriteNeverPassesTheUnitOverAndSaysWhatItMayHold) {
  const QString failed = data().StdTextOf(514) + " " + data().StdTextOf(70);
  const QString unreachable = data().StdTextOf(38) + " " + data().StdTextOf(70);
  const QString incomplete = data().Translator.GetStringCP(516);
  struct Case {
    const char* name;
    const char* refusedOperation;
    int refusedCode;
    bool unitComesBack;
    std::vector<MessageAnswer> answers;
    QStringList texts;
  };
  const Case cases[] = {
      {"the retry cannot reach the unit",
       "Write",
       528,
       false,
       {MessageAnswer::Yes, MessageAnswer::No},
       {failed, unreachable, incomplete}},
      {"given up after part of the write",
       "Write",
       528,
       true,
       {MessageAnswer::No},
       {failed, incomplete}},
      {"given up before any write", "Command", 17, true, {MessageAnswer::No}, {failed}},
  };
  // The link is reset for each case, so refusals and answers do not carry over between cases.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    link_.AcceptAll();
    link_.SetConnected(true);
    // Bit 0 of parameter 1 set marks the unit as not configured, and it must still be set after
    // each failure.
    link_.SetUnitScalar(1, 1);  // a fresh unit: not configured yet
    link_.ComeBackOnAutoReconnect(c.unitComesBack);
    link_.Refuse(c.refusedOperation, c.refusedCode);
    dialogs_.Clear();
    for (const MessageAnswer answer : c.answers) dialogs_.QueueAnswer(answer);

    EXPECT_FALSE(Transfer(TxWriteEcu | TxClearVirgin));
    EXPECT_EQ(dialogs_.MessageTexts(), c.texts);
    // The final message is a warning only when it is the incomplete-unit text; otherwise it is an
    // error.
    EXPECT_EQ(dialogs_.History().back().icon,
              c.texts.back() == incomplete ? MessageIcon::Warning : MessageIcon::Error);
    EXPECT_EQ(link_.UnitValue(1) & 1, 1) << "still marked not configured";
  }
}

// A write whose reply the line lost may have been carried out by the unit: giving up after it
// once said nothing when no earlier write had been confirmed.
TEST_F(UnitTransfer, GivingUpAfterTheFirstWriteLostItsReplySaysTheUnitMayBeIncomplete) {
  // Every write is refused with the no-link status, so its reply counts as lost and the unit may
  // have carried it out.
  link_.RefuseWhen([&](const ScriptedLink::Call& call) {
    if (call.operation.rfind("Write", 0) != 0) return false;
    link_.SetLastStatus(ScriptedLink::kStatusNoLink);
    return true;
  });
  dialogs_.QueueAnswer(MessageAnswer::No);
  EXPECT_FALSE(Transfer(TxWriteEcu));
  EXPECT_EQ(dialogs_.MessageTexts(),
            (QStringList{data().StdTextOf(514) + " " + data().StdTextOf(70),
                         data().Translator.GetStringCP(516)}));
}

TEST_F(UnitTransfer, LoadingAFileWhileConnectedLeavesTheUnitAlone) {
  const struct {
    QByteArray text;
    bool certified;
  } cases[] = {{"[Generale]\r\nUfficiale=0\r\n", false}, {"[Lambda]\r\nRifLambda=30\r\n", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.constData());
    link_.ClearCalls();
    // The unit's value for 53 differs from the image, so any exchange with it would show.
    link_.SetUnitValue(53, 0, 0, 0x41);
    data().Image().Set(53, 0, c.certified ? 0 : 0x80);
    ASSERT_TRUE(Transfer(TxReadFile, WriteConfigFile(QStringLiteral("car.g34"), c.text)));
    EXPECT_EQ(Certified(), c.certified) << "the bit the file says, in the image";
    EXPECT_EQ(link_.Exchanges(), Texts{}) << "nothing sent to the unit";
    EXPECT_EQ(link_.UnitValue(53), 0x41);
  }
}

TEST_F(UnitTransfer, AUnitReadLeavesNoVehicleDescriptionOfTheFileBehind) {
  data().Vehicle() = {1242, 8, 4, 44.5, 2004};
  data().StoreInfoText(2, "EURO4");
  data().StoreInfoText(3, "FIRE");
  Preset(587, 0, 1368);  // the displacement the store holds when the record is read
  link_.SetUnitScalar(587, 1400);
  // The unit's record bytes 2..6 of 53 hold "PANDA", which becomes info text 1.
  for (int i = 0; i < 5; ++i) link_.SetUnitValue(53, 0, 2 + i, "PANDA"[i]);
  ASSERT_TRUE(Transfer(TxReadEcu));
  const VehicleDetails& vehicle = data().Vehicle();
  // The displacement stays at what the store held, while the image takes the unit's 1400 for 587.
  EXPECT_EQ(vehicle.displacement, 1368);
  EXPECT_EQ(vehicle.valves, 0);
  EXPECT_EQ(vehicle.cylinders, 0);
  EXPECT_EQ(vehicle.power, 0.0);
  EXPECT_EQ(vehicle.year, 0);
  EXPECT_EQ(data().GetInfoText(1), "PANDA");
  EXPECT_EQ(data().GetInfoText(2), "");
  EXPECT_EQ(data().GetInfoText(3), "");
  EXPECT_EQ(data().Image().Get(587), 1400);
}

// Every note byte exchanged with the unit is a progress step of its own.
TEST_F(UnitTransfer, NoteBytesMoveTheProgress) {
  const auto steps = [&](int mode, const QString& file = {}) {
    messenger_.Clear();
    EXPECT_TRUE(Transfer(mode, file, GroupAll, true));
    const auto& messages = messenger_.Messages();
    return std::count_if(messages.begin(), messages.end(),
                         [](const auto& m) { return m.message == kMsgProgress; });
  };
  // Writing a file exchanges no note bytes, so it is the baseline for both unit transfers.
  const auto withoutNoteBytes = steps(TxWriteFile, FilePath("progress.g34"));
  // 48 more steps each way, one for each packed note byte.
  EXPECT_EQ(steps(TxWriteEcu), withoutNoteBytes + 48);
  EXPECT_EQ(steps(TxReadEcu), withoutNoteBytes + 48);
}

}  // namespace

namespace {

TEST_F(UnitTransfer, WritingWithTheLinkDownPassesTheUnitOver) {
  link_.SetConnected(false);
  // Every exchange is refused and the link is down, so the unit's write is skipped instead of
  // failing.
  link_.RefuseWhen([](const ScriptedLink::Call&) { return true; });  // no unit answers
  EXPECT_TRUE(Transfer(TxReadFile | TxWriteEcu, {}, GroupAll));
  EXPECT_TRUE(dialogs_.History().empty()) << "nothing to retry: the unit is simply not there";
  // Shows the file read still ran, loading its value for 528.
  EXPECT_EQ(data().Image().Get(528), 1600) << "the file's side ran";
}

}  // namespace
