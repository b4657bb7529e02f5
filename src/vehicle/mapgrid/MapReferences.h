#pragma once

#include <optional>
#include <span>

class TStreamDati;

namespace vehicle {

enum class CellChange;
struct TemperatureTable;

// The index of the first value that is not below the next one (the field the reference dialogs
// put the focus on); none when the values rise strictly.
std::optional<int> FirstOutOfOrder(std::span<const double> values);

// Where a map's axis references go in the store, and the text shown when a set does not rise.
struct ReferenceTarget {
  void (TStreamDati::*setColumn)(int, int);  // engine speed, rpm
  void (TStreamDati::*setRow)(int, double);
  int columnText;
  int rowText;
};
extern const ReferenceTarget kEmissionReferences;
extern const ReferenceTarget kKMapReferences;

struct ReferenceFault {
  int text = 0;
  bool inRows = false;
  int field = 0;  // index in its set
};

// Writes the speeds when they rise strictly, then the row references when they do; stops at the
// first set that does not, so speeds written before a row fault stay written.
std::optional<ReferenceFault> WriteReferences(TStreamDati& data, const ReferenceTarget& target,
                                              std::span<const double> speeds,
                                              std::span<const double> rows);

// The temperature grids' breakpoint row, column c standing for element 8 - c: the new value of
// each column from `left` to `right` (column 8 has none) is written only when it lies strictly
// between the breakpoints of its neighbouring columns and differs from the current one; the
// others are skipped without a word.
void ChangeBreakpoints(TStreamDati& data, const TemperatureTable& table, int left, int right,
                       int entered, CellChange change);

}  // namespace vehicle
