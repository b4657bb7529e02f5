#include "vehicle/pages/KMapPage.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/TextIds.h"
#include "l10n/Translator.h"
#include "link/Iodata.h"
#include "link/LiveRecord.h"
#include "link/SettingTables.h"
#include "platform/Clock.h"
#include "vehicle/mapgrid/FormCentriCelle.h"
#include "vehicle/mapgrid/MapGridEditor.h"
#include "vehicle/mapgrid/MapGridModel.h"
#include "vehicle/mapgrid/MapGridSources.h"
#include "vehicle/mapgrid/MapGridView.h"
#include "windowkit/CommandButton.h"
#include "windowkit/ScreenScaling.h"
#include "windowkit/WindowServices.h"

using datastore::kOptionPcFuelGas;
using datastore::kOptionPcSwitch;

namespace {

constexpr char kCorner[] = "t inj/rpm";
constexpr int kSpeedStep = 10;  // the column axis is shown rounded down to tens of rpm
constexpr int kTimeDecimals = 2;
// The grid takes this share of the tab's width; its rows are this high in the design.
constexpr double kGridWidthShare = 0.95;
constexpr int kDesignRowHeight = 25;
// Input waits after a change-over command, so the unit has taken it before the next.
constexpr int kPcSwitchWaitMs = 400;
constexpr int kFuelSwitchWaitMs = 500;
const QColor kRed(0xFF, 0x00, 0x00);

}  // namespace

KMapPage::KMapPage(ConfigPageHost& host, QWidget* parent)
    : ConfigPage(host, parent),
      source_(std::make_unique<vehicle::StoreMapSource>(host.Services().data, vehicle::kKMap)) {
  setObjectName(QStringLiteral("TabKCoefficienti"));
  BuildControls();
  TranslateTexts();
}

KMapPage::~KMapPage() = default;

TStreamDati& KMapPage::Data() const {
  return Host().Services().data;
}

QString KMapPage::Text(int id) const {
  return Host().Services().Translator().GetStringCP(id, nullptr);
}

void KMapPage::BuildControls() {
  gridArea_ = new QWidget(this);
  gridArea_->setObjectName(QStringLiteral("GridArea"));
  gridArea_->installEventFilter(this);
  model_ = new vehicle::MapGridModel(*source_, vehicle::AxisLayout::FixedHeaders, {}, this);
  // A child of the page beside its buttons (the grid keys walk to them), laid over the area.
  DrawGridK = new MapGridView(vehicle::kKMapLook, this);
  marker_.emplace(*DrawGridK, *source_, vehicle::kKMapCursor);
  DrawGridK->setObjectName(QStringLiteral("DrawGridK"));
  DrawGridK->SetScale(PrimaryScreenScaleFactor());
  DrawGridK->SetMapModel(model_);
  GridEditor = new MapGridEditor(*DrawGridK, Host(), CellEditRule{vehicle::CellChange::Linear});
  GridEditor->AddPopupMenu();

  ButtonTaratura = new CommandButton(this);
  ButtonTaratura->setObjectName(QStringLiteral("ButtonTaratura"));
  connect(ButtonTaratura, &QPushButton::clicked, this, [this] { ButtonTaraturaClick(); });
  ButtonCommutatore = new CommandButton(this);
  ButtonCommutatore->setObjectName(QStringLiteral("ButtonCommutatore"));
  ButtonCommutatore->hide();
  QPalette red = ButtonCommutatore->palette();
  red.setColor(QPalette::ButtonText, kRed);
  ButtonCommutatore->setPalette(red);
  connect(ButtonCommutatore, &QPushButton::clicked, this, [this] { ButtonCommutatoreClick(); });
  texts_.Add(ButtonCommutatore, kTextPcSwitchFuel);
  ButtonModificaRifTar = new CommandButton(this);
  ButtonModificaRifTar->setObjectName(QStringLiteral("ButtonModificaRifTar"));
  connect(ButtonModificaRifTar, &QPushButton::clicked, this,
          [this] { ButtonModificaRifTarClick(); });
  texts_.Add(ButtonModificaRifTar, kTextKMapReferencesButton);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(ButtonTaratura);
  buttons->addWidget(ButtonCommutatore);
  buttons->addStretch(1);
  buttons->addWidget(ButtonModificaRifTar);
  auto* page = new QVBoxLayout(this);
  page->addWidget(gridArea_, 1);
  page->addLayout(buttons);
  setTabOrder(DrawGridK, ButtonTaratura);
  setTabOrder(ButtonTaratura, ButtonCommutatore);
  setTabOrder(ButtonCommutatore, ButtonModificaRifTar);
}

void KMapPage::TranslateTexts() {
  texts_.Relabel(Host().Services().Translator());
  // The fuel button shows while this page runs the PC switch mode.
  ButtonTaratura->setText(
      Text(ButtonCommutatore->isHidden() ? kTextPcSwitchStart : kTextPcSwitchEnd));
  model_->SetFormat({QString::fromLatin1(kCorner),
                     [](double rpm) {
                       return vehicle::WholeText(static_cast<int>(rpm) / kSpeedStep * kSpeedStep);
                     },
                     [](double ms) { return vehicle::FixedText(ms, kTimeDecimals); },
                     [](double cell) { return vehicle::WholeText(cell); }, QString(),
                     Text(kTextUnitRpm), Text(kTextUnitMs)});
  GridEditor->TranslateTexts();
}

void KMapPage::ShowStep() {
  // A unit already in PC switch mode still shows the start caption; the first click ends it.
  ButtonTaratura->setText(Text(kTextPcSwitchStart));
  ButtonCommutatore->setVisible(false);
  TakeAxes();
}

// A reload also clears the history, through the host (MapsChangedElsewhere).
void KMapPage::MapAxesChanged() {
  TakeAxes();
}

void KMapPage::ForgetMapEdits() {
  GridEditor->ForgetHistory();
}

void KMapPage::TakeAxes() {
  if (model_->rowCount() != source_->Rows() + 1 || model_->columnCount() != source_->Columns() + 1)
    model_->Reload();
  marker_->TakeAxes();
  FitGrid();
  model_->Refresh();
}

void KMapPage::FitGrid() {
  const QRect area = gridArea_->geometry();
  const int width = static_cast<int>(area.width() * kGridWidthShare);
  const int designHeight =
      static_cast<int>(kDesignRowHeight * model_->rowCount() * PrimaryScreenScaleFactor());
  const int height = std::min(area.height(), designHeight);
  DrawGridK->FitInto(QRect(area.x() + (area.width() - width) / 2, area.y(), width, height));
  if (marker_) marker_->Place();
}

bool KMapPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == gridArea_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move))
    FitGrid();
  return ConfigPage::eventFilter(watched, event);
}

void KMapPage::LiveTick() {
  const std::optional<liverecord::LiveValues>& live = Host().Live();
  if (!live) return;
  LiveCursorMemory& shared = Host().CursorMemory();
  if (!vehicle::CursorDue({shared.speed, shared.unchangedTicks, lastPetrolMs_}, live->rpm,
                          live->petrolMs))
    return;
  marker_->Show({static_cast<double>(live->rpm), live->petrolMs,
                 (live->status & liverecord::kOnGasBit) != 0});
}

void KMapPage::ButtonTaraturaClick() {
  TStreamDati& data = Data();
  if (data.GetOption(kOptionPcSwitch) != 0) {
    data.SetOption(kOptionPcSwitch, false);
  } else {
    // The commanded fuel starts as the one the engine runs on now.
    const std::optional<liverecord::LiveValues>& live = Host().Live();
    data.SetOption(kOptionPcFuelGas, live && (live->status & liverecord::kOnGasBit) != 0);
    data.SetOption(kOptionPcSwitch, true);
  }
  // The caption and the fuel button follow what the unit holds: a refusal changes neither.
  const bool on = data.GetOption(kOptionPcSwitch) != 0;
  ButtonTaratura->setText(Text(on ? kTextPcSwitchEnd : kTextPcSwitchStart));
  ButtonCommutatore->setVisible(on);
  window()->repaint();
  Host().Services().clock.Sleep(kPcSwitchWaitMs);
}

void KMapPage::ButtonCommutatoreClick() {
  TStreamDati& data = Data();
  data.SetOption(kOptionPcFuelGas, data.GetOption(kOptionPcFuelGas) == 0);
  Host().Services().clock.Sleep(kFuelSwitchWaitMs);
}

void KMapPage::EndPcSwitch() {
  if (Data().GetOption(kOptionPcSwitch) != 0) ButtonTaraturaClick();
}

// However the dialog closes, the axes may have changed: new boundaries, the grid drawn again.
void KMapPage::ButtonModificaRifTarClick() {
  {
    TFormCentriCelleK references(Host().Services(), this);
    references.exec();
  }
  TakeAxes();
}
