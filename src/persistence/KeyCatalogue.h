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

// What an entry does beyond moving its values as its shape and size say.
enum class TransferRule : std::uint8_t {
  None,
  TimeBase,              // 2560 on keys read and after a refused read; never written
  ReducerSensorType,     // read back after writing; then selects the reducer-temperature curve
  UnitTemperatureTable,  // own second curve off before keys; option 10 chooses it after the entry
  KMapSize,              // keys or command 4 give rows and columns; never written
  KMapSized,             // a k-map axis: R or C values, the count carried in the data code
  KMap,                  // row by row; columns 0 ... C - 1 read, 0 ... 11 written to files
  Notes,                 // 64 characters packed into 48 bytes, exchanged byte by byte
  VehicleRecord,         // status, title and the vehicle description keys of [Generale]
  DiagnosisStates,       // zeroed before every write to the unit
  EcuFamily,             // read under a unit write too; never written
  EmulationDelay,        // 0 becomes 150 on a unit of family 2 or later
  PressureCoefficients,  // byte or word scale, as the unit keeps them
  InjectorType,          // element 1 in files, both elements in the unit
  MaxCurrentTime,        // corrected for injector type 23 around unit exchanges
  InjectorOpeningTime,   // 0 becomes the default of injector types 23, 82 and 80
  SafeDelay,             // below 0.1 ms becomes 2 ms after the key is read
  LambdaTypes,           // tells whether the unit knows the lambda types
  LearntSequenceCopy,    // defaults only: row 0 of the sequence into the learnt sequence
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
  int alternateCode;  // word-scale code of the pressure coefficients, write code of the injector
                      // type; else kNoCode
  int parameter;      // parameter number, kNoCode when not given
  EntrySize size;
  int count;  // values, or columns of a matrix row (the largest when sized by R or C)
  int rows;   // rows of a matrix (the largest when sized by R), 1 otherwise
  DefaultLayout layout;
  std::span<const DefaultValue> defaults;
  ProgressStep progress;
  int progressCode;  // for FixedCode and FixedPerRow
  TransferRule rule;
  bool readOnly;  // read from the control unit, never written to it
};

// The whole catalogue, entries 1 ... 111 in order.
std::span<const CatalogueEntry> KeyCatalogue();

// The entry with the given number (1-based); the number must be in range.
const CatalogueEntry& CatalogueEntryNumber(int number);

// The sections of a written configuration file, in the order they are written.
std::span<const char* const> WrittenSectionOrder();

}  // namespace persistence
