/*
 * Looks up default output masks by cylinder count, checks a sequence the unit observed slot by
 * slot, and works out which output mask a slot receives once the order is rotated by a number of
 * used slots. All three work on fixed 8-slot arrays, where `kUnusedSlot` marks a slot outside the
 * order.
 */
#include "link/InjectionSequence.h"

#include <algorithm>

namespace datastore {
namespace {

constexpr int kLastPosition = kSequenceSlots - 1;

struct SlotMaskRow {
  int cylinders;
  SlotValues masks;
};

constexpr SlotMaskRow kDefaultMasks[] = {
    {3, {1, 2, 12, 0, 0, 0, 0, 0}},   {4, {1, 2, 4, 8, 0, 0, 0, 0}},
    {5, {1, 2, 12, 0, 16, 32, 0, 0}}, {6, {1, 2, 12, 0, 16, 32, 192, 0}},
    {7, {0, 0, 0, 0, 0, 0, 0, 0}},    {8, {1, 2, 4, 8, 16, 32, 64, 128}},
};

bool IsPosition(std::int32_t value) {
  return value >= 0 && value <= kLastPosition;
}

}  // namespace

// Linear scan of the table: the first row with the same count wins, and no match yields a
// value-initialised array of zeros.
SlotValues DefaultSlotMasks(int cylinders) {
  for (const SlotMaskRow& row : kDefaultMasks) {
    if (row.cylinders == cylinders) return row.masks;
  }
  return {};
}

LearnResult CheckObservedSequence(const SlotValues& observed, const SlotValues& masks) {
  std::array<bool, kSequenceSlots> seen{};
  for (int slot = 0; slot < kSequenceSlots; ++slot) {
    const std::int32_t value = observed[static_cast<std::size_t>(slot)];
    if (value != kUnusedSlot) {
      // A negative position would index nothing: it is out of range like one above 7.
      if (IsPosition(value) && seen[static_cast<std::size_t>(value)]) return kLearnDuplicate;
      if (!IsPosition(value)) return kLearnOutOfRange;
      seen[static_cast<std::size_t>(value)] = true;
    } else if (masks[static_cast<std::size_t>(slot)] != 0) {
      return kLearnMissingSlot;
    }
  }
  return kLearnOk;
}

std::optional<std::int32_t> RotatedMask(const SlotValues& order, const SlotValues& masks, int slot,
                                        int steps) {
  if (slot < 0 || slot >= kSequenceSlots) return std::nullopt;
  if (order[static_cast<std::size_t>(slot)] == kUnusedSlot) return 0;
  // The holder is the slot whose order value is `slot`, meaning the slot that holds that place.
  const auto holder = std::find(order.begin(), order.end(), slot);
  if (holder == order.end()) return std::nullopt;
  const int used =
      static_cast<int>(kSequenceSlots - std::count(order.begin(), order.end(), kUnusedSlot));
  // Whole turns change nothing; the holder itself is used, so `used` is at least 1.
  const int passes = steps > 0 ? steps % used : 0;
  int k = static_cast<int>(holder - order.begin());
  for (int passed = 0; passed < passes; ++passed) {
    // Wraps around and skips unused slots; it always stops, since the holder's own slot is used.
    do {
      k = (k + 1) % kSequenceSlots;
    } while (order[static_cast<std::size_t>(k)] == kUnusedSlot);
  }
  const std::int32_t place = order[static_cast<std::size_t>(k)];
  // An order value that is neither a position nor kUnusedSlot ends here.
  if (!IsPosition(place)) return std::nullopt;
  return masks[static_cast<std::size_t>(place)];
}

}  // namespace datastore
