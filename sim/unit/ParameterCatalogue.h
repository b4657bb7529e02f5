#pragma once

#include <cstdint>
#include <span>

enum class Shape : std::uint8_t { Scalar, Vector, Matrix };
enum class Access : std::uint8_t { ReadWrite, ReadOnly };

// How a factory value of the table is written: raw as it is, milliseconds turned into time
// units of the factory time base, or degrees Celsius turned into the raw byte of the standard
// temperature sensor.
enum class FactoryUnit : std::uint8_t { Raw, Milliseconds, Celsius };

// Extents that follow the k-map size the unit reports through command 4.
inline constexpr std::int16_t kKMapRowsExtent = -1;     // rows of parameter 84
inline constexpr std::int16_t kKMapLastRowExtent = -2;  // rows - 1 (the row axis, 1591)
inline constexpr std::int16_t kKMapColumnsExtent = -3;  // columns of parameter 84

inline constexpr int kFactoryTimeBase = 2560;  // parameter 633

// One parameter the unit holds: its shape and its factory value(s). Factory values come from
// `list` (row-major, `stride` values per listed row; 0 = the list is one row), or `each` for
// every element when the list is empty. Elements beyond what is listed repeat the last listed
// row and column, so a table sized for a 13 x 12 k-map also fills a larger one.
struct ParameterLayout {
  std::uint16_t id;
  Shape shape;
  std::int16_t rows;     // matrices; 1 otherwise
  std::int16_t columns;  // elements of a vector, columns of a matrix, 1 for a scalar
  Access access;
  FactoryUnit unit;
  double each;
  std::span<const double> list;
  std::uint8_t stride;
};

// Every parameter of the unit, ascending by id.
std::span<const ParameterLayout> ParameterCatalogue();
const ParameterLayout* FindParameterLayout(int id);

// The factory value of one element, in the entry's unit.
double FactoryValue(const ParameterLayout& entry, int row, int column);
