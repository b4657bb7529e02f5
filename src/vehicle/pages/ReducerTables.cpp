/*
 * Holds two fixed families of reducer tables, hands out the family feature switch 32 selects, and
 * maps a stored axis element back to a list position. The lookup compares only each table's
 * keyHundredths against the rounded value; it never reads the axis arrays. A key found only in the
 * other family gives no position.
 */
#include "vehicle/pages/ReducerTables.h"

namespace vehicle {
namespace {

// One value list shared by "MP" and "HP", which differ only in their axes.
constexpr std::array<double, kReducerPoints> kMediumPressureValues = {
    44.5, 40.2, 35.8, 31.5, 27.2, 23.0, 19.0, 14.7, 11.0, 7.4, 3.7, 0.0, -3.43, -6.75, -10.0};

// clang-format off
constexpr ReducerTable kSwitchedTables[] = {
    {"STD", 90,
     {0.43, 0.49, 0.54, 0.58, 0.62, 0.66, 0.70, 0.74, 0.78, 0.82, 0.86, 0.90, 0.95, 1.00, 1.10},
     {38.1, 32.8, 28.2, 24.6, 21.3, 18.0, 14.8, 11.7, 8.63, 5.67, 2.81, 0.0, -3.43, -6.75, -13.2}},
    {"MP", 127,
     {0.50, 0.57, 0.64, 0.71, 0.78, 0.85, 0.92, 0.99, 1.06, 1.13, 1.20, 1.27, 1.34, 1.41, 1.48},
     kMediumPressureValues},
    {"HP", 180,
     {0.7, 0.8, 0.9, 1.0, 1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 1.7, 1.8, 1.9, 2.0, 2.1},
     kMediumPressureValues},
};

constexpr ReducerTable kPlainTables[] = {
    {"Standard", 110,
     {0.55, 0.60, 0.65, 0.70, 0.75, 0.80, 0.85, 0.90, 0.95, 1.00, 1.05, 1.10, 1.15, 1.20, 1.25},
     {36.6, 32.7, 28.9, 25.3, 21.8, 18.4, 15.1, 11.9, 8.83, 5.82, 2.87, 0.0, -2.81, -5.54, -8.25}},
    {"Super", 140,
     {0.50, 0.60, 0.70, 0.80, 0.90, 1.00, 1.10, 1.20, 1.25, 1.30, 1.35, 1.40, 1.45, 1.50, 1.60},
     {50.3, 43.17, 36.61, 30.51, 24.78, 19.36, 14.2, 9.27, 6.89, 4.55, 2.25, 0.0, -2.21, -4.39,
      -8.63}},
};
// clang-format on

// Division rounding towards plus infinity, for either sign.
constexpr int DivideRoundingUp(int value, int divisor) {
  // Integer division truncates towards zero, so a negative quotient is already rounded up.
  const int quotient = value / divisor;
  // Only a positive non-multiple leaves a positive remainder: 1101 gives 110 remainder 1, so 111;
  // 1100 gives 110; -1105 gives -110.
  return value % divisor > 0 ? quotient + 1 : quotient;
}

}  // namespace

std::span<const ReducerTable> ReducerTables(bool featureSwitch32) {
  if (featureSwitch32) return kSwitchedTables;
  return kPlainTables;
}

std::optional<int> ReducerForAxis(int rawThousandths, bool featureSwitch32) {
  // 1270 thousandths gives 127 and picks "MP" with the switch on; 1271 gives 128, which picks
  // nothing.
  const int hundredths = DivideRoundingUp(rawThousandths, 10);
  const std::span<const ReducerTable> tables = ReducerTables(featureSwitch32);
  for (std::size_t i = 0; i < tables.size(); ++i) {
    if (tables[i].keyHundredths == hundredths) return static_cast<int>(i);
  }
  // Also reached for "Standard"'s 110 while the switch is on.
  return std::nullopt;
}

}  // namespace vehicle
