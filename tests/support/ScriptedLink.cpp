/*
 * Keeps the unit as a map keyed by (parameter, row, column) whose unset cells read 0. Every call
 * is recorded; data calls go through Exchange, which refuses them while not connected, and Accept,
 * which refuses them when a test rule matches. Accepted writes store into the map and reads copy
 * from it, while Disconnect and BeginAutoReconnect act out a unit restart.
 */
#include "support/ScriptedLink.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "contracts/DataCodeLayout.h"

namespace {

using datacode::CountOf;
using datacode::ParameterOf;
bool IsWhole(int code) {
  return datacode::IsWholeVector(code);
}

// Operations recorded by Note alone, which Exchanges leaves out; Connect is not among them.
const std::set<std::string> kQueries = {
    "GetPort",        "SetPort",        "SetLinkParamA",      "SetLinkParamB",
    "SetLinkParamC",  "ClosePort",      "SetAppName",         "IsConnected",
    "IsLinkUp",       "GetLastStatus",  "BeginAutoReconnect", "EndAutoReconnect",
    "SetMessageText", "EndProgramming", "BeginProgramming",   "IsApplicationValid",
    "Disconnect"};

}  // namespace

std::string ScriptedLink::Call::Text() const {
  std::string text = operation;
  for (const std::int64_t argument : arguments) text += " " + std::to_string(argument);
  return text;
}

void ScriptedLink::SetUnitValue(int parameter, int row, int column, std::int32_t value) {
  unit_[{parameter, row, column}] = value;
}

// Cells past the end of values keep what they held, so a shorter vector does not erase a longer
// earlier one.
void ScriptedLink::SetUnitVector(int parameter, const std::vector<std::int32_t>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    SetUnitValue(parameter, 0, static_cast<int>(i), values[i]);
  }
}

std::int32_t ScriptedLink::UnitValue(int parameter, int row, int column) const {
  const auto at = unit_.find({parameter, row, column});
  return at == unit_.end() ? 0 : at->second;
}

// Code is matched against the first recorded argument and index against the second, whatever that
// is: for ReadElement the index, for Write the value. A call with too few arguments never matches
// a rule that names them.
void ScriptedLink::Refuse(const std::string& operation, int code, int index) {
  RefuseWhen([operation, code, index](const Call& call) {
    if (call.operation != operation) return false;
    if (code != kAny && (call.arguments.empty() || call.arguments[0] != code)) return false;
    return index == kAny || (call.arguments.size() > 1 && call.arguments[1] == index);
  });
}

std::vector<std::string> ScriptedLink::Exchanges() const {
  std::vector<std::string> texts;
  for (const Call& call : calls_) {
    if (kQueries.count(call.operation) == 0) texts.push_back(call.Text());
  }
  return texts;
}

// The call is recorded before the rules run, so refused calls still appear in Calls(). Rules run
// in the order added and stop at the first that refuses, so a later rule never sees that call.
bool ScriptedLink::Accept(Call call) {
  calls_.push_back(call);
  return std::none_of(rules_.begin(), rules_.end(), [&](const auto& rule) { return rule(call); });
}

// noLink_ is reset on every exchange, so GetLastStatus reports no link only after the latest
// exchange found it closed. A call made while disconnected is recorded without asking the rules.
bool ScriptedLink::Exchange(Call call) {
  noLink_ = !connected_;
  if (noLink_) {
    calls_.push_back(std::move(call));
    return false;
  }
  return Accept(std::move(call));
}

void ScriptedLink::Note(const std::string& operation, std::vector<std::int64_t> arguments) {
  calls_.push_back({operation, std::move(arguments)});
}

int ScriptedLink::GetPort() {
  Note("GetPort");
  return port_;
}
void ScriptedLink::SetPort(int port) {
  Note("SetPort", {port});
  port_ = port;
}
void ScriptedLink::SetLinkParamA(int value) {
  Note("SetLinkParamA", {value});
}
void ScriptedLink::SetLinkParamB(int value) {
  Note("SetLinkParamB", {value});
}
void ScriptedLink::SetLinkParamC(int a, int b) {
  Note("SetLinkParamC", {a, b});
}
void ScriptedLink::ClosePort() {
  Note("ClosePort");
}
void ScriptedLink::SetAppName(const char*) {
  Note("SetAppName");
}
int ScriptedLink::IsConnected() {
  Note("IsConnected");
  return connected_ ? 1 : 0;
}
int ScriptedLink::IsLinkUp() {
  Note("IsLinkUp");
  return connected_ ? 1 : 0;
}
void ScriptedLink::Disconnect() {
  Note("Disconnect");
  if (connected_) restarting_ = true;
  connected_ = false;
}
int ScriptedLink::GetLastStatus() {
  Note("GetLastStatus");
  return noLink_ ? kStatusNoLink : lastStatus_;
}
void ScriptedLink::EndProgramming() {
  Note("EndProgramming");
}
void ScriptedLink::BeginProgramming() {
  Note("BeginProgramming");
}
void ScriptedLink::BeginAutoReconnect() {
  Note("BeginAutoReconnect");
  // Reconnects only when the unit comes back and a Disconnect closed a live link since the last
  // call here; clearing restarting_ means only the first such call reconnects.
  if (comesBack_ && restarting_) connected_ = true;
  restarting_ = false;
}
void ScriptedLink::EndAutoReconnect() {
  Note("EndAutoReconnect");
}
void ScriptedLink::SetMessageText(const char*, int index) {
  Note("SetMessageText", {index});
}

bool ScriptedLink::Read(int code, void* destination, int destinationBytes) {
  if (!Exchange({"Read", {code}})) return false;
  const int parameter = ParameterOf(code);
  // Example: a whole-vector code with a count of 3 needs 12 bytes and gets columns 0 to 2 of row
  // 0; a short buffer fails after the call was accepted.
  const int count = IsWhole(code) ? CountOf(code) : 1;
  if (destination == nullptr || destinationBytes < count * 4) return false;
  auto* out = static_cast<std::int32_t*>(destination);
  for (int i = 0; i < count; ++i) out[i] = UnitValue(parameter, 0, i);
  return true;
}

bool ScriptedLink::ReadElement(int code, void* destination, int index, int destinationBytes) {
  if (!Exchange({"ReadElement", {code, index}})) return false;
  const int parameter = ParameterOf(code);
  auto* out = static_cast<std::int32_t*>(destination);
  // For a whole-vector code index picks the row and CountOf(code) columns are copied; otherwise
  // index picks one column of row 0.
  if (IsWhole(code)) {
    const int columns = CountOf(code);
    if (destination == nullptr || destinationBytes < columns * 4) return false;
    for (int c = 0; c < columns; ++c) out[c] = UnitValue(parameter, index, c);
  } else {
    if (destination == nullptr || destinationBytes < 4) return false;
    out[0] = UnitValue(parameter, 0, index);
  }
  return true;
}

bool ScriptedLink::ReadBlock(int code, void* destination, int* length) {
  if (!Exchange({"ReadBlock", {code}})) return false;
  if (destination == nullptr || length == nullptr) return false;
  // The unit image is not read: *length bytes are zeroed, a negative length counts as 0, and
  // *length stays unchanged.
  std::memset(destination, 0, static_cast<std::size_t>(std::max(*length, 0)));
  return true;
}

bool ScriptedLink::WriteBlock(int code, const void* source, int sourceBytes) {
  const int count = IsWhole(code) ? CountOf(code) : 1;
  // Values are gathered before the exchange so the recorded call carries them; with a short buffer
  // the call is recorded with the code alone, then fails without touching the unit.
  std::vector<std::int64_t> arguments{code};
  const auto* in = static_cast<const std::int32_t*>(source);
  const bool fits = source != nullptr && sourceBytes >= count * 4;
  for (int i = 0; fits && i < count; ++i) arguments.push_back(in[i]);
  if (!Exchange({"WriteBlock", arguments}) || !fits) return false;
  for (int i = 0; i < count; ++i) SetUnitValue(ParameterOf(code), 0, i, in[i]);
  return true;
}

bool ScriptedLink::Write(int code, int value) {
  if (!Exchange({"Write", {code, value}})) return false;
  SetUnitValue(ParameterOf(code), 0, 0, value);
  return true;
}

bool ScriptedLink::WriteElement(int code, int index, int value) {
  if (!Exchange({"WriteElement", {code, index, value}})) return false;
  SetUnitValue(ParameterOf(code), 0, index, value);
  return true;
}

bool ScriptedLink::WriteCell(int code, int row, int column, int value) {
  if (!Exchange({"WriteCell", {code, row, column, value}})) return false;
  SetUnitValue(ParameterOf(code), row, column, value);
  return true;
}

bool ScriptedLink::WriteRow(int code, const void* source, int row, int sourceBytes) {
  const int columns = IsWhole(code) ? CountOf(code) : 1;
  std::vector<std::int64_t> arguments{code, row};
  const auto* in = static_cast<const std::int32_t*>(source);
  const bool fits = source != nullptr && sourceBytes >= columns * 4;
  for (int c = 0; fits && c < columns; ++c) arguments.push_back(in[c]);
  if (!Exchange({"WriteRow", arguments}) || !fits) return false;
  for (int c = 0; c < columns; ++c) SetUnitValue(ParameterOf(code), row, c, in[c]);
  return true;
}

bool ScriptedLink::Command(int command, std::uint8_t* buffer, int* count, int bufferSize) {
  std::vector<std::int64_t> arguments{command};
  for (int i = 0; buffer != nullptr && count != nullptr && i < *count && i < bufferSize; ++i) {
    arguments.push_back(buffer[i]);
  }
  if (!Exchange({"Command", arguments})) return false;
  const auto reply = commandReplies_.find(command);
  // A reply is cut to bufferSize and *count set to its length: 6 reply bytes into a 4-byte buffer
  // give 4. With no reply set, buffer and count stay as sent.
  if (reply != commandReplies_.end() && buffer != nullptr && count != nullptr) {
    const int n = std::min(static_cast<int>(reply->second.size()), bufferSize);
    std::copy_n(reply->second.begin(), n, buffer);
    *count = n;
  }
  return true;
}

bool ScriptedLink::ReadIdentity(void* destination, int destinationBytes) {
  if (!Exchange({"ReadIdentity", {}})) return false;
  if (destination == nullptr || destinationBytes < static_cast<int>(identity_.size())) {
    return false;
  }
  std::memcpy(destination, identity_.data(), identity_.size());
  return true;
}

int ScriptedLink::ProgramFromFile(const char*, int a, int b, int c) {
  return Exchange({"ProgramFromFile", {a, b, c}}) ? 0 : 1;
}

int ScriptedLink::ProgramFromMemory(const std::uint8_t*, int imageBytes, int a, int b, int c) {
  if (!Exchange({"ProgramFromMemory", {imageBytes, a, b, c}})) return 1;
  if (programResults_.empty()) return 0;
  const int result = programResults_.front();
  programResults_.pop_front();
  return result;
}

bool ScriptedLink::Connect(EcuConnectRecord* out) {
  // Uses Accept, not Exchange, so it succeeds while disconnected unless a rule refuses it; a
  // refused Connect leaves connected_ unchanged.
  if (!Accept({"Connect", {}})) return false;
  noLink_ = false;
  if (out != nullptr) {
    std::fill(std::begin(out->Bytes), std::end(out->Bytes), std::uint8_t{0});
    std::copy(identity_.begin(), identity_.end(), out->Bytes);
  }
  connected_ = true;
  return true;
}

bool ScriptedLink::IsApplicationValid() {
  Note("IsApplicationValid");
  return true;
}

std::uint8_t ScriptedLink::ReadByte(int code, int index) {
  if (!Exchange({"ReadByte", {code, index}})) return 0;
  // Returns only the cell's low byte: 0x1234 gives 0x34; a refused read gives 0.
  return static_cast<std::uint8_t>(UnitValue(ParameterOf(code), 0, index) & 0xFF);
}
