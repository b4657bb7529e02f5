#include "link/KMapZones.h"

#include <algorithm>
#include <iterator>

namespace datastore {
namespace {

// The fixed zone table of the 13 x 12 k-map, one entry per map row and per map column.
constexpr int kZoneRowOfMapRow[] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3};
constexpr int kZoneColumnOfMapColumn[] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

template <typename Table>
int Lookup(const Table& table, int index) {
  if (index < 0) return 0;
  const int last = static_cast<int>(std::size(table)) - 1;
  return table[std::min(index, last)];
}

}  // namespace

Zone KMapCellZone(int mapRow, int mapColumn) {
  if (mapRow < 0 || mapColumn < 0) return {};
  return {Lookup(kZoneRowOfMapRow, mapRow), Lookup(kZoneColumnOfMapColumn, mapColumn)};
}

int KMapCornerMean(const std::function<int(int row, int col)>& cell) {
  int sum = 0;
  for (int row = 0; row < kCornerRows; ++row) {
    for (int col = 0; col < kCornerColumns; ++col) sum += cell(row, col);
  }
  return sum / (kCornerRows * kCornerColumns);
}

}  // namespace datastore
