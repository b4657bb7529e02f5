// The link object over an in-memory transport, against a scripted peer speaking the real codec.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "Checksums.h"
#include "CommLinkObject.h"
#include "MemoryTransport.h"
#include "NoticeRecorder.h"
#include "Notifier.h"
#include "PortMap.h"
#include "ProgramBuffers.h"
#include "ScriptedPeer.h"
#include "contracts/CommExports.h"
#include "contracts/LinkStatus.h"
#include "support/ScriptedLink.h"

namespace {

// 82176 = 20 * 4096 + 256 + 0; kRowCode below uses the same layout for 12 elements of parameter
// 84.
constexpr std::uint32_t kSerialCode = 82176;  // 20 elements of parameter 0
constexpr std::uint32_t kScalar = 528;
constexpr std::uint32_t kRowCode = 12 * 4096 + 256 + 84;

class LinkObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // PortMap takes the device from this variable, so Connect opens "memory" on the in-memory
    // transport.
    qputenv(PortMap::kDeviceVariable, "memory");
    auto transport = std::make_unique<MemoryTransport>();
    // The link owns the transport. transport_ is a plain pointer, valid while link_ lives, used to
    // unplug the device and read its counters.
    transport_ = transport.get();
    // Every frame the link sends goes to peer_, which answers from unit_.
    transport_->SetPeer([this](const auto& sent) { return peer_(sent); });
    link_ = std::make_unique<CommLinkObject>(std::move(transport));
    link_->SetLinkParamA(3);
    // B and C of 15 keep silent-peer tests fast. A of 3 gives a chosen port three attempts, as the
    // search test counts.
    link_->SetLinkParamB(15);
    link_->SetLinkParamC(0, 15);
    // Notices from the link reach notices_; TearDown unregisters so no later test writes into this
    // fixture's recorder.
    Notifier::Register(&NoticeRecorder::Callback, &notices_);
    // Default unit contents: 20 'A' characters, a scalar of 1800 and a row of twelve 5s.
    unit_.values[kSerialCode] = std::vector<std::int32_t>(20, 'A');
    unit_.values[kScalar] = {1800};
    unit_.values[kRowCode] = std::vector<std::int32_t>(12, 5);
  }
  void TearDown() override {
    Notifier::Register(nullptr, nullptr);
    qunsetenv(PortMap::kDeviceVariable);
  }
  void ConnectOrFail() {
    EcuConnectRecord record{};
    // An ASSERT inside this helper only leaves the helper; the calling test goes on unless it
    // checks for the failure.
    ASSERT_TRUE(link_->Connect(&record));
    // Notices and requests from the connect are dropped, so each test sees only its own.
    notices_.notices.clear();
    peer_.requests.clear();
  }

  TableUnit unit_;
  // unit_ is declared before peer_ and so is built first; the lambda reads it on every request.
  ScriptedPeer peer_{[this](const wire::Request& r) { return unit_.Answer(r); }};
  MemoryTransport* transport_ = nullptr;
  std::unique_ptr<CommLinkObject> link_;
  NoticeRecorder notices_;
};

TEST_F(LinkObjectTest, ConnectFillsTheIdentityRecordAndTellsTheMainWindow) {
  unit_.identity = {7, 3, 8, 4, 38};
  EcuConnectRecord record;
  // 0xEE in every byte shows which bytes Connect writes: the five identity bytes and a cleared
  // sixth.
  std::memset(record.Bytes, 0xEE, sizeof record.Bytes);
  ASSERT_TRUE(link_->Connect(&record));
  EXPECT_EQ(transport_->LastDevice(), "memory");
  EXPECT_EQ(std::vector<std::uint8_t>(record.Bytes, record.Bytes + 6),
            (std::vector<std::uint8_t>{7, 3, 8, 4, 38, 0}));
  EXPECT_EQ(link_->IsConnected(), 1);
  EXPECT_EQ(link_->IsLinkUp(), 1);
  EXPECT_TRUE(link_->IsApplicationValid());
  link_->Disconnect();
  EXPECT_EQ(link_->IsConnected(), 0);
  EXPECT_EQ(link_->IsLinkUp(), 0);
  EXPECT_EQ(notices_.LinkStates(), (std::vector<long>{kLinkOpened, kLinkClosed}));
}

TEST_F(LinkObjectTest, ConnectFailsWithoutAnAnswer) {
  peer_.silent = true;
  // A null record is allowed. Without an answer no link state is ever reported.
  EXPECT_FALSE(link_->Connect(nullptr));
  EXPECT_EQ(link_->IsConnected(), 0);
  EXPECT_EQ(link_->GetLastStatus(), kLinkStatusNoLink);
  EXPECT_TRUE(notices_.LinkStates().empty());
}

TEST_F(LinkObjectTest, AReplyNeverWritesPastTheCallersBuffer) {
  ConnectOrFail();
  // A peer that answers with more than was asked for.
  std::uint8_t canary[64];
  std::memset(canary, 0xCC, sizeof canary);
  const auto untouched = [&] {
    return std::all_of(std::begin(canary), std::end(canary),
                       [](std::uint8_t b) { return b == 0xCC; });
  };

  // The scalar now holds three values, 12 bytes against the 4 asked for, so the reply is refused
  // as BadReply with nothing copied.
  unit_.values[kScalar] = {1, 2, 3};
  EXPECT_FALSE(link_->Read(kScalar, canary, 4));
  EXPECT_EQ(link_->GetLastStatus(), kLinkStatusBadReply);
  EXPECT_TRUE(untouched());

  int length = 10;  // the peer sends 50 bytes
  EXPECT_FALSE(link_->ReadBlock(1, canary, &length));
  EXPECT_EQ(link_->GetLastStatus(), kLinkStatusBufferSize);
  // On BufferSize the capacity is left as the caller gave it.
  EXPECT_EQ(length, 10);
  EXPECT_TRUE(untouched());

  int count = 3;  // the command echo adds a byte
  // With capacity 3 and count 3, the 4-byte reply does not fit.
  EXPECT_FALSE(link_->Command(17, canary, &count, 3));
  EXPECT_EQ(link_->GetLastStatus(), kLinkStatusBufferSize);
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(untouched());
}

TEST_F(LinkObjectTest, SizesTooSmallForTheCodeAreRefusedBeforeSending) {
  ConnectOrFail();
  std::int32_t buffer[20] = {};
  std::uint8_t bytes[8] = {};
  int count = 9;
  int negative = -1;
  struct Case {
    const char* name;
    std::function<bool()> call;
    int status;
  };
  // Each call is refused before sending. kSerialCode needs 20 * 4 = 80 bytes and kRowCode 12 * 4 =
  // 48, so 76 and 44 are too small, and count 9 exceeds capacity 8. Size faults get BufferSize,
  // while impossible codes, indices and commands get BadRequest.
  const Case cases[] = {
      {"vector into 19 elements", [&] { return link_->Read(kSerialCode, buffer, 19 * 4); },
       kLinkStatusBufferSize},
      {"null destination", [&] { return link_->Read(kScalar, nullptr, 4); }, kLinkStatusBufferSize},
      {"row into 11 elements", [&] { return link_->ReadElement(kRowCode, buffer, 0, 11 * 4); },
       kLinkStatusBufferSize},
      {"block from 11 elements", [&] { return link_->WriteBlock(kRowCode, buffer, 11 * 4); },
       kLinkStatusBufferSize},
      {"row from 11 elements", [&] { return link_->WriteRow(kRowCode, buffer, 0, 11 * 4); },
       kLinkStatusBufferSize},
      {"count above buffer", [&] { return link_->Command(4, bytes, &count, 8); },
       kLinkStatusBufferSize},
      {"negative capacity", [&] { return link_->ReadBlock(1, bytes, &negative); },
       kLinkStatusBufferSize},
      {"identity into 4 bytes", [&] { return link_->ReadIdentity(bytes, 4); },
       kLinkStatusBufferSize},
      {"negative index", [&] { return link_->ReadElement(kScalar, buffer, -1, 4); },
       kLinkStatusBadRequest},
      {"private bit-field code", [&] { return link_->Read(50331674, buffer, 80); },
       kLinkStatusBadRequest},
      {"vector of no elements", [&] { return link_->Read(256 + 5, buffer, 80); },
       kLinkStatusBadRequest},
      {"command 256", [&] { return link_->Command(256, bytes, &count, 8); }, kLinkStatusBadRequest},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(c.call()) << c.name;
    EXPECT_EQ(link_->GetLastStatus(), c.status) << c.name;
  }
  // No case reached the peer.
  EXPECT_TRUE(peer_.requests.empty());
}

TEST_F(LinkObjectTest, OperationsMoveTheirData) {
  ConnectOrFail();
  std::int32_t serial[20] = {};
  ASSERT_TRUE(link_->Read(kSerialCode, serial, sizeof serial));
  EXPECT_EQ(serial[19], 'A');

  ASSERT_TRUE(link_->Write(kScalar, 2100));
  std::int32_t value = 0;
  ASSERT_TRUE(link_->Read(kScalar, &value, 4));
  EXPECT_EQ(value, 2100);

  std::int32_t row[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  ASSERT_TRUE(link_->WriteRow(kRowCode, row, 3, sizeof row));
  // The row index travels in the request itself.
  EXPECT_EQ(peer_.requests.back().index, 3);
  std::int32_t back[12] = {};
  ASSERT_TRUE(link_->ReadElement(kRowCode, back, 3, sizeof back));
  EXPECT_EQ(back[11], 12);

  std::uint8_t live[50] = {};
  int length = 50;
  ASSERT_TRUE(link_->ReadBlock(1, live, &length));
  EXPECT_EQ(length, 50);
  // All 50 bytes come from the peer, the last being 0x11.
  EXPECT_EQ(live[49], 0x11);

  std::uint8_t command[8] = {9, 8};
  int count = 2;
  ASSERT_TRUE(link_->Command(4, command, &count, 8));
  // The command number 4 is appended after the two bytes sent, so count grows from 2 to 3.
  EXPECT_EQ(count, 3);
  EXPECT_EQ(command[2], 4);
  // 2100 = 8 * 256 + 52, so ReadByte of element 0 gives 52.
  EXPECT_EQ(link_->ReadByte(kScalar, 0), 2100 & 0xFF);
  EXPECT_EQ(link_->GetLastStatus(), 0);
}

TEST_F(LinkObjectTest, StatusesOfTheUnitReachGetLastStatus) {
  ConnectOrFail();
  unit_.statuses[600] = wire::Status::NotHeld;
  unit_.statuses[601] = wire::Status::Refused;
  unit_.statuses[602] = wire::Status::NotReady;
  std::int32_t value = 77;
  // Not held: no error, and the destination keeps its value.
  EXPECT_TRUE(link_->Read(600, &value, 4));
  EXPECT_EQ(link_->GetLastStatus(), kLinkStatusNotHeld);
  EXPECT_EQ(value, 77);
  // Unlike the read, a write to a parameter not held fails, with the same status.
  EXPECT_FALSE(link_->Write(600, 1));
  EXPECT_EQ(link_->GetLastStatus(), kLinkStatusNotHeld);
  EXPECT_FALSE(link_->Write(601, 1));
  EXPECT_EQ(link_->GetLastStatus(), kLinkStatusRefused);
  EXPECT_FALSE(link_->Read(602, &value, 4));
  EXPECT_EQ(link_->GetLastStatus(), kLinkStatusNotReady);
  // Refusals are answers: the link stays up.
  EXPECT_EQ(link_->IsConnected(), 1);
  EXPECT_TRUE(notices_.notices.empty());
}

// The scripted link object that stands in for the library in the other test programs refuses
// what the library refuses on a closed link, with the same status, and neither sends anything.
TEST_F(LinkObjectTest, TheScriptedLinkRefusesExchangesOnAClosedLinkAsTheLibraryDoes) {
  ScriptedLink scripted;
  // link_ was never connected in this test, so both objects face a closed link.
  scripted.SetConnected(false);
  std::int32_t values[12] = {};
  std::uint8_t bytes[50] = {};
  int length = 50;
  int count = 1;
  const struct {
    const char* name;
    std::function<bool(QorEcuLink&)> exchange;
  } exchanges[] = {
      {"Read", [&](QorEcuLink& l) { return l.Read(kScalar, values, 4); }},
      {"ReadElement", [&](QorEcuLink& l) { return l.ReadElement(kRowCode, values, 3, 48); }},
      {"ReadBlock", [&](QorEcuLink& l) { return l.ReadBlock(1, bytes, &length); }},
      {"Write", [&](QorEcuLink& l) { return l.Write(kScalar, 1900); }},
      {"WriteBlock", [&](QorEcuLink& l) { return l.WriteBlock(kRowCode, values, 48); }},
      {"WriteElement", [&](QorEcuLink& l) { return l.WriteElement(53, 0, 0x80); }},
      {"WriteCell", [&](QorEcuLink& l) { return l.WriteCell(84, 2, 3, 120); }},
      {"WriteRow", [&](QorEcuLink& l) { return l.WriteRow(kRowCode, values, 3, 48); }},
      {"Command", [&](QorEcuLink& l) { return l.Command(17, bytes, &count, 8); }},
      {"ReadIdentity", [&](QorEcuLink& l) { return l.ReadIdentity(bytes, 8); }},
  };
  for (const auto& e : exchanges) {
    SCOPED_TRACE(e.name);
    EXPECT_FALSE(e.exchange(*link_));
    EXPECT_FALSE(e.exchange(scripted));
    // The scripted status must match the library's for each exchange, and both must be NoLink.
    EXPECT_EQ(scripted.GetLastStatus(), link_->GetLastStatus());
    EXPECT_EQ(scripted.GetLastStatus(), kLinkStatusNoLink);
  }
  EXPECT_EQ(link_->ReadByte(kScalar, 0), scripted.ReadByte(kScalar, 0));
  EXPECT_TRUE(peer_.requests.empty());
  // UnitValue(53) stays 0 although WriteElement tried to write 0x80 into parameter 53.
  EXPECT_EQ(scripted.UnitValue(53), 0) << "nothing reached the scripted unit";
}

TEST_F(LinkObjectTest, RetriesOverLostDamagedAndStaleReplies) {
  ConnectOrFail();
  struct Case {
    const char* name;
    // Points at one of ScriptedPeer's fault counters, set to 2 for each case in turn.
    int ScriptedPeer::*fault;
  };
  for (const Case& c :
       {Case{"lost", &ScriptedPeer::silentReplies}, Case{"damaged", &ScriptedPeer::garbledReplies},
        Case{"stale", &ScriptedPeer::staleReplies}}) {
    peer_.requests.clear();
    peer_.*c.fault = 2;
    std::int32_t value = 0;
    EXPECT_TRUE(link_->Read(kScalar, &value, 4)) << c.name;
    EXPECT_EQ(value, 1800) << c.name;
    // Two lost or damaged replies cost two repeats, 3 requests in all within A's 3 attempts. Stale
    // replies are passed over while the real reply still arrives, so one request suffices.
    const std::size_t expected = c.fault == &ScriptedPeer::staleReplies ? 1 : 3;
    ASSERT_EQ(peer_.requests.size(), expected) << c.name;
    // A retry repeats the request unchanged: the same sequence number lets the unit spot it.
    EXPECT_EQ(peer_.requests.front(), peer_.requests.back()) << c.name;
  }
  // The session counts the stale replies it passed over.
  EXPECT_GT(link_->Session().Counters().staleReplies, 0);
}

TEST_F(LinkObjectTest, ASilentUnitIsGivenUpAfterFailuresInARow) {
  ConnectOrFail();
  notices_.answer = 1;
  peer_.silent = true;
  std::int32_t value = 0;
  // Each failed read counts toward kFailuresBeforeClosing. The last one closes the link, reports
  // kLinkClosed then kConnectAgain, and sends the two texts checked below.
  for (int i = 0; i < CommLinkObject::kFailuresBeforeClosing; ++i) {
    EXPECT_EQ(link_->IsConnected(), 1) << i;
    EXPECT_FALSE(link_->Read(kScalar, &value, 4));
    EXPECT_EQ(link_->GetLastStatus(), kLinkStatusNoLink);
  }
  EXPECT_EQ(link_->IsConnected(), 0);
  EXPECT_EQ(notices_.LinkStates(), (std::vector<long>{kLinkClosed, kConnectAgain}));
  EXPECT_EQ(notices_.Texts(), (std::vector<int>{LibraryMessages::kTooManyErrors,
                                                LibraryMessages::kReconnectQuestion}));
  // Not connected: further operations fail at once, without traffic.
  peer_.requests.clear();
  // Once closed, operations fail at once without a request.
  EXPECT_FALSE(link_->Write(kScalar, 1));
  EXPECT_TRUE(peer_.requests.empty());
}

TEST_F(LinkObjectTest, TheBracketReopensALostDevice) {
  ConnectOrFail();
  link_->BeginAutoReconnect();
  // While unplugged the device fails, so the read fails and IsLinkUp reports 0 until PlugIn.
  transport_->Unplug();
  std::int32_t value = 0;
  EXPECT_FALSE(link_->Read(kScalar, &value, 4));
  EXPECT_EQ(link_->IsLinkUp(), 0);
  transport_->PlugIn();
  // After PlugIn, IsLinkUp inside the bracket reopens the device.
  EXPECT_EQ(link_->IsLinkUp(), 1);
  EXPECT_TRUE(link_->Read(kScalar, &value, 4));
  link_->EndAutoReconnect();
  EXPECT_EQ(link_->IsConnected(), 1);
  // A reopen inside the bracket sends no text to the user.
  EXPECT_TRUE(notices_.Texts().empty());
}

TEST_F(LinkObjectTest, TheBracketReconnectsAfterDisconnectAndClosesALinkStillDownAtItsEnd) {
  ConnectOrFail();
  // As after a restart of the unit: the program disconnects, then waits inside the bracket.
  link_->Disconnect();
  link_->BeginAutoReconnect();
  // Operations do not reopen a link the program closed; IsLinkUp does.
  std::int32_t value = 0;
  peer_.requests.clear();
  EXPECT_FALSE(link_->Read(kScalar, &value, 4));
  EXPECT_TRUE(peer_.requests.empty());
  // IsLinkUp reconnects, which reports kLinkOpened and brings IsConnected back to 1.
  EXPECT_EQ(link_->IsLinkUp(), 1);
  EXPECT_EQ(link_->IsConnected(), 1);
  peer_.silent = true;
  EXPECT_FALSE(link_->Read(kScalar, &value, 4));
  // Inside the bracket a failing operation right after a failed reconnection costs no time.
  peer_.requests.clear();
  // Right after a failed exchange inside the bracket, a read sends at most one request instead of
  // a full set of attempts.
  EXPECT_FALSE(link_->Read(kScalar, &value, 4));
  EXPECT_LE(peer_.requests.size(), 1u);
  // Ending the bracket with the link still down closes it, reports kLinkClosed, and sends
  // kReconnectFailed then kReconnectQuestion.
  link_->EndAutoReconnect();
  EXPECT_EQ(link_->IsConnected(), 0);
  EXPECT_EQ(notices_.LinkStates(), (std::vector<long>{kLinkClosed, kLinkOpened, kLinkClosed}));
  EXPECT_EQ(notices_.Texts(), (std::vector<int>{LibraryMessages::kReconnectFailed,
                                                LibraryMessages::kReconnectQuestion}));
}

TEST_F(LinkObjectTest, ADeviceThatMayNotBeOpenedSaysHowToFixIt) {
  // The transport refuses to open with PermissionDenied.
  transport_->SetOpenResult({OpenError::PermissionDenied, "Permission denied"});
  link_->SetMessageText("Setup failed", LibraryMessages::kSetupFailed);
  EXPECT_FALSE(link_->Connect(nullptr));
  ASSERT_EQ(notices_.notices.size(), 1u);
  const auto& notice = notices_.notices[0];
  EXPECT_EQ(notice.kind, kCommNoticeMessage);
  // rfind(..., 0) == 0 checks that the text starts with the set message, then the device and the
  // error; the text goes on to name the dialout group.
  EXPECT_EQ(notice.text.rfind("Setup failed\nmemory: permission denied", 0), 0u) << notice.text;
  EXPECT_NE(notice.text.find("dialout"), std::string::npos);
}

// `size` bytes counting up from 0.
std::vector<std::uint8_t> Pattern(int size) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // Bytes wrap past 255, so byte 2999 holds 2999 & 0xFF = 183.
  for (int i = 0; i < size; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  return bytes;
}

TEST_F(LinkObjectTest, ProgrammingSendsTheImageWithProgress) {
  ConnectOrFail();
  const auto buffer = ProgramBuffer(SRecordsOf(Pattern(3000)));
  link_->BeginProgramming();
  EXPECT_EQ(link_->ProgramFromMemory(buffer.data(), static_cast<int>(buffer.size()), 2, 0, 1), 0);
  ASSERT_EQ(unit_.image.size(), 3000u);
  EXPECT_EQ(unit_.image[2999], 2999 & 0xFF);
  // The checksum the unit committed must equal the CRC-32 of the image it received.
  EXPECT_EQ(unit_.committedChecksum, checksums::Crc32(unit_.image.data(), unit_.image.size()));
  const auto progress = notices_.Progress();
  ASSERT_GE(progress.size(), 3u);
  EXPECT_EQ(progress.front(), 0);
  EXPECT_EQ(progress.back(), 100);
  // Progress runs from 0 to 100 and never goes down.
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  link_->EndProgramming();
  // EndProgramming sends ProgramEnd as the last request.
  EXPECT_EQ(peer_.requests.back().operation, wire::Operation::ProgramEnd);
}

TEST_F(LinkObjectTest, ProgrammingResultsAndRefusedBuffers) {
  ConnectOrFail();
  const auto buffer = ProgramBuffer(SRecordsOf(Pattern(100)));
  const int size = static_cast<int>(buffer.size());
  for (const auto& [unitResult, expected] :
       {std::pair{0, 0}, std::pair{1, kProgramLowSupply}, std::pair{7, -1007}}) {
    unit_.programResult = unitResult;
    EXPECT_EQ(link_->ProgramFromMemory(buffer.data(), size, 2, 0, 0), expected) << unitResult;
  }
  peer_.requests.clear();
  auto longLength = buffer;
  longLength[0] += 1;  // the length word claims one byte more than the buffer holds
  auto badText = ProgramBuffer("S1FF");
  // Each bad buffer is refused as kProgramBadImage before any request. The cases are a length word
  // that is too long, text that is not a valid S-record, a size of 3, a null buffer, and 9 as the
  // third argument.
  EXPECT_EQ(link_->ProgramFromMemory(longLength.data(), size, 2, 0, 1), kProgramBadImage);
  EXPECT_EQ(link_->ProgramFromMemory(badText.data(), static_cast<int>(badText.size()), 2, 0, 1),
            kProgramBadImage);
  EXPECT_EQ(link_->ProgramFromMemory(buffer.data(), 3, 2, 0, 1), kProgramBadImage);
  EXPECT_EQ(link_->ProgramFromMemory(nullptr, 0, 2, 0, 1), kProgramBadImage);
  EXPECT_EQ(link_->ProgramFromMemory(buffer.data(), size, 9, 0, 1), kProgramBadImage);
  EXPECT_TRUE(peer_.requests.empty());
  link_->Disconnect();
  // After Disconnect, programming is refused with kProgramNotConnected.
  EXPECT_EQ(link_->ProgramFromMemory(buffer.data(), size, 2, 0, 1), kProgramNotConnected);
}

TEST_F(LinkObjectTest, TheAutomaticSearchOpensOnlyListedDevicesAndWithoutOneAnswersAtOnce) {
  // Without the variable the port map uses the device list.
  qunsetenv(PortMap::kDeviceVariable);
  link_->SetPort(PortMap::kAutomatic);
  // An empty list opens no device, so Connect fails at once with NoLink and no notice.
  link_->SetDeviceList([] { return QStringList{}; });
  EXPECT_FALSE(link_->Connect(nullptr));
  EXPECT_EQ(transport_->Opens(), 0) << "no device, nothing to wait for";
  EXPECT_EQ(link_->GetLastStatus(), kLinkStatusNoLink);
  EXPECT_TRUE(notices_.notices.empty());

  link_->SetDeviceList([] { return QStringList{"/dev/ttyS0", "/dev/ttyACM2"}; });
  peer_.silent = true;
  EXPECT_FALSE(link_->Connect(nullptr));
  // Each listed device is opened once. /dev/ttyS0 comes last because ttyS numbers start at 17 and
  // ttyACM numbers at 9.
  EXPECT_EQ(transport_->Opens(), 2);
  EXPECT_EQ(transport_->LastDevice(), "/dev/ttyS0") << "built-in ports come last";
  peer_.silent = false;
  ASSERT_TRUE(link_->Connect(nullptr));
  EXPECT_EQ(transport_->LastDevice(), "/dev/ttyACM2");
  // /dev/ttyACM2 is number 11, since ttyACM0 is 9 in the PortMap test below.
  EXPECT_EQ(link_->GetPort(), 11) << "the port found is the one stored";
}

TEST_F(LinkObjectTest, ASearchFindingOnePortWaitedOutEveryAttemptOfAChosenPort) {
  qunsetenv(PortMap::kDeviceVariable);
  link_->SetDeviceList([] { return QStringList{"/dev/ttyS0"}; });
  peer_.silent = true;
  const auto identifies = [this] {
    return std::count_if(peer_.requests.begin(), peer_.requests.end(),
                         [](const auto& r) { return r.operation == wire::Operation::Identify; });
  };
  link_->SetPort(PortMap::kAutomatic);
  EXPECT_FALSE(link_->Connect(nullptr));
  // With the peer silent, the single listed port gets kScanAttempts identify requests.
  EXPECT_EQ(identifies(), CommLinkObject::kScanAttempts) << "a search gives each port two tries";
  peer_.requests.clear();
  link_->SetPort(17);
  EXPECT_FALSE(link_->Connect(nullptr));
  // Port 17 is /dev/ttyS0; as a chosen port it gets all of A's three attempts.
  EXPECT_EQ(identifies(), 3) << "the port the user chose gets every attempt";
}

std::vector<std::pair<int, QString>> Listed(const std::vector<PortMap::Candidate>& candidates) {
  std::vector<std::pair<int, QString>> listed;
  // Pairs of number and device let the candidate lists compare with EXPECT_EQ.
  for (const auto& candidate : candidates) listed.emplace_back(candidate.number, candidate.device);
  return listed;
}

TEST(PortMapTest, NumbersNameDevicesAndTheSearchTriesOnlyListedOnesInTheirOrder) {
  // ttyUSB0..7 are 1..8, ttyACM starts at 9, and ttyS0..3 are 17..20; 21 and -1 map to no device.
  const std::pair<int, const char*> cases[] = {{1, "/dev/ttyUSB0"},
                                               {8, "/dev/ttyUSB7"},
                                               {9, "/dev/ttyACM0"},
                                               {17, "/dev/ttyS0"},
                                               {20, "/dev/ttyS3"},
                                               {21, ""},
                                               {-1, ""}};
  for (const auto& [number, device] : cases)
    EXPECT_EQ(PortMap::DeviceFor(number), device) << number;

  qunsetenv(PortMap::kDeviceVariable);
  int asked = 0;
  const PortMap::DeviceList present = [&asked] {
    ++asked;
    return QStringList{"/dev/ttyS1",   "/dev/ttyACM0", "/dev/rfcomm0",
                       "/dev/ttyUSB3", "/dev/ttyS9",   "/dev/ttyUSB0"};
  };
  // Of the six devices present, /dev/rfcomm0 and /dev/ttyS9 have no number and are dropped. The
  // rest come in number order, not list order.
  EXPECT_EQ(
      Listed(PortMap::CandidatesFor(PortMap::kAutomatic, present)),
      (std::vector<std::pair<int, QString>>{
          {1, "/dev/ttyUSB0"}, {4, "/dev/ttyUSB3"}, {9, "/dev/ttyACM0"}, {18, "/dev/ttyS1"}}));
  EXPECT_TRUE(PortMap::CandidatesFor(PortMap::kAutomatic, [] { return QStringList{}; }).empty());

  asked = 0;
  // A chosen number maps straight to its device without asking the list.
  EXPECT_EQ(Listed(PortMap::CandidatesFor(3, present)),
            (std::vector<std::pair<int, QString>>{{3, "/dev/ttyUSB2"}}))
      << "a chosen port is tried as set";
  // With the variable set, its device is the only candidate, numbered 0, whether a port was chosen
  // or the search was asked for.
  qputenv(PortMap::kDeviceVariable, "/dev/pts/42");
  for (const int number : {3, PortMap::kAutomatic}) {
    EXPECT_EQ(Listed(PortMap::CandidatesFor(number, present)),
              (std::vector<std::pair<int, QString>>{{0, "/dev/pts/42"}}))
        << number;
  }
  qunsetenv(PortMap::kDeviceVariable);
  EXPECT_EQ(asked, 0) << "the system's list is asked for the automatic search only";
}

}  // namespace
