#pragma once

#include <QLocale>
#include <QString>
#include <array>
#include <functional>

#include "l10n/ReadingLocale.h"

// The live display's rules that are not drawing: the scales of its gauges and the texts of its
// readings. Pixel sizes are those of the window's controls as built (after screen scaling).
namespace monitor {

struct LambdaRange {
  double minimum = 0;
  double maximum = 1;
};
// The bars' scale by the probe type of parameter 4 (truncated): 1 and 4 0-5 V, 2 5-0 V
// (reversed), 3 0.8-1.6 V, any other 0-1 V.
LambdaRange LambdaRangeForType(int type);

// Whether the second lambda bar and its labels show. With the probe-configuration flag only
// model 31 has it; without, two probes on any model but 50.
bool SecondLambdaVisible(bool probeConfigFlag, int model, bool twoProbes);

// Track bar position 0 ... 100 of the nozzle sizing: the mean of the k-map's first 12 rows and
// 6 columns (integer), on the 0 ... 255 scale of a cell. Low means the nozzles are too big.
int NozzleSizingPosition(const std::function<int(int row, int col)>& cell);
inline constexpr int kNozzleScale = 100;

// The rpm reading: rounded down to 10 rpm, at least 4 digits (950 shows 0950).
QString RpmText(int rpm);

// The dial: 0 rpm points down-left, the needle turns clockwise through 270 degrees to 7000 rpm,
// where it stops. End of a needle of `length` pixels from the centre, each offset truncated
// toward zero (screen y grows downward).
inline constexpr int kDialFullScaleRpm = 7000;
struct NeedleOffset {
  int dx = 0;
  int dy = 0;
  bool operator==(const NeedleOffset&) const = default;
};
NeedleOffset NeedleEnd(int rpm, int length);

// A temperature column spans 0 ... 100 degrees: empty below 0, full above 100.
int ColumnHeight(double celsius, int fullHeight);

// A lambda bar inside its panel (2 pixels of border), kept within 0 ... panelWidth - 2.
int LambdaBarWidth(double volts, const LambdaRange& range, int panelWidth);

// Shortest form (0; 0,8; 1,6; 5).
QString ShortText(double value, const QLocale& locale);

}  // namespace monitor
