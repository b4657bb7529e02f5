/*
 * Passes only the map-size command through to the wrapped link; every other command fails.
 */
#include "link/ReadOnlyLink.h"

#include "link/DataCode.h"

bool ReadOnlyLink::Command(int command, std::uint8_t* buffer, int* count, int bufferSize) {
  if (command != datastore::kCommandMapSize) return false;
  return unit_.Command(command, buffer, count, bufferSize);
}
