#pragma once

#include <optional>

#include "vehicle/common/ConfigTabs.h"

// Where the vehicle configuration window shows a configuration value: its tab and the text of
// the label beside its control. A comparison of configurations groups and names its rows so.
namespace vehicle {

inline constexpr int kEveryElement = -1;
// The value has no label of its own: the tab's caption names it (the maps).
inline constexpr int kTabCaption = 0;

struct ControlLabel {
  ConfigTab tab;
  int parameter;  // as the image holds it
  int element;    // kEveryElement: all of the parameter's values
  int textId;     // kTabCaption: the tab's caption
};

// The control showing `element` of `parameter` (a matrix cell counts as its whole map); nothing
// for a value no control shows.
std::optional<ControlLabel> ControlLabelOf(int parameter, int element);

// Position of the control in the window's reading order (tab, then control), for sorting.
int ControlOrder(const ControlLabel& label);

}  // namespace vehicle
