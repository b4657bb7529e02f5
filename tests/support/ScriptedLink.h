#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "contracts/QorEcuLink.h"

// An in-memory link object for tests: holds a small image of the unit, records every call with
// its arguments, and refuses the calls a test chooses. Like the communication library it
// refuses every exchange while not connected, with the no-link status.
//
// The unit image is addressed by (parameter, row, column): a scalar is (P, 0, 0), element i of a
// vector (P, 0, i), a matrix cell (P, row, column). Data codes are decoded as the library does
// (bit 8 = whole vector or matrix row, bits 12-19 = element or column count).
class ScriptedLink final : public QorEcuLink {
 public:
  static constexpr int kAny = -1;
  static constexpr int kStatusNoLink = 0x10;  // as the communication library reports it

  struct Call {
    std::string operation;
    std::vector<std::int64_t> arguments;  // as passed; buffers contribute the values they carry
    std::string Text() const;             // "Write 528 1800"
  };

  // ---- the unit ----
  void SetUnitValue(int parameter, int row, int column, std::int32_t value);
  void SetUnitScalar(int parameter, std::int32_t value) { SetUnitValue(parameter, 0, 0, value); }
  void SetUnitVector(int parameter, const std::vector<std::int32_t>& values);
  std::int32_t UnitValue(int parameter, int row = 0, int column = 0) const;
  void SetIdentity(const std::array<std::uint8_t, 5>& bytes) { identity_ = bytes; }
  void SetConnected(bool connected) { connected_ = connected; }
  // The status every exchange of a connected link reports.
  void SetLastStatus(int status) { lastStatus_ = status; }
  // The reply bytes an accepted Command puts into the caller's buffer (none: left as sent).
  void SetCommandReply(int command, std::vector<std::uint8_t> reply) {
    commandReplies_[command] = std::move(reply);
  }
  // What the next calls of ProgramFromMemory return, in order; once they are used up, 0 (1 for
  // a refused call).
  void QueueProgramResults(std::vector<int> results) {
    programResults_.insert(programResults_.end(), results.begin(), results.end());
  }
  // A unit that restarts: a link the program closed comes back when auto-reconnection begins.
  void ComeBackOnAutoReconnect(bool on) { comesBack_ = on; }

  // ---- refusals ----
  // Refuses `operation` for `code` (the first argument) and `index` (the second), kAny for all.
  void Refuse(const std::string& operation, int code = kAny, int index = kAny);
  // Refuses every call for which `rule` says so.
  void RefuseWhen(std::function<bool(const Call&)> rule) { rules_.push_back(std::move(rule)); }
  void AcceptAll() { rules_.clear(); }

  // ---- what happened ----
  const std::vector<Call>& Calls() const { return calls_; }
  // Texts of the calls that exchange data with the unit (reads, writes, commands, identity),
  // leaving out the state queries (IsConnected, GetLastStatus, ...).
  std::vector<std::string> Exchanges() const;
  void ClearCalls() { calls_.clear(); }

  // ---- QorEcuLink ----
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
  int ProgramFromFile(const char* utf8Path, int a, int b, int c) override;
  int ProgramFromMemory(const std::uint8_t* image, int imageBytes, int a, int b, int c) override;
  bool Connect(EcuConnectRecord* out) override;
  void SetLinkParamC(int a, int b) override;
  bool IsApplicationValid() override;
  std::uint8_t ReadByte(int code, int index) override;

 private:
  using Key = std::tuple<int, int, int>;

  // Records the call; false when a refusal rule matches it.
  bool Accept(Call call);
  // As Accept for a call that needs the connection: refused while not connected.
  bool Exchange(Call call);
  void Note(const std::string& operation, std::vector<std::int64_t> arguments = {});

  std::map<Key, std::int32_t> unit_;
  std::array<std::uint8_t, 5> identity_{7, 30, 8, 4, 0};
  std::vector<Call> calls_;
  std::vector<std::function<bool(const Call&)>> rules_;
  std::map<int, std::vector<std::uint8_t>> commandReplies_;
  std::deque<int> programResults_;
  bool connected_ = true;
  bool comesBack_ = false;
  bool restarting_ = false;  // closed by Disconnect while connected
  int lastStatus_ = 0;
  bool noLink_ = false;  // the last exchange found the link closed
  int port_ = 0;
};
