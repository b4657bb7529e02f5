#pragma once

#include "link/UnitRecordHooks.h"
#include "persistence/UnitRecords.h"

class TStreamDati;

// How the journal of changes names a write to the unit: the label beside the control that shows
// the value (the tab's caption for a map, with the cell), and the values as the getters show
// them; a value no control shows by its parameter number.
namespace vehicle {

records::WriteDescription DescribeWrite(TStreamDati& data, const datastore::UnitWrite& write);

}  // namespace vehicle
