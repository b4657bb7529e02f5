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
  // Loaded without its last line, which stopped part-way (a recording cut short): text
  // kEndCutText tells the user.
  bool endCut = false;
  static constexpr int kEndCutText = kTextAcquisitionEndCut;
  QByteArray versionLine;
  QByteArray titleLine;
  int probes = 0;
  // One array per column (8 or 11), each sampleCount long.
  std::vector<std::vector<float>> columns;
  std::size_t sampleCount = 0;
};

// Parses the whole text, reading each sample line as the pattern "%d %d %f %f ..." does: fields
// separated by runs of blanks or tabs, blanks before the first and after the last field allowed,
// the time and rpm columns whole numbers and every other column any number. One LF after the
// last line (as text editors save it) is ignored, and so is a CR before a line's LF. A last line
// that stops part-way (fewer fields than the columns, the last of them possibly cut inside a
// number) is dropped and the file marked endCut. Any other empty line, a line with too few or
// too many fields, numbers run together or a field that is not a number of its column makes the
// file Invalid, and no sample of it is kept.
AcquisitionData ParseAcquisition(std::string_view text);

// Maps the file and parses it.
AcquisitionData ReadAcquisitionFile(const QString& path);
