#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Little-endian fields of a payload. The reader checks every access against the payload's end:
// a read past it yields zeros and marks the reader failed, so a parser reads its fields and
// checks Ok() and AtEnd() once.
namespace wire {

class PayloadReader {
 public:
  explicit PayloadReader(const std::vector<std::uint8_t>& payload) : payload_(payload) {}

  std::uint8_t U8();
  std::uint16_t U16();
  std::uint32_t U32();
  std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
  // `count` bytes, or nothing (and failed) when fewer remain.
  std::vector<std::uint8_t> Bytes(std::size_t count);
  // `count` 32-bit elements, or nothing (and failed) when fewer remain.
  std::vector<std::int32_t> Elements(std::size_t count);

  std::size_t Remaining() const { return ok_ ? payload_.size() - position_ : 0; }
  bool Ok() const { return ok_; }
  bool AtEnd() const { return ok_ && position_ == payload_.size(); }

 private:
  bool Take(std::size_t count);

  const std::vector<std::uint8_t>& payload_;
  std::size_t position_ = 0;
  bool ok_ = true;
};

class PayloadWriter {
 public:
  PayloadWriter& U8(std::uint8_t value);
  PayloadWriter& U16(std::uint16_t value);
  PayloadWriter& U32(std::uint32_t value);
  PayloadWriter& I32(std::int32_t value) { return U32(static_cast<std::uint32_t>(value)); }
  PayloadWriter& Bytes(const std::uint8_t* data, std::size_t size);
  PayloadWriter& Elements(const std::vector<std::int32_t>& values);

  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

}  // namespace wire
