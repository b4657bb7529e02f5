/*
 * Stateless rules that turn readings into gauge sizes, needle offsets and texts. Each function
 * depends only on its arguments and the constants below.
 */
#include "monitor/LiveDisplayRules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "l10n/ReadingLocale.h"
#include "link/KMapZones.h"

namespace monitor {
namespace {

struct TypeRange {
  int type;
  LambdaRange range;
};
// Type 2 has minimum 5 and maximum 0, so in `LambdaBarWidth` the bar grows as the voltage falls.
constexpr TypeRange kTypeRanges[] = {{1, {0, 5}}, {2, {5, 0}}, {3, {0.8, 1.6}}, {4, {0, 5}}};
constexpr LambdaRange kOtherTypeRange{0, 1};

constexpr int kProbeConfigModel = 31;
constexpr int kOneBankModel = 50;

constexpr double kDialSweepDegrees = 270;
constexpr double kQuarter = 90;
constexpr double kEighth = 45;
constexpr int kRpmStep = 10;
constexpr int kRpmDigits = 4;
constexpr double kColumnFullCelsius = 100;
constexpr int kPanelBorder = 2;
constexpr int kKMapCellScale = 255;

double Radians(double degrees) {
  return degrees * std::numbers::pi / 180;
}

}  // namespace

LambdaRange LambdaRangeForType(int type) {
  for (const TypeRange& row : kTypeRanges) {
    if (row.type == type) return row.range;
  }
  return kOtherTypeRange;
}

bool SecondLambdaVisible(bool probeConfigFlag, int model, bool twoProbes) {
  if (probeConfigFlag) return model == kProbeConfigModel;
  return twoProbes && model != kOneBankModel;
}

int NozzleSizingPosition(const std::function<int(int row, int col)>& cell) {
  // Integer arithmetic: a mean of 128 gives 128 × 100 / 255 = 50.
  return datastore::KMapCornerMean(cell) * kNozzleScale / kKMapCellScale;
}

QString RpmText(int rpm) {
  // 1234 becomes 1230, and 950 is padded to `"0950"`.
  return QStringLiteral("%1").arg(rpm / kRpmStep * kRpmStep, kRpmDigits, 10, QLatin1Char('0'));
}

NeedleOffset NeedleEnd(int rpm, int length) {
  // 3500 rpm gives 135 degrees; anything above 7000 rpm stops at 270.
  const double theta =
      std::min(static_cast<double>(rpm) / kDialFullScaleRpm * kDialSweepDegrees, kDialSweepDegrees);
  // The angle from the nearest diagonal, and the signs of the quadrant.
  double a = 0;
  int sx = 0;
  int sy = 0;
  // Example: 0 rpm gives a = 45 with dx negative and dy positive, which points down-left. 3500 rpm
  // falls in the third branch with a = 90, so dx = 0 and dy = -length, which points straight up.
  if (theta < kEighth) {
    a = kEighth - theta;
    sx = -1;
    sy = 1;
  } else if (theta < kEighth + kQuarter) {
    a = theta - kEighth;
    sx = -1;
    sy = -1;
  } else if (theta < kEighth + 2 * kQuarter) {
    a = kEighth + 2 * kQuarter - theta;
    sx = 1;
    sy = -1;
  } else {
    a = theta - (kEighth + 2 * kQuarter);
    sx = 1;
    sy = 1;
  }
  return {static_cast<int>(sx * length * std::cos(Radians(a))),
          static_cast<int>(sy * length * std::sin(Radians(a)))};
}

int ColumnHeight(double celsius, int fullHeight) {
  if (celsius < 0) return 0;
  if (celsius > kColumnFullCelsius) return fullHeight;
  // 45 degrees in a column 80 pixels tall gives 36.
  return static_cast<int>(fullHeight * celsius * (1 / kColumnFullCelsius));
}

int LambdaBarWidth(double volts, const LambdaRange& range, int panelWidth) {
  const int inner = panelWidth - kPanelBorder;
  // Range 0 to 5 V in a 102-pixel panel gives inner = 100, so 2.5 V gives 50. With the reversed
  // range 5 to 0, 1 V gives (1 − 5) × 100 / (0 − 5) = 80.
  const double width = (volts - range.minimum) * inner / (range.maximum - range.minimum);
  if (!(width > 0)) return 0;  // also a range of zero width
  // `max(inner, 0)` makes a panel narrower than its border give 0.
  return std::min(static_cast<int>(width), std::max(inner, 0));
}

QString ShortText(double value, const QLocale& locale) {
  // Group separators are removed, so 1000 is not split.
  return WithoutGroups(locale).toString(value, 'g', QLocale::FloatingPointShortest);
}

}  // namespace monitor
