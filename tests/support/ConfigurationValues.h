#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "link/Iodata.h"

// The image's values of every key catalogue entry with plain keys, named "entry/row/column": what
// a whole configuration holds, to compare one with another.
std::map<std::string, std::int32_t> PlainConfigurationValues(const TStreamDati& data);
