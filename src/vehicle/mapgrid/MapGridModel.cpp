/*
 * Presents a MapGridSource as a Qt table. KindAt classifies each grid cell as data, axis header,
 * corner or breakpoint according to the axis layout. MapCellAt, IndexOf and MapBlockOf convert
 * between grid and map coordinates through the row and column offsets. Texts come from the
 * MapGridFormat's functions. Refresh repaints every cell after a write, while Reload resets the
 * views so that they read the sizes again.
 */
#include "vehicle/mapgrid/MapGridModel.h"

#include <algorithm>
#include <cmath>

#include "vehicle/mapgrid/MapGridSource.h"

namespace vehicle {

MapGridModel::MapGridModel(MapGridSource& source, AxisLayout layout, MapGridFormat format,
                           QObject* parent)
    : QAbstractTableModel(parent), source_(source), layout_(layout), format_(std::move(format)) {}

int MapGridModel::rowCount(const QModelIndex& parent) const {
  // A valid parent means a child of a cell, and the flat table has none.
  return parent.isValid() ? 0 : source_.Rows() + MapRowOffset();
}

int MapGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : source_.Columns() + MapColumnOffset();
}

GridCellKind MapGridModel::KindAt(int gridRow, int gridColumn) const {
  if (layout_ == AxisLayout::BreakpointRow) {
    if (gridRow > 0) return GridCellKind::Data;
    // Row 0 holds the column axis, except its last column, which shows the format's text for
    // beyond the breakpoint.
    return gridColumn == source_.Columns() - 1 ? GridCellKind::BeyondBreakpoint
                                               : GridCellKind::Breakpoint;
  }
  // With fixed headers, (0,0) is the corner, the rest of row 0 holds column headers and column 0
  // holds row headers.
  if (gridRow == 0) return gridColumn == 0 ? GridCellKind::Corner : GridCellKind::ColumnHeader;
  return gridColumn == 0 ? GridCellKind::RowHeader : GridCellKind::Data;
}

std::optional<MapCell> MapGridModel::MapCellAt(int gridRow, int gridColumn) const {
  // Only data cells map to a map cell; headers, breakpoints and cells outside the table give
  // nullopt.
  if (gridRow < 0 || gridRow >= rowCount() || gridColumn < 0 || gridColumn >= columnCount() ||
      KindAt(gridRow, gridColumn) != GridCellKind::Data)
    return std::nullopt;
  return MapCell{gridRow - MapRowOffset(), gridColumn - MapColumnOffset()};
}

QModelIndex MapGridModel::IndexOf(const MapCell& cell) const {
  return index(cell.row + MapRowOffset(), cell.column + MapColumnOffset());
}

std::optional<CellBlock> MapGridModel::MapBlockOf(int top, int left, int bottom, int right) const {
  const int rows = source_.Rows();
  const int columns = source_.Columns();
  // A selection that reaches into headers is cut to the data. A selection lying wholly in headers
  // leaves top > bottom or left > right and gives nullopt.
  CellBlock block{std::max(top - MapRowOffset(), 0), std::max(left - MapColumnOffset(), 0),
                  std::min(bottom - MapRowOffset(), rows - 1),
                  std::min(right - MapColumnOffset(), columns - 1)};
  if (block.top > block.bottom || block.left > block.right) return std::nullopt;
  return block;
}

QString MapGridModel::CellName(const MapCell& cell) const {
  const auto named = [](const QString& value, const QString& unit) {
    return unit.isEmpty() ? value : value + QLatin1Char(' ') + unit;
  };
  // Each axis value gets its unit after a space when a unit exists. Fixed headers add the row axis
  // after " / ".
  QString name = named(format_.columnAxis(source_.ColumnAxis(cell.column)), format_.columnUnit);
  if (layout_ == AxisLayout::FixedHeaders)
    name +=
        QStringLiteral(" / ") + named(format_.rowAxis(source_.RowAxis(cell.row)), format_.rowUnit);
  return name;
}

QString MapGridModel::TextAt(int gridRow, int gridColumn) const {
  switch (KindAt(gridRow, gridColumn)) {
    case GridCellKind::Corner:
      return format_.corner;
    case GridCellKind::ColumnHeader:
      return format_.columnAxis(source_.ColumnAxis(gridColumn - MapColumnOffset()));
    case GridCellKind::RowHeader:
      return format_.rowAxis(source_.RowAxis(gridRow - MapRowOffset()));
    case GridCellKind::Breakpoint:
      // Breakpoint cells use the grid column itself as the axis index, with no offset.
      return format_.columnAxis(source_.ColumnAxis(gridColumn));
    case GridCellKind::BeyondBreakpoint:
      return format_.beyondBreakpoint;
    case GridCellKind::Data:
      break;
  }
  // Only data cells get here, so MapCellAt yields a cell.
  const std::optional<MapCell> cell = MapCellAt(gridRow, gridColumn);
  return format_.cell(source_.Cell(cell->row, cell->column));
}

QVariant MapGridModel::data(const QModelIndex& index, int role) const {
  // An out-of-range index gives an empty QVariant.
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
  if (role == Qt::DisplayRole) return TextAt(index.row(), index.column());
  // kKindRole gives the view the cell's GridCellKind as an int.
  if (role == kKindRole) return static_cast<int>(KindAt(index.row(), index.column()));
  if (role == Qt::TextAlignmentRole) return static_cast<int>(Qt::AlignCenter);
  return {};
}

void MapGridModel::SetFormat(MapGridFormat format) {
  format_ = std::move(format);
  Refresh();
}

void MapGridModel::Refresh() {
  // An empty table emits nothing, since index(-1, -1) would not be a valid cell.
  if (rowCount() > 0 && columnCount() > 0)
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void MapGridModel::Reload() {
  // An empty reset makes views read rowCount and columnCount again after the map's size changed.
  beginResetModel();
  endResetModel();
}

QString WholeText(double value) {
  // Truncates toward zero: 12.7 gives "12", -3.9 gives "-3".
  return QString::number(static_cast<long long>(std::trunc(value)));
}

QString FixedText(double value, int decimals, const QLocale& locale) {
  // Fixed notation with the locale's separator: 1.5 with 3 decimals gives "1.500", or "1,500"
  // where the comma is the separator.
  return locale.toString(value, 'f', decimals);
}

}  // namespace vehicle
