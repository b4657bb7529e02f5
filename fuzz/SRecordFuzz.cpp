// Firmware text as the programming path reads it.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "SRecordImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto image =
      SRecordImage::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  // A parsed image must hold at least one byte and at most kMaxImageBytes; a refused input passes.
  if (image && (image->bytes.empty() || image->bytes.size() > SRecordImage::kMaxImageBytes)) {
    std::abort();
  }
  return 0;
}
