// The real library, loaded as the program loads it, against ecusim over a pseudo-terminal.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLibrary>
#include <QRegularExpression>
#include <QThread>
#include <cstring>
#include <functional>

#include "NoticeRecorder.h"
#include "ProgramBuffers.h"
#include "contracts/CommExports.h"
#include "contracts/LinkStatus.h"
#include "link/Virezivevezur.h"
#include "platform/ComponentLibrary.h"
#include "support/EcusimProcess.h"
#include "unit/FirmwareImage.h"

namespace {

constexpr int kChangeOverRpm = 528;           // scalar
// kSerial, kKMapRow and kOptionWords are built as count * 4096 + 256 + parameter; here 20 * 4096 +
// 256 + 0 = 82176 asks for 20 elements of parameter 0.
constexpr int kSerial = 20 * 4096 + 256 + 0;  // 20 characters
constexpr int kTitle = 53;                    // vector of 30
constexpr int kKMap = 84;                     // matrix, 12 columns
// The row code for kKMap covers 12 elements at a time; the row is picked by the index argument of
// WriteRow and ReadElement.
constexpr int kKMapRow = 12 * 4096 + 256 + kKMap;
// 8963 = 2 * 4096 + 256 + 515, the same layout as kSerial and kKMapRow.
constexpr int kOptionWords = 8963;  // parameter 515, two words
// Polling ReadScalar(kState) until it equals kReady is how these tests wait for the unit to be
// ready.
constexpr int kState = 2;
constexpr int kReady = 172;
// Passed as B and as the second C value in Start, so failures on a silent line stay short.
constexpr int kShortTimeoutMs = 150;

// Polls `condition` every 50 ms for at most `ms`.
bool WithinMs(int ms, const std::function<bool()>& condition) {
  QElapsedTimer clock;
  clock.start();
  // The condition is tested before any time check, so it runs at least once even for ms of 0. A
  // true result returns at once, and the wait can overrun ms by one 50 ms sleep.
  while (!condition()) {
    if (clock.elapsed() > ms) return false;
    QThread::msleep(50);
  }
  return true;
}

class EcusimTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // Unregisters notices_ from the library before it is released. TearDown is also called inside
    // tests to start ecusim again, and resetting setNotify_ makes gtest's own later call skip this
    // step.
    if (setNotify_ != nullptr) setNotify_(nullptr, nullptr);
    setNotify_ = nullptr;
    // The loader is released before the ecusim process is stopped.
    loader_.reset();
    server_.reset();
    // Undoes the environment variable and search folder set in Start, so a following Start begins
    // clean.
    qunsetenv("ECU_LINK_DEVICE");
    ComponentLibrary::SetSearchFolder({});
  }

  // Starts ecusim with `arguments`, loads libRAD2005.so and connects to the unit.
  QorEcuLink* Start(const QStringList& arguments, EcuConnectRecord* record = nullptr) {
    // An empty Device() means ecusim gave no pseudo-terminal. Every failing step returns nullptr,
    // which each test checks with ASSERT_NE.
    server_ = std::make_unique<EcusimProcess>(arguments);
    if (server_->Device().isEmpty()) return nullptr;
    // The library opens the device named in ECU_LINK_DEVICE, here the pseudo-terminal of ecusim.
    qputenv("ECU_LINK_DEVICE", server_->Device().toLocal8Bit());
    ComponentLibrary::SetSearchFolder(ECU_BIN_DIR);
    loader_ = std::make_unique<RUviVovederudo>();
    loader_->SetDllName("RAD2005.dll");
    if (!loader_->LoadDll()) return nullptr;
    // Opening the path of an already loaded library gives that same library, so the callback
    // registers with the instance loader_ uses. QLibrary's destructor does not unload, so
    // setNotify_ stays valid after same goes out of scope.
    QLibrary same(QStringLiteral(ECU_BIN_DIR "/libRAD2005.so"));
    setNotify_ = reinterpret_cast<SetNotifyCallbackFn>(same.resolve(kExportSetNotifyCallback));
    if (setNotify_ == nullptr || !setNotify_(&NoticeRecorder::Callback, &notices_)) return nullptr;
    QorEcuLink* link = loader_->Link();
    link->SetLinkParamA(3);
    link->SetLinkParamB(kShortTimeoutMs);
    link->SetLinkParamC(0, kShortTimeoutMs);
    // Connect is always given a record to fill; local is used when the caller passes none.
    EcuConnectRecord local{};
    if (!link->Connect(record != nullptr ? record : &local)) return nullptr;
    return link;
  }

  static int ReadScalar(QorEcuLink* link, int code) {
    std::int32_t value = -1;
    // Tests treat -1 as a failed read; none of the values they expect is -1.
    return link->Read(code, &value, 4) ? value : -1;
  }

  // What the program does while a unit restarts: disconnect, then wait inside the bracket for
  // the link and for the unit to be ready.
  static bool ReconnectAfterRestart(QorEcuLink* link) {
    link->Disconnect();
    link->BeginAutoReconnect();
    // Inside the bracket IsLinkUp reopens a link the program closed, which ordinary operations do
    // not.
    const bool up = WithinMs(5000, [&] { return link->IsLinkUp() != 0; });
    link->EndAutoReconnect();
    // Readiness is polled only after the bracket ends, so a link that is up but not yet ready does
    // not count as success.
    return up && WithinMs(5000, [&] { return ReadScalar(link, kState) == kReady; });
  }

  std::unique_ptr<EcusimProcess> server_;
  std::unique_ptr<RUviVovederudo> loader_;
  SetNotifyCallbackFn setNotify_ = nullptr;
  NoticeRecorder notices_;
};

TEST_F(EcusimTest, EveryOperationReachesTheVirtualUnit) {
  EcuConnectRecord record{};
  QorEcuLink* link = Start({}, &record);
  ASSERT_NE(link, nullptr);
  // Going by the variants test below, byte 0 follows --customer and byte 1 --model. Bytes 2 and 3
  // hold the firmware minor and major, and byte 4 --sub-model; these are ecusim's defaults.
  EXPECT_EQ(std::vector<std::uint8_t>(record.Bytes, record.Bytes + 5),
            (std::vector<std::uint8_t>{7, 30, 8, 4, 0}));
  // A single link state, opened, is reported by Connect.
  EXPECT_EQ(notices_.LinkStates(), std::vector<long>{1});
  EXPECT_EQ(link->IsConnected(), 1);
  EXPECT_EQ(link->IsLinkUp(), 1);
  EXPECT_TRUE(link->IsApplicationValid());
  std::uint8_t identity[6] = {};
  ASSERT_TRUE(link->ReadIdentity(identity, sizeof identity));
  EXPECT_EQ(identity[1], 30);
  // The unit may answer before it is ready, so its state is polled for up to 5 s.
  EXPECT_TRUE(WithinMs(5000, [&] { return ReadScalar(link, kState) == kReady; }));

  std::int32_t serial[20] = {};
  ASSERT_TRUE(link->Read(kSerial, serial, sizeof serial));
  // Each of the 20 characters arrives in its own 32-bit element.
  EXPECT_EQ(serial[0], '7');

  ASSERT_TRUE(link->Write(kChangeOverRpm, 1800));
  EXPECT_EQ(ReadScalar(link, kChangeOverRpm), 1800);

  ASSERT_TRUE(link->WriteElement(kTitle, 2, 'Q'));
  std::int32_t element = 0;
  ASSERT_TRUE(link->ReadElement(kTitle, &element, 2, 4));
  EXPECT_EQ(element, 'Q');

  std::int32_t row[12];
  for (int i = 0; i < 12; ++i) row[i] = 100 + i;
  // Row 3 is written whole, then WriteCell overwrites column 5 of that row. The readback therefore
  // holds 100..111, except back[5], which is 77 rather than 105.
  ASSERT_TRUE(link->WriteRow(kKMapRow, row, 3, sizeof row));
  ASSERT_TRUE(link->WriteCell(kKMap, 3, 5, 77));
  std::int32_t back[12] = {};
  ASSERT_TRUE(link->ReadElement(kKMapRow, back, 3, sizeof back));
  EXPECT_EQ(back[0], 100);
  EXPECT_EQ(back[5], 77);
  EXPECT_EQ(back[11], 111);

  std::int32_t words[2] = {};
  ASSERT_TRUE(link->Read(kOptionWords, words, sizeof words));
  // Flipping the low bit of the second word makes the written value differ from whatever the unit
  // held, so the readback proves the block write took.
  words[1] ^= 1;
  ASSERT_TRUE(link->WriteBlock(kOptionWords, words, sizeof words));
  std::int32_t wordsBack[2] = {};
  ASSERT_TRUE(link->Read(kOptionWords, wordsBack, sizeof wordsBack));
  EXPECT_EQ(wordsBack[1], words[1]);

  std::uint8_t live[50];
  // length goes in as the capacity and comes back as the number of bytes received.
  int length = 50;
  ASSERT_TRUE(link->ReadBlock(1, live, &length));
  EXPECT_EQ(length, 50);
  std::int32_t format = -1;
  ASSERT_TRUE(link->ReadElement(124, &format, 1, 4));
  // ReadByte(124, 1) must equal the low byte of element 1 of parameter 124, read just before.
  EXPECT_EQ(link->ReadByte(124, 1), format & 0xFF);

  std::uint8_t command[16] = {kKMap};
  int count = 1;
  // count goes in and out: one byte is sent and two come back. The first returned byte, 12,
  // matches the column count noted at kKMap.
  ASSERT_TRUE(link->Command(4, command, &count, sizeof command));
  ASSERT_EQ(count, 2);
  EXPECT_EQ(command[0], 12);
  EXPECT_EQ(link->GetLastStatus(), 0);

  link->Disconnect();
  EXPECT_EQ(link->IsConnected(), 0);
  // Disconnect adds the closed state 0 after the opened state 1, and no message text was sent
  // during the whole run.
  EXPECT_EQ(notices_.LinkStates(), (std::vector<long>{1, 0}));
  EXPECT_TRUE(notices_.Texts().empty());
}

TEST_F(EcusimTest, UnitVariantsShowInTheConnectRecord) {
  struct Case {
    QStringList arguments;
    std::vector<std::uint8_t> record;
    bool applicationValid;
  };
  const Case cases[] = {
      {{"--model", "3", "--sub-model", "38", "--customer", "9"}, {9, 3, 8, 4, 38}, true},
      {{"--firmware", "3.2"}, {7, 30, 2, 3, 0}, true},
      {{"--no-application"}, {7, 30, 8, 4, 0}, false},
  };
  for (const Case& c : cases) {
    EcuConnectRecord record{};
    QorEcuLink* link = Start(c.arguments, &record);
    // The arguments go into the failure message, since this test starts three units.
    ASSERT_NE(link, nullptr) << c.arguments.join(' ').toStdString();
    EXPECT_EQ(std::vector<std::uint8_t>(record.Bytes, record.Bytes + 5), c.record);
    EXPECT_EQ(link->IsApplicationValid(), c.applicationValid);
    // Stops this unit and clears the fixture, so the next case can start another.
    TearDown();
  }
}

TEST_F(EcusimTest, AFreshUnitHasNoSerialAndIsNotConfigured) {
  QorEcuLink* link = Start({"--fresh"});
  ASSERT_NE(link, nullptr);
  std::int32_t serial[20] = {};
  ASSERT_TRUE(link->Read(kSerial, serial, sizeof serial));
  std::string text;
  // The 20 elements are turned back into characters; the fresh unit's text fills all 20.
  for (std::int32_t c : serial) text += static_cast<char>(c);
  EXPECT_EQ(text, "SerialNumberNotInEcu");
  // Bit 0 of parameter 1 is set on a fresh unit.
  EXPECT_EQ(ReadScalar(link, 1) & 1, 1);
}

TEST_F(EcusimTest, RefusedWritesAndParametersNotHeldAreAnswersNotLinkFaults) {
  QorEcuLink* link = Start({"--refuse-writes", "528", "--not-held", "124"});
  ASSERT_NE(link, nullptr);
  // Only parameter 528 refuses writes, so the write to kTitle just after still succeeds.
  EXPECT_FALSE(link->Write(kChangeOverRpm, 1700));
  EXPECT_EQ(link->GetLastStatus(), kLinkStatusRefused);
  EXPECT_TRUE(link->WriteElement(kTitle, 2, 'Z'));
  std::int32_t value = 55;
  // A parameter the unit does not hold reads as success with status NotHeld and leaves value at
  // 55.
  EXPECT_TRUE(link->Read(124, &value, 4));
  EXPECT_EQ(link->GetLastStatus(), kLinkStatusNotHeld);
  EXPECT_EQ(value, 55);
  // Refusals and NotHeld are answers from the unit, so the link stays connected and no message
  // text is sent.
  EXPECT_EQ(link->IsConnected(), 1);
  EXPECT_TRUE(notices_.Texts().empty());

  TearDown();
  // With every write refused, even the kTitle element write now fails.
  link = Start({"--refuse-writes", "all"});
  ASSERT_NE(link, nullptr);
  EXPECT_FALSE(link->WriteElement(kTitle, 2, 'Z'));
  EXPECT_EQ(link->GetLastStatus(), kLinkStatusRefused);
}

TEST_F(EcusimTest, GarbledBytesAreRecoveredByRetries) {
  QorEcuLink* link = Start({"--garble", "0.004", "--seed", "7"});
  ASSERT_NE(link, nullptr);
  // A goes from the 3 set in Start to 8 before the 25 rounds of exchanges on the damaged line.
  link->SetLinkParamA(8);
  ASSERT_TRUE(link->Write(kChangeOverRpm, 2000));
  for (int i = 0; i < 25; ++i) {
    std::int32_t serial[20] = {};
    ASSERT_TRUE(link->Read(kSerial, serial, sizeof serial)) << i;
    ASSERT_EQ(serial[0], '7') << i;
    ASSERT_EQ(ReadScalar(link, kChangeOverRpm), 2000) << i;
  }
  EXPECT_EQ(link->IsConnected(), 1);
  // The damage did happen: the unit saw requests repeated by the library's retries.
  const QString summary = server_->Stop();
  const QRegularExpressionMatch repeats =
      QRegularExpression("(\\d+) repeated requests").match(summary);
  ASSERT_TRUE(repeats.hasMatch()) << summary.toStdString();
  EXPECT_GT(repeats.captured(1).toInt(), 0);
}

TEST_F(EcusimTest, ADroppedLinkIsSeenByIsLinkUpAndComesBack) {
  QorEcuLink* link = Start({"--drop-after", "3", "--drop-ms", "1500"});
  ASSERT_NE(link, nullptr);  // Connect is exchange 1
  EXPECT_NE(ReadScalar(link, kChangeOverRpm), -1);
  EXPECT_NE(ReadScalar(link, kChangeOverRpm), -1);  // exchange 3: the line drops after it
  // Exchange 4 finds the line down, so the read fails with NoLink and IsLinkUp reports 0.
  // IsConnected stays 1 because a dropped line is not a disconnect.
  EXPECT_EQ(ReadScalar(link, kChangeOverRpm), -1);
  EXPECT_EQ(link->GetLastStatus(), kLinkStatusNoLink);
  EXPECT_EQ(link->IsLinkUp(), 0);
  EXPECT_EQ(link->IsConnected(), 1);
  // The line answers again after its 1500 ms drop; IsLinkUp is polled until it sees that.
  EXPECT_TRUE(WithinMs(3000, [&] { return link->IsLinkUp() != 0; }));
  EXPECT_NE(ReadScalar(link, kChangeOverRpm), -1);
}

TEST_F(EcusimTest, TheLibraryGivesUpASilentLineOutsideTheBracket) {
  QorEcuLink* link = Start({"--drop-after", "1", "--drop-ms", "60000"});
  ASSERT_NE(link, nullptr);
  notices_.answer = 1;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(ReadScalar(link, kChangeOverRpm), -1);
  EXPECT_EQ(link->IsConnected(), 0);
  // With the line silent for 60 s, three failed reads close the link. IsConnected drops to 0, the
  // recorder sees closed followed by state 3, and two message texts are sent.
  EXPECT_EQ(notices_.LinkStates(), (std::vector<long>{1, 0, 3}));
  EXPECT_EQ(notices_.Texts(), (std::vector<int>{4, 2}));
}

TEST_F(EcusimTest, InsideTheBracketALostLinkIsReopened) {
  // Connect is exchange 1 and the first read exchange 2, so the second read meets the dropped
  // line.
  QorEcuLink* link = Start({"--drop-after", "2", "--drop-ms", "1500"});
  ASSERT_NE(link, nullptr);
  link->BeginAutoReconnect();
  EXPECT_NE(ReadScalar(link, kChangeOverRpm), -1);
  EXPECT_EQ(ReadScalar(link, kChangeOverRpm), -1);
  // IsLinkUp is polled inside the bracket until the line is back after 1500 ms; no text is sent to
  // the user.
  EXPECT_TRUE(WithinMs(3000, [&] { return link->IsLinkUp() != 0; }));
  EXPECT_NE(ReadScalar(link, kChangeOverRpm), -1);
  link->EndAutoReconnect();
  EXPECT_EQ(link->IsConnected(), 1);
  EXPECT_TRUE(notices_.Texts().empty());
}

TEST_F(EcusimTest, Command18RestartsTheUnitAndTheLinkComesBack) {
  QorEcuLink* link = Start({"--restart-ms", "1500", "--restart-silence", "1000"});
  ASSERT_NE(link, nullptr);
  std::uint8_t buffer[16] = {};
  int count = 0;
  // count is reset before command 18 because each call writes the reply length into it.
  ASSERT_TRUE(link->Command(17, buffer, &count, sizeof buffer));
  count = 0;
  ASSERT_TRUE(link->Command(18, buffer, &count, sizeof buffer));
  // The unit is silent now (a read gives up after 3 x 150 ms), then answers but is not ready,
  // then is ready.
  EXPECT_EQ(ReadScalar(link, kState), -1);
  EXPECT_TRUE(ReconnectAfterRestart(link));
  EXPECT_EQ(link->IsConnected(), 1);
  EXPECT_EQ(notices_.LinkStates().back(), 1);
}

TEST_F(EcusimTest, ProgrammingReplacesTheFirmware) {
  QorEcuLink* link = Start({"--restart-ms", "300", "--restart-silence", "200"});
  ASSERT_NE(link, nullptr);
  const std::vector<std::uint8_t> payload(5000, 0x5A);
  // Model 30 matches the default unit's model byte, and these S-records start at 0x8000. The wrong
  // image differs only in model 31 and takes SRecordsOf's default address.
  const auto good = ProgramBuffer(SRecordsOf(
      FirmwareImage::Build({.model = 30, .firmwareMajor = 5, .firmwareMinor = 1}, payload),
      0x8000));
  const auto wrongModel = ProgramBuffer(SRecordsOf(
      FirmwareImage::Build({.model = 31, .firmwareMajor = 5, .firmwareMinor = 1}, payload)));

  link->BeginProgramming();
  // The unit refuses the model, and its code 3 comes back offset from kProgramUnitCodeBase. The
  // failed attempt leaves no valid application.
  EXPECT_EQ(
      link->ProgramFromMemory(wrongModel.data(), static_cast<int>(wrongModel.size()), 2, 0, 1),
      kProgramUnitCodeBase - 3);
  EXPECT_FALSE(link->IsApplicationValid());
  // Cleared so the progress checked below comes from the good image only.
  notices_.notices.clear();
  EXPECT_EQ(link->ProgramFromMemory(good.data(), static_cast<int>(good.size()), 2, 0, 1), 0);
  const auto progress = notices_.Progress();
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 100);

  // The unit restarts after programming, so the link is brought back as after command 18.
  ASSERT_TRUE(ReconnectAfterRestart(link));
  std::uint8_t identity[5] = {};
  ASSERT_TRUE(link->ReadIdentity(identity, sizeof identity));
  // The new firmware 5.1 shows as major in byte 3 and minor in byte 2.
  EXPECT_EQ(identity[3], 5);
  EXPECT_EQ(identity[2], 1);
  EXPECT_TRUE(link->IsApplicationValid());
  link->EndProgramming();
  EXPECT_EQ(link->IsConnected(), 1);
}

}  // namespace
