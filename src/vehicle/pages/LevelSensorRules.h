#pragma once

#include <array>
#include <optional>
#include <span>

class TStreamDati;

// The rules of tab "Livello GAS", without its controls: the pressure sensor choice, the level
// sensor list, the order of the non-standard thresholds, and the return-to-petrol time kept
// while the return is off.
namespace vehicle {

// A pressure sensor the technician may choose: its calibration (map sensor parameters 4 and 5)
// and the two options that tell the unit which kind it is.
struct MapSensorChoice {
  const char* name;
  int offset;        // parameter 4
  int gain;          // parameter 5
  bool pairOption;   // option 14
  bool otherOption;  // option 13
};
std::span<const MapSensorChoice> MapSensorChoices();
// The item of the list for the calibration the unit holds; -1 for none of them.
int MapSensorItem(int offset, int gain);
// Writes the calibration and options of item `item` and the range every choice shares.
void WriteMapSensor(TStreamDati& data, int item);

// Model 50 with the extra feature lists every level type in order, "Solo riserva" included.
bool LevelListHasAllTypes(int model, bool feature);
// The item that shows level type `type`; -1 selects nothing; empty leaves the list as it is.
std::optional<int> LevelSensorItem(int type, bool allTypes);
// The type written for item `item`.
int LevelSensorTypeOf(int item, bool allTypes);
// The non-standard types (above 2) have thresholds of their own.
bool LevelReferencesShown(int type);

// Reserve, 1/4, 2/4, 3/4: strictly rising, or strictly falling for an inverted sensor.
using LevelThresholds = std::array<int, 4>;
bool LevelThresholdsInOrder(const LevelThresholds& values, bool inverted);

// The return to petrol is off while parameter 62 holds this.
inline constexpr int kReturnToPetrolOff = 255;

// The time of the return to petrol kept while the return is off, so that switching it on again
// restores it; nothing is kept before the first switch-off.
class ReturnToPetrolMemory {
 public:
  // What switching the return on writes.
  int TimeToRestore() const { return kept_ > 0 ? kept_ : 0; }
  // Switching off: `current` is the time the unit held until then.
  void Keep(int current) { kept_ = current; }

 private:
  int kept_ = -1;
};

// Bit 2 of GetDiagCounter(0, 2): the rear solenoid valve has a wire of its own.
bool HasRearValveWire(int counter);
// The counter with the rear valve's own-wire bit set or cleared.
int WithRearValveWire(int counter, bool on);

}  // namespace vehicle
