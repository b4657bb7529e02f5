#include "BaseVariants.h"

#include <algorithm>

namespace configbase {

namespace {

// Models 31 and 38 drive engines of up to 8 cylinders (their installations are 6-cylinder ones
// by default); the others 3 or 4.
constexpr ModelTraits kModelTable[] = {
    {30, 4, 1600, 16, 7400},  {31, 6, 2800, 24, 14000}, {37, 4, 1600, 16, 7400},
    {38, 6, 2800, 24, 14000}, {50, 4, 1600, 16, 7400},
};

// Natural gas carries less energy per injected volume than LPG: a richer map and a longer
// opening. Its expansion from high pressure chills the reducer, so the change-over waits for a
// warmer reducer and a higher engine speed.
constexpr FuelTraits kFuelTable[] = {
    {0, "GPL", false, 100, 25.0, 1600, 0.0},
    {1, "METANO", true, 108, 35.0, 1800, 0.2},
};

constexpr ModeTraits kModeTable[] = {
    {0, "SEQ", false, 100},
    {1, "FG", true, 50},
};

// Opening and gas dead times by injector type: the default type 0 keeps the catalogue's
// 1.5 ms and 1.1 ms; slower injectors open later and close later.
constexpr InjectorTraits kInjectorTable[] = {
    {0, 1.5, 1.1},  {1, 1.6, 1.2},  {2, 1.4, 1.0},  {16, 1.8, 1.3}, {17, 1.7, 1.2},
    {18, 1.5, 1.0}, {20, 2.0, 1.4}, {21, 1.9, 1.3}, {23, 2.2, 1.5},
};

template <typename Row>
std::optional<Row> FindRow(std::span<const Row> table, int key, int Row::*field) {
  const auto found =
      std::find_if(table.begin(), table.end(), [&](const Row& row) { return row.*field == key; });
  if (found == table.end()) return std::nullopt;
  return *found;
}

}  // namespace

std::span<const ModelTraits> ModelTable() {
  return kModelTable;
}
std::span<const FuelTraits> FuelTable() {
  return kFuelTable;
}
std::span<const ModeTraits> ModeTable() {
  return kModeTable;
}
std::span<const InjectorTraits> InjectorTable() {
  return kInjectorTable;
}

std::optional<ModelTraits> FindModel(int model) {
  return FindRow(ModelTable(), model, &ModelTraits::model);
}

std::optional<InjectorTraits> FindInjector(int code) {
  return FindRow(InjectorTable(), code, &InjectorTraits::code);
}

std::string Description(const BaseVariant& variant) {
  return "BASE " + std::to_string(variant.model.model) + " " + variant.fuel.name + " " +
         variant.mode.name + " INJ " + std::to_string(variant.injector.code);
}

}  // namespace configbase
