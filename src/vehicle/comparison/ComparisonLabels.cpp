/*
 * Maps a configuration value, given as a parameter number and an element, to the window tab and
 * label text of the control that shows it, and gives that control's position for sorting. Both
 * lookups scan the kControlLabels table from the start, so the table's order is the reading order
 * that comparison rows are sorted by.
 */
#include "vehicle/comparison/ComparisonLabels.h"

#include <iterator>

#include "contracts/ParameterNumbers.h"
#include "l10n/TextIds.h"

namespace vehicle {

namespace {

using namespace datastore;
using T = ConfigTab;
// An entry with kAll matches every element of its parameter. An entry with a specific element
// matches only that element.
constexpr int kAll = kEveryElement;
// These element positions pick single values out of parameters whose values are spread over
// several controls. Any element of those parameters that is not listed here matches no entry.
constexpr int kIdleRpmElement = 0;
constexpr int kPetrolRpmElement = 1;
constexpr int kPetrolTimeElement = 3;
constexpr int kSensitivityElement = 1;

// In the window's order: tab by tab, each tab's controls from top to bottom.
constexpr ControlLabel kControlLabels[] = {
    {T::ChangeOver, kParamOptionWords, kAll, kTextFuelType},
    {T::ChangeOver, kParamInjectorType, kAll, kTextInjectors},
    {T::ChangeOver, kParamGasTableAxis, kAll, kTextReducer},
    {T::ChangeOver, kParamGasTableCompact, kAll, kTextReducer},
    {T::ChangeOver, kParamCylinders, kAll, kTextCylinders},
    {T::ChangeOver, kParamRpmSignal, kAll, kTextIgnition},
    {T::ChangeOver, kParamChangeOver, kAll, kTextChangeOverRpm},
    {T::ChangeOver, kParamReducerTemperature, kAll, kTextChangeOverTemperature},
    {T::ChangeOver, kParamChangeOverDelay, kAll, kTextChangeOverDelay},
    {T::ChangeOver, kParamOverlap, kAll, kTextOverlapTime},
    {T::ChangeOver, kParamPriming, kAll, kTextPrimingTime},
    {T::Lambda, kParamLambdaType, kAll, kTextLambdaType},
    {T::Lambda, kParamSecondBankCorrection, kAll, kTextSecondBankCorrection},
    {T::Emissions, kParamEmulationHigh, kAll, kTextEmulationHigh},
    {T::Emissions, kParamEmulationLow, kAll, kTextEmulationLow},
    {T::Emissions, kParamRearLevels, kAll, kTextRearProbeLevels},
    {T::Emissions, kParamEmulationDelay, kAll, kTextEmulationDelay},
    {T::Emissions, kParamEmisRpm, kAll, kTabCaption},
    {T::Emissions, kParamEmisLoad, kAll, kTabCaption},
    {T::Emissions, kParamEmisBase, kAll, kTabCaption},
    {T::Emissions, kParamEmisCells, kAll, kTabCaption},
    {T::LevelSensor, kParamMapSensor, kAll, kTextMapSensorType},
    {T::LevelSensor, kParamLevelType, kAll, kTextLevelSensorType},
    {T::LevelSensor, kParamLevelThresholds, kAll, kTextLevelReferences},
    {T::LevelSensor, kParamReturnToPetrolTime, kAll, kTextReturnToPetrolTime},
    {T::KMap, kParamKMapRowAxis, kAll, kTabCaption},
    {T::KMap, kParamKMapColAxis, kAll, kTabCaption},
    {T::KMap, kParamKMap, kAll, kTabCaption},
    {T::Corrections, kParamReducerAxis, kAll, kTextReducerTemperatureCorrections},
    {T::Corrections, kParamReducerCorrection, kAll, kTextReducerTemperatureCorrections},
    {T::Corrections, kParamSecondAxis, kAll, kTextGasTemperatureCorrections},
    {T::Corrections, kParamSecondCorrection, kAll, kTextGasTemperatureCorrections},
    {T::Petrol, kParamPetrolStrategyRpm, kIdleRpmElement, kTextIdleDetectionRpm},
    {T::Petrol, kParamPetrolStrategyRpm, kPetrolRpmElement, kTextPetrolRpm},
    {T::Petrol, kParamPetrolStrategyTimes, kPetrolTimeElement, kTextPetrolInjectionTime},
    {T::Carburation, kParamZoneCorrection, kAll, kTextCarburationTitle},
    {T::Carburation, kParamExtraInjectionLeaning, kAll, kTextExtraInjectionLeaning},
    {T::Carburation, kParamExtraInjectionTimes, kSensitivityElement,
     kTextExtraInjectionSensitivity},
    {T::Carburation, kParamAccelerationEnrichment, kAll, kTextAccelerationEnrichment},
};

}  // namespace

// The first matching entry wins. Example: kParamPetrolStrategyRpm with element 1 skips the
// element-0 entry and returns the kPetrolRpmElement one, while element 2 matches neither and gives
// nullopt.
std::optional<ControlLabel> ControlLabelOf(int parameter, int element) {
  for (const ControlLabel& label : kControlLabels) {
    if (label.parameter == parameter && (label.element == kAll || label.element == element))
      return label;
  }
  return std::nullopt;
}

// This matches parameter and element exactly, kAll included, so it expects a label taken from this
// table, as ControlLabelOf returns them. A label not found sorts after every entry, at the table's
// size.
int ControlOrder(const ControlLabel& label) {
  for (auto it = std::begin(kControlLabels); it != std::end(kControlLabels); ++it) {
    if (it->parameter == label.parameter && it->element == label.element)
      return static_cast<int>(std::distance(std::begin(kControlLabels), it));
  }
  return static_cast<int>(std::size(kControlLabels));
}

}  // namespace vehicle
