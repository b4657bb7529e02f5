/*
 * Feeds arriving bytes to the frame decoder and answers each whole frame in turn. A frame that
 * repeats the last one gets the stored reply again. Any other frame is parsed, handed to the
 * dispatcher, logged when it changes the unit, and encoded into a reply frame that becomes the new
 * stored reply.
 */
#include "ExchangeServer.h"

#include <cstdio>

#include "ChangeLog.h"

std::vector<std::vector<std::uint8_t>> ExchangeServer::Take(const std::uint8_t* data,
                                                            std::size_t size) {
  decoder_.Feed(data, size);
  std::vector<std::vector<std::uint8_t>> replies;
  while (auto frame = decoder_.Next()) {
    std::vector<std::uint8_t> reply = Answer(*frame);
    if (!reply.empty()) replies.push_back(std::move(reply));
  }
  return replies;
}

std::vector<std::uint8_t> ExchangeServer::Answer(const wire::Frame& frame) {
  const wire::OperationInfo* info = wire::FindOperation(frame.operation);
  // Only operations marked as not answered afresh are replayed. An unknown operation (info is
  // null) or one answered afresh is carried out again, even when its frame is identical.
  if (info != nullptr && !info->answeredAfresh && frame == lastRequest_ && !lastReply_.empty()) {
    ++repeats_;
    return lastReply_;
  }
  const auto request = wire::ParseRequest(frame);
  wire::Reply reply;
  if (request) {
    reply = dispatcher_.Handle(*request);
    if (changeLog_ != nullptr) {
      const std::string change = DescribeChange(*request, reply.status);
      if (!change.empty()) std::fprintf(changeLog_, "ecusim: %s\n", change.c_str());
    }
  } else {
    reply.status = wire::Status::BadRequest;
  }
  const auto operation = static_cast<wire::Operation>(frame.operation);
  auto payload = wire::EncodeReply(operation, reply);
  // If the real reply cannot be encoded, a bare BadRequest reply takes its place.
  if (!payload) payload = wire::EncodeReply(operation, {.status = wire::Status::BadRequest});
  ++exchanges_;
  lastRequest_ = frame;
  lastReply_ = wire::EncodeFrame(
      {static_cast<std::uint8_t>(frame.operation | wire::kReplyFlag), frame.sequence, *payload});
  return lastReply_;
}
