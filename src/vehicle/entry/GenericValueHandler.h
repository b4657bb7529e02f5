#pragma once

class TNumericEdit;
class TStreamDati;

namespace vehicle {

// Enter on a value edit: writes the edit's value to the unit through the store by its DataCode
// (and DataIndex for a vector element), then shows what the store holds afterwards, so a refused
// write shows the old value again. A DataCode below 0 does nothing and returns -1; otherwise the
// store's result: 1 written, 0 refused.
int ApplyGenericValue(TStreamDati& data, TNumericEdit& edit);

}  // namespace vehicle
