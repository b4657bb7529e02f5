#pragma once

#include <QAbstractTableModel>
#include <QLocale>
#include <QString>
#include <functional>
#include <optional>

#include "vehicle/mapgrid/MapModification.h"

namespace vehicle {

class MapGridSource;

// Where a map's axes appear in its grid.
enum class AxisLayout {
  // One fixed row (the column axis) and one fixed column (the row axis); grid cell (r, c) shows
  // map cell (r - 1, c - 1). The k-coefficient and emission maps.
  FixedHeaders,
  // No fixed cells: row 0 shows the column axis as editable breakpoints, rows 1 ... show the
  // map's rows; the last column's breakpoint lies beyond the last one and is not a value. The
  // temperature correction grids.
  BreakpointRow,
};

// What a grid cell stands for; the view draws each kind with its own look.
enum class GridCellKind { Corner, ColumnHeader, RowHeader, Data, Breakpoint, BeyondBreakpoint };

// How a map writes its numbers, and the units that name a cell in messages.
struct MapGridFormat {
  QString corner;
  std::function<QString(double)> columnAxis;
  std::function<QString(double)> rowAxis;
  std::function<QString(double)> cell;
  QString beyondBreakpoint;  // BreakpointRow: the text of the last column's breakpoint
  QString columnUnit;
  QString rowUnit;
};

// A map as a table for the grid view: the axes as fixed or breakpoint cells, the cells as text
// in the map's format. Reads through the source each time, so a repaint shows what the store
// holds; Reload() after the map's size may have changed.
class MapGridModel final : public QAbstractTableModel {
 public:
  static constexpr int kKindRole = Qt::UserRole + 1;

  MapGridModel(MapGridSource& source, AxisLayout layout, MapGridFormat format,
               QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  MapGridSource& Source() const { return source_; }
  AxisLayout Layout() const { return layout_; }
  void SetFormat(MapGridFormat format);
  const MapGridFormat& Format() const { return format_; }

  GridCellKind KindAt(int gridRow, int gridColumn) const;
  // The first grid row and column that may be selected.
  int FirstSelectableRow() const { return layout_ == AxisLayout::FixedHeaders ? 1 : 0; }
  int FirstSelectableColumn() const { return layout_ == AxisLayout::FixedHeaders ? 1 : 0; }
  // Map cell of a Data grid cell; none for the other kinds.
  std::optional<MapCell> MapCellAt(int gridRow, int gridColumn) const;
  QModelIndex IndexOf(const MapCell& cell) const;
  // The map cells of a block of grid cells, cut to the map.
  std::optional<CellBlock> MapBlockOf(int top, int left, int bottom, int right) const;
  // A cell as the grid names it: "1200 rpm / 2,50 ms".
  QString CellName(const MapCell& cell) const;

  // The store changed under the grid: every cell is drawn again.
  void Refresh();
  // The size of the map may have changed.
  void Reload();

 private:
  int MapRowOffset() const { return 1; }
  int MapColumnOffset() const { return layout_ == AxisLayout::FixedHeaders ? 1 : 0; }
  QString TextAt(int gridRow, int gridColumn) const;

  MapGridSource& source_;
  AxisLayout layout_;
  MapGridFormat format_;
};

// Number formats shared by the maps' texts.
QString WholeText(double value);
QString FixedText(double value, int decimals, const QLocale& locale = QLocale());

}  // namespace vehicle
