/*
 * Shows a MapGridModel as a borderless, fixed-size table whose cells are drawn by its own
 * delegate. The view keeps the cursor and selection on selectable cells and turns keys and
 * double-clicks into signals for its owner: copy, paste, undo, redo, edit and header double-click.
 * The delegate reads the look, scale, highlighted column, marked-cell test and live marker from
 * the view at paint time, so each setter only stores its value and repaints what it touches.
 * SetMapModel must come first: ClampedToCells, SelectBlock and CellRectOf use the model directly.
 */
#include "vehicle/mapgrid/MapGridView.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

#include "vehicle/common/BarColours.h"
#include "vehicle/mapgrid/MapGridModel.h"

using vehicle::GridCellKind;
using vehicle::MapGridModel;

namespace {

constexpr int kBreakpointMargin = 4;
constexpr int kCornerMargin = 2;
constexpr int kMarkerFillAlpha = 80;  // of 255: the cell's colour still shows through

// The corner's caption is longer than the numbers: smaller type rather than a clipped caption.
void FitWidth(QFont& font, const QString& text, int width) {
  // Example: a 64-pixel cell leaves 60 pixels of room; a caption needing 90 gives a factor of
  // 0.667, so 12-pixel type becomes 8.
  const int needed = QFontMetrics(font).horizontalAdvance(text);
  const int room = width - 2 * kCornerMargin;
  // Non-positive sizes return early, which also keeps the division below from meeting a zero
  // width.
  if (needed <= room || needed <= 0 || room <= 0) return;
  const double factor = static_cast<double>(room) / needed;
  if (font.pixelSize() > 0)
    font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * factor)));
  else
    font.setPointSizeF(font.pointSizeF() * factor);
}

// Draws each cell in the colours its kind and state take in the grid's look.
class MapGridDelegate final : public QStyledItemDelegate {
 public:
  explicit MapGridDelegate(MapGridView& view) : QStyledItemDelegate(&view), view_(view) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const vehicle::MapGridLook& look = view_.Look();
    const auto kind = static_cast<GridCellKind>(index.data(MapGridModel::kKindRole).toInt());
    // The focus colours follow hasFocus, so the selection fades when focus leaves; focusInEvent
    // and focusOutEvent repaint for that reason.
    const bool marked = view_.hasFocus() && (view_.selectionModel()->isSelected(index) ||
                                             index == view_.currentIndex());
    // Each later rule overrides the earlier ones: fixed colours, then the highlighted breakpoint
    // column, then marked data cells, and last the focused selection or cursor.
    QColor fill = look.cell;
    QColor text = look.text;
    if (kind != GridCellKind::Data) {
      fill = look.fixed;
      text = look.fixedText;
    }
    const bool breakpoint =
        kind == GridCellKind::Breakpoint || kind == GridCellKind::BeyondBreakpoint;
    if (breakpoint && index.column() == view_.HighlightedColumn()) {
      fill = look.highlightFill;
      text = look.highlightText;
    }
    if (kind == GridCellKind::Data && view_.IsMarked(index)) {
      fill = look.markedFill;
      text = look.markedText;
    }
    // Corner and header cells never take the focus colours, because they cannot be selected.
    if (marked && (kind == GridCellKind::Data || breakpoint)) {
      fill = look.focusFill;
      text = look.focusText;
    }
    painter->save();
    painter->fillRect(option.rect, fill);
    // The marker is drawn after the fill and before the text, so the value stays on top.
    PaintMarkerInCell(*painter, option.rect);
    painter->setPen(text);
    QFont font = option.font;
    // The first column gets its own pixel size, scaled like the rest and never below 1.
    if (index.column() == 0 && look.firstColumnFontPixels > 0)
      font.setPixelSize(std::max(1, static_cast<int>(look.firstColumnFontPixels * view_.Scale())));
    const QString shown = index.data().toString();
    if (kind == GridCellKind::Corner) FitWidth(font, shown, option.rect.width());
    painter->setFont(font);
    int align = Qt::AlignCenter;
    QRect area = option.rect;
    // Breakpoints stand right-aligned with a 4-pixel margin only when the look asks for it.
    if (breakpoint && look.breakpointsRight) {
      align = Qt::AlignRight | Qt::AlignVCenter;
      area.adjust(0, 0, -kBreakpointMargin, 0);
    }
    painter->drawText(area, align, shown);
    painter->restore();
  }

 private:
  // The live marker within this cell, drawn under its text: the value at the operating point
  // is what the technician tunes, so it stays readable. A ring in the marker's colour with a
  // light fill of it shows the point.
  void PaintMarkerInCell(QPainter& painter, const QRect& cell) const {
    const std::optional<vehicle::MapMarker>& marker = view_.Marker();
    const double diameter = view_.Look().markerDiameter * view_.Scale();
    if (!marker || diameter <= 0) return;
    const double radius = diameter / 2;
    const QPointF centre(marker->x, marker->y);
    // A cell paints only its own slice of the marker, clipped below, so the circle is built up
    // across the cells its square touches.
    if (!QRectF(centre - QPointF(radius, radius), QSizeF(diameter, diameter)).intersects(cell))
      return;
    QColor colour = vehicle::ScreenColour(marker->colour, view_.palette());
    // The ring is a tenth of the diameter, at least 2 pixels. For a diameter of 30 the ring is 3
    // and the ellipse radius is 13.5, so the stroke's outer edge lands on radius 15.
    const double ring = std::max(2.0, diameter / 10);
    painter.save();
    painter.setClipRect(cell, Qt::IntersectClip);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour, ring));
    // Alpha is lowered after the pen is made, so the ring stays opaque and only the fill is light.
    colour.setAlpha(kMarkerFillAlpha);
    painter.setBrush(colour);
    painter.drawEllipse(centre, radius - ring / 2, radius - ring / 2);
    painter.restore();
  }

  MapGridView& view_;
};

}  // namespace

MapGridView::MapGridView(const vehicle::MapGridLook& look, QWidget* parent)
    : QTableView(parent), look_(look) {
  // The model carries the axes as cells, so the view's own headers are hidden.
  horizontalHeader()->hide();
  verticalHeader()->hide();
  // A minimum section size of 1 lets FitInto make cells as small as the area needs.
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
  // Scroll bars stay off because FitInto sizes the whole grid to its area.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  setAutoScroll(false);
  // Without Tab navigation, Tab moves focus out of the grid rather than between its cells.
  setTabKeyNavigation(false);
  // In-place editing is off; Enter and double-click emit EditRequested for the owner to handle.
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setFocusPolicy(Qt::StrongFocus);
  // The delegate's QObject parent is the view, so the view deletes it.
  setItemDelegate(new MapGridDelegate(*this));
  ApplyFont();
}

void MapGridView::SetMapModel(MapGridModel* model) {
  model_ = model;
  setModel(model);
  // The cursor starts on the first selectable cell: (1, 1) with fixed headers, (0, 0) with a
  // breakpoint row. A grid holding only axis cells gets no start cell.
  if (model_ != nullptr && model_->rowCount() > model_->FirstSelectableRow() &&
      model_->columnCount() > model_->FirstSelectableColumn())
    setCurrentIndex(model_->index(model_->FirstSelectableRow(), model_->FirstSelectableColumn()));
}

void MapGridView::SetScale(double scale) {
  scale_ = scale;
  ApplyFont();
}

void MapGridView::ApplyFont() {
  QFont font = this->font();
  font.setBold(look_.bold);
  font.setPixelSize(std::max(1, static_cast<int>(look_.fontPixels * scale_)));
  setFont(font);
}

void MapGridView::FitInto(const QRect& area) {
  if (model_ == nullptr || model_->rowCount() == 0 || model_->columnCount() == 0) return;
  const int columns = model_->columnCount();
  const int rows = model_->rowCount();
  // Integer division leaves the remainder as equal margins. For an area of 500 × 200 with 13
  // columns and 5 rows, cells are 38 × 40, the grid is 494 × 200 and it sits 3 pixels in from the
  // left.
  const int width = std::max(1, area.width() / columns);
  const int height = std::max(1, area.height() / rows);
  for (int c = 0; c < columns; ++c) setColumnWidth(c, width);
  for (int r = 0; r < rows; ++r) setRowHeight(r, height);
  const QSize size(width * columns, height * rows);
  setGeometry(QRect(area.x() + (area.width() - size.width()) / 2,
                    area.y() + (area.height() - size.height()) / 2, size.width(), size.height()));
}

bool MapGridView::Selectable(const QModelIndex& index) const {
  return index.isValid() && model_ != nullptr && index.row() >= model_->FirstSelectableRow() &&
         index.column() >= model_->FirstSelectableColumn();
}

QModelIndex MapGridView::ClampedToCells(int row, int column) const {
  // Pulls a position off the axes: with fixed headers, (0, 3) becomes (1, 3).
  row = std::clamp(row, model_->FirstSelectableRow(), model_->rowCount() - 1);
  column = std::clamp(column, model_->FirstSelectableColumn(), model_->columnCount() - 1);
  return model_->index(row, column);
}

std::optional<vehicle::CellBlock> MapGridView::SelectedBlock() const {
  if (model_ == nullptr) return std::nullopt;
  // In contiguous selection the selected indexes' bounding rows and columns form the block; with
  // nothing selected the current cell stands as a 1 × 1 block, unless it lies on an axis.
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  if (selected.isEmpty()) {
    const QModelIndex current = currentIndex();
    if (!Selectable(current)) return std::nullopt;
    return model_->MapBlockOf(current.row(), current.column(), current.row(), current.column());
  }
  int top = selected.front().row();
  int bottom = top;
  int left = selected.front().column();
  int right = left;
  for (const QModelIndex& index : selected) {
    top = std::min(top, index.row());
    bottom = std::max(bottom, index.row());
    left = std::min(left, index.column());
    right = std::max(right, index.column());
  }
  return model_->MapBlockOf(top, left, bottom, right);
}

std::optional<vehicle::MapCell> MapGridView::CurrentCell() const {
  if (model_ == nullptr) return std::nullopt;
  // An axis cell as current gives no map cell.
  return model_->MapCellAt(currentIndex().row(), currentIndex().column());
}

void MapGridView::SelectBlock(const vehicle::CellBlock& block) {
  const QModelIndex topLeft = model_->IndexOf({block.top, block.left});
  const QModelIndex bottomRight = model_->IndexOf({block.bottom, block.right});
  // A block whose corners do not fall on selectable cells leaves the selection as it was.
  if (!Selectable(topLeft) || !Selectable(bottomRight)) return;
  // NoUpdate moves the cursor to the block's top-left without touching the selection, which the
  // next call replaces.
  selectionModel()->setCurrentIndex(topLeft, QItemSelectionModel::NoUpdate);
  selectionModel()->select(QItemSelection(topLeft, bottomRight),
                           QItemSelectionModel::ClearAndSelect);
  viewport()->update();
}

std::function<vehicle::PixelRect(int, int)> MapGridView::CellRectOf() const {
  // The returned function takes the column first and the row second, and it holds this, so it must
  // not outlive the view.
  return [this](int column, int row) {
    const QRect rect = visualRect(model_->IndexOf({row, column}));
    return vehicle::PixelRect{rect.left(), rect.top(), rect.width(), rect.height()};
  };
}

QRect MapGridView::MarkerSquare(const vehicle::MapMarker& marker) const {
  // With a diameter of 30, the square starts 16 pixels left of and above the centre and is 33
  // pixels wide.
  const int diameter = static_cast<int>(look_.markerDiameter * scale_);
  // A pixel more on each side for the smoothed edge of the circle.
  return QRect(marker.x - diameter / 2 - 1, marker.y - diameter / 2 - 1, diameter + 3,
               diameter + 3);
}

void MapGridView::SetMarker(const std::optional<vehicle::MapMarker>& marker) {
  // The old position is repainted before the marker moves, so no trace is left behind.
  if (marker_) viewport()->update(MarkerSquare(*marker_));
  marker_ = marker;
  if (marker_) viewport()->update(MarkerSquare(*marker_));
}

void MapGridView::SetHighlightedColumn(int gridColumn) {
  if (gridColumn == highlightedColumn_) return;
  const int old = highlightedColumn_;
  highlightedColumn_ = gridColumn;
  for (const int column : {old, gridColumn}) {
    // Only row 0 is repainted, because the highlight colours only breakpoint cells; a column of -1
    // stands for none.
    if (column >= 0 && model_ != nullptr) viewport()->update(visualRect(model_->index(0, column)));
  }
}

void MapGridView::SetMarkedCells(std::function<bool(int, int)> marked) {
  // The test takes map rows and columns; IsMarked converts grid cells, so axis cells are never
  // marked.
  marked_ = std::move(marked);
  viewport()->update();
}

bool MapGridView::IsMarked(const QModelIndex& index) const {
  if (!marked_ || model_ == nullptr) return false;
  const auto cell = model_->MapCellAt(index.row(), index.column());
  return cell && marked_(cell->row, cell->column);
}

bool MapGridView::LeaveAtEdge(QKeyEvent& event) {
  // Shift+arrow is left to the table so the selection can grow. Up on the first selectable row or
  // Down on the last row passes focus to a sibling in the focus chain that takes Tab focus and is
  // visible and enabled.
  if ((event.modifiers() & Qt::ShiftModifier) != 0 || model_ == nullptr) return false;
  const int row = currentIndex().row();
  const bool up = event.key() == Qt::Key_Up && row <= model_->FirstSelectableRow();
  const bool down = event.key() == Qt::Key_Down && row >= model_->rowCount() - 1;
  if (!up && !down) return false;
  QWidget* next = this;
  do {
    next = up ? next->previousInFocusChain() : next->nextInFocusChain();
  } while (next != this && !(next->parentWidget() == parentWidget() &&
                             (next->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
                             next->isVisible() && next->isEnabled()));
  // The key counts as handled even when no sibling qualifies, so the cursor stays where it is.
  if (next != this) next->setFocus(up ? Qt::BacktabFocusReason : Qt::TabFocusReason);
  return true;
}

void MapGridView::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Copy)) {
    emit CopyRequested();
  } else if (event->matches(QKeySequence::Paste)) {
    emit PasteRequested();
  } else if (event->matches(QKeySequence::Undo)) {
    emit UndoRequested();
  } else if (event->matches(QKeySequence::Redo) ||
             (event->key() == Qt::Key_Y && event->modifiers() == Qt::ControlModifier)) {
    // Ctrl+Y counts as redo alongside the platform's own Redo sequence.
    emit RedoRequested();
  } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter asks for an edit only on a selectable cell.
    if (Selectable(currentIndex())) emit EditRequested();
  } else if (!LeaveAtEdge(*event)) {
    QTableView::keyPressEvent(event);
    // The early return skips the accept below, so QTableView's own accept or ignore stands.
    return;
  }
  event->accept();
}

void MapGridView::mousePressEvent(QMouseEvent* event) {
  // A click on an axis cell takes focus but moves neither the cursor nor the selection.
  if (!Selectable(indexAt(event->position().toPoint()))) {
    setFocus(Qt::MouseFocusReason);
    event->accept();
    return;
  }
  QTableView::mousePressEvent(event);
}

// A drag over the axes leaves the cursor on the nearest data cell.
void MapGridView::mouseMoveEvent(QMouseEvent* event) {
  QTableView::mouseMoveEvent(event);
  const QModelIndex current = currentIndex();
  // The base class may leave the cursor on an axis cell during a drag, so it is pulled back
  // without changing the selection.
  if (model_ != nullptr && current.isValid() && !Selectable(current))
    selectionModel()->setCurrentIndex(ClampedToCells(current.row(), current.column()),
                                      QItemSelectionModel::NoUpdate);
}

void MapGridView::mouseDoubleClickEvent(QMouseEvent* event) {
  const QModelIndex index = indexAt(event->position().toPoint());
  event->accept();
  if (!index.isValid() || model_ == nullptr) return;
  // The edit works on the cell clicked, whatever the first click of the pair did.
  if (Selectable(index) && index != currentIndex()) setCurrentIndex(index);
  // Header double-clicks carry grid coordinates; the corner and the beyond-breakpoint cell do
  // nothing.
  switch (model_->KindAt(index.row(), index.column())) {
    case GridCellKind::ColumnHeader:
    case GridCellKind::RowHeader:
      emit HeaderDoubleClicked(index.row(), index.column());
      break;
    case GridCellKind::Data:
    case GridCellKind::Breakpoint:
      emit EditRequested();
      break;
    case GridCellKind::Corner:
    case GridCellKind::BeyondBreakpoint:
      break;
  }
}

QModelIndex MapGridView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex moved = QTableView::moveCursor(action, modifiers);
  // Keyboard moves onto an axis cell are snapped back: Left from (1, 1) with fixed headers yields
  // (1, 0), which is clamped to (1, 1).
  if (model_ == nullptr || !moved.isValid() || Selectable(moved)) return moved;
  return ClampedToCells(moved.row(), moved.column());
}

void MapGridView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) {
  if (model_ == nullptr) return;
  const QRect area = rect.normalized();
  // y is clamped into the viewport before rowAt; if no row lies there, a point above the grid maps
  // to row 0 and any other to the last row.
  const auto rowOf = [this](int y) {
    const int row = rowAt(std::clamp(y, 0, viewport()->height() - 1));
    return row >= 0 ? row : (y < 0 ? 0 : model_->rowCount() - 1);
  };
  const auto columnOf = [this](int x) {
    const int column = columnAt(std::clamp(x, 0, viewport()->width() - 1));
    return column >= 0 ? column : (x < 0 ? 0 : model_->columnCount() - 1);
  };
  // After clamping, a rubber band over the axes selects only the selectable cells it spans.
  const QModelIndex topLeft = ClampedToCells(rowOf(area.top()), columnOf(area.left()));
  const QModelIndex bottomRight = ClampedToCells(rowOf(area.bottom()), columnOf(area.right()));
  selectionModel()->select(QItemSelection(topLeft, bottomRight), command);
}

void MapGridView::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  // The focus colours depend on hasFocus, so the whole viewport is repainted when focus arrives or
  // leaves.
  viewport()->update();
}

void MapGridView::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  viewport()->update();
}
