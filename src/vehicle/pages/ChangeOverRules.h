#pragma once

// The rules of the change-over tab's lists and rows, without the window: how the cylinder,
// ignition and change-over lists map onto the unit's values and which change-over rows show.
namespace vehicle {

// ---- cylinders (code 52) ----

// Items "3 cilindri" ... "6 cilindri", "8 cilindri": there is no 7.
inline constexpr int kCylinderItemFour = 1;

// The item of a cylinder count; -1 for a count the list does not have.
int CylinderItemForCount(int cylinders);
// The count an item stands for: 3, 4, 5, 6, 8.
int CylinderCountForItem(int item);
// "3 cilindri" and "4 cilindri" everywhere; models 31 and 38 also take 5, 6 and 8.
int CylinderItemCount(int model);

// ---- ignition pick-up (code 20, a position) ----

// Items: single coil, twin coil, rev counter, rev counter 2.
inline constexpr int kIgnitionRevCounter = 2;
inline constexpr int kIgnitionItemCount = 4;

// The item a position selects. Positions of 3 or more are the rev counter, whose position
// follows the cylinders (cylinder item + 2); position 3 with other than 4 cylinders is the
// second rev-counter item. -1 for a negative position.
int IgnitionItemForPosition(int position, int cylinderItem);
// The position written for an item.
int IgnitionPositionForItem(int item, int cylinderItem);

// ---- change-over mode ----

// Items: on acceleration, on deceleration, start on gas, and "Monofuel" (option 0, a gas-only
// installation) where the personalisation offers it.
inline constexpr int kChangeOverMonofuel = 3;

int ChangeOverItem(bool monofuel, int cambioMode);

// ---- which change-over rows show ----

struct ChangeOverRows {
  bool threshold;       // rpm threshold
  bool temperature;     // reducer temperature
  bool delay;           // delay petrol to gas
  bool overlap;         // overlap time edit
  bool priming;         // priming time edit, in the same place
  bool returnToPetrol;  // the return-to-petrol box
  int sharedLabelText;  // text of the label of the overlap / priming place
};

// Option 0 set (monofuel) hides what only a change-over needs; mode 2 (change-over disabled,
// start on gas) has no threshold.
ChangeOverRows ChangeOverRowsFor(bool monofuel, int cambioMode);

// The reducer selector: with the feature (switches 32 and 512) on LPG (option 1 clear).
bool ReducerSelectorShown(bool reducerFeature, bool naturalGas);

}  // namespace vehicle
