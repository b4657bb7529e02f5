#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "link/ImageCatalogue.h"

namespace datastore {

// The data store's copy of the control unit's parameters: every element of every parameter of
// the catalogue as a 32-bit raw value, all zero at first. Every access goes through Locate, the
// one bounds check: a parameter the image does not hold, or a position outside its shape, is
// never read or written (reads give 0, writes are dropped).
class ParameterImage {
 public:
  ParameterImage();

  bool Holds(int parameter) const;
  int Rows(int parameter) const;     // 0 when not held
  int Columns(int parameter) const;  // 0 when not held
  int ElementCount(int parameter) const { return Rows(parameter) * Columns(parameter); }

  // Element `index` in row-major order (a scalar has element 0 only).
  std::int32_t Get(int parameter, int index = 0) const;
  bool Set(int parameter, int index, std::int32_t value);
  // Cell (row, column) of a matrix; a column beyond the row is outside.
  std::int32_t GetCell(int parameter, int row, int column) const;
  bool SetCell(int parameter, int row, int column, std::int32_t value);

  // `count` elements from `first`; empty when any of them is outside the parameter.
  std::span<std::int32_t> Elements(int parameter, int first, int count);
  std::span<const std::int32_t> Elements(int parameter, int first, int count) const;
  // The first `count` cells of one matrix row; empty when outside.
  std::span<std::int32_t> Row(int parameter, int row, int count);

  // Every element back to zero.
  void Clear();

 private:
  struct Layout {
    int offset = -1;  // -1: not held
    int rows = 0;
    int columns = 0;
  };

  // The one bounds check: where `count` elements starting at element `first` of `parameter`
  // live, or -1 when any of them is outside.
  int Locate(int parameter, int first, int count) const;
  int CellIndex(int parameter, int row, int column) const;

  std::array<Layout, kParameterIdLimit> layout_{};
  std::vector<std::int32_t> values_;
};

}  // namespace datastore
