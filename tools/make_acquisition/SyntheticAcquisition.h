#pragma once

#include <QString>
#include <cstddef>

#include "monitor/AcquisitionWriter.h"

// Recordings made up for benchmarks and tests: an engine warming up and driven through the rev
// range, two probes, sampled every 200 ms. The same index always gives the same sample.
AcquisitionSample SyntheticSample(std::size_t index);

// Writes `samples` such samples, with two probes, as the live display would; false when the
// file could not be written.
bool WriteSyntheticAcquisition(const QString& path, std::size_t samples);
