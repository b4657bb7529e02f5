/*
 * Writes the values that the factory table cannot know: the serial, configured state, history,
 * title, tool versions, hardware level, the pressure table for the firmware, and model-specific
 * cylinder values. ApplyUnitSetup works on a store already filled with factory values, so anything
 * it does not touch keeps its factory value. Every write goes through ParameterStore::Set, which
 * ignores parameters or elements the unit does not hold.
 */
#include "unit/UnitSetup.h"

#include <span>

#include "contracts/ParameterNumbers.h"
#include "unit/UnitConfiguration.h"

namespace {

using datastore::kParamEcuFamily;
using datastore::kParamSerial;
constexpr int kSerialLength = 20;
// Exactly kSerialLength characters long, so SetText writes it whole with no zero padding.
constexpr char kNoSerial[] = "SerialNumberNotInEcu";
using datastore::kParamUnitState;
constexpr int kNotConfiguredBit = 0x01;
using datastore::kParamChangeOvers;
using datastore::kParamEngineStarts;
using datastore::kParamGasTime;
using datastore::kParamLastProgDate;
using datastore::kParamPetrolTime;
using datastore::kParamTitle;
using datastore::kTitleFirstCharacter;
constexpr int kTitleLength = 28;
// Shorter than kTitleLength; SetText fills the remaining title elements with 0.
constexpr char kFactoryTitle[] = "Demo installation";
using datastore::kParamMinimumVersion;
using datastore::kParamRecommendedVersion;
using datastore::kParamReducerTableFormat;
constexpr int kPressureWidthIndex = 1;
using datastore::kParamGasTableCompact;
using datastore::kParamGasTableWide;
constexpr int kFirstWordFirmware = 4;
constexpr int kModelFamilyByte = 3;

// History a unit straight from the factory does not have yet.
constexpr int kHistory[] = {kParamGasTime, kParamPetrolTime, kParamEngineStarts, kParamChangeOvers,
                            kParamLastProgDate};

// Parameters whose factory value depends on the model: the 5-6-8 cylinder units (31, 38) come
// set for six cylinders with their sequence.
struct ModelValues {
  int model;
  int parameter;
  int row;
  std::span<const int> values;
};
constexpr int kSixCylinders[] = {5};
constexpr int kSixCylinderOrder[] = {0, 1, 2, 182, 4, 5, 6, 182};
constexpr int kSixCylinderMasks[] = {1, 2, 12, 0, 16, 32, 192, 0};
// Each entry writes its values into one row of one parameter, starting at column 0; models 31 and
// 38 get parameter 52, rows 0 and 1 of 13, and row 0 of 14.
constexpr ModelValues kModelValues[] = {
    {31, 52, 0, kSixCylinders},     {38, 52, 0, kSixCylinders},     {31, 13, 0, kSixCylinderOrder},
    {38, 13, 0, kSixCylinderOrder}, {31, 13, 1, kSixCylinderMasks}, {38, 13, 1, kSixCylinderMasks},
    {31, 14, 0, kSixCylinderOrder}, {38, 14, 0, kSixCylinderOrder},
};

}  // namespace

int RealModel(const VirtualEcuOptions& options) {
  return options.model == kModelFamilyByte ? options.subModel : options.model;
}

int PressureTableWidth(int firmwareMajor) {
  return firmwareMajor < kFirstWordFirmware ? 1 : 2;
}

void ApplyFirmwareLayout(ParameterStore& store, int firmwareMajor) {
  const int width = PressureTableWidth(firmwareMajor);
  store.Set(kParamReducerTableFormat, 0, kPressureWidthIndex, width);
  // Exactly one of the two gas tables is held afterwards; the other keeps its values but can no
  // longer be read or written through the store.
  store.SetHeld(kParamGasTableCompact, width == 1);
  store.SetHeld(kParamGasTableWide, width != 1);
}

void ApplyUnitSetup(ParameterStore& store, const VirtualEcuOptions& options) {
  store.SetText(kParamSerial, 0, kSerialLength, options.fresh ? kNoSerial : options.serial.c_str());
  store.SetValue(kParamUnitState, options.fresh ? kNotConfiguredBit : 0);
  if (options.fresh) {
    // Only a fresh unit has its history zeroed; any other unit keeps the factory values of these
    // parameters.
    for (const int parameter : kHistory) store.SetValue(parameter, 0);
  } else {
    // Element 0 of the title gets the certified bit alone, and the characters follow from
    // kTitleFirstCharacter.
    store.SetValue(kParamTitle, kCertifiedBit);
    store.SetText(kParamTitle, kTitleFirstCharacter, kTitleLength, kFactoryTitle);
  }
  store.SetValue(kParamMinimumVersion, options.minimumToolVersion);
  store.SetValue(kParamRecommendedVersion, options.recommendedToolVersion);
  store.SetValue(kParamEcuFamily, options.hardwareLevel);

  ApplyFirmwareLayout(store, options.firmwareMajor);

  for (const ModelValues& entry : kModelValues) {
    // Matching uses RealModel, so a unit whose model byte is 3 matches through its sub-model.
    if (entry.model != RealModel(options)) continue;
    for (std::size_t i = 0; i < entry.values.size(); ++i) {
      // The result of Set is ignored: a value past the end of the row, or for a parameter that is
      // not held, is dropped.
      store.Set(entry.parameter, entry.row, static_cast<int>(i), entry.values[i]);
    }
  }
}
