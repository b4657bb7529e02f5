#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "unit/ParameterCatalogue.h"

// The sizes that parameters with k-map extents take.
struct KMapSize {
  int rows = 13;
  int columns = 12;
};

// One parameter as the unit holds it: its catalogue entry and its elements, row-major.
struct HeldParameter {
  const ParameterLayout* entry = nullptr;
  int rows = 1;
  int columns = 1;
  std::vector<std::int32_t> values;
};

// The unit's memory: every parameter of the catalogue, filled with its factory values.
// Vectors are addressed as row 0; scalars as row 0, column 0. Every access goes through one
// bounds check (Locate): a parameter that is not held or an element outside it is refused.
class ParameterStore {
 public:
  explicit ParameterStore(const KMapSize& kmap);

  const HeldParameter* Find(int id) const;
  // Whether the unit holds `id` of the catalogue (the pressure table follows the firmware).
  void SetHeld(int id, bool held);

  std::optional<std::int32_t> Get(int id, int row, int column) const;
  bool Set(int id, int row, int column, std::int32_t value);

  // Scalars and vector elements, for the unit's own logic: `fallback` when not held.
  std::int32_t ElementOr(int id, int index, std::int32_t fallback) const;
  std::int32_t ScalarOr(int id, std::int32_t fallback) const { return ElementOr(id, 0, fallback); }
  void SetValue(int id, std::int32_t value) { Set(id, 0, 0, value); }
  void SetText(int id, int first, int length, const char* text);

  // Factory raw value of `value` given in `unit`.
  static std::int32_t FactoryRaw(FactoryUnit unit, double value);

 private:
  std::optional<std::size_t> Locate(int id, int row, int column) const;
  HeldParameter* FindMutable(int id);

  static constexpr int kIdCount = 2048;
  std::vector<HeldParameter> held_;
  std::array<std::int16_t, kIdCount> slotOf_{};
};
