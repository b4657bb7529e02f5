#include "vehicle/pages/CorrectionsPage.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/TextIds.h"
#include "l10n/Translator.h"
#include "link/Iodata.h"
#include "link/LiveRecord.h"
#include "vehicle/entry/PageControls.h"
#include "vehicle/mapgrid/FormModMappa.h"
#include "vehicle/mapgrid/MapGridEditor.h"
#include "vehicle/mapgrid/MapGridModel.h"
#include "vehicle/mapgrid/MapGridSources.h"
#include "vehicle/mapgrid/MapGridView.h"
#include "vehicle/mapgrid/MapMarker.h"
#include "vehicle/mapgrid/MapReferences.h"
#include "windowkit/ScreenScaling.h"
#include "windowkit/WindowServices.h"

using vehicle::TemperatureCorrectionSource;

// Where a grid's values and its live temperature come from.
struct CorrectionSensor {
  const char* gridName;
  const char* degreesName;
  const char* percentName;
  const vehicle::TemperatureTable& table;
  std::optional<double> liverecord::LiveValues::*celsius;
  // For a record whose byte is 0 (no reading), which the decoder leaves empty.
  double (TStreamDati::*rawToCelsius)(std::int32_t) const;
};

namespace {

// The reducer sensor, and the second temperature sensor (the gas).
const CorrectionSensor kSensors[] = {
    {"DrawGridTempRid", "LabelGradiRid", "LabelPercentoRid", vehicle::kReducerTemperature,
     &liverecord::LiveValues::reducerCelsius, &TStreamDati::RawToTempRid},
    {"DrawGridTempMot", "LabelGradiMot", "LabelPercentoMot", vehicle::kGasTemperature,
     &liverecord::LiveValues::gasCelsius, &TStreamDati::RawToTempMot},
};

// The units of the two rows: the breakpoints are degrees, the corrections a signed percentage.
const QString kDegreeUnit = QStringLiteral("\u00B0");
const QString kPercentUnit = QStringLiteral("\u00B1 100 %");

// The grids take this share of the tab's width from this share of it on the left; their rows
// are this many pixels high in the design.
constexpr double kGridWidthShare = 0.85;
constexpr double kGridLeftShare = 0.016;
constexpr int kDesignRowHeight = 25;
constexpr int kGridRows = 2;
constexpr int kUnitGap = 6;
constexpr int kBreakpointRow = 0;
constexpr int kBeyondColumn = TemperatureCorrectionSource::kColumns - 1;

// The columns of the grid's selection, the current cell's when nothing is selected.
std::pair<int, int> SelectedColumns(const MapGridView& view) {
  const QModelIndexList selected = view.selectionModel()->selectedIndexes();
  if (selected.isEmpty()) return {view.currentIndex().column(), view.currentIndex().column()};
  const auto [low, high] = std::minmax_element(
      selected.begin(), selected.end(),
      [](const QModelIndex& a, const QModelIndex& b) { return a.column() < b.column(); });
  return {low->column(), high->column()};
}

}  // namespace

CorrectionsPage::CorrectionsPage(ConfigPageHost& host, QWidget* parent) : ConfigPage(host, parent) {
  setObjectName(QStringLiteral("TabCorrezioni"));
  LabelRiferimenti = vehicle::NewLabel(this, "LabelRiferimenti");
  LabelRiferimentiMot = vehicle::NewLabel(this, "LabelRiferimentiMot");
  auto* page = new QVBoxLayout(this);
  QLabel* titles[] = {LabelRiferimenti, LabelRiferimentiMot};
  for (std::size_t i = 0; i < grids_.size(); ++i) {
    BuildGrid(grids_[i], kSensors[i]);
    if (i > 0) page->addSpacing(kDesignRowHeight);
    page->addWidget(titles[i]);
    page->addWidget(grids_[i].area);
  }
  page->addStretch();
  DrawGridTempRid = grids_[0].view;
  DrawGridTempMot = grids_[1].view;
  setTabOrder(DrawGridTempRid, DrawGridTempMot);
  TranslateTexts();
}

CorrectionsPage::~CorrectionsPage() = default;

void CorrectionsPage::BuildGrid(TemperatureGrid& grid, const CorrectionSensor& sensor) {
  grid.sensor = &sensor;
  grid.source = std::make_unique<TemperatureCorrectionSource>(Data(), sensor.table);
  grid.area = new QWidget(this);
  // In design pixels: the window scales fixed sizes with the screen.
  grid.area->setFixedHeight(kDesignRowHeight * kGridRows);
  grid.area->installEventFilter(this);
  grid.model =
      new vehicle::MapGridModel(*grid.source, vehicle::AxisLayout::BreakpointRow, {}, this);
  grid.view = new MapGridView(vehicle::kTemperatureLook, grid.area);
  grid.view->setObjectName(QString::fromLatin1(sensor.gridName));
  grid.view->SetScale(PrimaryScreenScaleFactor());
  grid.view->SetMapModel(grid.model);
  // The breakpoints go through the sensor's curve, which need not give back the degrees written
  // (35 may read 34): an undo could not put them back, so neither row of these grids keeps a
  // history.
  grid.editor = new MapGridEditor(*grid.view, Host(), std::nullopt, EditHistory::None);
  connect(grid.view, &MapGridView::EditRequested, this, [this, &grid] { EditGrid(grid); });
  grid.degrees = vehicle::NewLabel(grid.area, sensor.degreesName);
  grid.degrees->setText(kDegreeUnit);
  grid.percent = vehicle::NewLabel(grid.area, sensor.percentName);
  grid.percent->setText(kPercentUnit);
}

TStreamDati& CorrectionsPage::Data() const {
  return Host().Services().data;
}

void CorrectionsPage::TranslateTexts() {
  if (texts_.Count() == 0) {
    texts_.Add(LabelRiferimenti, kTextReducerTemperatureCorrections);
    texts_.Add(LabelRiferimentiMot, kTextGasTemperatureCorrections);
  }
  TTranslator& translator = Host().Services().Translator();
  texts_.Relabel(translator);
  for (TemperatureGrid& grid : grids_) {
    // The corrections are stored as 100 + the percentage.
    const TemperatureCorrectionSource* source = grid.source.get();
    grid.model->SetFormat(
        {QString(),
         [](double celsius) { return vehicle::WholeText(celsius); },
         {},
         [source](double stored) { return vehicle::WholeText(source->ShownValue(stored)); },
         translator.GetStringCP(kTextBeyondLastBreakpoint, grid.view),
         QStringLiteral("\u00B0C"),
         QStringLiteral("%")});
    grid.editor->TranslateTexts();
  }
}

void CorrectionsPage::ShowStep() {
  for (TemperatureGrid& grid : grids_) {
    FitGrid(grid);
    grid.model->Refresh();
  }
}

// 85 % of the tab wide from 1,6 % of it, the units at the right of their rows.
void CorrectionsPage::FitGrid(TemperatureGrid& grid) {
  const int tabWidth = grid.area->width();
  const int left = static_cast<int>(tabWidth * kGridLeftShare);
  grid.view->FitInto(
      QRect(left, 0, static_cast<int>(tabWidth * kGridWidthShare), grid.area->height()));
  const QRect placed = grid.view->geometry();
  QLabel* units[] = {grid.degrees, grid.percent};
  for (int row = 0; row < kGridRows; ++row) {
    QLabel* unit = units[row];
    unit->adjustSize();
    unit->move(placed.right() + kUnitGap, placed.top() + grid.view->rowViewportPosition(row) +
                                              (grid.view->rowHeight(row) - unit->height()) / 2);
  }
}

bool CorrectionsPage::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    for (TemperatureGrid& grid : grids_) {
      if (watched == grid.area) FitGrid(grid);
    }
  }
  return ConfigPage::eventFilter(watched, event);
}

// The column of the current temperature, when it changed since the last tick.
void CorrectionsPage::LiveTick() {
  const std::optional<liverecord::LiveValues>& live = Host().Live();
  if (!live) return;
  for (TemperatureGrid& grid : grids_) {
    const std::optional<double>& reading = (*live).*(grid.sensor->celsius);
    const double celsius = reading ? *reading : (Data().*(grid.sensor->rawToCelsius))(0);
    if (grid.lastCelsius == celsius) continue;
    grid.lastCelsius = celsius;
    grid.view->SetHighlightedColumn(vehicle::TemperatureColumn(*grid.source, celsius));
  }
}

// Row 0 moves breakpoints (each only between its neighbours), row 1 sets corrections; both in
// whole numbers, the corrections as the percentage shown.
void CorrectionsPage::EditGrid(TemperatureGrid& grid) {
  const QModelIndex current = grid.view->currentIndex();
  if (!current.isValid()) return;
  const bool breakpoints = current.row() == kBreakpointRow;
  if (breakpoints && current.column() == kBeyondColumn) return;
  int value = static_cast<int>(
      breakpoints ? grid.source->ColumnAxis(current.column())
                  : grid.source->ShownValue(grid.source->Cell(0, current.column())));
  int mode = static_cast<int>(vehicle::CellChange::Absolute);
  if (Host().CellDialog().EditWhole(value, mode) != QDialog::Accepted) return;
  const auto [left, right] = SelectedColumns(*grid.view);
  const auto change = static_cast<vehicle::CellChange>(mode);
  {
    LongOperation busy(Host());
    if (breakpoints) {
      vehicle::ChangeBreakpoints(Data(), grid.sensor->table, left, right, value, change);
    } else {
      vehicle::ChangeCells(*grid.source, {0, left, 0, right}, value, change);
    }
  }
  grid.model->Refresh();
}
