/*
 * Runs the calibration screen: a fixed-size window of live readings refreshed on a timer, plus
 * prompt, progress and note areas driven by a CalibrationRun. Each tick decodes the live record
 * into the readings. While the run is Running, a tick also asks the unit for its status and lets
 * the run choose between redrawing, ending after a link failure and completing. Enter starts the
 * run once a restore point is taken. Completion restarts the unit, reconnects and reads its
 * configuration back. Closing runs FormClose once, which aborts a running calibration and stops
 * the refresh.
 */
#include "service/Calibratar.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "contracts/ParameterNumbers.h"
#include "contracts/QorEcuLink.h"
#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "link/TransferMasks.h"
#include "persistence/ConfigurationTransfer.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/WindowMessages.h"
#include "service/CalibrationCommands.h"
#include "windowkit/BusyCursor.h"
#include "windowkit/CommandButton.h"
#include "windowkit/WindowColours.h"
#include "windowkit/WindowPlacement.h"

namespace {

const QColor kLime(0x00, 0xFF, 0x00);
const QColor kGreen(0x00, 0x80, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kPurple(0x80, 0x00, 0x80);
constexpr int kCaptionPixels = 16;
constexpr int kReadingPixels = 26;
constexpr int kPromptPixels = 26;
constexpr int kNotePixels = 16;
constexpr int kMessagePixels = 22;

// A reading in its group box: caption, value label, unit (0: none).
struct ReadingDesign {
  const char* group;
  int captionId;
  const char* value;
  // A member pointer to the form's label field, through which BuildReadings stores the value label
  // it creates.
  QLabel* TFormCalibraTar::*label;
  int unitId;
  // The group box's geometry in design pixels; the value and unit labels are placed inside it
  // relative to its width.
  QRect box;
};
// The first three readings form a top row of 240-wide boxes at y 16, and the other five a narrower
// row at y 120.
const ReadingDesign kReadings[] = {
    {"GroupGiri",
     kTextBarRpm,
     "LabelGiri",
     &TFormCalibraTar::LabelGiri,
     kTextUnitRpm,
     {24, 16, 240, 90}},
    {"GroupTInjGas",
     kTextCalibrationGasTime,
     "LabelTInjGas",
     &TFormCalibraTar::LabelTInjGas,
     kTextUnitMs,
     {284, 16, 240, 90}},
    {"GroupTInjBenz",
     kTextCalibrationPetrolTime,
     "LabelTInjBenz",
     &TFormCalibraTar::LabelTInjBenz,
     kTextUnitMs,
     {544, 16, 240, 90}},
    {"GroupLambda",
     kTextLiveLambda,
     "LabLambda",
     &TFormCalibraTar::LabLambda,
     0,
     {24, 120, 146, 90}},
    {"GroupTempRid",
     kTextBarReducerTemp,
     "LabelTempRid",
     &TFormCalibraTar::LabelTempRid,
     kTextUnitCelsius,
     {178, 120, 146, 90}},
    {"GroupTempMot",
     kTextBarGasTemp,
     "LabelTempMot",
     &TFormCalibraTar::LabelTempMot,
     kTextUnitCelsius,
     {332, 120, 146, 90}},
    {"GroupPressione",
     kTextLivePressure,
     "LabelPressione",
     &TFormCalibraTar::LabelPressione,
     kTextUnitBar,
     {486, 120, 146, 90}},
    {"GroupCarb",
     kTextCalibrationFuel,
     "LabelCarb",
     &TFormCalibraTar::LabelCarb,
     0,
     {640, 120, 144, 90}},
};

void SetTextColour(QWidget* widget, const QColor& colour) {
  // Only WindowText is changed; the rest of the widget's palette is kept.
  QPalette palette = widget->palette();
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

// Teal bold Arial of `pixels`, set on each control: the main window's style sheet keeps a
// dialog's font and palette from reaching its children.
void SetDesignLook(QWidget* widget, int pixels) {
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  font.setPixelSize(pixels);
  widget->setFont(font);
  SetTextColour(widget, kTealText);
}

}  // namespace

TFormCalibraTar::TFormCalibraTar(QWidget* owner, const QString& caption,
                                 const WindowServices& services)
    : QDialog(owner),
      services_(services),
      run_([this](int id) { return Text(id); },
           services.data.GetValue(datastore::kParamCalibrationRpm)),
      readings_(service::ReadCalibrationReadingSettings(services.data, locale())),
      refresh_(services.data, kRefreshMs, kLiveCode, [this] { TimerBlinkTimer(); }) {
  setObjectName(QStringLiteral("FormCalibraTar"));
  setWindowTitle(caption);
  BuildControls();
  texts_.Relabel(services_.Translator());
  PlaceFullScreen(this, kDesignSize);
  ShowView();
  // The refresh starts last, once every label exists, because each tick writes into them through
  // TimerBlinkTimer.
  refresh_.Start();
}

TFormCalibraTar::~TFormCalibraTar() {
  // Stopped here as well as in FormClose, so the refresh also ends when the form is destroyed
  // without going through done.
  refresh_.Stop();
}

void TFormCalibraTar::BuildControls() {
  setFixedSize(kDesignSize);
  QPalette palette = this->palette();
  palette.setColor(QPalette::Window, kCreamBackground);
  palette.setColor(QPalette::WindowText, kTealText);
  setPalette(palette);
  setAutoFillBackground(true);
  BuildReadings();

  LabelOperazione = new QLabel(this);
  LabelOperazione->setObjectName(QStringLiteral("LabelOperazione"));
  LabelOperazione->setGeometry(24, 222, 760, 120);
  LabelOperazione->setAlignment(Qt::AlignCenter);
  LabelOperazione->setWordWrap(true);
  SetDesignLook(LabelOperazione, kPromptPixels);

  ProgressBarCalibra = new QProgressBar(this);
  ProgressBarCalibra->setObjectName(QStringLiteral("ProgressBarCalibra"));
  ProgressBarCalibra->setGeometry(24, 350, 760, 26);
  ProgressBarCalibra->setRange(0, 100);

  LabelNota = new QLabel(this);
  LabelNota->setObjectName(QStringLiteral("LabelNota"));
  LabelNota->setGeometry(24, 384, 760, 56);
  LabelNota->setAlignment(Qt::AlignCenter);
  LabelNota->setWordWrap(true);
  SetDesignLook(LabelNota, kNotePixels);

  LabelMessaggio = new QLabel(this);
  LabelMessaggio->setObjectName(QStringLiteral("LabelMessaggio"));
  LabelMessaggio->setGeometry(104, 448, 600, 40);
  LabelMessaggio->setAlignment(Qt::AlignCenter);
  LabelMessaggio->setAutoFillBackground(true);
  QPalette lime = LabelMessaggio->palette();
  lime.setColor(QPalette::Window, kLime);
  LabelMessaggio->setPalette(lime);
  SetDesignLook(LabelMessaggio, kMessagePixels);
  SetTextColour(LabelMessaggio, Qt::black);  // teal is hard to read on lime
  texts_.Add(LabelMessaggio, kTextCalibrationPressEnter);

  ButtonEsci = new CommandButton(this);
  ButtonEsci->setObjectName(QStringLiteral("ButtonEsci"));
  ButtonEsci->setGeometry(304, 506, 200, 40);
  SetDesignLook(ButtonEsci, kCaptionPixels);
  // Enter belongs to the window (it starts the calibration), never to the button.
  ButtonEsci->setFocusPolicy(Qt::ClickFocus);
  texts_.Add(ButtonEsci, kTextLiveExit);
  connect(ButtonEsci, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormCalibraTar::BuildReadings() {
  for (const ReadingDesign& r : kReadings) {
    auto* group = new QGroupBox(this);
    group->setObjectName(QLatin1String(r.group));
    group->setGeometry(r.box);
    SetDesignLook(group, kCaptionPixels);
    texts_.Add(group, r.captionId);
    // A reading with a unit keeps 44 pixels on the right for it. E.g. a 240-wide box gets a value
    // label 240 - 20 - 44 = 176 wide at x 10, and the unit at x 240 - 10 - 44 = 186.
    const int unitWidth = r.unitId != 0 ? 44 : 0;
    auto* value = new QLabel(group);
    value->setObjectName(QLatin1String(r.value));
    value->setGeometry(10, 30, r.box.width() - 20 - unitWidth, 48);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    SetDesignLook(value, kReadingPixels);
    // The label is stored through the member pointer, so LabLambda and LabelCarb, used just below,
    // are filled only once this loop ends.
    this->*r.label = value;
    if (r.unitId != 0) {
      auto* unit = new QLabel(group);
      unit->setGeometry(r.box.width() - 10 - unitWidth, 30, unitWidth, 48);
      unit->setAlignment(Qt::AlignCenter);
      SetDesignLook(unit, kCaptionPixels);
      texts_.Add(unit, r.unitId);
    }
  }
  // The lambda label becomes a sunken panel that fills its own background, so ShowReadings can
  // colour it. Its font is bold monospace, 4 pixels smaller than the other readings.
  LabLambda->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  LabLambda->setAutoFillBackground(true);
  LabLambda->setAlignment(Qt::AlignCenter);
  QFont courier(QStringLiteral("Courier New"));
  courier.setStyleHint(QFont::Monospace);
  courier.setBold(true);
  courier.setPixelSize(kReadingPixels - 4);
  LabLambda->setFont(courier);
  LabelCarb->setAlignment(Qt::AlignCenter);
}

void TFormCalibraTar::TimerBlinkTimer() {
  TStreamDati& data = services_.data;
  // The live record is decoded on every tick whatever the run's state, so the readings stay live
  // before, during and after a calibration.
  const liverecord::LiveFacts facts{data.GetTimeUnit(), data.TempRidCurve(), data.TempMotCurve()};
  ShowReadings(readings_.Tick(liverecord::DecodeLiveRecord(data.GetLiveRecord(), facts)));
  // Only a running calibration asks the unit for its status; in every other state a tick just
  // refreshes the readings.
  if (run_.CurrentState() != service::CalibrationRun::State::Running) return;
  const std::optional<service::CalibrationStatus> status =
      service::SendCalibrationStatus(data.VirEzivevezur.Link());
  // The status is handed over as it came, empty or not, together with the calibration rpm read
  // again from the store on each tick.
  switch (run_.TakeStatus(status, data.GetValue(datastore::kParamCalibrationRpm))) {
    case service::CalibrationRun::Next::Nothing:
      ShowView();
      break;
    case service::CalibrationRun::Next::LinkFailed:
      EndAfterLinkFailure();
      break;
    case service::CalibrationRun::Next::Complete:
      Complete();
      break;
  }
}

void TFormCalibraTar::ShowReadings(const service::CalibrationReadingTexts& t) {
  LabelGiri->setText(t.rpm);
  LabelTInjGas->setText(t.gasTime);
  LabelTInjBenz->setText(t.petrolTime);
  LabelTempRid->setText(t.reducerTemp);
  LabelTempMot->setText(t.gasTemp);
  LabelPressione->setText(t.pressure);
  LabelCarb->setText(t.fuel);
  // The fuel text is green on gas and purple otherwise.
  SetTextColour(LabelCarb, t.onGas ? kGreen : kPurple);
  LabLambda->setText(t.lambda);
  QPalette lambda = LabLambda->palette();
  switch (t.lambdaColour) {
    case liverecord::LambdaColour::ButtonFace:
      // ButtonFace takes the dialog's own button colour, so a neutral lambda looks like a plain
      // panel.
      lambda.setColor(QPalette::Window, palette().color(QPalette::Button));
      break;
    case liverecord::LambdaColour::Green:
      lambda.setColor(QPalette::Window, kGreen);
      break;
    case liverecord::LambdaColour::Red:
      lambda.setColor(QPalette::Window, kRed);
      break;
  }
  LabLambda->setPalette(lambda);
}

void TFormCalibraTar::ShowView() {
  // Every prompt-area control is set from the run's view here, so any change of the run's state
  // only needs a ShowView after it.
  const service::CalibrationView& view = run_.View();
  LabelOperazione->setText(view.operation);
  LabelOperazione->setVisible(view.operationVisible);
  ProgressBarCalibra->setValue(view.progress);
  ProgressBarCalibra->setVisible(view.progressVisible);
  LabelNota->setText(view.note);
  LabelNota->setVisible(view.noteVisible);
  LabelMessaggio->setVisible(view.pressEnterVisible);
  // repaint rather than update, so the change shows at once even when a blocking step follows,
  // such as Complete's sleeps.
  repaint();
}

void TFormCalibraTar::keyPressEvent(QKeyEvent* e) {
  // Both Return and keypad Enter start the calibration. The event is accepted and returns here, so
  // QDialog's own key handling never sees it.
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    FormKeyPress();
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);  // Esc leaves, as the exit button does
}

void TFormCalibraTar::FormKeyPress() {
  // Enter does nothing unless the run allows a start.
  if (!run_.MayStart()) return;
  // The calibration rewrites the unit's k-map: the map it had is kept first.
  services_.data.TakeRestorePoint(datastore::RestoreTrigger::Calibration);
  // The restore point is taken before the start is sent, so it stays in place even when the unit
  // refuses the start.
  if (!service::SendCalibrationStart(services_.data.VirEzivevezur.Link())) {
    services_.dialogs.ShowMessage(Text(kTextCalibrationStartRefused), windowTitle(),
                                  MessageIcon::Error);
    return;
  }
  // The run is marked started only after the start was sent successfully; from the next tick on,
  // the unit is asked for its status.
  run_.Started();
  ShowView();
}

void TFormCalibraTar::EndAfterLinkFailure() {
  ShowView();
  // Focus goes to the exit button, so it is ready to leave the screen.
  ButtonEsci->setFocus();
  QorEcuLink* link = services_.data.VirEzivevezur.Link();
  service::SendCalibrationAbort(link);
  // The disconnect is skipped when the store holds no link.
  if (link != nullptr) link->Disconnect();
}

// Blocks the window for the restart of the unit and the read of its configuration.
void TFormCalibraTar::Complete() {
  TStreamDati& data = services_.data;
  // The LinkHeld guard lives until Complete returns, so it spans the restart, the reconnection and
  // the read.
  const TStreamDati::LinkHeld held(data);
  run_.BeginCompletion();
  ShowView();
  service::SendEcuRestart(data.VirEzivevezur.Link());
  // The unit is given kRestartWaitMs to restart before the reconnection wait of up to
  // kReconnectTimeoutMs begins.
  services_.clock.Sleep(kRestartWaitMs);
  const bool back = data.ReconnectAfterReset(kReconnectTimeoutMs);
  // The modified flag is cleared only when the unit came back, because the read below then
  // replaces memory's configuration.
  if (back) data.ConfigModified = false;
  // The read is attempted only after a successful reconnection, so a unit that was not seen again
  // is handled exactly like a failed read.
  const bool read =
      back && TransferConfiguration(data, transfer::TxReadEcu, {}, 0, transfer::GroupAll, false);
  if (!read) {
    // The unit changed its map: what memory holds is no longer the unit's configuration, and a
    // write of it would take the calibration back.
    data.ForgetConfigurationUnit();
    data.RecordCalibration({.readBack = false});
    run_.EndCompletionUnread();
    ShowView();
    ButtonEsci->setFocus();
    return;
  }
  // The bar reaches 100 only after a successful read, and stays there for kDoneWaitMs before the
  // final view replaces it.
  ProgressBarCalibra->setValue(100);
  services_.clock.Sleep(kDoneWaitMs);
  // The default K is derived from the freshly read k-map through a cell reader, then both recorded
  // in the store and handed to the run.
  const int defaultK =
      service::DefaultKValue([&data](int row, int col) { return data.GetKMapCell(row, col); });
  data.RecordCalibration({.readBack = true, .defaultK = defaultK});
  run_.EndCompletion(defaultK);
  ShowView();
  ButtonEsci->setFocus();
}

void TFormCalibraTar::FormClose() {
  // Only a calibration that is still running needs the abort and the restart; in any other state,
  // closing just stops the refresh.
  if (run_.CurrentState() == service::CalibrationRun::State::Running) {
    const BusyCursorGuard busy;
    TStreamDati& data = services_.data;
    const TStreamDati::LinkHeld held(data);
    // No tick may come between the abort and the unit's restart, and the link closing for the
    // restart is no failure to report.
    refresh_.Pause();
    run_.Abandon();
    const bool aborted = service::SendCalibrationAbort(data.VirEzivevezur.Link());
    // The restart wait and the reconnection run whether or not the abort was acknowledged.
    services_.clock.Sleep(kRestartWaitMs);
    const bool back = data.ReconnectAfterReset(kReconnectTimeoutMs);
    // The modified flag is cleared even when the unit was not seen again; the forgetting below
    // covers that case.
    data.ConfigModified = false;
    // A unit that missed the abort, or was not seen again, may go on and store a new map: a
    // write of memory's configuration would take it back.
    if (!aborted || !back) data.ForgetConfigurationUnit();
  }
  // Stop runs on every close, after Pause in the running case.
  refresh_.Stop();
}

bool TFormCalibraTar::event(QEvent* e) {
  if (e->type() == static_cast<QEvent::Type>(kMsgNotify)) {
    // Link notices arrive as kMsgNotify events that carry the notice in LParam.
    const std::intptr_t notice = static_cast<const WindowMessageEvent&>(*e).LParam();
    // A closed link ends the calibration only when the run reports it as lost; the notice still
    // goes on to the refresh afterwards.
    if (notice == kNotifyLinkClosed && run_.LinkLost()) EndAfterLinkFailure();
    // A notice the refresh handles is consumed here; anything else falls through to QDialog.
    if (refresh_.LinkNotice(notice)) return true;
  }
  return QDialog::event(e);
}

QString TFormCalibraTar::Text(int id) const {
  return services_.data.Translator.GetStringCP(id, nullptr);
}

void TFormCalibraTar::done(int result) {
  // closed_ makes FormClose run only once, however many times done is called.
  if (!closed_) {
    closed_ = true;
    FormClose();
  }
  QDialog::done(result);
}
