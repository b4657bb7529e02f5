/*
 * The emission emulation tab: a grid of the emission map, drawn from a StoreMapSource over the
 * host's data, sits above edits for the front and rear emulation levels and the emulation delay.
 * ShowStep loads the edits and then the axes; TakeAxes hands the new axes to the marker, refits
 * the grid and refreshes the model. The offset mode read from the data decides whether the front
 * levels are enabled and how grid cells are formatted and edited. The probe flag decides whether
 * the rear levels are enabled. The live tick moves a marker by speed and manifold pressure, and
 * shares the last speed with other map cursors through the host.
 */
#include "vehicle/pages/EmissionsPage.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "contracts/ParameterNumbers.h"
#include "l10n/TextIds.h"
#include "l10n/Translator.h"
#include "link/Iodata.h"
#include "link/LiveRecord.h"
#include "vehicle/entry/NumericEdit.h"
#include "vehicle/entry/PageControls.h"
#include "vehicle/mapgrid/FormCentriCelle.h"
#include "vehicle/mapgrid/MapGridEditor.h"
#include "vehicle/mapgrid/MapGridModel.h"
#include "vehicle/mapgrid/MapGridSources.h"
#include "vehicle/mapgrid/MapGridView.h"
#include "windowkit/ScreenScaling.h"
#include "windowkit/WindowServices.h"

using namespace datastore;

namespace {

const vehicle::EditRange kLevelRange{0, 4.9, 0.02};
const vehicle::EditRange kDelayRange{0, 255, 1};
constexpr int kEditWidth = 70;

constexpr char kCornerPrefix[] = "MAP(bar)/";
constexpr int kPressureDecimals = 3;
constexpr int kVoltDecimals = 2;
// The grid takes this share of the tab's width; its first column (the pressures) and its rows
// are this many pixels in the design.
constexpr double kGridWidthShare = 0.98;
constexpr int kDesignFirstColumn = 130;
constexpr int kDesignRowHeight = 25;
// The live manifold pressure is read in tenths of its raw unit, each a hundredth of a bar.
constexpr int kPressureRawPerStep = 10;
constexpr double kBarPerStep = 0.01;

// The colour of an emulation level that the next live tick is about to replace.
const QColor kPendingColour(Qt::lightGray);

// Sets only the Base role. When the edit is not pending, it takes the style's standard base colour
// rather than one saved earlier.
void ShowPending(TNumericEdit& edit, bool pending) {
  QPalette palette = edit.palette();
  palette.setColor(QPalette::Base, pending ? kPendingColour
                                           : edit.style()->standardPalette().color(QPalette::Base));
  edit.setPalette(palette);
}

}  // namespace

// source_ is built in the initialiser list because BuildGrid, reached from BuildControls, hands
// *source_ to the model and the marker.
EmissionsPage::EmissionsPage(ConfigPageHost& host, QWidget* parent)
    : ConfigPage(host, parent),
      source_(
          std::make_unique<vehicle::StoreMapSource>(host.Services().data, vehicle::kEmissionMap)) {
  setObjectName(QStringLiteral("TabEmissioni"));
  BuildControls();
  vehicle::LinkInOrder({EditLivEmulAlto, EditLivEmulBasso, EditLivEmulStabilizzato,
                        EditLivEmulCutoff, EditRitardoGiriEmulazione});
  setTabOrder(DrawGridEmissioni, EditLivEmulAlto);  // the grid above the levels comes first
  for (TNumericEdit* edit : {EditLivEmulAlto, EditLivEmulBasso, EditLivEmulStabilizzato,
                             EditLivEmulCutoff, EditRitardoGiriEmulazione}) {
    edit->setMaximumWidth(kEditWidth);
    Host().UseGenericValueHandler(*edit);
  }
  Host().UseLimitHint(*EditRitardoGiriEmulazione);  // the emulation levels show no limits
  TranslateTexts();
}

EmissionsPage::~EmissionsPage() = default;

void EmissionsPage::BuildControls() {
  using vehicle::NewEdit;
  using vehicle::NewLabel;
  LabelLivelloAnteriore = NewLabel(this, "LabelLivelloAnteriore");
  LabelLivelloPosteriore = NewLabel(this, "LabelLivelloPosteriore");
  LabelLivEmulAlto = NewLabel(this, "LabelLivEmulAlto");
  EditLivEmulAlto = NewEdit(this, "EditLivEmulAlto", kLevelRange, kParamEmulationHigh);
  LabelVAlto = NewLabel(this, "LabelVAlto");
  // Both rear levels share the vector parameter kParamRearLevels. SetDataIndex picks the element
  // each edit stands for, the same index ShowStep reads with GetVectorValue.
  EditLivEmulStabilizzato = NewEdit(this, "EditLivEmulStabilizzato", kLevelRange, kParamRearLevels);
  EditLivEmulStabilizzato->SetDataIndex(kRearEmulationStabilised);
  LabelVStabilizzato = NewLabel(this, "LabelVStabilizzato");
  LabelLivEmulBasso = NewLabel(this, "LabelLivEmulBasso");
  EditLivEmulBasso = NewEdit(this, "EditLivEmulBasso", kLevelRange, kParamEmulationLow);
  LabelVBasso = NewLabel(this, "LabelVBasso");
  EditLivEmulCutoff = NewEdit(this, "EditLivEmulCutoff", kLevelRange, kParamRearLevels);
  EditLivEmulCutoff->SetDataIndex(kRearEmulationCutoff);
  LabelVCutoff = NewLabel(this, "LabelVCutoff");
  LabelRitardoGiriEmulazione = NewLabel(this, "LabelRitardoGiriEmulazione");
  EditRitardoGiriEmulazione =
      NewEdit(this, "EditRitardoGiriEmulazione", kDelayRange, kParamEmulationDelay);
  LabelSRitardo = NewLabel(this, "LabelSRitardo");
  LabelNotaEmiss = NewLabel(this, "LabelNotaEmiss");
  LabelNotaEmiss->setWordWrap(true);

  // Label, then the front column (edit, unit), then the rear column (edit, unit).
  auto* levels = new QGridLayout;
  // Row 0 holds the front and rear headings, each spanning its side's two columns (edit, unit).
  levels->addWidget(LabelLivelloAnteriore, 0, 1, 1, 2);
  levels->addWidget(LabelLivelloPosteriore, 0, 3, 1, 2);
  const struct {
    QLabel* label;
    QWidget* front;
    QWidget* frontUnit;
    QWidget* rear;
    QWidget* rearUnit;
  } rows[] = {
      {LabelLivEmulAlto, EditLivEmulAlto, LabelVAlto, EditLivEmulStabilizzato, LabelVStabilizzato},
      {LabelLivEmulBasso, EditLivEmulBasso, LabelVBasso, EditLivEmulCutoff, LabelVCutoff},
      {LabelRitardoGiriEmulazione, EditRitardoGiriEmulazione, LabelSRitardo, nullptr, nullptr},
  };
  // Rows start at 1, below the headings. Null cells are left empty, as the delay has no rear
  // column.
  int row = 1;
  for (const auto& r : rows) {
    QWidget* cells[] = {r.label, r.front, r.frontUnit, r.rear, r.rearUnit};
    for (int column = 0; column < 5; ++column) {
      if (cells[column] != nullptr) levels->addWidget(cells[column], row, column);
    }
    ++row;
  }
  // Column 5, past the last used one, takes the spare width, so the levels stay packed on the
  // left.
  levels->setColumnStretch(5, 1);

  BuildGrid();
  auto* page = new QVBoxLayout(this);
  // Stretch factor 1 gives the grid area the page's spare height, which FitGrid then divides among
  // the rows.
  page->addWidget(gridArea_, 1);
  page->addLayout(levels);
  page->addWidget(LabelNotaEmiss);
}

void EmissionsPage::BuildGrid() {
  gridArea_ = new QWidget(this);
  gridArea_->setObjectName(QStringLiteral("GridArea"));
  gridArea_->installEventFilter(this);
  model_ = new vehicle::MapGridModel(*source_, vehicle::AxisLayout::FixedHeaders, {}, this);
  DrawGridEmissioni = new MapGridView(vehicle::kEmissionLook, gridArea_);
  // marker_ is emplaced only here, after the area's event filter is installed. FitGrid therefore
  // checks it before calling Place.
  marker_.emplace(*DrawGridEmissioni, *source_, vehicle::kEmissionCursor);
  DrawGridEmissioni->setObjectName(QStringLiteral("DrawGridEmissioni"));
  DrawGridEmissioni->SetScale(PrimaryScreenScaleFactor());
  DrawGridEmissioni->SetMapModel(model_);
  // Offsets are whole numbers, volts are entered with decimals.
  CellEditRule rule{vehicle::CellChange::Absolute,
                    [this] { return Data().GetEmisOffsetMode() == 0; }, true};
  GridEditor = new MapGridEditor(*DrawGridEmissioni, Host(), rule);
  connect(DrawGridEmissioni, &MapGridView::HeaderDoubleClicked, this,
          [this](int row, int column) { HeaderDoubleClick(row, column); });
}

TStreamDati& EmissionsPage::Data() const {
  return Host().Services().data;
}

QString EmissionsPage::Text(int id) const {
  return Host().Services().Translator().GetStringCP(id, nullptr);
}

void EmissionsPage::TranslateTexts() {
  // Texts are registered on the first call only. Later calls just relabel them with the current
  // translator.
  if (texts_.Count() == 0) {
    texts_.Add(LabelLivelloAnteriore, kTextFrontProbeLevels);
    texts_.Add(LabelLivelloPosteriore, kTextRearProbeLevels);
    texts_.Add(LabelLivEmulAlto, kTextEmulationHigh);
    texts_.Add(LabelLivEmulBasso, kTextEmulationLow);
    texts_.Add(LabelRitardoGiriEmulazione, kTextEmulationDelay);
    texts_.Add(LabelNotaEmiss, kTextEmulationNote);
    for (QLabel* unit : {LabelVAlto, LabelVStabilizzato, LabelVBasso, LabelVCutoff})
      texts_.Add(unit, kTextUnitVolt);
    texts_.Add(LabelSRitardo, kTextUnitSecond);
  }
  texts_.Relabel(Host().Services().Translator());
  const TStreamDati& data = Data();
  // The corner shows the fixed "MAP(bar)/" prefix followed by the translated corner text.
  model_->SetFormat({QString::fromLatin1(kCornerPrefix) + Text(kTextEmissionGridCorner),
                     [](double rpm) { return vehicle::WholeText(rpm); },
                     [](double bar) { return vehicle::FixedText(bar, kPressureDecimals); },
                     [&data](double cell) {
                       // The data is captured by reference, so the offset mode is read for every
                       // cell formatted. Offset maps show whole numbers and volt maps two
                       // decimals, with no new format needed.
                       return data.GetEmisOffsetMode() != 0
                                  ? vehicle::WholeText(cell)
                                  : vehicle::FixedText(cell, kVoltDecimals);
                     },
                     QString(), Text(kTextUnitRpm), QStringLiteral("bar")});
  GridEditor->TranslateTexts();
}

void EmissionsPage::ShowStep() {
  TStreamDati& data = Data();
  // Offset mode 0 is the case in which the editor rule and the cell format treat cells as volts.
  // The front levels are editable only then.
  const bool voltMap = data.GetEmisOffsetMode() == 0;
  EditLivEmulAlto->setEnabled(voltMap);
  EditLivEmulBasso->setEnabled(voltMap);
  const bool rearProbe = data.ProbeConfigFlag();
  EditLivEmulStabilizzato->setEnabled(rearProbe);
  EditLivEmulCutoff->setEnabled(rearProbe);
  ShowFrontLevels();
  EditLivEmulStabilizzato->SetDouble(
      data.GetVectorValue(kParamRearLevels, kRearEmulationStabilised));
  EditLivEmulCutoff->SetDouble(data.GetVectorValue(kParamRearLevels, kRearEmulationCutoff));
  EditRitardoGiriEmulazione->SetDouble(data.GetValue(kParamEmulationDelay));
  // The axes come last, after every edit has been loaded.
  TakeAxes();
}

// A reload also clears the history, through the host (MapsChangedElsewhere).
void EmissionsPage::MapAxesChanged() {
  TakeAxes();
}

void EmissionsPage::ForgetMapEdits() {
  GridEditor->ForgetHistory();
}

// The marker takes the new axes before FitGrid calls Place on it, and the model refreshes only
// after the column widths are set.
void EmissionsPage::TakeAxes() {
  marker_->TakeAxes();
  FitGrid();
  model_->Refresh();
}

// 98 % of the tab wide: the pressure column keeps its design width, the speed columns share the
// rest, each a pixel narrower than its share; the grid fits its cells and stands centred.
void EmissionsPage::FitGrid() {
  // For example, take an area 1000 × 300 at scale 1 with 9 columns and 9 rows. Then width = 980,
  // first = 130, other = 850 / 8 - 1 = 105, rowHeight = min(33, 25) = 25, fitted = 970, and the
  // grid stands at x = 15, 225 high.
  const double scale = PrimaryScreenScaleFactor();
  const QRect area = gridArea_->rect();
  const int columns = model_->columnCount();
  const int rows = model_->rowCount();
  // With fewer than two columns, columns - 1 below would be zero.
  if (columns < 2 || rows < 1) return;
  const int first = static_cast<int>(kDesignFirstColumn * scale);
  const int width = static_cast<int>(area.width() * kGridWidthShare);
  const int other = std::max(1, (width - first) / (columns - 1) - 1);
  const int rowHeight =
      std::max(1, std::min(area.height() / rows, static_cast<int>(kDesignRowHeight * scale)));
  DrawGridEmissioni->FitInto(QRect(0, 0, width, rowHeight * rows));
  DrawGridEmissioni->setColumnWidth(0, first);
  for (int c = 1; c < columns; ++c) DrawGridEmissioni->setColumnWidth(c, other);
  const int fitted = first + other * (columns - 1);
  // The geometry is set after the widths, so the view ends exactly as wide as its columns and
  // centred in the area.
  DrawGridEmissioni->setGeometry((area.width() - fitted) / 2, 0, fitted, rowHeight * rows);
  if (marker_) marker_->Place();
}

bool EmissionsPage::eventFilter(QObject* watched, QEvent* event) {
  // Only resizes of the grid area refit. Every event still goes on to the base filter.
  if (watched == gridArea_ && event->type() == QEvent::Resize) FitGrid();
  return ConfigPage::eventFilter(watched, event);
}

// The marker moves when the speed differs from the one the last map cursor remembered or the
// manifold pressure changed since this cursor last moved.
void EmissionsPage::LiveTick() {
  const std::optional<liverecord::LiveValues>& live = Host().Live();
  if (!live) return;
  LiveCursorMemory& shared = Host().CursorMemory();
  const int pressure = live->mapPressureMilliBar;
  // This returns only when both values match: the speed equals the shared memory and the pressure
  // equals this page's last. Since other cursors also write shared.speed, a speed that one of them
  // already stored does not by itself move this marker.
  if (live->rpm == shared.speed && lastPressure_ == pressure) return;
  shared.speed = live->rpm;
  lastPressure_ = pressure;
  // The division is integer division, so units below one step are dropped before scaling: 1237
  // gives 123, which is 1.23 bar. The on-gas bit of the status is passed along with the position.
  marker_->Show({static_cast<double>(live->rpm), pressure / kPressureRawPerStep * kBarPerStep,
                 (live->status & liverecord::kOnGasBit) != 0});
}

void EmissionsPage::HeaderDoubleClick(int gridRow, int gridColumn) {
  if (gridRow == 0 && gridColumn == 0) return;  // the corner is no reference
  // The dialog runs modally, and its result is not checked: TakeAxes rereads the axes after it
  // closes either way.
  TFormCentriCelle dialog(Host().Services(), window());
  dialog.exec();
  TakeAxes();
}

void EmissionsPage::ShowFrontLevels() {
  TStreamDati& data = Data();
  EditLivEmulAlto->SetDouble(data.GetValue(kParamEmulationHigh));
  EditLivEmulBasso->SetDouble(data.GetValue(kParamEmulationLow));
}

// While pending, the front levels are shaded and not reloaded. When pending ends, the standard
// background returns and the values are read again from the data.
void EmissionsPage::EmulationRefresh(bool pending) {
  ShowPending(*EditLivEmulAlto, pending);
  ShowPending(*EditLivEmulBasso, pending);
  if (!pending) ShowFrontLevels();
}
