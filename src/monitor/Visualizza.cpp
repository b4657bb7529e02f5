/*
 * Builds the live display window and, on each refresh tick, passes the decoded record through
 * LiveDisplayState and paints the resulting frame onto its gauges, labels and bars. Everything is
 * tinted grey and shown as not current while the values stand. The constructor reads the settings
 * once, sets visibility and scale labels, measures the scaled controls for the geometry, creates
 * the state, and only then starts the refresh, whose ticks call Timer1Timer. A data-store signal
 * shows a failed read at once, and done runs its closing steps only once.
 */
#include "monitor/Visualizza.h"

#include <QLabel>
#include <QSlider>

#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "monitor/AcquisitionChart.h"
#include "monitor/AcquisitionSave.h"
#include "monitor/LiveDial.h"
#include "monitor/LiveDisplayColours.h"
#include "platform/Clock.h"
#include "platform/WindowMessages.h"
#include "windowkit/ShapeWidget.h"
#include "windowkit/WindowPlacement.h"

// The window's construction, its tick and its closing; the controls are built in
// VisualizzaControls.cpp, the Acquisitions menu's handlers are in VisualizzaAcquisitions.cpp.

namespace {

using monitor::BarColour;

// A gauge's colour while its value stands: mostly grey, a hint of the colour kept.
QColor Standing(const QColor& colour, bool current) {
  if (current) return colour;
  const QColor grey(live_colour::kStanding);
  // Three parts grey to one part colour: red (255,0,0) over a grey of (128,128,128) gives
  // (159,96,96).
  const auto mix = [](int c, int g) { return (c + 3 * g) / 4; };
  return {mix(colour.red(), grey.red()), mix(colour.green(), grey.green()),
          mix(colour.blue(), grey.blue())};
}

}  // namespace

// The refresh is started only at the end of the body, after state_ exists, because every tick and
// the LiveRecordCurrentChanged handler use state_.
TFormVisualizza::TFormVisualizza(QWidget* owner, const QString& caption,
                                 const QString& installFolder, const WindowServices& services,
                                 ChartViewer showChart)
    : QDialog(owner),
      caption_(caption),
      acquisitionFolder_(AcquisitionFolder(installFolder)),
      services_(services),
      showChart_(
          showChart
              ? std::move(showChart)
              : [this](QWidget* chartOwner,
                       const QString& path) { ShowAcquisitionChart(services_, chartOwner, path); }),
      recording_(services_.dialogs, services_.data.Translator, caption_),
      // With the link closed the window goes on ticking: the values stand, and a recording goes
      // on writing them.
      refresh_(
          services.data, kRefreshMs, kLiveCode, [this] { Timer1Timer(); },
          WindowRefresh::WhileLinkClosed::KeepTicking) {
  setObjectName(QStringLiteral("FormVisualizza"));
  setWindowTitle(caption_);
  BuildControls();
  BuildMenu();
  texts_.Relabel(services_.Translator());
  PlaceFullScreen(this, kDesignSize);

  TStreamDati& data = services_.data;
  // The settings are read once; state_ keeps its own copy for every later tick.
  const monitor::LiveDisplaySettings settings = monitor::ReadLiveDisplaySettings(data);
  for (const char* name : {"LabelMap", "LabMap"})
    findChild<QWidget*>(QLatin1String(name))->setVisible(settings.showMap);
  for (const char* name : {"LabelLambdaMin", "LabelLambda2Min"})
    findChild<QLabel*>(QLatin1String(name))
        ->setText(monitor::ShortText(settings.lambdaRange.minimum, locale()));
  for (const char* name : {"LabelLambdaMax", "LabelLambda2Max"})
    findChild<QLabel*>(QLatin1String(name))
        ->setText(monitor::ShortText(settings.lambdaRange.maximum, locale()));
  const bool second =
      monitor::SecondLambdaVisible(settings.probeConfigFlag, settings.model, settings.twoProbes);
  for (const char* name :
       {"PanelLambda2", "LabelLambda2", "LabLambda2", "LabelLambda2Min", "LabelLambda2Max"})
    findChild<QWidget*>(QLatin1String(name))->setVisible(second);

  // Geometry after scaling: the columns span the scale labels' tops, from the shapes' bottoms.
  auto* top = findChild<QLabel*>(QStringLiteral("LabelTRidMax"));
  auto* bottom = findChild<QLabel*>(QStringLiteral("LabelTRidMin"));
  monitor::LiveDisplayGeometry geometry;
  // The height is measured after PlaceFullScreen has scaled the labels, so it follows the window's
  // final size.
  geometry.columnFullHeight = bottom->y() - top->y();
  // Each column's base is where its shape stands now; ShowFrame grows the column upwards from it.
  columnBase_ = {ShapeTRid->y(), ShapeTGas->y()};
  // A full lambda bar is as wide as the panel holding it.
  geometry.lambdaPanelWidth = {ShapeLambda->parentWidget()->width(),
                               ShapeLambda2->parentWidget()->width()};
  state_ = std::make_unique<monitor::LiveDisplayState>(
      settings, geometry,
      monitor::LiveUnitTexts{Text(kTextUnitVolt), Text(kTextUnitCelsius), Text(kTextUnitBar),
                             Text(kTextUnitMs), Text(kTextNotAvailable)},
      locale());
  // A failed read is shown at once: the refresh may then wait seconds for the unit before the
  // tick runs.
  connect(&data, &TStreamDati::LiveRecordCurrentChanged, this, [this](bool current) {
    // Only a loss is acted on; a return to current values is shown by the next tick.
    if (!current) ShowFrame(state_->NotCurrent());
  });
  refresh_.Start();
}

TFormVisualizza::~TFormVisualizza() {
  // The refresh stops before the members are destroyed, so no tick reaches a state_ that is
  // already gone.
  refresh_.Stop();
}

void TFormVisualizza::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // showEvent runs on every show, FormShow only on the first.
  if (shown_) return;
  shown_ = true;
  FormShow();
}

void TFormVisualizza::FormShow() {
  TStreamDati& data = services_.data;
  TrackBarUgelli->setValue(monitor::NozzleSizingPosition(
      [&data](int row, int col) { return data.GetKMapCell(row, col); }));
}

bool TFormVisualizza::event(QEvent* e) {
  // Link notices arrive as custom events; those refresh_ handles are consumed, and everything else
  // goes to the dialog.
  if (e->type() == static_cast<QEvent::Type>(kMsgNotify) &&
      refresh_.LinkNotice(static_cast<const WindowMessageEvent&>(*e).LParam()))
    return true;
  return QDialog::event(e);
}

void TFormVisualizza::Timer1Timer() {
  // Tick gets nothing when no record was read this time, so the frame stands; the sample is
  // recorded after the frame is updated.
  ShowFrame(state_->Tick(monitor::CurrentLiveValues(services_.data)));
  RecordSample();
}

void TFormVisualizza::ShowFrame(const monitor::LiveDisplayFrame& frame) {
  const bool current = frame.current;
  LabelGiri->setText(frame.rpmText);
  ShapeGiri->SetRpm(frame.rpm);
  pressureReading_->setText(frame.pressureText);
  const std::array<ShapeWidget*, 2> columns = {ShapeTRid, ShapeTGas};
  const std::array<QRgb, 2> columnColours = {live_colour::kReducerColumn, live_colour::kGasColumn};
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const int height = frame.columnHeight[i];
    // A column grows upwards: 60 px high on a base at y 300, it is placed at y 240.
    columns[i]->setGeometry(columns[i]->x(), columnBase_[i] - height, columns[i]->width(), height);
    columns[i]->SetColour(Standing(QColor(columnColours[i]), current));
    temperatureReading_[i]->setText(frame.temperatureText[i]);
  }
  ShapeGas->SetColour(
      Standing(QColor(frame.onGas ? live_colour::kGas : live_colour::kIdle), current));
  ShapeBenz->SetColour(
      Standing(QColor(frame.onGas ? live_colour::kIdle : live_colour::kPetrol), current));
  const std::array<ShapeWidget*, 2> bars = {ShapeLambda, ShapeLambda2};
  for (std::size_t i = 0; i < bars.size(); ++i) {
    bars[i]->resize(frame.lambdaWidth[i], bars[i]->height());
    const BarColour colour = frame.lambdaColour[i];
    // Any colour other than green or red is shown as the palette's button colour.
    const QColor shown = colour == BarColour::Green ? QColor(live_colour::kLambdaGood)
                         : colour == BarColour::Red ? QColor(live_colour::kLambdaBad)
                                                    : palette().color(QPalette::Button);
    bars[i]->SetColour(Standing(shown, current));
    lambdaReading_[i]->setText(frame.lambdaText[i]);
  }
  mapReading_->setText(frame.mapText);
  gasTimeReading_->setText(frame.gasTimeText);
  petrolTimeReading_->setText(frame.petrolTimeText);
  ShowCurrent(current);
}

void TFormVisualizza::ShowCurrent(bool current) {
  ShapeGiri->SetCurrent(current);
  for (QLabel* reading : readings_) {
    QPalette colours = reading->palette();
    colours.setColor(QPalette::WindowText, current ? palette().color(QPalette::WindowText)
                                                   : QColor(live_colour::kStandingText));
    reading->setPalette(colours);
  }
  LabelNonAggiornati->setVisible(!current);
}

QString TFormVisualizza::Text(int id) const {
  return services_.data.Translator.GetStringCP(id, nullptr);
}

void TFormVisualizza::done(int result) {
  // closed_ makes a second call skip the closing steps and go straight to the base done.
  if (!closed_) {
    closed_ = true;
    MenuTerminaDrtClick();
    refresh_.Stop();
  }
  QDialog::done(result);
}
