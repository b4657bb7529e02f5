/*
 * Encodes and parses reply payloads: a status byte, then, only for Ok, the fields of the
 * operation's reply. The parser rejects unknown statuses, counts over their limits, and any
 * missing or trailing byte.
 */
#include <algorithm>

#include "Messages.h"
#include "PayloadReader.h"

namespace wire {

namespace {

bool IsKnownStatus(std::uint8_t status) {
  // Relies on the statuses running without gaps from Ok to NotHeld.
  return status <= static_cast<std::uint8_t>(Status::NotHeld);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> EncodeReply(Operation operation, const Reply& reply) {
  PayloadWriter out;
  out.U8(static_cast<std::uint8_t>(reply.status));
  // A reply that is not Ok is just its status byte.
  if (reply.status != Status::Ok) return out.Take();
  switch (operation) {
    case Operation::Identify:
      out.Bytes(reply.identity.data(), reply.identity.size()).U8(reply.flags);
      break;
    case Operation::Read:
    case Operation::ReadElement:
      if (reply.values.size() > kMaxElements) return std::nullopt;
      out.U16(static_cast<std::uint16_t>(reply.values.size())).Elements(reply.values);
      break;
    case Operation::ReadBlock:
      if (reply.bytes.size() > kMaxBlockBytes) return std::nullopt;
      out.U16(static_cast<std::uint16_t>(reply.bytes.size()));
      out.Bytes(reply.bytes.data(), reply.bytes.size());
      break;
    case Operation::Command:
      if (reply.bytes.size() > kMaxCommandBytes) return std::nullopt;
      out.Bytes(reply.bytes.data(), reply.bytes.size());
      break;
    case Operation::ProgramCommit:
      out.I32(reply.result);
      break;
    // Operations without reply data, such as Write, send only the status.
    default:
      break;
  }
  return out.Take();
}

std::optional<Reply> ParseReply(Operation operation, const std::vector<std::uint8_t>& payload) {
  PayloadReader in(payload);
  Reply reply;
  const std::uint8_t status = in.U8();
  if (!in.Ok() || !IsKnownStatus(status)) return std::nullopt;
  reply.status = static_cast<Status>(status);
  if (reply.status != Status::Ok) {
    if (!in.AtEnd()) return std::nullopt;
    return reply;
  }
  switch (operation) {
    case Operation::Identify: {
      const std::vector<std::uint8_t> identity = in.Bytes(kIdentityBytes);
      if (!in.Ok()) return std::nullopt;
      std::copy(identity.begin(), identity.end(), reply.identity.begin());
      reply.flags = in.U8();
      break;
    }
    case Operation::Read:
    case Operation::ReadElement: {
      const std::size_t count = in.U16();
      // Counts above kMaxElements are refused even when the payload actually carries that many
      // elements.
      if (count > kMaxElements) return std::nullopt;
      reply.values = in.Elements(count);
      break;
    }
    case Operation::ReadBlock: {
      const std::size_t length = in.U16();
      if (length > kMaxBlockBytes) return std::nullopt;
      reply.bytes = in.Bytes(length);
      break;
    }
    case Operation::Command:
      // Command replies have no length field. Everything after the status is the reply, up to
      // kMaxCommandBytes.
      if (in.Remaining() > kMaxCommandBytes) return std::nullopt;
      reply.bytes = in.Bytes(in.Remaining());
      break;
    case Operation::ProgramCommit:
      reply.result = in.I32();
      break;
    default:
      break;
  }
  // Also catches short payloads, since a failed reader is never AtEnd. For example, an Identify
  // reply missing its flags byte fails here.
  if (!in.AtEnd()) return std::nullopt;
  return reply;
}

}  // namespace wire
