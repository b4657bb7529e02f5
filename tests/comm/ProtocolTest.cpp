/*
 * Tests the wire layer. It checks the three checksums against their check values, the byte layout
 * of an encoded frame, and how the frame decoder recovers sound frames from damaged, split or
 * padded streams. It also round-trips every request and reply kind through its encoder and parser,
 * and checks that payloads which do not fit their operation are refused. The helpers build frames
 * with EncodeFrame, join byte runs, and drain a decoder after a single feed.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "Checksums.h"
#include "FrameDecoder.h"
#include "Messages.h"

namespace {

using wire::Frame;
using wire::FrameDecoder;
using wire::FrameDirection;
using wire::Operation;
using Bytes = std::vector<std::uint8_t>;

Bytes Encode(std::uint8_t op, std::uint8_t seq, Bytes payload) {
  return wire::EncodeFrame({op, seq, std::move(payload)});
}

Bytes Join(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Feeds the whole stream and then calls Next until it gives nothing, so frames the decoder finds
// only after skipping bad bytes are collected too. The decoder keeps its buffer between calls, and
// the waiting test depends on that.
std::vector<Frame> DecodeAll(FrameDecoder& decoder, const Bytes& stream) {
  decoder.Feed(stream);
  std::vector<Frame> frames;
  while (auto frame = decoder.Next()) frames.push_back(*frame);
  return frames;
}

// Each checksum is run over the nine ASCII digits that its check value is defined on.
TEST(ChecksumsTest, MatchTheirPublishedCheckValues) {
  constexpr std::string_view kCheck = "123456789";
  const auto* data = reinterpret_cast<const std::uint8_t*>(kCheck.data());
  EXPECT_EQ(checksums::Crc8(data, kCheck.size()), 0xF4);
  EXPECT_EQ(checksums::Crc16(data, kCheck.size()), 0x29B1);
  EXPECT_EQ(checksums::Crc32(data, kCheck.size()), 0xCBF43926u);
  // Chained CRC-32 equals the CRC-32 of the whole.
  EXPECT_EQ(checksums::Crc32(data + 4, 5, checksums::Crc32(data, 4)), 0xCBF43926u);
}

// The layout is: start marker, operation, sequence, payload length low byte first, a CRC-8 over
// those four bytes, the payload, and then a CRC-16 stored low byte first.
TEST(FrameCodecTest, LaysOutHeaderPayloadAndChecksum) {
  const Bytes bytes = Encode(0x02, 0x41, {1, 2, 3});
  ASSERT_EQ(bytes.size(), wire::kFrameOverhead + 3);
  EXPECT_EQ(bytes[0], wire::kStartMarker);
  EXPECT_EQ(bytes[1], 0x02);
  EXPECT_EQ(bytes[2], 0x41);
  EXPECT_EQ(bytes[3], 3);
  EXPECT_EQ(bytes[4], 0);
  EXPECT_EQ(bytes[5], checksums::Crc8(bytes.data() + 1, 4));
  // With a 3-byte payload, the CRC-16 covers the eight bytes after the marker: the four header
  // bytes, the header CRC-8 and the payload.
  const std::uint16_t crc = checksums::Crc16(bytes.data() + 1, 8);
  EXPECT_EQ(bytes[9], crc & 0xFF);
  EXPECT_EQ(bytes[10], crc >> 8);
  // An empty result is how EncodeFrame refuses a payload one byte over kMaxPayload.
  EXPECT_TRUE(wire::EncodeFrame({0x02, 0, Bytes(wire::kMaxPayload + 1)}).empty());
}

// A frame whose header checks out but claims a payload above the limit.
Bytes OversizedHeader() {
  const auto length = static_cast<std::uint16_t>(wire::kMaxPayload + 1);
  Bytes header{wire::kStartMarker,
               0x82,
               9,
               static_cast<std::uint8_t>(length & 0xFF),
               static_cast<std::uint8_t>(length >> 8),
               0};
  // The CRC-8 is computed over bytes 1 to 4, the same way EncodeFrame does it, so the header check
  // passes and only the length limit can reject this header.
  header[5] = checksums::Crc8(header.data() + 1, 4);
  return header;
}

// For each kind of damage, the one sound frame must still come out, the named counter must have
// moved, and fewer than a header's worth of bytes may stay buffered, so the decoder never stalls
// on leftovers.
TEST(FrameDecoderTest, KeepsOnlySoundRepliesOutOfDamagedStreams) {
  const Bytes good = Encode(0x82, 7, {0, 1, 0, 5, 0, 0, 0});
  Bytes badCrc = good;
  // Byte 7 is the second payload byte, so the header stays sound and only the CRC-16 fails.
  badCrc[7] ^= 0x01;
  Bytes badHeader = good;
  // Byte 3 is the low length byte, so this breaks the header CRC-8.
  badHeader[3] ^= 0x04;
  // The missing three bytes are taken from the next frame. The CRC-16 then fails, and the decoder
  // must rescan to find the good frame.
  const Bytes truncated(good.begin(), good.end() - 3);
  struct Case {
    const char* name;
    Bytes stream;
    std::size_t frames;
    // A pointer to member lets each case name the counter it expects to have moved.
    std::size_t wire::DecoderCounters::*counter;  // the counter that must have moved
  };
  const Case cases[] = {
      {"garbage before", Join({{0x00, 0x13, 0xFF, 0xA4}, good}), 1,
       &wire::DecoderCounters::garbageBytes},
      {"bad checksum", Join({badCrc, good}), 1, &wire::DecoderCounters::badChecksums},
      {"bad header", Join({badHeader, good}), 1, &wire::DecoderCounters::badHeaders},
      {"truncated then good", Join({truncated, good}), 1, &wire::DecoderCounters::badChecksums},
      {"oversized length", Join({OversizedHeader(), good}), 1, &wire::DecoderCounters::oversized},
      {"request among replies", Join({Encode(0x02, 7, {}), good}), 1,
       &wire::DecoderCounters::foreign},
      {"unknown operation", Join({Encode(0xF0, 7, {0}), good}), 1, &wire::DecoderCounters::foreign},
      {"start marker alone", Join({{wire::kStartMarker}, good}), 1,
       &wire::DecoderCounters::badHeaders},
      {"only garbage", Bytes(300, 0xA5), 0, &wire::DecoderCounters::badHeaders},
  };
  for (const Case& c : cases) {
    FrameDecoder decoder(FrameDirection::Replies);
    const auto frames = DecodeAll(decoder, c.stream);
    ASSERT_EQ(frames.size(), c.frames) << c.name;
    if (c.frames == 1) {
      EXPECT_EQ(frames[0], (Frame{0x82, 7, {0, 1, 0, 5, 0, 0, 0}})) << c.name;
    }
    // The pointer to member is applied to this decoder's counters.
    EXPECT_GT(decoder.Counters().*c.counter, 0u) << c.name;
    EXPECT_LT(decoder.Buffered(), wire::kHeaderSize) << c.name;
  }
}

// Next is drained after every single byte, so both frames have to be assembled across many feeds.
TEST(FrameDecoderTest, AssemblesFramesFedOneByteAtATime) {
  const Bytes stream = Join({Encode(0x05, 1, {1, 2, 3, 4, 5, 6, 7, 8}), Encode(0x01, 2, {})});
  FrameDecoder decoder(FrameDirection::Requests);
  std::vector<Frame> frames;
  for (std::uint8_t byte : stream) {
    decoder.Feed(&byte, 1);
    while (auto frame = decoder.Next()) frames.push_back(*frame);
  }
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0].sequence, 1);
  EXPECT_EQ(frames[1].operation, 0x01);
}

TEST(FrameDecoderTest, FindsAFrameHiddenInsideARejectedOne) {
  // A damaged frame's payload holds a complete sound frame: skipping only the rejected start
  // marker finds it.
  const Bytes inner = Encode(0x81, 3, {0, 7, 30, 8, 4, 0, 3});
  Bytes outer = Encode(0x83, 2, inner);
  outer.back() ^= 0xFF;
  FrameDecoder decoder(FrameDirection::Replies);
  const auto frames = DecodeAll(decoder, outer);
  ASSERT_EQ(frames.size(), 1u);
  // Only the inner frame, sequence 3, comes out; the outer frame, sequence 2, fails its CRC-16
  // because its last byte is flipped.
  EXPECT_EQ(frames[0].sequence, 3);
}

// Half of a frame with a 100-byte payload gives nothing yet. The decoder must keep those bytes
// until the rest arrives, not drop them.
TEST(FrameDecoderTest, WaitsForTheRestOfAFrameWithoutTrustingItsLengthEarly) {
  const Bytes good = Encode(0x82, 7, Bytes(100, 0x33));
  FrameDecoder decoder(FrameDirection::Replies);
  EXPECT_TRUE(DecodeAll(decoder, Bytes(good.begin(), good.begin() + 50)).empty());
  EXPECT_EQ(DecodeAll(decoder, Bytes(good.begin() + 50, good.end())).size(), 1u);
}

// Only the operation is set; the designated initializer leaves every other field at its default.
wire::Request Req(Operation op) {
  return wire::Request{.operation = op};
}

// The requests include a negative value, a 12-element row and a 1024-byte program chunk at a
// nonzero offset, so field widths and signs are exercised.
TEST(MessagesTest, EveryRequestSurvivesEncodingAndParsing) {
  std::vector<wire::Request> requests = {Req(Operation::Identify), Req(Operation::ProgramBegin),
                                         Req(Operation::ProgramEnd)};
  requests.push_back({.operation = Operation::Read, .code = 82176});
  requests.push_back({.operation = Operation::ReadElement, .code = 49492, .index = 12});
  requests.push_back({.operation = Operation::ReadBlock, .code = 1, .capacity = 50});
  requests.push_back({.operation = Operation::Write, .code = 528, .value = -1800});
  requests.push_back({.operation = Operation::WriteElement, .code = 53, .index = 2, .value = 65});
  requests.push_back(
      {.operation = Operation::WriteCell, .code = 84, .index = 3, .column = 11, .value = 99});
  requests.push_back({.operation = Operation::WriteRow,
                      .code = 49492,
                      .index = 4,
                      .values = std::vector<std::int32_t>(12, -5)});
  requests.push_back({.operation = Operation::WriteBlock, .code = 8963, .values = {1, 2}});
  requests.push_back({.operation = Operation::Command, .command = 18, .bytes = {1, 2, 3}});
  requests.push_back(
      {.operation = Operation::ProgramData, .bytes = Bytes(1024, 9), .offset = 1024});
  requests.push_back(
      {.operation = Operation::ProgramCommit, .offset = 4096, .checksum = 0xDEADBEEF});
  for (const wire::Request& request : requests) {
    const auto payload = wire::EncodeRequest(request);
    ASSERT_TRUE(payload) << static_cast<int>(request.operation);
    // ParseRequest takes the operation from the frame's operation byte, so the frame carries the
    // request's own code.
    const Frame frame{static_cast<std::uint8_t>(request.operation), 1, *payload};
    EXPECT_EQ(wire::ParseRequest(frame), request) << static_cast<int>(request.operation);
  }
}

// 255 values and 256 command bytes are the largest sizes; the rejection test below refuses 256
// values and 257 command bytes.
TEST(MessagesTest, EveryReplySurvivesEncodingAndParsing) {
  struct Case {
    Operation op;
    wire::Reply reply;
  };
  const Case cases[] = {
      {Operation::Identify, {.identity = {7, 3, 8, 4, 31}, .flags = 3}},
      {Operation::Read, {.values = std::vector<std::int32_t>(255, -1)}},
      {Operation::ReadElement, {.values = {42}}},
      {Operation::ReadBlock, {.bytes = Bytes(50, 0x80)}},
      {Operation::Command, {.bytes = Bytes(256, 1)}},
      {Operation::ProgramCommit, {.result = -7}},
      {Operation::Write, {}},
      {Operation::Read, {.status = wire::Status::NotHeld}},
      {Operation::Write, {.status = wire::Status::Refused}},
  };
  for (const Case& c : cases) {
    const auto payload = wire::EncodeReply(c.op, c.reply);
    ASSERT_TRUE(payload);
    EXPECT_EQ(wire::ParseReply(c.op, *payload), c.reply) << static_cast<int>(c.op);
  }
}

// As the cases show, a reply starts with a status byte, and a Read reply then gives a 16-bit
// count, low byte first, followed by four bytes per value.
TEST(MessagesTest, RejectsPayloadsThatDoNotFitTheirOperation) {
  struct Case {
    const char* name;
    Operation op;
    Bytes payload;
  };
  const Case replies[] = {
      {"empty", Operation::Write, {}},
      {"unknown status", Operation::Write, {9}},
      {"refusal with data", Operation::Read, {1, 0, 0}},
      {"count beyond data", Operation::Read, {0, 2, 0, 1, 0, 0, 0}},
      {"count above 255", Operation::Read, Join({{0, 0, 1}, Bytes(1024, 0)})},
      {"data beyond count", Operation::Read, {0, 1, 0, 1, 0, 0, 0, 9}},
      {"short identity", Operation::Identify, {0, 7, 30, 8}},
      {"block length beyond data", Operation::ReadBlock, {0, 50, 0, 1, 2}},
      {"command reply above 256", Operation::Command, Join({{0}, Bytes(257, 0)})},
      {"short result", Operation::ProgramCommit, {0, 1, 0}},
  };
  // Each damaged payload must give an empty optional, never a partial reply.
  for (const Case& c : replies) EXPECT_FALSE(wire::ParseReply(c.op, c.payload)) << c.name;

  const Case requests[] = {
      {"read without code", Operation::Read, {1, 2}},
      {"write with extra", Operation::Write, Bytes(9, 0)},
      {"row count zero", Operation::WriteRow, {1, 0, 0, 0, 0, 0, 0, 0}},
      {"block count beyond data", Operation::WriteBlock, {3, 0, 0, 0, 2, 0, 1, 0, 0, 0}},
      {"command above 256", Operation::Command, Bytes(258, 0)},
      {"empty program chunk", Operation::ProgramData, {0, 0, 0, 0}},
      {"identify with data", Operation::Identify, {0}},
  };
  for (const Case& c : requests) {
    EXPECT_FALSE(wire::ParseRequest({static_cast<std::uint8_t>(c.op), 0, c.payload})) << c.name;
  }
  EXPECT_FALSE(wire::ParseRequest({0x82, 0, {0}})) << "a reply is no request";
}

}  // namespace
