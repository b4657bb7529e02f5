#pragma once

namespace vehicle {

// An unchanged operating point is placed again after this many unchanged ticks, so that a
// marker painted over comes back about every ten seconds.
inline constexpr int kUnchangedTicksBeforeRedraw = 50;

// One live tick of a map cursor. `sharedSpeed` and `unchangedTicks` are shared by the window's
// cursors, so that the cursor of a newly shown tab compares with the speed the previous tab
// remembered; `ownLoad` is this cursor's own. True when the cursor is to be placed again (the
// point is then remembered and the count cleared); false when the tick only counted.
bool CursorTickDue(int& sharedSpeed, int& unchangedTicks, double& ownLoad, int speed, double load);

}  // namespace vehicle
