#pragma once

#include <functional>

namespace datastore {

// The carburation-correction zone (a cell of the 4 x 4 matrix, parameter 1173) that a k-map
// cell belongs to. Map rows 0-2, 3-5, 6-8 and 9-12 are zone rows 0 ... 3; map column 0 is zone
// column 0 and columns 1-11 are zone column 1 (zone columns 2 and 3 hold no cell). A map larger
// than 13 x 12 continues its last zone row and column; a negative position gives zone (0, 0).
struct Zone {
  int row = 0;
  int column = 0;
};
inline constexpr int kZoneRows = 4;
inline constexpr int kZoneColumns = 4;

Zone KMapCellZone(int mapRow, int mapColumn);

// The integer mean of the k-map's low-load corner, rows 0-11 and columns 0-5: the calibration's
// default k, and what the live display sizes the nozzles by.
inline constexpr int kCornerRows = 12;
inline constexpr int kCornerColumns = 6;
int KMapCornerMean(const std::function<int(int row, int col)>& cell);

}  // namespace datastore
