/*
 * Lays out the catalogue's parameters back to back in one flat vector of raw values and keeps the
 * offset and shape of each id. The constructor fixes that layout once from ImageCatalogue. Every
 * accessor then reduces its request to a range of elements and passes it to Locate. The cell and
 * row accessors first turn (row, column) into a row-major index through CellIndex.
 */
#include "link/ParameterImage.h"

#include <algorithm>

#include "link/ImageCatalogue.h"

namespace datastore {

ParameterImage::ParameterImage() {
  int offset = 0;
  for (const ImageParameter& p : ImageCatalogue()) {
    // Parameters are placed in catalogue order, and each takes rows × columns slots: a 2×3
    // parameter placed after 4 elements gets offset 4, and the next one starts at 10. Ids absent
    // from the catalogue keep offset -1.
    layout_[p.id] = {offset, p.rows, p.columns};
    offset += p.rows * p.columns;
  }
  values_.assign(static_cast<std::size_t>(offset), 0);
}

int ParameterImage::Locate(int parameter, int first, int count) const {
  if (parameter < 0 || parameter >= kParameterIdLimit) return -1;
  const Layout& at = layout_[static_cast<std::size_t>(parameter)];
  if (at.offset < 0 || first < 0 || count < 0) return -1;
  // Written as a subtraction so first + count is never formed and cannot overflow; for a 4-element
  // parameter, first 3 with count 1 passes (3 ≤ 3), while first 4 fails.
  if (first > at.rows * at.columns - count) return -1;
  return at.offset + first;
}

int ParameterImage::CellIndex(int parameter, int row, int column) const {
  const int columns = Columns(parameter);
  // Rows and Columns give 0 for a parameter that is not held, so every row and column fails here.
  if (row < 0 || column < 0 || column >= columns || row >= Rows(parameter)) return -1;
  return row * columns + column;
}

bool ParameterImage::Holds(int parameter) const {
  // A zero-length range at element 0 passes exactly when the parameter has a layout.
  return Locate(parameter, 0, 0) >= 0;
}

int ParameterImage::Rows(int parameter) const {
  return Holds(parameter) ? layout_[static_cast<std::size_t>(parameter)].rows : 0;
}

int ParameterImage::Columns(int parameter) const {
  return Holds(parameter) ? layout_[static_cast<std::size_t>(parameter)].columns : 0;
}

std::int32_t ParameterImage::Get(int parameter, int index) const {
  const int at = Locate(parameter, index, 1);
  return at < 0 ? 0 : values_[static_cast<std::size_t>(at)];
}

bool ParameterImage::Set(int parameter, int index, std::int32_t value) {
  const int at = Locate(parameter, index, 1);
  if (at < 0) return false;
  values_[static_cast<std::size_t>(at)] = value;
  return true;
}

std::int32_t ParameterImage::GetCell(int parameter, int row, int column) const {
  const int index = CellIndex(parameter, row, column);
  return index < 0 ? 0 : Get(parameter, index);
}

bool ParameterImage::SetCell(int parameter, int row, int column, std::int32_t value) {
  const int index = CellIndex(parameter, row, column);
  return index >= 0 && Set(parameter, index, value);
}

std::span<std::int32_t> ParameterImage::Elements(int parameter, int first, int count) {
  const int at = Locate(parameter, first, count);
  if (at < 0) return {};
  return std::span<std::int32_t>(values_).subspan(static_cast<std::size_t>(at),
                                                  static_cast<std::size_t>(count));
}

std::span<const std::int32_t> ParameterImage::Elements(int parameter, int first, int count) const {
  const int at = Locate(parameter, first, count);
  if (at < 0) return {};
  return std::span<const std::int32_t>(values_).subspan(static_cast<std::size_t>(at),
                                                        static_cast<std::size_t>(count));
}

std::span<std::int32_t> ParameterImage::Row(int parameter, int row, int count) {
  // A count wider than the row would run on into the next row, so it is refused here even though
  // Locate would accept it.
  if (count > Columns(parameter)) return {};
  const int first = CellIndex(parameter, row, 0);
  return first < 0 ? std::span<std::int32_t>() : Elements(parameter, first, count);
}

void ParameterImage::Clear() {
  // Only values are reset; the layout built by the constructor stays.
  std::fill(values_.begin(), values_.end(), 0);
}

}  // namespace datastore
