#pragma once

#include <optional>

#include "vehicle/common/ConfigPage.h"

class WaitDisplay;

// What every reload of a base configuration shares: the long operation with the wait window
// open over the transfers, and the resource of the installation the store now describes.
namespace vehicle {

// Pauses 200 ms (the unit settles after the option write), then stops the live refresh, shows
// the hourglass and the download wait window until it goes out of scope.
class BaseReload {
 public:
  BaseReload(ConfigPageHost& host, WaitDisplay& wait);
  ~BaseReload();
  BaseReload(const BaseReload&) = delete;
  BaseReload& operator=(const BaseReload&) = delete;

  // The base configuration for the model, fuel (option 1), injection mode (option 18) and
  // configured injector type the store holds now.
  int ResourceId() const;

  // Transfers done: the map grids forget their edits (the maps were replaced), the map cursors
  // take the new boundaries and the wait window closes.
  void Finish();

 private:
  ConfigPageHost& host_;
  WaitDisplay& wait_;
  std::optional<LongOperation> operation_;  // begun after the pause
  bool open_ = true;
};

}  // namespace vehicle
