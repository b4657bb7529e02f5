#pragma once

#include <optional>

#include "unit/EngineModel.h"
#include "unit/ParameterStore.h"

enum class Fuel { Petrol, Gas };

// What the unit's gas control decides on each step.
struct GasControlState {
  Fuel fuel = Fuel::Petrol;
  double gasMs = 0;   // gas injection time, bank 1 (0 while on petrol or in cut-off)
  double gasMs2 = 0;  // bank 2, with the second bank correction
  bool lambda1Active = false;
  bool lambda2Active = false;
  bool openLoop = true;
  bool synchronised = false;  // the injection sequence is recognised
  int kRow = 0;               // k-map cell of the operating point
  int kColumn = 0;
  double gasLevel = 170;  // level sensor reading, falls while running on gas
};

// The unit's own control: the change-over from petrol to gas by its configuration (mode and rpm
// of parameter 528, reducer temperature 15, second temperature 117, delay 17, petrol time limit
// 658; monofuel and PC-switch options), and the gas injection time from the k-map.
class GasControl {
 public:
  // Back on petrol with the change-over conditions starting again (after a restart).
  void Reset();
  // `forced`: the fuel a calibration step demands. A change-over to gas counts in parameter 68.
  void Step(int ms, const EngineState& engine, ParameterStore& store, std::optional<Fuel> forced);
  const GasControlState& State() const { return state_; }

 private:
  bool MayChangeOver(const EngineState& engine, const ParameterStore& store);
  void Inject(const EngineState& engine, const ParameterStore& store);

  GasControlState state_;
  bool wasAboveThreshold_ = false;
};
