// The library's side: any bytes from the line through the reply decoder, and every payload
// through the reply parser of every operation. A parsed reply must encode back to its payload.

#include <cstdint>
#include <cstdlib>

#include "FrameDecoder.h"
#include "Messages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wire::FrameDecoder decoder(wire::FrameDirection::Replies);
  decoder.Feed(data, size);
  while (auto frame = decoder.Next()) {
    if (!frame->IsReply() || frame->payload.size() > wire::kMaxPayload) std::abort();
    const auto operation = static_cast<wire::Operation>(frame->operation & ~wire::kReplyFlag);
    const auto reply = wire::ParseReply(operation, frame->payload);
    if (!reply) continue;
    const auto payload = wire::EncodeReply(operation, *reply);
    if (!payload || *payload != frame->payload) std::abort();
  }
  // The raw bytes as a payload of each operation, without framing.
  const std::vector<std::uint8_t> payload(data, data + size);
  for (const wire::OperationInfo& info : wire::kOperations) {
    (void)wire::ParseReply(info.operation, payload);
  }
  return 0;
}
