/*
 * Maps the change-over tab's list items to and from the unit's stored values, and decides which
 * change-over rows show. Cylinder items index a fixed table of counts. The ignition item depends
 * on both the stored position and the selected cylinder item, so the cylinder item has to be known
 * before an ignition position is read or written.
 */
#include "vehicle/pages/ChangeOverRules.h"

#include <array>

#include "l10n/TextIds.h"

namespace vehicle {
namespace {

constexpr std::array<int, 5> kCylinderCounts = {3, 4, 5, 6, 8};
constexpr int kFewCylinderItems = 2;
constexpr int kModelFiveCylinders = 31;
constexpr int kModelEightCylinders = 38;
// The position of a rev counter is the cylinder item moved by this much.
constexpr int kRevCounterOffset = 2;
constexpr int kFirstRevCounterPosition = 3;
constexpr int kSecondRevCounterItem = 3;
constexpr int kCambioModeDisabled = 2;

}  // namespace

// Linear search of the table. A count it lacks, such as 7, gives -1.
int CylinderItemForCount(int cylinders) {
  for (std::size_t i = 0; i < kCylinderCounts.size(); ++i) {
    if (kCylinderCounts[i] == cylinders) return static_cast<int>(i);
  }
  return -1;
}

int CylinderCountForItem(int item) {
  // An item outside 0 ... 4 falls back to the first count, 3.
  if (item < 0 || item >= static_cast<int>(kCylinderCounts.size())) return kCylinderCounts[0];
  return kCylinderCounts[static_cast<std::size_t>(item)];
}

int CylinderItemCount(int model) {
  if (model == kModelFiveCylinders || model == kModelEightCylinders)
    return static_cast<int>(kCylinderCounts.size());
  return kFewCylinderItems;
}

// Positions 0 to 2 are the items themselves. Position 3 gives rev counter item 2 with four
// cylinders (item 1) and item 3 with any other cylinder item. Positions 4 and above give item 2.
int IgnitionItemForPosition(int position, int cylinderItem) {
  if (position < 0) return -1;
  if (position < kFirstRevCounterPosition) return position;
  if (position == kFirstRevCounterPosition && cylinderItem != kCylinderItemFour)
    return kSecondRevCounterItem;
  return kIgnitionRevCounter;
}

int IgnitionPositionForItem(int item, int cylinderItem) {
  // The rev counter is written as cylinder item + 2: with 4 cylinders (item 1) that is 3, and with
  // 8 cylinders (item 4) it is 6. Every other item, including item 3, is written as its own
  // number.
  if (item == kIgnitionRevCounter) return cylinderItem + kRevCounterOffset;
  return item;
}

int ChangeOverItem(bool monofuel, int cambioMode) {
  return monofuel ? kChangeOverMonofuel : cambioMode;
}

ChangeOverRows ChangeOverRowsFor(bool monofuel, int cambioMode) {
  // The threshold needs both a change-over installation and a mode other than 2. Monofuel swaps
  // the overlap edit for the priming edit and relabels their shared place.
  return {.threshold = !monofuel && cambioMode != kCambioModeDisabled,
          .temperature = !monofuel,
          .delay = !monofuel,
          .overlap = !monofuel,
          .priming = monofuel,
          .returnToPetrol = !monofuel,
          .sharedLabelText = monofuel ? kTextPrimingTime : kTextOverlapTime};
}

bool ReducerSelectorShown(bool reducerFeature, bool naturalGas) {
  return reducerFeature && !naturalGas;
}

}  // namespace vehicle
