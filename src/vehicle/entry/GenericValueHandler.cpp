/*
 * Writes one value edit to the store, as a single value or as one vector element, and shows what
 * the store then holds.
 */
#include "vehicle/entry/GenericValueHandler.h"

#include "link/Iodata.h"
#include "vehicle/entry/NumericEdit.h"

namespace vehicle {

int ApplyGenericValue(TStreamDati& data, TNumericEdit& edit) {
  const int code = edit.DataCode();
  if (code < 0) return -1;
  const int index = edit.DataIndex();
  // A DataIndex below 0 means the code holds one value; otherwise it picks the vector element.
  if (index < 0) {
    const int written = data.SetValue(code, edit.GetDouble());
    edit.SetDouble(data.GetValue(code));
    return written;
  }
  const int written = data.SetVectorValue(code, index, edit.GetDouble());
  edit.SetDouble(data.GetVectorValue(code, index));
  return written;
}

}  // namespace vehicle
