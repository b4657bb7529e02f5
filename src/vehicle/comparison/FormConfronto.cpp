/*
 * A dialog that lists comparison rows, already computed, in a tree grouped by each row's group
 * text, with two side-by-side map grids for the selected map row. FillTree rebuilds the tree from
 * the rows that the all-rows check box lets through, and each item keeps its row's index in rows_.
 * Changing the current item makes TreeConfrontoCurrentChanged point shownGrid_ at that row's grid,
 * reload both grid sources, refit the cell sizes and show or hide the map panel. Items hold
 * indices into rows_ and shownGrid_ points into it, so rows_ must not change after construction.
 */
#include "vehicle/comparison/FormConfronto.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <numeric>

#include "l10n/TextIds.h"
#include "l10n/Translator.h"
#include "vehicle/comparison/ComparisonColumns.h"
#include "vehicle/mapgrid/MapGridModel.h"
#include "vehicle/mapgrid/MapGridView.h"
#include "windowkit/CommandButton.h"
#include "windowkit/ScreenScaling.h"

using vehicle::ComparisonRow;

namespace {

constexpr QSize kDesignSize{760, 540};
// The item data role that holds the row's index in rows_. Group items lack it, which is how RowOf
// tells them apart.
constexpr int kRowRole = Qt::UserRole + 1;
enum Column { ColumnSetting, ColumnKey, ColumnA, ColumnB, kColumns };
const QColor kDifferingRow(0xFF, 0xD8, 0xD8);

// Both sides scroll together, so that a cell of A stays beside its cell of B.
void ScrollTogether(QScrollBar* one, QScrollBar* other) {
  // Linking in both directions does not loop, because QScrollBar::setValue emits valueChanged only
  // when the value actually changes.
  QObject::connect(one, &QScrollBar::valueChanged, other, &QScrollBar::setValue);
  QObject::connect(other, &QScrollBar::valueChanged, one, &QScrollBar::setValue);
}

// A NaN cell, which is absent on one side, shows as empty text; any other value goes through
// WholeText. The same formatter fills all three function slots of the format.
vehicle::MapGridFormat CellFormat() {
  const auto whole = [](double value) {
    return std::isnan(value) ? QString() : vehicle::WholeText(value);
  };
  return {QString(), whole, whole, whole, QString(), QString(), QString()};
}

}  // namespace

// Holds one side's grid at the size its cells need, centred, and scrolls when that is more than
// the room; room to spare widens the cells, as on the map tabs. Squeezed cells would run their
// digits into the next cell's.
class TFormConfronto::GridScroller final : public QScrollArea {
 public:
  // Because the widget is not resizable, the grid keeps the size Fit gives it instead of following
  // the viewport. When the grid is smaller than the room, AlignCenter centres it.
  explicit GridScroller(QWidget* parent) : QScrollArea(parent) {
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignCenter);
    setWidgetResizable(false);
  }
  void Hold(MapGridView* grid) {
    grid_ = grid;
    setWidget(grid);
  }
  // The least width of each grid column and the least row height.
  void Need(std::vector<int> columns, int rowHeight) {
    columns_ = std::move(columns);
    rowHeight_ = rowHeight;
    Fit();
  }

 protected:
  // The grid is refitted after the base class has updated the viewport for the new size.
  void resizeEvent(QResizeEvent* event) override {
    QScrollArea::resizeEvent(event);
    Fit();
  }

 private:
  // Fit does nothing until it has both a list of column widths and a model with rows. Spare room
  // is shared out by integer division and the remainder is left unused. Example: columns {40, 40,
  // 40}, row height 20, 5 rows and a 400x200 viewport give wide 120 and spareWidth 280, so each
  // column becomes 40+93=133 and the grid 399 wide; high 100 and spareHeight 100 give rows of 40
  // and a grid 200 high.
  void Fit() {
    const int columns = static_cast<int>(columns_.size());
    const int rows = grid_ != nullptr && grid_->model() != nullptr ? grid_->model()->rowCount() : 0;
    if (columns == 0 || rows == 0) return;
    const int wide = std::accumulate(columns_.begin(), columns_.end(), 0);
    const int high = rowHeight_ * rows;
    const QSize room = maximumViewportSize();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Each scroll bar takes room from the other direction.
    bool across = wide > room.width();
    const bool down = high > room.height() - (across ? bar : 0);
    across = wide > room.width() - (down ? bar : 0);
    const int spareWidth = std::max(0, room.width() - (down ? bar : 0) - wide);
    const int spareHeight = std::max(0, room.height() - (across ? bar : 0) - high);
    for (int c = 0; c < columns; ++c)
      grid_->setColumnWidth(c, columns_[static_cast<std::size_t>(c)] + spareWidth / columns);
    for (int r = 0; r < rows; ++r) grid_->setRowHeight(r, rowHeight_ + spareHeight / rows);
    // The size is the sum of the widths and heights just set. Spare room is only added when no bar
    // is needed in that direction, so the grid overflows only when its minimum already did.
    grid_->resize(wide + spareWidth / columns * columns, high + spareHeight / rows * rows);
  }

  MapGridView* grid_ = nullptr;
  std::vector<int> columns_;
  int rowHeight_ = 0;
};

// Controls must exist before their texts are registered and relabelled. FillTree runs last, so the
// first tree and map panel follow the check box's initial state.
TFormConfronto::TFormConfronto(TTranslator& translator, std::vector<ComparisonRow> rows,
                               const QString& nameA, const QString& nameB, QWidget* parent)
    : QDialog(parent),
      translator_(translator),
      rows_(std::move(rows)),
      nameA_(nameA),
      nameB_(nameB) {
  setObjectName(QStringLiteral("FormConfronto"));
  BuildControls();
  texts_.Add(this, kTextCompareCaption);
  texts_.Add(CheckTutteRighe, kTextCompareAllRows);
  texts_.Add(LabelNessunaDifferenza, kTextNoDifferences);
  texts_.Add(ButtonChiudi, kTextCompareClose);
  texts_.Relabel(translator_);
  connect(CheckTutteRighe, &QCheckBox::toggled, this, [this] { FillTree(); });
  connect(TreeConfronto, &QTreeWidget::currentItemChanged, this,
          [this] { TreeConfrontoCurrentChanged(); });
  connect(ButtonChiudi, &QPushButton::clicked, this, &QDialog::accept);
  resize(kDesignSize);
  ScaleToScreen(this);
  FillTree();
}

void TFormConfronto::BuildControls() {
  LabelA = new QLabel(this);
  LabelB = new QLabel(this);
  LabelA->setText(QStringLiteral("A: ") + nameA_);
  LabelB->setText(QStringLiteral("B: ") + nameB_);
  CheckTutteRighe = new QCheckBox(this);
  CheckTutteRighe->setObjectName(QStringLiteral("CheckTutteRighe"));
  TreeConfronto = new QTreeWidget(this);
  TreeConfronto->setObjectName(QStringLiteral("TreeConfronto"));
  TreeConfronto->setColumnCount(kColumns);
  TreeConfronto->setHeaderLabels({translator_.GetStringCP(kTextCompareSetting, TreeConfronto),
                                  translator_.GetStringCP(kTextCompareFileKey, TreeConfronto),
                                  QStringLiteral("A"), QStringLiteral("B")});
  TreeConfronto->setRootIsDecorated(false);
  // The viewport's resize events drive FitColumns through eventFilter.
  TreeConfronto->viewport()->installEventFilter(this);
  LabelNessunaDifferenza = new QLabel(this);
  LabelNessunaDifferenza->setAlignment(Qt::AlignCenter);

  PanelMappe = new QWidget(this);
  scrollerA_ = new GridScroller(PanelMappe);
  scrollerB_ = new GridScroller(PanelMappe);
  // The grids are built after the scrollers because Hold hands each grid to its scroll area, which
  // takes ownership of it.
  GridA = NewGrid(sourceA_, *scrollerA_);
  GridB = NewGrid(sourceB_, *scrollerB_);
  // The horizontal bars and the vertical bars are each linked.
  ScrollTogether(scrollerA_->horizontalScrollBar(), scrollerB_->horizontalScrollBar());
  ScrollTogether(scrollerA_->verticalScrollBar(), scrollerB_->verticalScrollBar());
  auto* maps = new QHBoxLayout(PanelMappe);
  maps->setContentsMargins(0, 0, 0, 0);
  maps->addWidget(scrollerA_);
  maps->addWidget(scrollerB_);

  ButtonChiudi = new CommandButton(this);
  ButtonChiudi->setObjectName(QStringLiteral("ButtonChiudi"));
  auto* names = new QHBoxLayout;
  names->addWidget(LabelA, 1);
  names->addWidget(LabelB, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CheckTutteRighe);
  buttons->addStretch();
  buttons->addWidget(ButtonChiudi);
  auto* page = new QVBoxLayout(this);
  page->addLayout(names);
  // The stretch factors give the tree three parts of the spare height and the map panel two.
  page->addWidget(TreeConfronto, 3);
  page->addWidget(LabelNessunaDifferenza);
  page->addWidget(PanelMappe, 2);
  page->addLayout(buttons);
}

// The marked-cell callback reads shownGrid_ at every call, so it follows whichever row is current
// without being set again.
MapGridView* TFormConfronto::NewGrid(vehicle::ComparedGridSource& source, GridScroller& scroller) {
  auto* grid = new MapGridView(vehicle::kComparisonLook);
  grid->SetMapModel(
      new vehicle::MapGridModel(source, vehicle::AxisLayout::FixedHeaders, CellFormat(), grid));
  grid->SetMarkedCells([this](int row, int column) {
    return shownGrid_ != nullptr && shownGrid_->differs[shownGrid_->CellIndex(row, column)];
  });
  scroller.Hold(grid);
  // The arrow keys move the current cell: it stays in sight.
  connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, &scroller,
          [grid, &scroller](const QModelIndex& current) {
            const QRect cell = grid->visualRect(current);
            scroller.ensureVisible(cell.center().x(), cell.center().y(), cell.width() / 2,
                                   cell.height() / 2);
          });
  return grid;
}

// Both sources are given the same shownGrid_, so GridA's column count also holds for GridB.
// Example: a column with "120" in A and "7" in B gets the advance of "120" plus a space on both
// sides.
void TFormConfronto::FitGrids() {
  // Both sides' columns as wide as the widest text either shows in them, so that they line up.
  const QFontMetrics metrics(GridA->font());
  const int gap = metrics.horizontalAdvance(QLatin1Char(' '));  // between neighbours' numbers
  std::vector<int> widths(static_cast<std::size_t>(GridA->model()->columnCount()), 0);
  for (const MapGridView* grid : {GridA, GridB}) {
    const QAbstractItemModel& model = *grid->model();
    for (int r = 0; r < model.rowCount(); ++r) {
      for (int c = 0; c < model.columnCount(); ++c) {
        const int text = metrics.horizontalAdvance(model.index(r, c).data().toString());
        auto& width = widths[static_cast<std::size_t>(c)];
        width = std::max(width, text + gap);
      }
    }
  }
  // Both scrollers get the same widths, so the cells of A and B line up.
  for (GridScroller* scroller : {scrollerA_, scrollerB_}) scroller->Need(widths, metrics.height());
}

const ComparisonRow* TFormConfronto::RowOf(const QTreeWidgetItem* item) const {
  if (item == nullptr) return nullptr;
  const QVariant index = item->data(ColumnSetting, kRowRole);
  // The index is the one FillTree stored, taken as a pointer difference into rows_.
  return index.isValid() ? &rows_[index.toULongLong()] : nullptr;
}

// A new group item starts whenever the group text differs from the previous shown row's. Rows come
// sorted by group, so a group normally appears once. The call at the end brings the map panel in
// line with the rebuilt tree.
void TFormConfronto::FillTree() {
  TreeConfronto->clear();
  QTreeWidgetItem* group = nullptr;
  const auto shown = vehicle::ShownRows(rows_, CheckTutteRighe->isChecked());
  for (const ComparisonRow* row : shown) {
    if (group == nullptr || group->text(ColumnSetting) != row->group) {
      group = new QTreeWidgetItem(TreeConfronto, {row->group});
      QFont bold = group->font(ColumnSetting);
      bold.setBold(true);
      group->setFont(ColumnSetting, bold);
      group->setFirstColumnSpanned(true);
      group->setExpanded(true);
    }
    const vehicle::ShownValues values = vehicle::ShownValuesOf(*row, translator_);
    const QStringList texts{row->label, row->fileKey, values.a, values.b};
    auto* item = new QTreeWidgetItem(group, texts);
    // A narrow screen cuts long values short; the whole text is a hover away.
    for (int column = 0; column < kColumns; ++column) item->setToolTip(column, texts[column]);
    // ShownRows returns pointers into rows_ itself, so subtracting rows_.data() gives the row's
    // index.
    item->setData(ColumnSetting, kRowRole, static_cast<qulonglong>(row - rows_.data()));
    if (row->differs) {
      for (int column = 0; column < kColumns; ++column) item->setBackground(column, kDifferingRow);
    }
  }
  // The label shows when no row passes the filter, for example identical configurations with all
  // rows unchecked.
  LabelNessunaDifferenza->setVisible(shown.empty());
  FitColumns();
  TreeConfrontoCurrentChanged();
}

// Each column is first sized to its contents to measure it. FitComparisonColumns then sets the
// final widths from those measurements and the viewport's width.
void TFormConfronto::FitColumns() {
  vehicle::ComparisonWidths contents{};
  for (int column = 0; column < kColumns; ++column) {
    TreeConfronto->resizeColumnToContents(column);
    contents[column] = TreeConfronto->columnWidth(column);
  }
  const vehicle::ComparisonWidths widths =
      vehicle::FitComparisonColumns(contents, TreeConfronto->viewport()->width());
  for (int column = 0; column < kColumns; ++column) {
    TreeConfronto->setColumnWidth(column, widths[column]);
  }
}

bool TFormConfronto::eventFilter(QObject* watched, QEvent* event) {
  // The viewport's own resize: the dialog's comes before its layout has sized the tree.
  if (watched == TreeConfronto->viewport() && event->type() == QEvent::Resize) FitColumns();
  return QDialog::eventFilter(watched, event);
}

// With no current item, or an item that has no grid, shownGrid_ is null: both sources show nothing
// and the panel hides. Visibility is set last, after the grids have been reloaded and refitted.
void TFormConfronto::TreeConfrontoCurrentChanged() {
  const ComparisonRow* row = RowOf(TreeConfronto->currentItem());
  shownGrid_ = row != nullptr && row->grid ? &*row->grid : nullptr;
  sourceA_.Show(shownGrid_);
  sourceB_.Show(shownGrid_);
  for (MapGridView* grid : {GridA, GridB}) grid->MapModel()->Reload();
  FitGrids();
  PanelMappe->setVisible(shownGrid_ != nullptr);
}
