// The data operations of the link object: every size the caller gives is checked before a byte
// is sent, and every reply is checked against it before a byte is copied.

#include <algorithm>
#include <cstring>
#include <limits>

#include "CommLinkObject.h"
#include "contracts/CommExports.h"
#include "contracts/LinkStatus.h"

namespace {

constexpr int kElementBytes = 4;
// Indexes travel as 16-bit fields, so 0..65535 is accepted; checking before the cast refuses 65536
// instead of letting it wrap to 0.
constexpr int kMaxIndex = std::numeric_limits<std::uint16_t>::max();

bool ValidIndex(int index) {
  return index >= 0 && index <= kMaxIndex;
}

}  // namespace

// A negative code is refused before its bit pattern is trusted; `parsed` is filled even when the
// check fails, so callers use it only after true.
bool CommLinkObject::CheckCode(int code, wire::DataCode& parsed) {
  parsed = wire::DataCode{static_cast<std::uint32_t>(code)};
  return code >= 0 && parsed.IsWellFormed();
}

// Read and ReadElement call this only after checking that the buffer holds `elements` values. A
// NotHeld reply returns true and leaves the destination untouched. A reply with a different count
// is refused, so the copy never goes past the checked size.
bool CommLinkObject::ReadInto(const wire::Request& request, int elements, void* destination) {
  wire::Reply reply;
  if (!Transact(request, reply, true)) return false;
  if (reply.status == wire::Status::NotHeld) return true;  // nothing delivered, no error
  if (reply.values.size() != static_cast<std::size_t>(elements)) {
    return RefuseLocally(kLinkStatusBadReply);
  }
  std::memcpy(destination, reply.values.data(), reply.values.size() * kElementBytes);
  return true;
}

bool CommLinkObject::Read(int code, void* destination, int destinationBytes) {
  wire::DataCode parsed{};
  if (!CheckCode(code, parsed)) return RefuseLocally(kLinkStatusBadRequest);
  // For example, a code of 3 elements needs at least 12 bytes; with 8 bytes the call fails with
  // BufferSize and nothing is sent.
  if (destination == nullptr || destinationBytes < parsed.Elements() * kElementBytes) {
    return RefuseLocally(kLinkStatusBufferSize);
  }
  return ReadInto({.operation = wire::Operation::Read, .code = parsed.code}, parsed.Elements(),
                  destination);
}

bool CommLinkObject::ReadElement(int code, void* destination, int index, int destinationBytes) {
  wire::DataCode parsed{};
  if (!CheckCode(code, parsed) || !ValidIndex(index)) return RefuseLocally(kLinkStatusBadRequest);
  // The buffer must hold every element of the code, not just the indexed one, because ReadInto
  // expects the reply to carry that full count.
  if (destination == nullptr || destinationBytes < parsed.Elements() * kElementBytes) {
    return RefuseLocally(kLinkStatusBufferSize);
  }
  return ReadInto({.operation = wire::Operation::ReadElement,
                   .code = parsed.code,
                   .index = static_cast<std::uint16_t>(index)},
                  parsed.Elements(), destination);
}

std::uint8_t CommLinkObject::ReadByte(int code, int index) {
  std::int32_t values[wire::kMaxElements] = {};
  // On failure this returns 0, the same as a byte that really reads 0. A NotHeld reply leaves the
  // zeroed array in place, so it also yields 0.
  if (!ReadElement(code, values, index, static_cast<int>(sizeof values))) return 0;
  return static_cast<std::uint8_t>(values[0] & 0xFF);
}

// *length is in and out: the buffer's capacity going in, the bytes copied coming out.
bool CommLinkObject::ReadBlock(int code, void* destination, int* length) {
  wire::DataCode parsed{};
  if (!CheckCode(code, parsed)) return RefuseLocally(kLinkStatusBadRequest);
  if (destination == nullptr || length == nullptr || *length <= 0) {
    return RefuseLocally(kLinkStatusBufferSize);
  }
  // The unit is asked for no more than kMaxBlockBytes, even when the caller's buffer is larger.
  const int capacity = std::min(*length, static_cast<int>(wire::kMaxBlockBytes));
  wire::Reply reply;
  if (!Transact({.operation = wire::Operation::ReadBlock,
                 .code = parsed.code,
                 .capacity = static_cast<std::uint16_t>(capacity)},
                reply, true)) {
    return false;
  }
  if (reply.status == wire::Status::NotHeld) {
    *length = 0;
    return true;
  }
  // A reply longer than the capacity asked for is refused before anything is copied.
  if (reply.bytes.size() > static_cast<std::size_t>(capacity)) {
    return RefuseLocally(kLinkStatusBufferSize);
  }
  std::memcpy(destination, reply.bytes.data(), reply.bytes.size());
  *length = static_cast<int>(reply.bytes.size());
  return true;
}

bool CommLinkObject::Write(int code, int value) {
  wire::DataCode parsed{};
  if (!CheckCode(code, parsed)) return RefuseLocally(kLinkStatusBadRequest);
  wire::Reply reply;
  return Transact({.operation = wire::Operation::Write, .code = parsed.code, .value = value}, reply,
                  false);
}

bool CommLinkObject::WriteElement(int code, int index, int value) {
  wire::DataCode parsed{};
  if (!CheckCode(code, parsed) || !ValidIndex(index)) return RefuseLocally(kLinkStatusBadRequest);
  wire::Reply reply;
  return Transact({.operation = wire::Operation::WriteElement,
                   .code = parsed.code,
                   .index = static_cast<std::uint16_t>(index),
                   .value = value},
                  reply, false);
}

bool CommLinkObject::WriteCell(int code, int row, int column, int value) {
  wire::DataCode parsed{};
  // The row goes in the index field and the column in its own field; both must fit in 16 bits.
  if (!CheckCode(code, parsed) || !ValidIndex(row) || !ValidIndex(column)) {
    return RefuseLocally(kLinkStatusBadRequest);
  }
  wire::Reply reply;
  return Transact({.operation = wire::Operation::WriteCell,
                   .code = parsed.code,
                   .index = static_cast<std::uint16_t>(row),
                   .column = static_cast<std::uint16_t>(column),
                   .value = value},
                  reply, false);
}

// The request is taken by value so its values can be filled in here. Only Elements() values are
// copied: with 4 elements and sourceBytes 20, 16 bytes go and the rest is ignored.
bool CommLinkObject::WriteValues(wire::Request request, const void* source, int sourceBytes) {
  wire::DataCode parsed{};
  if (!CheckCode(static_cast<int>(request.code), parsed)) {
    return RefuseLocally(kLinkStatusBadRequest);
  }
  const int elements = parsed.Elements();
  if (source == nullptr || sourceBytes < elements * kElementBytes) {
    return RefuseLocally(kLinkStatusBufferSize);
  }
  request.values.resize(static_cast<std::size_t>(elements));
  std::memcpy(request.values.data(), source, request.values.size() * kElementBytes);
  wire::Reply reply;
  return Transact(request, reply, false);
}

bool CommLinkObject::WriteBlock(int code, const void* source, int sourceBytes) {
  // Refused here before the cast to unsigned; WriteValues then parses the code again and checks
  // the source size.
  if (code < 0) return RefuseLocally(kLinkStatusBadRequest);
  return WriteValues(
      {.operation = wire::Operation::WriteBlock, .code = static_cast<std::uint32_t>(code)}, source,
      sourceBytes);
}

bool CommLinkObject::WriteRow(int code, const void* source, int row, int sourceBytes) {
  if (code < 0 || !ValidIndex(row)) return RefuseLocally(kLinkStatusBadRequest);
  return WriteValues({.operation = wire::Operation::WriteRow,
                      .code = static_cast<std::uint32_t>(code),
                      .index = static_cast<std::uint16_t>(row)},
                     source, sourceBytes);
}

// *count is in and out: the bytes to send going in, the reply's length coming out. The buffer may
// be null only when bufferSize is 0.
bool CommLinkObject::Command(int command, std::uint8_t* buffer, int* count, int bufferSize) {
  if (command < 0 || command > 255) return RefuseLocally(kLinkStatusBadRequest);
  if (count == nullptr || bufferSize < 0 || *count < 0 || *count > bufferSize ||
      (buffer == nullptr && bufferSize > 0)) {
    return RefuseLocally(kLinkStatusBufferSize);
  }
  // A count that fits the buffer but exceeds the wire limit counts as a bad request, not as a
  // buffer-size error.
  if (*count > static_cast<int>(wire::kMaxCommandBytes)) {
    return RefuseLocally(kLinkStatusBadRequest);
  }
  wire::Request request{.operation = wire::Operation::Command,
                        .command = static_cast<std::uint8_t>(command)};
  request.bytes.assign(buffer, buffer + *count);
  wire::Reply reply;
  if (!Transact(request, reply, false)) return false;
  if (reply.bytes.size() > static_cast<std::size_t>(bufferSize)) {
    return RefuseLocally(kLinkStatusBufferSize);
  }
  // With an empty reply, the copy is skipped so a null buffer is never touched, and *count becomes
  // 0.
  if (!reply.bytes.empty()) std::memcpy(buffer, reply.bytes.data(), reply.bytes.size());
  *count = static_cast<int>(reply.bytes.size());
  return true;
}
