#include "vehicle/window/FormConfig.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/TextIds.h"
#include "link/Iodata.h"
#include "link/LiveRecord.h"
#include "platform/Dialogs.h"
#include "platform/WindowMessages.h"
#include "vehicle/mapgrid/FormModMappa.h"
#include "vehicle/window/ConfigTabBar.h"
#include "vehicle/window/LiveBarPanel.h"
#include "windowkit/CommandButton.h"
#include "windowkit/NotConnectedWarning.h"
#include "windowkit/ScreenScaling.h"
#include "windowkit/WindowPlacement.h"

// The window's construction, its showing and closing, the live bar's tick and the reset; the
// tabs, the keys and the page host are in FormConfigKeys.cpp.

namespace {

const QColor kBlue(0x00, 0x00, 0xFF);
constexpr int kResetStripHeight = 30;

// The window's design font, bold blue Arial, on one control.
void UseDesignLook(QWidget& control) {
  control.setFont(LiveBarPanel::DesignFont());
  QPalette blue = control.palette();
  blue.setColor(QPalette::WindowText, kBlue);
  blue.setColor(QPalette::Text, kBlue);
  control.setPalette(blue);
}

}  // namespace

TFormConfig::TFormConfig(QWidget* owner, const WindowServices& services,
                         const ConfigBaseLibrary& configBase, std::function<void()> resetFromPc,
                         const PageFactory& pages)
    : QDialog(owner),
      services_(services),
      configBase_(configBase),
      resetFromPc_(std::move(resetFromPc)),
      liveBar_(vehicle::LiveBarTextsOf(services.Translator()), QLocale()),
      refresh_(services.data, kRefreshMs, kLiveCode, [this] { TimerDatiTimer(); }) {
  setObjectName(QStringLiteral("FormConfig"));
  setFont(LiveBarPanel::DesignFont());
  QPalette blue = palette();
  blue.setColor(QPalette::WindowText, kBlue);
  setPalette(blue);
  BuildControls();
  BuildMenu();
  // Scales itself to the screen as it is created.
  FormModMappa = new TFormModMappa(this);
  pages_ = pages(*this, stack_);
  for (ConfigPage* page : pages_) stack_->addWidget(page);
  // Set on every control of the pages one by one: the main window's style sheet stops fonts and
  // colours from being inherited, and the scaling below scales only fonts set explicitly.
  for (ConfigPage* page : pages_) {
    for (QWidget* control : page->findChildren<QWidget*>()) UseDesignLook(*control);
  }
  // The design hides these three until the window is first shown.
  for (vehicle::ConfigTab tab :
       {vehicle::ConfigTab::Emissions, vehicle::ConfigTab::KMap, vehicle::ConfigTab::Corrections})
    PageControl->SetTabVisible(static_cast<int>(tab), false);
  PageControl->SetCurrentIndex(static_cast<int>(vehicle::ConfigTab::ChangeOver));
  connect(PageControl, &ConfigTabBar::CurrentChanged, this,
          [this](int index) { PageControlChange(index); });
  PageControl->SetTabRequest(
      [this](int index) { SelectTab(static_cast<vehicle::ConfigTab>(index)); });

  const int designHintDistance = LabelLimite->x();
  GiveControlsTheWindowFont(this);  // the menu bar, the reset strip
  PlaceFullScreen(this, kDesignSize);
  const double scale = PrimaryScreenScaleFactor();
  ScaleIndicators(this, scale);
  limitHintDistance_ = static_cast<int>(designHintDistance * scale);
  lastScreenWidth_ = ScreenWidth();
  PageControl->SetTabExtent(static_cast<int>(ConfigTabBar::kDesignTabExtent * scale));
  PageControl->setFont(ConfigTabBar::CaptionFont(lastScreenWidth_));
  PanelBarra->RememberBankLefts();
  TranslateTexts();
}

TFormConfig::~TFormConfig() {
  if (qApp != nullptr) qApp->removeEventFilter(this);
}

void TFormConfig::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  PanelBarra = new LiveBarPanel(this);
  PanelBarra->AddTexts(texts_);
  layout->addWidget(PanelBarra);
  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  auto* left = new QVBoxLayout;
  left->setSpacing(0);
  stack_ = new QStackedWidget(this);
  stack_->setObjectName(QStringLiteral("PageStack"));
  left->addWidget(stack_, 1);
  auto* strip = new QWidget(this);
  strip->setFixedHeight(kResetStripHeight);
  BuildResetStrip(strip);
  left->addWidget(strip);
  row->addLayout(left, 1);
  PageControl = new ConfigTabBar(this);
  row->addWidget(PageControl);
  layout->addLayout(row, 1);

  // Moved beside the focused edit; in the design it stands this far right of EditGiriCambio.
  LabelLimite = new QLabel(this);
  LabelLimite->setObjectName(QStringLiteral("LabelLimite"));
  LabelLimite->setGeometry(90, 0, 100, 18);
  // The fields' look, set here: the main window's style sheet passes none on.
  UseDesignLook(*LabelLimite);
  LabelLimite->hide();
}

void TFormConfig::BuildResetStrip(QWidget* strip) {
  const QRect place(8, 2, 420, kResetStripHeight - 4);
  ButtonReset = new CommandButton(strip);
  ButtonReset->setObjectName(QStringLiteral("ButtonReset"));
  ButtonReset->setGeometry(place);
  texts_.Add(ButtonReset, kTextResetToBase);
  connect(ButtonReset, &QPushButton::clicked, this, [this] { ButtonResetClick(); });
  // Lies over the button with the button's caption and runs the same command.
  LabelReset = new QLabel(strip);
  texts_.Add(LabelReset, kTextResetToBase);
  LabelReset->setObjectName(QStringLiteral("LabelReset"));
  LabelReset->setGeometry(place);
  LabelReset->setFrameStyle(QFrame::Panel | QFrame::Raised);
  LabelReset->setAlignment(Qt::AlignCenter);
  LabelReset->setAutoFillBackground(true);
  LabelReset->setFont(LiveBarPanel::DesignFont());
  LabelReset->setCursor(Qt::PointingHandCursor);
  LabelReset->installEventFilter(this);
}

void TFormConfig::BuildMenu() {
  auto* bar = new QMenuBar(this);
  layout()->setMenuBar(bar);
  MenuConfigurazione = bar->addMenu(QString());
  MenuConfigurazione->setObjectName(QStringLiteral("MenuConfigurazione"));
  texts_.Add(MenuConfigurazione, kTextMenuConfiguration);
  MenuEsci = MenuConfigurazione->addAction(QString());
  MenuEsci->setObjectName(QStringLiteral("MenuEsci"));
  // The key preview closes on Escape; the menu only names the key. A real shortcut would also
  // fire while the menu is open, where Escape should just close the menu.
  texts_.Add(MenuEsci, kTextMenuConfigExit, [action = MenuEsci](const QString& text) {
    action->setText(text + QStringLiteral("\tEsc"));
  });
  connect(MenuEsci, &QAction::triggered, this, [this] { MenuEsciClick(); });
}

void TFormConfig::TranslateTexts() {
  TTranslator& translator = services_.Translator();
  texts_.Relabel(translator);
  QStringList captions;
  for (int tab = 0; tab < vehicle::kConfigTabCount; ++tab)
    captions << vehicle::TabCaptionText(translator, static_cast<vehicle::ConfigTab>(tab));
  PageControl->SetCaptions(captions);
  liveBar_.SetTexts(vehicle::LiveBarTextsOf(translator));
  FormModMappa->TranslateTexts(translator);
  for (ConfigPage* page : pages_) page->TranslateTexts();
}

void TFormConfig::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!e->spontaneous()) FormShow();
}

void TFormConfig::FormShow() {
  closing_ = false;
  qApp->installEventFilter(this);
  services_.data.SetOfflineWriteNotice([this] { WarnNotConnected(); });
  LayOutBanks();
  pages_[static_cast<std::size_t>(ActiveTab())]->ShowStep();
  for (int tab = 0; tab < vehicle::kConfigTabCount; ++tab) PageControl->SetTabVisible(tab, true);
  LayOutTabs();
  if (services_.data.LinkUp())
    PanelBarra->Show(liveBar_.Tick(std::nullopt, vehicle::LiveBarFactsOf(services_.data)));
  else
    PanelBarra->ShowNotAvailable(Text(kTextNotAvailable));
  refresh_.Start();
}

void TFormConfig::TimerDatiTimer() {
  TStreamDati& data = services_.data;
  if (data.LinkUp()) {
    const vehicle::LiveBarFacts facts = vehicle::LiveBarFactsOf(data);
    const liverecord::LiveFacts decode{data.GetTimeUnit(), data.TempRidCurve(),
                                       data.TempMotCurve()};
    live_ = liverecord::DecodeLiveRecord(data.GetLiveRecord(), decode);
    PanelBarra->Show(liveBar_.Tick(live_, facts));
  } else {
    live_.reset();
    PanelBarra->ShowNotAvailable(Text(kTextNotAvailable));
  }
  // The new probe type's defaults go to the unit on the first tick after the change.
  FinishEmulationRefresh();
  pages_[static_cast<std::size_t>(ActiveTab())]->LiveTick();
}

void TFormConfig::FinishEmulationRefresh() {
  if (!emulationRefreshPending_) return;
  emulationRefreshPending_ = false;
  if (services_.data.LinkUp()) services_.data.ApplyCode4Defaults();
  for (ConfigPage* page : pages_) page->EmulationRefresh(false);
}

// Every write of one action (a value, a strategy's pair, a block of cells) finds the link closed
// alike: the warning is given once, when the action is over.
void TFormConfig::WarnNotConnected() {
  if (notConnectedWarningQueued_) return;
  notConnectedWarningQueued_ = true;
  QTimer::singleShot(0, this, [this] {
    notConnectedWarningQueued_ = false;
    services_.dialogs.ShowMessage(NotConnectedWarning(services_.Translator()), Caption(),
                                  MessageIcon::Error);
  });
}

void TFormConfig::MenuEsciClick() {
  close();
}

void TFormConfig::ButtonResetClick() {
  {
    const LongOperation pause(*this);
    // The reset closes and opens the link itself and says what went wrong.
    services_.data.SetOfflineWriteNotice({});
    if (resetFromPc_) resetFromPc_();
    services_.data.SetOfflineWriteNotice([this] { WarnNotConnected(); });
    MapsChangedElsewhere();
    // The reconnection of the reset hands the refresh to the data store: take it back.
    services_.data.SetLiveCode(kLiveCode);
    services_.data.TimerIO.stop();
    PanelBarra->Show(liveBar_.Tick(std::nullopt, vehicle::LiveBarFactsOf(services_.data)));
    LayOutBanks();
  }
  pages_[static_cast<std::size_t>(vehicle::ConfigTab::ChangeOver)]->ShowStep();
}

void TFormConfig::done(int result) {
  if (closing_) return;
  if (!MayLeaveActiveTab()) return;
  closing_ = true;
  qApp->removeEventFilter(this);
  LabelLimite->hide();
  // A probe type changed just before closing still gets its defaults, in the unit it was
  // changed in: nothing stays pending for the next showing, perhaps on another unit.
  FinishEmulationRefresh();
  refresh_.Stop();
  services_.data.SetOfflineWriteNotice({});
  for (ConfigPage* page : pages_) page->WindowClosed();
  QDialog::done(result);
}

bool TFormConfig::event(QEvent* e) {
  if (e->type() == static_cast<QEvent::Type>(kMsgNotify)) {
    const std::intptr_t lParam = static_cast<const WindowMessageEvent&>(*e).LParam();
    if (refresh_.LinkNotice(lParam)) {
      if (lParam == kNotifyLinkClosed) PanelBarra->ShowNotAvailable(Text(kTextNotAvailable));
      return true;
    }
  }
  return QDialog::event(e);
}

bool TFormConfig::eventFilter(QObject* watched, QEvent* e) {
  if (watched == LabelReset && e->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    ButtonResetClick();
    return true;
  }
  if (e->type() == QEvent::KeyPress && isVisible()) {
    auto* target = qobject_cast<QWidget*>(watched);
    if (target != nullptr && target->window() == this &&
        WindowKeyDown(target, static_cast<QKeyEvent&>(*e)))
      return true;
  }
  return QDialog::eventFilter(watched, e);
}

void TFormConfig::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  LayOutTabs();
}

void TFormConfig::LayOutBanks() {
  TStreamDati& data = services_.data;
  PanelBarra->LayOutBanks(data.HasTwoProbes(), data.ProbeConfigFlag(), data.EcuModel());
}

QString TFormConfig::Text(int id) const {
  return services_.Translator().GetStringCP(id, nullptr);
}

// The maps with live cursors and the emission tab's return-to-petrol box come with their tabs;
// until then there is nothing of theirs to lay out.
void TFormConfig::RecomputeMapCursors() {
  for (ConfigPage* page : pages_) page->MapAxesChanged();
}

void TFormConfig::MapsChangedElsewhere() {
  for (ConfigPage* page : pages_) page->ForgetMapEdits();
}

void TFormConfig::ShowReturnToPetrol(bool shown) {
  for (ConfigPage* page : pages_) page->ReturnToPetrolShown(shown);
}

void TFormConfig::StartEmulationRefresh() {
  emulationRefreshPending_ = true;
  for (ConfigPage* page : pages_) page->EmulationRefresh(true);
}

// The advanced injection sequence no longer fits a changed engine layout: switched off in the
// unit and its sequence reset, as unchecking the petrol tab's box does. Nothing happens when it
// was already off.
void TFormConfig::ClearSequenceChange() {
  TStreamDati& data = services_.data;
  if (data.GetPetrolOption() == 0) return;
  bool handled = false;
  for (ConfigPage* page : pages_) handled = page->SequenceLayoutChanged() || handled;
  if (handled) return;
  const LongOperation busy(*this);
  data.SetPetrolOption(false);
  data.ResetSequence();
}
