#pragma once

#include <cstdint>
#include <span>

namespace datastore {

// One parameter the data store holds: its shape in the image. A scalar is 1 x 1, a vector
// 1 x n, a matrix rows x columns.
struct ImageParameter {
  std::uint16_t id;
  std::uint16_t rows;
  std::uint16_t columns;
};

inline constexpr int kParameterIdLimit = 2048;  // identifiers are 0 ... 2047

// The k-map and the vectors sized by it are held at the largest size the control unit can
// report (one byte each for the column count and the row count), so that any size fits.
inline constexpr int kKMapMaxRows = 255;
inline constexpr int kKMapMaxColumns = 255;

// Every parameter of the image, ascending by identifier.
std::span<const ImageParameter> ImageCatalogue();

}  // namespace datastore
