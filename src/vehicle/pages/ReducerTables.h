#pragma once

#include <array>
#include <optional>
#include <span>

// The pressure reducers the change-over tab offers. Each is a table of 15 points (axis in bar,
// correction in percent) written to the unit as a whole; element 11 of the axis tells which
// one the unit holds. The personalisation's feature switch 32 chooses between two families.
namespace vehicle {

inline constexpr int kReducerPoints = 15;
// The axis element that identifies the reducer.
inline constexpr int kReducerKeyElement = 11;

struct ReducerTable {
  const char* name;
  // Element 11 of the axis in hundredths of a bar.
  int keyHundredths;
  std::array<double, kReducerPoints> axis;    // bar
  std::array<double, kReducerPoints> values;  // percent
};

// The list the reducer selector shows, in its order: "STD", "MP", "HP" with feature switch 32,
// "Standard", "Super" without.
std::span<const ReducerTable> ReducerTables(bool featureSwitch32);

// The list position of the reducer whose axis element 11 is `rawThousandths` (the store keeps
// the axis in thousandths of a bar): the value in hundredths, rounded up, picks the table; any
// other value picks none. Integer arithmetic, so 1.100 bar is 110 and never 111.
std::optional<int> ReducerForAxis(int rawThousandths, bool featureSwitch32);

}  // namespace vehicle
