/*
 * Turns an image of catalogue defaults into one variant's base configuration. It sets two option
 * bits and the cylinder count. It rebuilds the injection sequence for that count, scales the k-map
 * by the fuel's percentage and sets the change-over temperature and speed. It converts the
 * injector times to raw units at the context's time base and rescales the row axis and the longest
 * extra petrol pulse from their catalogue defaults. The defaults must already be in the image,
 * because ScaleKMap and SetOption read it back.
 */
#include "VariantImage.h"

#include <algorithm>
#include <stdexcept>

#include "contracts/ParameterNumbers.h"
#include "contracts/UnitOptions.h"
#include "link/ImageFields.h"
#include "link/InjectionSequence.h"
#include "link/SettingTables.h"
#include "link/TemperatureCurves.h"
#include "link/ValueConversion.h"
#include "persistence/KeyCatalogue.h"

namespace configbase {

namespace {

using datastore::kParamChangeOver;
using datastore::kParamCylinders;
using datastore::kParamDisplacement;
using datastore::kParamExtraPetrolPulse;
using datastore::kParamGasDeadTime;
using datastore::kParamInjectorOpeningTime;
using datastore::kParamKMap;
using datastore::kParamKMapRowAxis;
using datastore::kParamOptionWords;
using datastore::kParamReducerTemperature;
using datastore::kParamSequence;

using datastore::kSequenceMaskRow;
using datastore::kSequenceOrderRow;
// K-map cells are capped at this value after scaling.
constexpr std::int32_t kKMapCellMax = 255;
constexpr int kPercent = 100;

// Linear search over the catalogue that throws when no entry maps to `parameter`.
const persistence::CatalogueEntry& EntryOfParameter(int parameter) {
  for (const persistence::CatalogueEntry& entry : persistence::KeyCatalogue()) {
    if (persistence::ImageParameter(entry) == parameter) return entry;
  }
  throw std::logic_error("no catalogue entry for parameter " + std::to_string(parameter));
}

void SetOption(datastore::ParameterImage& image, int option, bool on) {
  // .value() throws std::bad_optional_access for an option with no bit.
  const datastore::OptionBit place = datastore::OptionBitOf(option).value();
  // For example, bit 3 gives mask 8.
  const auto mask = static_cast<std::int32_t>(1U << place.bit);
  const std::int32_t word = image.Get(kParamOptionWords, place.word);
  // Read-modify-write, so the other bits of the word are kept.
  image.Set(kParamOptionWords, place.word, on ? (word | mask) : (word & ~mask));
}

// The order and output mask of every slot as a sequence reset lays them out.
void SetSequence(datastore::ParameterImage& image, int cylinders) {
  const datastore::SlotValues masks = datastore::DefaultSlotMasks(cylinders);
  for (int slot = 0; slot < datastore::kSequenceSlots; ++slot) {
    const std::int32_t mask = masks[static_cast<std::size_t>(slot)];
    image.SetCell(kParamSequence, kSequenceOrderRow, slot,
                  mask != 0 ? slot : datastore::kUnusedSlot);
    image.SetCell(kParamSequence, kSequenceMaskRow, slot, mask);
  }
}

void ScaleKMap(datastore::ParameterImage& image, int percent, persistence::KMapSize kmap) {
  for (int row = 0; row <= kmap.lastRow; ++row) {
    for (int column = 0; column < kmap.columns; ++column) {
      const std::int32_t cell = image.GetCell(kParamKMap, row, column);
      // Integer arithmetic truncates: 200 at 108 % becomes 216, and 240 becomes 259, which is
      // capped at 255.
      image.SetCell(kParamKMap, row, column, std::min(kKMapCellMax, cell * percent / kPercent));
    }
  }
}

// The catalogue's time defaults of `parameter` scaled by `percent`, for its first `count` values.
void ScaleTimeDefaults(datastore::ParameterImage& image, int parameter, int count, int percent,
                       const persistence::DefaultContext& context) {
  const persistence::CatalogueEntry& entry = EntryOfParameter(parameter);
  // At most `count` values are changed, and never more than the entry has defaults.
  for (int i = 0; i < count && i < static_cast<int>(entry.defaults.size()); ++i) {
    persistence::DefaultValue value = entry.defaults[static_cast<std::size_t>(i)];
    value.value = value.value * percent / kPercent;
    image.Set(parameter, i, persistence::ResolveDefault(value, context));
  }
}

}  // namespace

void ApplyVariant(const BaseVariant& variant, datastore::ParameterImage& image,
                  const persistence::DefaultContext& context, persistence::KMapSize kmap) {
  SetOption(image, datastore::kOptionNaturalGas, variant.fuel.naturalGas);
  SetOption(image, datastore::kOptionFullGroup, variant.mode.fullGroup);

  // Stored as cylinders minus one, so 4 cylinders is written as 3.
  image.Set(kParamCylinders, 0, variant.model.cylinders - 1);
  SetSequence(image, variant.model.cylinders);
  image.Set(kParamDisplacement, 0, variant.model.displacementCc);

  ScaleKMap(image, variant.fuel.kMapPercent, kmap);
  image.Set(kParamReducerTemperature, 0,
            datastore::TemperatureToRaw(context.reducerCurve, variant.fuel.changeOverCelsius));
  // Clearing the low bit keeps the speed even: 1601 becomes 1600.
  image.Set(kParamChangeOver, 0, variant.fuel.changeOverRpm & ~1);

  const auto timeUnits = [&](double ms) {
    return datastore::MillisecondsToTimeUnits(ms, context.timeBase);
  };
  // The fuel's extra time is added to the injector's: type 23 with natural gas gives 2.2 + 0.2 =
  // 2.4 ms.
  image.Set(kParamInjectorOpeningTime, 0,
            timeUnits(variant.injector.openingMs + variant.fuel.openingExtraMs));
  image.Set(kParamGasDeadTime, 0, timeUnits(variant.injector.gasDeadTimeMs));

  // Only the first lastRow axis values are rescaled, and the rest keep their defaults.
  ScaleTimeDefaults(image, kParamKMapRowAxis, kmap.lastRow, variant.mode.petrolPulsePercent,
                    context);
  // Only the first extra-pulse value is scaled, for example halved in full group.
  ScaleTimeDefaults(image, kParamExtraPetrolPulse, 1, variant.mode.petrolPulsePercent, context);
}

}  // namespace configbase
