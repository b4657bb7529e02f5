#pragma once

#include <cstdint>
#include <vector>

#include "Messages.h"
#include "unit/VirtualEcu.h"

// Carries out one request on the virtual unit and says what to answer. Programming arrives in
// pieces (ProgramBegin, ProgramData chunks in order, ProgramCommit with the image's length and
// CRC-32); the unit sees Begin, the whole image, and End once it took a good image.
class UnitDispatcher {
 public:
  // The most image bytes the server collects before it refuses more.
  static constexpr std::size_t kMaxImageBytes = 4u << 20;

  explicit UnitDispatcher(VirtualEcu& unit) : unit_(unit) {}

  wire::Reply Handle(const wire::Request& request);
  bool Programming() const { return programming_; }

 private:
  wire::Reply Program(const wire::Request& request);

  VirtualEcu& unit_;
  bool programming_ = false;
  std::vector<std::uint8_t> image_;
};
