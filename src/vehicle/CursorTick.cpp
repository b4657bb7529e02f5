/*
 * Counts ticks whose speed and load exactly equal the remembered ones; any change, or the tick
 * after 50 counted ones, redraws.
 */
#include "vehicle/CursorTick.h"

namespace vehicle {

bool CursorTickDue(int& sharedSpeed, int& unchangedTicks, double& ownLoad, int speed, double load) {
  if (speed == sharedSpeed && load == ownLoad && unchangedTicks < kUnchangedTicksBeforeRedraw) {
    ++unchangedTicks;
    return false;
  }
  sharedSpeed = speed;
  ownLoad = load;
  unchangedTicks = 0;
  return true;
}

}  // namespace vehicle
