#pragma once

#include <cstdint>

// Operations and status codes of the wire protocol; docs/link-protocol.md gives every payload.
namespace wire {

enum class Operation : std::uint8_t {
  Identify = 0x01,
  Read = 0x02,
  ReadElement = 0x03,
  ReadBlock = 0x04,
  Write = 0x05,
  WriteElement = 0x06,
  WriteCell = 0x07,
  WriteRow = 0x08,
  WriteBlock = 0x09,
  Command = 0x0A,
  ProgramBegin = 0x0B,
  ProgramData = 0x0C,
  ProgramCommit = 0x0D,
  ProgramEnd = 0x0E,
};

// First byte of every reply payload. Only Ok replies carry data after it.
enum class Status : std::uint8_t {
  Ok = 0,
  Refused = 1,     // the unit will not do it (write-protected parameter, wrong state)
  BadRequest = 2,  // unknown code, index out of range, malformed payload
  NotReady = 3,    // the unit is starting up or busy programming
  NotHeld = 4,     // the unit does not hold that parameter
};

struct OperationInfo {
  Operation operation;
  const char* name;
  // Identify is read-only and answered afresh even when repeated; every other request that
  // repeats the previous one's sequence number and bytes is a retry and gets the same reply.
  bool answeredAfresh;
};

inline constexpr OperationInfo kOperations[] = {
    {Operation::Identify, "Identify", true},
    {Operation::Read, "Read", false},
    {Operation::ReadElement, "ReadElement", false},
    {Operation::ReadBlock, "ReadBlock", false},
    {Operation::Write, "Write", false},
    {Operation::WriteElement, "WriteElement", false},
    {Operation::WriteCell, "WriteCell", false},
    {Operation::WriteRow, "WriteRow", false},
    {Operation::WriteBlock, "WriteBlock", false},
    {Operation::Command, "Command", false},
    {Operation::ProgramBegin, "ProgramBegin", false},
    {Operation::ProgramData, "ProgramData", false},
    {Operation::ProgramCommit, "ProgramCommit", false},
    {Operation::ProgramEnd, "ProgramEnd", false},
};

// The table entry of an operation code (without the reply flag), or nullptr.
inline const OperationInfo* FindOperation(std::uint8_t code) {
  for (const OperationInfo& info : kOperations) {
    if (static_cast<std::uint8_t>(info.operation) == code) return &info;
  }
  return nullptr;
}
inline bool IsKnownOperation(std::uint8_t code) {
  return FindOperation(code) != nullptr;
}

}  // namespace wire
