/*
 * Reads and writes little-endian integers, raw bytes and runs of 32-bit elements for the codecs. A
 * reader's failure is sticky: once any access overruns, every later read returns zero or empty,
 * and Ok() and AtEnd() stay false.
 */
#include "PayloadReader.h"

namespace wire {

// Checks the count without advancing. position_ never exceeds the size, so the subtraction cannot
// wrap.
bool PayloadReader::Take(std::size_t count) {
  if (!ok_ || count > payload_.size() - position_) {
    ok_ = false;
    return false;
  }
  return true;
}

std::uint8_t PayloadReader::U8() {
  if (!Take(1)) return 0;
  return payload_[position_++];
}

std::uint16_t PayloadReader::U16() {
  if (!Take(2)) return 0;
  // Low byte first: bytes 34 12 give 0x1234.
  const auto value =
      static_cast<std::uint16_t>(payload_[position_] | (payload_[position_ + 1] << 8));
  position_ += 2;
  return value;
}

std::uint32_t PayloadReader::U32() {
  if (!Take(4)) return 0;
  std::uint32_t value = 0;
  // Walks from the highest byte down, so bytes 78 56 34 12 give 0x12345678.
  for (int i = 3; i >= 0; --i)
    value = (value << 8) | payload_[position_ + static_cast<std::size_t>(i)];
  position_ += 4;
  return value;
}

std::vector<std::uint8_t> PayloadReader::Bytes(std::size_t count) {
  if (!Take(count)) return {};
  const auto first = payload_.begin() + static_cast<std::ptrdiff_t>(position_);
  position_ += count;
  return {first, first + static_cast<std::ptrdiff_t>(count)};
}

std::vector<std::int32_t> PayloadReader::Elements(std::size_t count) {
  // The whole run is checked before allocating, so a huge claimed count never builds a large
  // vector. A failed reader has a Remaining() of zero, so it fails here too.
  if (count > Remaining() / 4) {
    ok_ = false;
    return {};
  }
  std::vector<std::int32_t> values(count);
  for (std::int32_t& value : values) value = I32();
  return values;
}

PayloadWriter& PayloadWriter::U8(std::uint8_t value) {
  bytes_.push_back(value);
  return *this;
}

PayloadWriter& PayloadWriter::U16(std::uint16_t value) {
  bytes_.push_back(static_cast<std::uint8_t>(value & 0xFF));
  bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
  return *this;
}

PayloadWriter& PayloadWriter::U32(std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  return *this;
}

PayloadWriter& PayloadWriter::Bytes(const std::uint8_t* data, std::size_t size) {
  bytes_.insert(bytes_.end(), data, data + size);
  return *this;
}

PayloadWriter& PayloadWriter::Elements(const std::vector<std::int32_t>& values) {
  for (std::int32_t value : values) I32(value);
  return *this;
}

}  // namespace wire
