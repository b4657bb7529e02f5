#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "DataCode.h"
#include "LibraryMessages.h"
#include "LinkSession.h"
#include "LinkTransport.h"
#include "PortMap.h"
#include "contracts/QorEcuLink.h"

// The link object of libRAD2005.so: every operation of the program's slot table over one
// transport. Operations block the caller until the exchange ends (see LinkTiming for how long).
//
// States: connected (Connect succeeded, or a reconnection inside the auto-reconnect bracket did,
// and neither Disconnect nor the library closed it since) and link up (the last exchange or link
// check got a sound reply). Outside the bracket a silent unit keeps the device open until
// kFailuresBeforeClosing exchanges in a row failed; then the library closes the link, tells the
// program (33168 lParam 0, a message, and lParam 3 when the user wants to connect again).
// Inside the bracket a lost link is reopened on demand, and the bracket's end closes a link that
// is still down.
class CommLinkObject final : public QorEcuLink {
 public:
  static constexpr int kFailuresBeforeClosing = 3;
  // Inside the bracket, a failing operation tries to reconnect at most this often; operations in
  // between fail at once, so a long transfer over a dead link ends quickly.
  static constexpr int kReconnectIntervalMs = 500;
  static constexpr int kScanAttempts = 2;  // attempts per candidate when searching (ComPort 0)

  explicit CommLinkObject(std::unique_ptr<LinkTransport> transport);
  ~CommLinkObject();

  int GetPort() override;
  void SetPort(int port) override;
  void SetLinkParamA(int value) override;
  void SetLinkParamB(int value) override;
  void ClosePort() override;
  void SetAppName(const char* utf8Name) override;
  int IsConnected() override;
  int IsLinkUp() override;
  void Disconnect() override;
  int GetLastStatus() override;
  void EndProgramming() override;
  void BeginProgramming() override;
  void BeginAutoReconnect() override;
  void EndAutoReconnect() override;
  void SetMessageText(const char* utf8Text, int index) override;
  bool Read(int code, void* destination, int destinationBytes) override;
  bool ReadElement(int code, void* destination, int index, int destinationBytes) override;
  bool ReadBlock(int code, void* destination, int* length) override;
  bool WriteBlock(int code, const void* source, int sourceBytes) override;
  bool Write(int code, int value) override;
  bool WriteElement(int code, int index, int value) override;
  bool WriteCell(int code, int row, int column, int value) override;
  bool WriteRow(int code, const void* source, int row, int sourceBytes) override;
  bool Command(int command, std::uint8_t* buffer, int* count, int bufferSize) override;
  bool ReadIdentity(void* destination, int destinationBytes) override;
  int ProgramFromFile(const char* utf8Path, int format, int reserved, int progress) override;
  int ProgramFromMemory(const std::uint8_t* image, int imageBytes, int format, int reserved,
                        int progress) override;
  bool Connect(EcuConnectRecord* out) override;
  void SetLinkParamC(int settleMs, int probeTimeoutMs) override;
  bool IsApplicationValid() override;
  std::uint8_t ReadByte(int code, int index) override;

  // For tests and the benchmark.
  const LinkSession& Session() const { return session_; }
  LinkTiming Timing() const { return session_.Timing(); }
  void SetTiming(const LinkTiming& timing) { session_.SetTiming(timing); }
  // The clock of every wait of the link (the real one unless set). A transport that waits for
  // bytes must let the same clock pass, or a silent unit is waited for forever.
  void SetClock(LinkClock& clock) { session_.SetClock(clock); }
  // Where the automatic search (ComPort 0) learns which serial devices the system has.
  void SetDeviceList(PortMap::DeviceList present) { present_ = std::move(present); }

 private:
  // One exchange with the rules of the link states; sets the last status. True when the unit
  // answered Ok (or NotHeld with `notHeldAccepted`).
  bool Transact(const wire::Request& request, wire::Reply& reply, bool notHeldAccepted);
  // Opens a candidate device and identifies the unit on it; `reportFailure`: a device that exists
  // but will not open is shown to the user (message 0).
  bool OpenAndIdentify(const QString& device, int attempts, int timeoutMs, bool reportFailure,
                       wire::Reply& identity);
  bool TryReconnect();
  bool ProbeLink();
  void CloseLink(int messageIndex, const QString& detail);
  void MarkConnected();
  bool RefuseLocally(int status);
  bool CheckCode(int code, wire::DataCode& parsed);
  bool ReadInto(const wire::Request& request, int elements, void* destination);
  bool WriteValues(wire::Request request, const void* source, int sourceBytes);
  int SendImage(const std::vector<std::uint8_t>& image, bool progress);
  void ReportOpenFailure(const QString& device, const OpenResult& result);

  std::unique_ptr<LinkTransport> transport_;
  LinkSession session_;
  LibraryMessages messages_;
  int port_ = 0;          // as set by the program
  int openedPort_ = 0;    // number of the device last opened (0: none, or ECU_LINK_DEVICE)
  QString openedDevice_;  // path of the device last opened
  bool connected_ = false;
  bool linkUp_ = false;
  bool programming_ = false;    // the unit was told to begin programming
  bool imageUnderway_ = false;  // an attempt has sent image data since the last begin
  int autoReconnectDepth_ = 0;
  int failuresInARow_ = 0;
  int lastStatus_ = 0;
  ExchangeError lastError_ = ExchangeError::None;
  std::optional<std::int64_t> lastReconnectTryUs_;
  PortMap::DeviceList present_ = PortMap::SystemSerialDevices;
};
