/*
 * Carburation page: eight zone-correction edits (four rows, each with an idle and an off-idle
 * column), backed by one StoreMapSource, plus an extra-injection leaning edit, an extra-injection
 * sensitivity check box with its track bar, and an acceleration-enrichment track bar. The
 * constructor builds the widgets, links the edits and connects the handlers. ShowStep loads every
 * control from the store, and LiveTick moves a ball along the zone scale and paints the live
 * zone's edit red. Each handler writes the store and then reads the value back, so a control shows
 * what the unit holds. The host's Updating flag stops writes while the page sets controls itself.
 */
#include "vehicle/pages/AutoTarPage.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QToolButton>
#include <tuple>

#include "contracts/ParameterNumbers.h"
#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "vehicle/common/BarColours.h"
#include "vehicle/entry/EntryKeys.h"
#include "vehicle/entry/NumericEdit.h"
#include "vehicle/entry/PageControls.h"
#include "vehicle/entry/TrackBar.h"
#include "vehicle/mapgrid/MapGridSources.h"
#include "vehicle/pages/CarburationRules.h"
#include "vehicle/pages/InstallationFacts.h"
#include "vehicle/pages/ZoneScaleBox.h"
#include "windowkit/ShapeWidget.h"
#include "windowkit/WindowServices.h"

using datastore::kParamAccelerationEnrichment;
using datastore::kParamExtraInjectionLeaning;
using datastore::kParamExtraInjectionTimes;

namespace {

// Zone edits are tagged row * 2 + column, with column 0 for idle.
constexpr int kZoneColumns = 2;
constexpr int kSensitivityElement = 1;
const vehicle::EditRange kZoneRange{vehicle::kZoneFieldRange.min, vehicle::kZoneFieldRange.max, 1,
                                    4};
const vehicle::EditRange kLeaningRange{0, 50, 1};
constexpr int kAccelerationTickStep = 5;

// Design places on an 800-pixel-wide screen; the window scales them.
constexpr int kZoneTop = 60;
constexpr int kZonePitch = 48;  // three scale rows per zone
constexpr int kEditHeight = 24;
constexpr int kIdleEditLeft = 210;
constexpr int kOffIdleEditLeft = 300;
constexpr int kEditWidth = 60;
constexpr int kScaleLeft = 390;
constexpr int kScaleWidth = 24;
constexpr int kBallSize = 20;

// A button that never takes the focus, so that Enter keeps walking the edits. Its caption is
// text, which the window's scaling enlarges with the font.
QToolButton* NewButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(caption);
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

QFrame* NewPanel(QWidget* parent, const char* name, const QRect& place) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QString::fromLatin1(name));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setGeometry(place);
  return panel;
}

}  // namespace

AutoTarPage::AutoTarPage(ConfigPageHost& host, QWidget* parent) : ConfigPage(host, parent) {
  setObjectName(QStringLiteral("TabAutoTar"));
  // Both sources read the same store. zones_ backs the edits, and kmap_ gives the axes for the
  // live cursor.
  zones_ = std::make_unique<vehicle::StoreMapSource>(Data(), vehicle::kCarburationZones);
  kmap_ = std::make_unique<vehicle::StoreMapSource>(Data(), vehicle::kKMap);
  BuildZones();
  BuildSmallPanels();
  // Edits in tag order: row by row, idle before off-idle, then the leaning edit.
  vehicle::LinkInOrder({ZoneEdits[0], ZoneEdits[1], ZoneEdits[2], ZoneEdits[3], ZoneEdits[4],
                        ZoneEdits[5], ZoneEdits[6], ZoneEdits[7], EditSmagrimento});
  for (int tag = 0; tag < kZoneEdits; ++tag) {
    TNumericEdit* edit = ZoneEdits[static_cast<std::size_t>(tag)];
    // `tag` is captured by value, so each edit reports its own index. Only Enter writes a zone.
    connect(edit, &TNumericEdit::OnKeyPress, this, [this, tag](QChar key) {
      if (key == vehicle::kEnterKey) ZoneEditEnter(tag);
    });
  }
  // The leaning edit carries a parameter number, so the host's generic handler deals with it
  // instead of ZoneEditEnter.
  Host().UseGenericValueHandler(*EditSmagrimento);
  Host().UseLimitHint(*EditSmagrimento);
  connect(UpDownMapUp, &QToolButton::clicked, this, [this] { UpDownMapClick(true); });
  connect(UpDownMapDown, &QToolButton::clicked, this, [this] { UpDownMapClick(false); });
  connect(CheckExtraInj, &QCheckBox::toggled, this, [this](bool on) { CheckExtraInjClick(on); });
  connect(ButtonMinusExtraInj, &QToolButton::clicked, this, [this] { ExtraInjectionButton(-1); });
  connect(ButtonPlusExtraInj, &QToolButton::clicked, this, [this] { ExtraInjectionButton(1); });
  connect(ButtonMinus, &QToolButton::clicked, this,
          [this] { AccelerationButton(-vehicle::kAccelerationStep); });
  connect(ButtonPlus, &QToolButton::clicked, this,
          [this] { AccelerationButton(vehicle::kAccelerationStep); });
  TranslateTexts();
  // Must follow BuildZones, because it reads the zone edits' geometry.
  PlaceScale();
}

AutoTarPage::~AutoTarPage() = default;

void AutoTarPage::BuildZones() {
  PanelCarburazione = NewPanel(this, "PanelCarburazione", {8, 8, 480, 262});
  QWidget* panel = PanelCarburazione;
  LabelCarbCorr = vehicle::NewLabel(panel, "LabelCarbCorr");
  LabelCarbCorr->setGeometry(10, 6, 460, 20);
  LabelCarbCorr->setAlignment(Qt::AlignCenter);
  LabelCorrMinimo = vehicle::NewLabel(panel, "LabelCorrMinimo");
  // The column headings are wider than the edits and centred above them.
  LabelCorrMinimo->setGeometry(kIdleEditLeft - 20, 34, kEditWidth + 40, 18);
  LabelCorrFuoriMinimo = vehicle::NewLabel(panel, "LabelCorrFuoriMinimo");
  LabelCorrFuoriMinimo->setGeometry(kOffIdleEditLeft - 20, 34, kEditWidth + 60, 18);
  for (QLabel* label : {LabelCorrMinimo, LabelCorrFuoriMinimo})
    label->setAlignment(Qt::AlignCenter);
  static constexpr const char* kRowLabels[] = {"LabelCorrCarbMinimo", "LabelCorrCarbBasso",
                                               "LabelCorrCarbMedio", "LabelCorrCarbMassimo"};
  static constexpr const char* kEdits[] = {"EditCorrCarbMinimoM",  "EditCorrCarbMinimoFM",
                                           "EditCorrCarbBassoM",   "EditCorrCarbBassoFM",
                                           "EditCorrCarbMedioM",   "EditCorrCarbMedioFM",
                                           "EditCorrCarbMassimoM", "EditCorrCarbMassimoFM"};
  // Example: row 2, column 1 gives tag 5, the edit "EditCorrCarbMedioFM" placed at
  // kOffIdleEditLeft.
  for (std::size_t row = 0; row < ZoneRowLabels.size(); ++row) {
    const int top = kZoneTop + kZonePitch * static_cast<int>(row);
    ZoneRowLabels[row] = vehicle::NewLabel(panel, kRowLabels[row]);
    ZoneRowLabels[row]->setGeometry(10, top + 3, kIdleEditLeft - 16, 18);
    for (int column = 0; column < kZoneColumns; ++column) {
      const std::size_t tag = row * kZoneColumns + static_cast<std::size_t>(column);
      ZoneEdits[tag] = vehicle::NewEdit(panel, kEdits[tag], kZoneRange);
      ZoneEdits[tag]->setGeometry(column == 0 ? kIdleEditLeft : kOffIdleEditLeft, top, kEditWidth,
                                  kEditHeight);
      ZoneEdits[tag]->setAlignment(Qt::AlignRight);
    }
  }
  PaintBoxPallino = new ZoneScaleBox(panel);
  PaintBoxPallino->setObjectName(QStringLiteral("PaintBoxPallino"));
  // Height 0 for now. PlaceScale sets its top and height from the edits.
  PaintBoxPallino->setGeometry(kScaleLeft, 0, kScaleWidth, 0);
  ShapePalla = new ShapeWidget(ShapeWidget::Kind::Circle, Qt::green, panel);
  ShapePalla->setObjectName(QStringLiteral("ShapePalla"));
  ShapePalla->setGeometry(0, 0, kBallSize, kBallSize);
  UpDownMapUp = NewButton(panel, "UpDownMapUp", QStringLiteral("\u25B2"));
  // The two buttons sit beside the second and third zone rows.
  UpDownMapUp->setGeometry(436, kZoneTop + kZonePitch, 30, kZonePitch);
  UpDownMapDown = NewButton(panel, "UpDownMapDown", QStringLiteral("\u25BC"));
  UpDownMapDown->setGeometry(436, kZoneTop + 2 * kZonePitch, 30, kZonePitch);
}

void AutoTarPage::BuildSmallPanels() {
  QFrame* leaning = NewPanel(this, "PanelSmagrimento", {496, 8, 190, 100});
  LabelSmagrimento = vehicle::NewLabel(leaning, "LabelSmagrimento");
  LabelSmagrimento->setGeometry(8, 6, 174, 44);
  LabelSmagrimento->setWordWrap(true);
  EditSmagrimento =
      vehicle::NewEdit(leaning, "EditSmagrimento", kLeaningRange, kParamExtraInjectionLeaning);
  EditSmagrimento->setGeometry(8, 60, kEditWidth, kEditHeight);
  EditSmagrimento->setAlignment(Qt::AlignRight);

  QFrame* extra = NewPanel(this, "PanelExtraInj", {8, 278, 336, 100});
  CheckExtraInj = new QCheckBox(extra);
  CheckExtraInj->setObjectName(QStringLiteral("CheckExtraInj"));
  CheckExtraInj->setGeometry(8, 6, 320, 24);
  // The minus button, the track bar and the plus button are children of this frame, so disabling
  // it disables all three.
  PanelTrackInj = new QFrame(extra);
  PanelTrackInj->setObjectName(QStringLiteral("PanelTrackInj"));
  PanelTrackInj->setGeometry(4, 34, 328, 60);
  ButtonMinusExtraInj = NewButton(PanelTrackInj, "ButtonMinusExtraInj", QStringLiteral("-"));
  TrackBarExtraInj = new TrackBar(PanelTrackInj);
  TrackBarExtraInj->setObjectName(QStringLiteral("TrackBarExtraInj"));
  TrackBarExtraInj->SetRange(vehicle::kExtraInjectionTrack.min, vehicle::kExtraInjectionTrack.max,
                             1);
  ButtonPlusExtraInj = NewButton(PanelTrackInj, "ButtonPlusExtraInj", QStringLiteral("+"));

  QFrame* acceleration = NewPanel(this, "PanelArricchimento", {352, 278, 336, 100});
  LabelArricchimento = vehicle::NewLabel(acceleration, "LabelArricchimento");
  LabelArricchimento->setGeometry(8, 6, 320, 24);
  auto* accelerationTrack = new QWidget(acceleration);
  accelerationTrack->setGeometry(4, 34, 328, 60);
  ButtonMinus = NewButton(accelerationTrack, "ButtonMinus", QStringLiteral("-"));
  TrackBarArricchimento = new TrackBar(accelerationTrack);
  TrackBarArricchimento->setObjectName(QStringLiteral("TrackBarArricchimento"));
  TrackBarArricchimento->SetRange(vehicle::kAccelerationTrack.min, vehicle::kAccelerationTrack.max,
                                  kAccelerationTickStep);
  ButtonPlus = NewButton(accelerationTrack, "ButtonPlus", QStringLiteral("+"));

  // The same row in both panels: minus, track bar, plus.
  for (auto [minus, track, plus] :
       {std::tuple{ButtonMinusExtraInj, TrackBarExtraInj, ButtonPlusExtraInj},
        std::tuple{ButtonMinus, TrackBarArricchimento, ButtonPlus}}) {
    minus->setGeometry(4, 14, 30, 30);
    track->setGeometry(40, 6, 248, 46);
    plus->setGeometry(294, 14, 30, 30);
  }
}

QSize AutoTarPage::sizeHint() const {
  const QRect used = childrenRect();
  // Keeps an 8-pixel margin to the right of and below the lowest, rightmost child.
  return {used.right() + 8, used.bottom() + 8};
}

TStreamDati& AutoTarPage::Data() const {
  return Host().Services().data;
}

void AutoTarPage::TranslateTexts() {
  // Widgets are registered once. Later calls only relabel, for example after a change of language.
  if (texts_.Count() == 0) {
    texts_.Add(LabelCarbCorr, kTextCarburationTitle);
    texts_.Add(LabelCorrMinimo, kTextFirstZoneColumn);
    // Column and row headings use consecutive text ids: +1 is the off-idle column, and rows count
    // up from kTextFirstZoneRow.
    texts_.Add(LabelCorrFuoriMinimo, kTextFirstZoneColumn + 1);
    for (std::size_t row = 0; row < ZoneRowLabels.size(); ++row)
      texts_.Add(ZoneRowLabels[row], kTextFirstZoneRow + static_cast<int>(row));
    texts_.Add(LabelSmagrimento, kTextExtraInjectionLeaning);
    texts_.Add(CheckExtraInj, kTextExtraInjectionSensitivity);
    texts_.Add(LabelArricchimento, kTextAccelerationEnrichment);
  }
  texts_.Relabel(Host().Services().Translator());
}

void AutoTarPage::resizeEvent(QResizeEvent* event) {
  // The base class runs first, so the new edit geometry is in place before the scale is measured.
  ConfigPage::resizeEvent(event);
  PlaceScale();
}

// The scale takes its row step from where the window put the zone edits (scaled to the screen).
void AutoTarPage::PlaceScale() {
  // Edits 1 and 3 are the off-idle edits of rows 0 and 1, so the step comes from how far apart the
  // first two rows are.
  const QRect first = ZoneEdits[1]->geometry();
  scale_ = vehicle::ZoneScaleAlong(first.top(), first.height(), ZoneEdits[3]->y());
  PaintBoxPallino->setGeometry(PaintBoxPallino->x(), scale_.top, PaintBoxPallino->width(),
                               scale_.height);
  PaintBoxPallino->SetRowStep(scale_.step);
  MoveBall();
}

// Centred across the scale, one pixel to the right; its middle on the remembered height.
void AutoTarPage::MoveBall() {
  const int left = PaintBoxPallino->x() + (PaintBoxPallino->width() - ShapePalla->width()) / 2;
  // With a 20-pixel ball the top lands at scale_.top + ballY_ - 9. Across, a 24-pixel scale puts
  // it 2 + 1 pixels in from the scale's left edge.
  ShapePalla->move(left + 1, scale_.top + ballY_ - (ShapePalla->height() / 2 - 1));
}

void AutoTarPage::ShowStep() {
  TStreamDati& data = Data();
  ShowZones();
  EditSmagrimento->SetInt(static_cast<int>(data.GetValue(kParamExtraInjectionLeaning)));
  TrackBarArricchimento->SetPosition(static_cast<int>(data.GetValue(kParamAccelerationEnrichment)));
  TrackBarExtraInj->SetPosition(vehicle::ExtraInjectionPosition(
      data.GetVectorValue(kParamExtraInjectionTimes, kSensitivityElement)));
  // With Updating set, CheckExtraInjClick does not write back what was just read. If the box
  // already shows the right state, setChecked emits no toggled signal, so the handler is called
  // directly to set the panel's enabled state.
  Host().SetUpdating(true);
  const bool sensitive = data.GetOption(vehicle::kOptionExtraInjectionsIgnored) == 0;
  if (CheckExtraInj->isChecked() == sensitive) {
    CheckExtraInjClick(sensitive);
  } else {
    CheckExtraInj->setChecked(sensitive);
  }
  Host().SetUpdating(false);
  // The axes may have changed, so the scale is measured again and the cursor is rebuilt.
  PlaceScale();
  MapAxesChanged();
  // The next tick places the ball and the red zone at once.
  Host().CursorMemory().unchangedTicks = vehicle::kUnchangedTicksBeforeRedraw;
}

void AutoTarPage::ShowZones() {
  for (int tag = 0; tag < kZoneEdits; ++tag) ShowZone(tag);
}

void AutoTarPage::ShowZone(int tag) {
  TNumericEdit& edit = *ZoneEdits[static_cast<std::size_t>(tag)];
  const int held = HeldCorrection(tag);
  const vehicle::ZoneFieldRange range = vehicle::ZoneFieldRangeFor(held);
  // The maximum never drops below 50 nor the minimum rises above -50: this order always holds.
  edit.SetMaxValue(range.max);
  edit.SetMinValue(range.min);
  edit.SetInt(held);
}

int AutoTarPage::HeldCorrection(int tag) const {
  // Tag 5 gives row 2, column 1. The stored value is truncated to an int.
  return static_cast<int>(zones_->Cell(tag / kZoneColumns, tag % kZoneColumns));
}

void AutoTarPage::MapAxesChanged() {
  TStreamDati& data = Data();
  // The lambda keeps a reference to the store and asks it for a k-map cell's zone whenever the
  // cursor needs one.
  cursor_ = std::make_unique<vehicle::ZoneCursor>(*kmap_, [&data](int row, int column) {
    datastore::Zone zone;
    data.GetKMapCellZone(row, column, zone.row, zone.column);
    return zone;
  });
}

void AutoTarPage::LiveTick() {
  const std::optional<liverecord::LiveValues>& live = Host().Live();
  if (!live) return;
  // The acceleration highlight follows every tick, before the throttle below.
  const vehicle::TrackRange highlight = vehicle::AccelerationHighlight(live->auxiliary);
  TrackBarArricchimento->SetSelection(highlight.min, highlight.max);
  LiveCursorMemory& memory = Host().CursorMemory();
  // Speed and the tick count live in the host and are shared by the tabs. The load is this page's
  // own lastPetrolMs_.
  if (!vehicle::CursorDue({memory.speed, memory.unchangedTicks, lastPetrolMs_}, live->rpm,
                          live->petrolMs))
    return;
  // Clears the previous red edit first, so at most one zone is red.
  if (highlighted_ >= 0) SetZoneHighlighted(highlighted_, false);
  highlighted_ = -1;
  // Built lazily when a tick comes before ShowStep.
  if (!cursor_) MapAxesChanged();
  const vehicle::OperatingPoint point{static_cast<double>(live->rpm), live->petrolMs,
                                      (live->status & liverecord::kOnGasBit) != 0};
  const std::optional<vehicle::ZoneMarker> marker = cursor_->Place(point, scale_);
  if (!marker) return;
  // A zone column of 2 or more has no edit. Only the ball moves then.
  if (marker->zone.column < kZoneColumns) {
    // Example: row 3, column 0 gives tag 6.
    highlighted_ = marker->zone.row * kZoneColumns + marker->zone.column;
    SetZoneHighlighted(highlighted_, true);
  }
  ballY_ = marker->ballY;
  MoveBall();
  ShapePalla->SetColour(vehicle::ScreenColour(marker->colour, palette()));
}

void AutoTarPage::SetZoneHighlighted(int tag, bool red) {
  TNumericEdit* edit = ZoneEdits[static_cast<std::size_t>(tag)];
  QPalette colours = edit->palette();
  const QPalette normal = palette();
  colours.setColor(QPalette::Base, red ? QColor(Qt::red) : normal.color(QPalette::Base));
  // Blue figures are hard to read on red.
  colours.setColor(QPalette::Text, red ? QColor(Qt::white) : QColor(Qt::blue));
  edit->setPalette(colours);
}

void AutoTarPage::ZoneEditEnter(int tag) {
  const int typed = ZoneEdits[static_cast<std::size_t>(tag)]->GetInt();
  // An unchanged value is not written. Either way, ShowZone below reloads what the store holds, so
  // a refused write shows at once.
  if (typed != HeldCorrection(tag)) {
    LongOperation busy(Host());
    zones_->SetCell(tag / kZoneColumns, tag % kZoneColumns, typed);
    Host().MapsChangedElsewhere();
  }
  ShowZone(tag);
  update();
}

void AutoTarPage::UpDownMapClick(bool up) {
  // `busy` lives until the end of the method, so it covers the shift and the notification.
  LongOperation busy(Host());
  vehicle::ShiftAllZones(*zones_, up);
  Host().MapsChangedElsewhere();
  ShowZones();
}

void AutoTarPage::CheckExtraInjClick(bool checked) {
  // While the page is setting the box itself, only the panel's enabled state follows.
  if (!Host().Updating()) {
    TStreamDati& data = Data();
    // The option stores "ignored", so a checked box writes false.
    data.SetOption(vehicle::kOptionExtraInjectionsIgnored, !checked);
    const bool sensitive = data.GetOption(vehicle::kOptionExtraInjectionsIgnored) == 0;
    if (sensitive != checked) {
      // Refused: the box shows what the unit holds.
      Host().SetUpdating(true);
      CheckExtraInj->setChecked(sensitive);
      Host().SetUpdating(false);
      // The panel follows the state the store actually holds.
      checked = sensitive;
    }
  }
  PanelTrackInj->setEnabled(checked);
}

void AutoTarPage::ExtraInjectionButton(int by) {
  TStreamDati& data = Data();
  const int position =
      vehicle::MovedPosition(TrackBarExtraInj->Position(), by, vehicle::kExtraInjectionTrack);
  TrackBarExtraInj->SetPosition(position);
  // Stored in milliseconds: the position times kExtraInjectionMsPerPosition.
  data.SetVectorValue(kParamExtraInjectionTimes, kSensitivityElement,
                      position * vehicle::kExtraInjectionMsPerPosition);
  // Read back and converted to a position, so the bar shows what the store kept.
  TrackBarExtraInj->SetPosition(vehicle::ExtraInjectionPosition(
      data.GetVectorValue(kParamExtraInjectionTimes, kSensitivityElement)));
}

void AutoTarPage::AccelerationButton(int by) {
  TStreamDati& data = Data();
  const int position =
      vehicle::MovedPosition(TrackBarArricchimento->Position(), by, vehicle::kAccelerationTrack);
  TrackBarArricchimento->SetPosition(position);
  data.SetValue(kParamAccelerationEnrichment, position);
  // The acceleration value is stored as the bar position itself, and read back the same way.
  TrackBarArricchimento->SetPosition(static_cast<int>(data.GetValue(kParamAccelerationEnrichment)));
}
