/*
 * Builds the unit's parameter memory from the catalogue and serves bounds-checked element access
 * to it. The constructor resolves each entry's k-map extents, fills every element with its factory
 * value converted to raw, and records the entry's position in slotOf_. slotOf_ is a table indexed
 * by id, where -1 marks an id the unit does not hold. Get, Set and the scalar helpers all go
 * through Locate, which checks the id and both indices before computing a row-major offset.
 * SetHeld only repoints slotOf_, so a parameter that is dropped and then held again keeps its
 * values.
 */
#include "unit/ParameterStore.h"

#include <cmath>
#include <cstring>

#include "unit/TemperatureCurve.h"

namespace {

constexpr std::int16_t kNotHeld = -1;

// Negative extents stand for k-map sizes: with a 13 x 12 k-map, -1 gives 13, -2 gives 12 and -3
// gives 12; any other value is a fixed size.
int ResolveExtent(std::int16_t extent, const KMapSize& kmap) {
  switch (extent) {
    case kKMapRowsExtent:
      return kmap.rows;
    case kKMapLastRowExtent:
      return kmap.rows - 1;
    case kKMapColumnsExtent:
      return kmap.columns;
    default:
      return extent;
  }
}

}  // namespace

ParameterStore::ParameterStore(const KMapSize& kmap) {
  slotOf_.fill(kNotHeld);
  for (const ParameterLayout& entry : ParameterCatalogue()) {
    HeldParameter held;
    held.entry = &entry;
    held.rows = ResolveExtent(entry.rows, kmap);
    held.columns = ResolveExtent(entry.columns, kmap);
    held.values.reserve(static_cast<std::size_t>(held.rows * held.columns));
    for (int r = 0; r < held.rows; ++r) {
      for (int c = 0; c < held.columns; ++c) {
        held.values.push_back(FactoryRaw(entry.unit, FactoryValue(entry, r, c)));
      }
    }
    // held_.size() before the push equals the entry's catalogue index, which SetHeld relies on.
    slotOf_[entry.id] = static_cast<std::int16_t>(held_.size());
    held_.push_back(std::move(held));
  }
}

std::int32_t ParameterStore::FactoryRaw(FactoryUnit unit, double value) {
  switch (unit) {
    case FactoryUnit::Milliseconds: {
      // With the factory time base of 2560, one raw unit is 2560 x 0.00025 x 0.004 = 0.00256 ms,
      // so 1 ms gives 390.625 + 0.5 = 391.125, stored as 391.
      const double rawUnitMs = kFactoryTimeBase * 0.00025 * 0.004;
      return static_cast<std::int32_t>(value / rawUnitMs + 0.5);
    }
    case FactoryUnit::Celsius: {
      // Built once, on the first Celsius conversion, and shared by every later one.
      static const TemperatureCurve standard = TemperatureCurve::ReducerSensor(0);
      return standard.Raw(value);
    }
    case FactoryUnit::Raw:
      break;
  }
  // Raw values lose their fraction toward zero: 3.7 gives 3, -3.7 gives -3.
  return static_cast<std::int32_t>(std::trunc(value));
}

const HeldParameter* ParameterStore::Find(int id) const {
  if (id < 0 || id >= kIdCount || slotOf_[static_cast<std::size_t>(id)] == kNotHeld) {
    return nullptr;
  }
  return &held_[static_cast<std::size_t>(slotOf_[static_cast<std::size_t>(id)])];
}

HeldParameter* ParameterStore::FindMutable(int id) {
  // Reuses the const lookup; the cast is well defined because this is only called on a store that
  // is not const.
  return const_cast<HeldParameter*>(static_cast<const ParameterStore*>(this)->Find(id));
}

void ParameterStore::SetHeld(int id, bool held) {
  const ParameterLayout* entry = FindParameterLayout(id);
  if (entry == nullptr) return;
  // held_ has one entry per catalogue entry, in catalogue order.
  const auto slot = static_cast<std::int16_t>(entry - ParameterCatalogue().data());
  slotOf_[static_cast<std::size_t>(id)] = held ? slot : kNotHeld;
}

std::optional<std::size_t> ParameterStore::Locate(int id, int row, int column) const {
  const HeldParameter* held = Find(id);
  if (held == nullptr || row < 0 || column < 0 || row >= held->rows || column >= held->columns) {
    return std::nullopt;
  }
  // Row-major offset: in a 13 x 12 matrix, row 2, column 5 is element 2 x 12 + 5 = 29.
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(held->columns) +
         static_cast<std::size_t>(column);
}

std::optional<std::int32_t> ParameterStore::Get(int id, int row, int column) const {
  const auto at = Locate(id, row, column);
  if (!at) return std::nullopt;
  // Locate has already shown the id is held, so Find returns a parameter here.
  return Find(id)->values[*at];
}

bool ParameterStore::Set(int id, int row, int column, std::int32_t value) {
  const auto at = Locate(id, row, column);
  if (!at) return false;
  FindMutable(id)->values[*at] = value;
  return true;
}

std::int32_t ParameterStore::ElementOr(int id, int index, std::int32_t fallback) const {
  return Get(id, 0, index).value_or(fallback);
}

void ParameterStore::SetText(int id, int first, int length, const char* text) {
  const std::size_t size = std::strlen(text);
  for (int i = 0; i < length; ++i) {
    // Positions past the end of text are written as 0. Each write goes through Set, so elements
    // beyond the parameter are dropped without notice.
    const auto ch = static_cast<std::size_t>(i) < size ? static_cast<unsigned char>(text[i]) : 0;
    Set(id, 0, first + i, ch);
  }
}
