/*
 * Implements the scripted far end of a link. operator() decodes request frames from the link's
 * bytes, records each parsed request, asks the answer function, and encodes the reply with the
 * reply flag set, adding silence, stale or garbled replies while their counters last.
 * TableUnit::Answer answers requests from maps keyed by data code and collects program data in
 * order.
 */
#include "ScriptedPeer.h"

#include "Checksums.h"

std::vector<std::uint8_t> ScriptedPeer::operator()(const std::vector<std::uint8_t>& sent) {
  decoder_.Feed(sent);
  std::vector<std::uint8_t> out;
  while (auto frame = decoder_.Next()) {
    const auto request = wire::ParseRequest(*frame);
    // A frame that parses as no request is dropped and is not recorded.
    if (!request) continue;
    requests.push_back(*request);
    // While silent, the silentReplies counter is not used up.
    if (silent) continue;
    if (silentReplies > 0) {
      --silentReplies;
      continue;
    }
    const auto reply = answer_(*request);
    if (!reply) continue;
    const auto payload = wire::EncodeReply(request->operation, *reply);
    const auto op = static_cast<std::uint8_t>(frame->operation | wire::kReplyFlag);
    if (staleReplies > 0) {
      --staleReplies;
      // The stale copy carries the previous sequence number (0 wraps to 255) and is sent ahead of
      // the real reply, so the link must skip it.
      const auto stale =
          wire::EncodeFrame({op, static_cast<std::uint8_t>(frame->sequence - 1), *payload});
      out.insert(out.end(), stale.begin(), stale.end());
    }
    std::vector<std::uint8_t> bytes = wire::EncodeFrame({op, frame->sequence, *payload});
    if (garbledReplies > 0) {
      --garbledReplies;
      // Flipping a middle byte spoils a checksum; only the real reply is garbled, never the stale
      // copy.
      bytes[bytes.size() / 2] ^= 0x5A;
    }
    out.insert(out.end(), bytes.begin(), bytes.end());
  }
  return out;
}

std::optional<wire::Reply> TableUnit::Answer(const wire::Request& request) {
  wire::Reply reply;
  // A code listed in statuses gets only that status, whatever the operation.
  if (auto status = statuses.find(request.code); status != statuses.end()) {
    reply.status = status->second;
    return reply;
  }
  switch (request.operation) {
    case wire::Operation::Identify:
      reply.identity = identity;
      reply.flags = flags;
      break;
    case wire::Operation::Read:
    case wire::Operation::ReadElement:
      if (!values.count(request.code))
        reply.status = wire::Status::BadRequest;
      else
        reply.values = values[request.code];
      break;
    case wire::Operation::ReadBlock:
      reply.bytes.assign(50, 0x11);
      break;
    case wire::Operation::Write:
      values[request.code] = {request.value};
      break;
    case wire::Operation::WriteBlock:
    case wire::Operation::WriteRow:
      values[request.code] = request.values;
      break;
    case wire::Operation::Command:
      reply.bytes = request.bytes;
      reply.bytes.push_back(request.command);
      break;
    case wire::Operation::ProgramBegin:
      image.clear();
      break;
    case wire::Operation::ProgramData:
      // Chunks must arrive in order: after 1024 bytes, the next chunk's offset must be 1024.
      if (request.offset != image.size())
        reply.status = wire::Status::BadRequest;
      else
        image.insert(image.end(), request.bytes.begin(), request.bytes.end());
      break;
    case wire::Operation::ProgramCommit:
      committedChecksum = request.checksum;
      reply.result = programResult;
      break;
    default:
      break;
  }
  return reply;
}
