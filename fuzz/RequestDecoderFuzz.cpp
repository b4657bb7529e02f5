// The unit's side: any bytes from the line through the request decoder and parser. A parsed
// request must encode back to the payload it came from.

#include <cstdint>
#include <cstdlib>

#include "FrameDecoder.h"
#include "Messages.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  wire::FrameDecoder decoder(wire::FrameDirection::Requests);
  // Fed in two pieces, so frames split across reads are exercised too.
  const std::size_t half = size / 2;
  decoder.Feed(data, half);
  for (int round = 0; round < 2; ++round) {
    while (auto frame = decoder.Next()) {
      if (frame->payload.size() > wire::kMaxPayload || frame->IsReply()) std::abort();
      const auto request = wire::ParseRequest(*frame);
      if (!request) continue;
      const auto payload = wire::EncodeRequest(*request);
      if (!payload || *payload != frame->payload) std::abort();
    }
    decoder.Feed(data + half, size - half);
  }
  if (decoder.Buffered() > wire::kMaxFrameSize + size) std::abort();
  return 0;
}
