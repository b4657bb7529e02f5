#pragma once

#include <cstdint>
#include <span>

// The resources compiled into the library. The table is generated at build time by
// ecu-make-configbase (see docs/base-configurations.md); resources with identical bytes share
// one copy.
namespace configbase {

struct StoredResource {
  int number;  // the base configuration's number (ResourceNumbers.h)
  int kind;    // kConfigResourceScrambled or kConfigResourceSecure
  const std::uint8_t* bytes;
  int size;
};

// Every resource, ascending by number, then by kind.
std::span<const StoredResource> StoredResources();

}  // namespace configbase
