#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

#include "monitor/AcquisitionFormat.h"

// One sample in column order (AcquisitionFormat::kTitles); the integer columns hold whole numbers,
// the last three are ignored for one probe.
using AcquisitionSample = std::array<double, AcquisitionFormat::kColumnsTwoProbes>;

// One sample line without a line break: its first 8 or 11 fields, tab-separated.
QByteArray FormatAcquisitionSample(const AcquisitionSample& sample, int probes);

// Writes the header and every sample, each sample after a line break and none after the last,
// through a temporary file that replaces path only when all was written. False when it could not.
bool WriteAcquisitionFile(const QString& path, int probes, const QByteArray& startStamp,
                          const std::vector<AcquisitionSample>& samples);
