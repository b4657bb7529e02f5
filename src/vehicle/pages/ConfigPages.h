#pragma once

#include <vector>

#include "vehicle/common/ConfigPage.h"

// The eight pages of the vehicle configuration window, in ConfigTab order, children of
// `parent`. The one place where the window learns which page fills which tab.
std::vector<ConfigPage*> CreateConfigPages(ConfigPageHost& host, QWidget* parent);
