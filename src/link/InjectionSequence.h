#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace datastore {

// The injection sequence (parameter 13): row 0 gives each of the 8 slots its place in the
// order (0 ... 7, or kUnusedSlot), row 1 its output mask.
inline constexpr int kSequenceSlots = 8;
inline constexpr std::int32_t kUnusedSlot = 182;
using SlotValues = std::array<std::int32_t, kSequenceSlots>;

// The default output mask of each slot for an engine of `cylinders` cylinders. Counts the table
// does not list (below 3, above 8) get no outputs at all, like 7: every slot is then unused.
SlotValues DefaultSlotMasks(int cylinders);

// Results of checking a sequence observed by the unit.
enum LearnResult : int {
  kLearnOk = 0,
  kLearnReadRefused = -1,
  kLearnNotHeld = -2,      // the read reported status bit value 4 (not held)
  kLearnDuplicate = -3,    // a position seen in an earlier slot
  kLearnOutOfRange = -4,   // a position above 7 (or below 0)
  kLearnMissingSlot = -5,  // an unused slot that should have an output
};

// Checks the slots in order and returns the first failure, or kLearnOk.
LearnResult CheckObservedSequence(const SlotValues& observed, const SlotValues& masks);

// The output mask slot `slot` gets when the order (row 0) is rotated by `steps` used slots:
// 0 for an unused slot; nothing when no slot holds the place `slot`, or the place reached is
// above 7. Steps of 0 or less leave the order as it is.
std::optional<std::int32_t> RotatedMask(const SlotValues& order, const SlotValues& masks, int slot,
                                        int steps);

}  // namespace datastore
