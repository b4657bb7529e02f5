/*
 * Lays out and checks request payloads: each operation has a fixed sequence of little-endian
 * fields, and only WriteRow, WriteBlock, Command and ProgramData add a variable part.
 * EncodeRequest refuses fields over their limits instead of truncating them. ParseRequest reads
 * the fields of the frame's operation and accepts the result only if the payload ends exactly
 * after them.
 */
#include "Messages.h"
#include "PayloadReader.h"

namespace wire {

namespace {

bool FitsElements(const std::vector<std::int32_t>& values) {
  // WriteRow and WriteBlock need at least one and at most kMaxElements values. ParseRequest checks
  // the same bounds.
  return !values.empty() && values.size() <= kMaxElements;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodeRequest(const Request& request) {
  PayloadWriter out;
  switch (request.operation) {
    case Operation::Identify:
    // These requests have an empty payload.
    case Operation::ProgramBegin:
    case Operation::ProgramEnd:
      break;
    case Operation::Read:
      out.U32(request.code);
      break;
    case Operation::ReadElement:
      out.U32(request.code).U16(request.index);
      break;
    case Operation::ReadBlock:
      out.U32(request.code).U16(request.capacity);
      break;
    case Operation::Write:
      out.U32(request.code).I32(request.value);
      break;
    case Operation::WriteElement:
      out.U32(request.code).U16(request.index).I32(request.value);
      break;
    case Operation::WriteCell:
      out.U32(request.code).U16(request.index).U16(request.column).I32(request.value);
      break;
    case Operation::WriteRow:
      if (!FitsElements(request.values)) return std::nullopt;
      // Row layout is code, row index, value count, then the values. WriteBlock uses the same
      // layout without the row.
      out.U32(request.code).U16(request.index);
      out.U16(static_cast<std::uint16_t>(request.values.size())).Elements(request.values);
      break;
    case Operation::WriteBlock:
      if (!FitsElements(request.values)) return std::nullopt;
      out.U32(request.code).U16(static_cast<std::uint16_t>(request.values.size()));
      out.Elements(request.values);
      break;
    case Operation::Command:
      if (request.bytes.size() > kMaxCommandBytes) return std::nullopt;
      // There is no length field: the command's bytes run to the end of the payload, which is how
      // ParseRequest finds them.
      out.U8(request.command).Bytes(request.bytes.data(), request.bytes.size());
      break;
    case Operation::ProgramData:
      if (request.bytes.empty() || request.bytes.size() > kMaxProgramChunk) return std::nullopt;
      out.U32(request.offset).Bytes(request.bytes.data(), request.bytes.size());
      break;
    case Operation::ProgramCommit:
      // Here offset carries the image length, as the Request field comments say.
      out.U32(request.offset).U32(request.checksum);
      break;
  }
  return out.Take();
}

std::optional<Request> ParseRequest(const Frame& frame) {
  // Unknown codes and frames whose IsReply() is true are refused before the cast, so
  // request.operation always names an enumerator.
  if (frame.IsReply() || !IsKnownOperation(frame.operation)) return std::nullopt;
  PayloadReader in(frame.payload);
  Request request;
  request.operation = static_cast<Operation>(frame.operation);
  switch (request.operation) {
    case Operation::Identify:
    case Operation::ProgramBegin:
    case Operation::ProgramEnd:
      break;
    case Operation::Read:
      request.code = in.U32();
      break;
    case Operation::ReadElement:
      request.code = in.U32();
      request.index = in.U16();
      break;
    case Operation::ReadBlock:
      request.code = in.U32();
      request.capacity = in.U16();
      break;
    case Operation::Write:
      request.code = in.U32();
      request.value = in.I32();
      break;
    case Operation::WriteElement:
      request.code = in.U32();
      request.index = in.U16();
      request.value = in.I32();
      break;
    case Operation::WriteCell:
      request.code = in.U32();
      request.index = in.U16();
      request.column = in.U16();
      request.value = in.I32();
      break;
    case Operation::WriteRow:
    case Operation::WriteBlock: {
      request.code = in.U32();
      if (request.operation == Operation::WriteRow) request.index = in.U16();
      const std::size_t count = in.U16();
      // A zero count is refused, as in encoding. A count larger than the remaining bytes can hold
      // fails inside Elements.
      if (count == 0 || count > kMaxElements) return std::nullopt;
      request.values = in.Elements(count);
      break;
    }
    case Operation::Command:
      request.command = in.U8();
      // Tested after the command byte. If that byte was missing, the reader has failed,
      // Remaining() is zero, and AtEnd rejects the request below.
      if (in.Remaining() > kMaxCommandBytes) return std::nullopt;
      request.bytes = in.Bytes(in.Remaining());
      break;
    case Operation::ProgramData:
      request.offset = in.U32();
      // An empty chunk is refused, as in encoding. A missing offset also leaves Remaining() at
      // zero and is caught here.
      if (in.Remaining() == 0 || in.Remaining() > kMaxProgramChunk) return std::nullopt;
      request.bytes = in.Bytes(in.Remaining());
      break;
    case Operation::ProgramCommit:
      request.offset = in.U32();
      request.checksum = in.U32();
      break;
  }
  // Rejects both trailing bytes and short payloads. A Write payload of 9 or 6 bytes fails; only 8
  // bytes (code and value) passes.
  if (!in.AtEnd()) return std::nullopt;
  return request;
}

}  // namespace wire
