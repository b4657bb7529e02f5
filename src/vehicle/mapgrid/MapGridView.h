#pragma once

// The grid of every map of the vehicle configuration window (k-coefficient, emission and the
// two temperature correction grids): a MapGridModel drawn with the map's look, no scroll bars.
//
// Usage:
//   auto* model = new vehicle::MapGridModel(source, vehicle::AxisLayout::FixedHeaders, format);
//   auto* grid = new MapGridView(vehicle::kKMapLook, page);
//   grid->SetMapModel(model);
//   grid->FitInto(area);  // on every resize: the cells share `area`, the grid shrinks to fit
//                         // them and stands centred in it
//   connect(grid, &MapGridView::EditRequested, ...);        // Enter, double click on a cell
//   connect(grid, &MapGridView::HeaderDoubleClicked, ...);  // double click on an axis cell
//   grid->SetMarker(cursor.Place(point, grid->CellRectOf())); // each live tick
//   grid->SelectedBlock();  // the selected map cells (the current cell when none)
// MapGridEditor adds the cell dialog, copy and paste, and undo and redo to a grid.
//
// Keys: arrows move within the cells (fixed cells never take the cursor), Shift+arrows and a
// mouse drag select a rectangle; Up on the first row and Down on the last (without Shift) move
// the focus to the previous or next tab stop with the same parent; Ctrl+C, Ctrl+V, Ctrl+Z and
// Ctrl+Y are passed on as requests.

#include <QTableView>
#include <functional>
#include <optional>

#include "vehicle/mapgrid/MapGridLooks.h"
#include "vehicle/mapgrid/MapMarker.h"
#include "vehicle/mapgrid/MapModification.h"

namespace vehicle {
class MapGridModel;
}

class MapGridView final : public QTableView {
  Q_OBJECT

 public:
  explicit MapGridView(const vehicle::MapGridLook& look, QWidget* parent = nullptr);

  void SetMapModel(vehicle::MapGridModel* model);
  vehicle::MapGridModel* MapModel() const { return model_; }
  const vehicle::MapGridLook& Look() const { return look_; }
  // The design's pixel sizes times this (screen width / 800).
  void SetScale(double scale);
  double Scale() const { return scale_; }

  // Cells share `area` (each cell gets area / cells, its grid line included); the grid then
  // shrinks to exactly its cells and is centred in `area` (coordinates of the parent).
  void FitInto(const QRect& area);

  std::optional<vehicle::CellBlock> SelectedBlock() const;
  // The current cell, in map terms; none when it is not a data cell.
  std::optional<vehicle::MapCell> CurrentCell() const;
  void SelectBlock(const vehicle::CellBlock& block);

  // The pixel rectangle of map cell (column, row), as MapCursor::Place asks for it.
  std::function<vehicle::PixelRect(int, int)> CellRectOf() const;
  // Draws the live operating point under the cells' values; only its old and new squares are
  // painted again.
  void SetMarker(const std::optional<vehicle::MapMarker>& marker);
  const std::optional<vehicle::MapMarker>& Marker() const { return marker_; }
  // The breakpoint cell drawn in the highlight colours (the current temperature); -1: none.
  void SetHighlightedColumn(int gridColumn);
  int HighlightedColumn() const { return highlightedColumn_; }
  // Data cells for which `marked` (map row, map column) holds are drawn in the look's marked
  // colours; an empty function marks none.
  void SetMarkedCells(std::function<bool(int, int)> marked);
  bool IsMarked(const QModelIndex& index) const;

 signals:
  void EditRequested();
  void HeaderDoubleClicked(int gridRow, int gridColumn);
  void CopyRequested();
  void PasteRequested();
  void UndoRequested();
  void RedoRequested();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool Selectable(const QModelIndex& index) const;
  QModelIndex ClampedToCells(int row, int column) const;
  // Up on the first row, Down on the last: the focus leaves for a sibling tab stop.
  bool LeaveAtEdge(QKeyEvent& event);
  QRect MarkerSquare(const vehicle::MapMarker& marker) const;
  void ApplyFont();

  vehicle::MapGridLook look_;
  vehicle::MapGridModel* model_ = nullptr;
  double scale_ = 1;
  std::optional<vehicle::MapMarker> marker_;
  int highlightedColumn_ = -1;
  std::function<bool(int, int)> marked_;
};
