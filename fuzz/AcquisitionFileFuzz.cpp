// Acquisition files as the chart reads them: any bytes through the parser. Checked: a loaded
// file has 8 or 11 columns, all as long as its sample count, and one line feed added after the
// last line changes nothing, not even whether the end was cut.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "monitor/AcquisitionReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const AcquisitionData parsed = ParseAcquisition(text);
  if (parsed.status == AcquisitionData::Status::Missing) std::abort();
  if (parsed.status == AcquisitionData::Status::Loaded) {
    if (parsed.columns.size() != 8 && parsed.columns.size() != 11) std::abort();
    for (const auto& column : parsed.columns) {
      if (column.size() != parsed.sampleCount) std::abort();
    }
  }
  if (!text.ends_with('\n')) {
    const AcquisitionData withLineFeed = ParseAcquisition(std::string(text) + '\n');
    if (withLineFeed.status != parsed.status || withLineFeed.sampleCount != parsed.sampleCount ||
        withLineFeed.endCut != parsed.endCut) {
      std::abort();
    }
  }
  return 0;
}
