#pragma once

#include <QString>
#include <vector>

#include "vehicle/mapgrid/MapModification.h"

namespace vehicle {

class MapGridModel;
class MapGridSource;

// A block of cells as a spreadsheet exchanges it: values separated by tabs, rows by CR LF, with
// nothing after the last value of a row or after the last row. Each value is the cell's text as
// the grid shows it (its units, its decimals, the user's decimal separator), so that what is
// pasted back is what the technician saw.
QString CopyText(const MapGridModel& model, const CellBlock& block);

// A pasted block, read whole before any cell is written.
struct PastedBlock {
  int rows = 0;
  int columns = 0;
  std::vector<double> values;  // row by row
  // Where the text is not a table of numbers: line and field from 1; 0 when it is one.
  int badLine = 0;
  int badField = 0;

  bool Readable() const { return badLine == 0; }
};

// Reads clipboard text: as many columns as the first line has fields, every line with exactly
// that many numbers, a decimal comma or point either way. Line ends may be CR LF, LF or CR; one
// line end after the last row (as spreadsheets copy) is allowed.
PastedBlock ParsePastedBlock(const QString& text);

// The cells of `block` written with their top-left corner on (top, left), each number read as the
// grid shows it and turned into the value the source stores; cells beyond the map are skipped.
std::vector<CellValue> PastedCells(const MapGridSource& source, const PastedBlock& block, int top,
                                   int left);

// The block of map cells a paste covers, cut to the map.
CellBlock PastedArea(const MapGridSource& source, const PastedBlock& block, int top, int left);

}  // namespace vehicle
