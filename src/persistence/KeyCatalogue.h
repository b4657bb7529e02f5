#pragma once

#include <cstdint>
#include <span>

// The configuration key catalogue: every parameter of the installation configuration in the
// fixed order in which a configuration transfer processes it. The order is behaviour: it is the
// order of the exchanges with the control unit, of the progress steps and of the first
// appearance of each section in a written file.
namespace persistence {

// Which group mask bit selects an entry.
enum class TransferGroup : std::uint8_t {
  Always,      // transferred whatever the mask
  Base,        // GroupBase
  Fuel,        // GroupFuel
  FuelOrKMap,  // GroupFuel or GroupKMap
};

// How the keys of an entry are spelt in the file.
enum class KeyShape : std::uint8_t {
  None,     // no key: exchanged with the control unit only
  Named,    // one key per value, the names listed in `keys` separated by commas
  Indexed,  // base key followed by the element index 0 ... count - 1
  Matrix,   // base key followed by the row, an underscore and the column
};

// How the number of values of an entry is found.
enum class EntrySize : std::uint8_t {
  Fixed,            // `count` values (times `rows` for matrices)
  KMapRows,         // R values (R = number of k-map rows); the data code carries R
  KMapColumns,      // C values; the data code carries C
  KMapRowsPlusOne,  // R + 1 rows of C values; the row code carries C
};

// Unit of a default value; all but Raw are converted with the run's time base or the
// temperature curves.
enum class DefaultUnit : std::uint8_t {
  Raw,
  Milliseconds,     // time units of x ms
  TenMilliseconds,  // time units of x ms on the ten-times scale
  ReducerCelsius,   // raw byte of x degrees on the reducer-temperature curve
  MotorCelsius,     // raw byte of x degrees on the second-temperature curve
};

struct DefaultValue {
  DefaultUnit unit;
  double value;
};

// How the defaults of an entry are laid out over its values.
enum class DefaultLayout : std::uint8_t {
  None,      // nothing is assigned before the keys are read
  List,      // one value per element, row after row for matrices
  Each,      // the single value for every element
  PerRow,    // one value per row, for every cell of that row
  Spread,    // element i of n is (i + 1) x the single value / n (integer division)
  Computed,  // the entry's special rule computes them (k-map size, vehicle record, ...)
};

// How an entry adds to the progress counter.
enum class ProgressStep : std::uint8_t {
  TransferCode,  // the weight of the transfer code (of the row code once per row for matrices)
  FixedCode,     // the weight of `progressCode`, once
  FixedPerRow,   // the weight of `progressCode` once per row
  Nothing,       // adds nothing
};

inline constexpr int kNoCode = -1;

struct CatalogueEntry {
  int number;  // 1 ... 111
  TransferGroup group;
  const char* section;  // nullptr when the entry has no key
  KeyShape shape;
  // Named: comma-separated names, a name written "Section:Key" lives in that other section;
  // Indexed and Matrix: the base key.
  const char* keys;
  int code;  // data code (matrices: code of one row); without the count when sized by R or C
  int alternateCode;  // second code of rules L (one-byte scale) and M (write code); else kNoCode
  int parameter;      // parameter number, kNoCode when not given
  EntrySize size;
  int count;  // values, or columns of a matrix row (the largest when sized by R or C)
  int rows;   // rows of a matrix (the largest when sized by R), 1 otherwise
  DefaultLayout layout;
  std::span<const DefaultValue> defaults;
  ProgressStep progress;
  int progressCode;  // for FixedCode and FixedPerRow
  char rule;         // letter of the special rule, '\0' when none
  bool readOnly;     // read from the control unit, never written to it
};

// The whole catalogue, entries 1 ... 111 in order.
std::span<const CatalogueEntry> KeyCatalogue();

// The entry with the given number (1-based); the number must be in range.
const CatalogueEntry& CatalogueEntryNumber(int number);

// The sections of a written configuration file, in the order they are written.
std::span<const char* const> WrittenSectionOrder();

}  // namespace persistence
