#pragma once

#include <QByteArray>
#include <QString>
#include <string_view>
#include <vector>

#include "l10n/TextIds.h"

// An acquisition file as the chart reads it (layout in AcquisitionFormat.h).
struct AcquisitionData {
  enum class Status {
    Loaded,
    Missing,  // no such file: the chart shows nothing and says nothing
    Invalid,  // unreadable, a bad version line or a bad sample line: text kInvalidText
  };
  static constexpr int kInvalidText = kTextInvalidFileFormat;

  Status status = Status::Invalid;
  QByteArray versionLine;
  QByteArray titleLine;
  int probes = 0;
  // One array per column (8 or 11), each sampleCount long.
  std::vector<std::vector<float>> columns;
  std::size_t sampleCount = 0;
};

// Parses the whole text. One LF after the last line (as text editors save it) is ignored; any
// other empty line, a line with too few or too many fields or a field that is not a number makes
// the file Invalid, and no sample of it is kept. A CR before a line's LF is ignored.
AcquisitionData ParseAcquisition(std::string_view text);

// Maps the file and parses it.
AcquisitionData ReadAcquisitionFile(const QString& path);
