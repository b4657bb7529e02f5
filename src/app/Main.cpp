/*
 * Builds and runs the tool's main window: a full-screen page of captions that acts as the label
 * menu, a menu bar and a status bar. The constructor creates the connection, the unit records, the
 * reprogramming window, the captions and the menus. The first show sets the firmware folder and
 * builds the language menus. The first paint schedules FirstIdle, which offers left recordings and
 * then tries to connect. Keys and the captions' event filter move LabelMenu's selection and run
 * commands, and PaintLabels recolours the captions. Notifications arrive as kMsgNotify events and
 * update the status bar and the connection actions.
 */
#include "app/Main.h"

#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <QTranslator>

#include "app/MainStatusBar.h"
#include "app/Splash.h"
#include "app/StartupLog.h"
#include "bindings/ConfigBaseLibrary.h"
#include "bindings/Personalisation.h"
#include "contracts/ResourcesExports.h"
#include "contracts/UnitOptions.h"
#include "l10n/TextIds.h"
#include "link/EcuIdentity.h"
#include "link/Iodata.h"
#include "monitor/LeftRecordings.h"
#include "persistence/EcuConnection.h"
#include "persistence/TemporaryFiles.h"
#include "persistence/UnitRecords.h"
#include "platform/Dialogs.h"
#include "platform/WindowMessages.h"
#include "reprogram/Scaricafile.h"
#include "vehicle/comparison/WriteDescriptions.h"
#include "windowkit/NotConnectedWarning.h"
#include "windowkit/ScreenScaling.h"
#include "windowkit/WindowPlacement.h"

namespace {

// The label menu, in its order. A window that joins the tool gives its row a command and
// LabelEnabled::Always; rows without one are shown greyed and do nothing.
struct LabelDesign {
  // Object name given to the caption's label.
  const char* name;
  int textId;
  // A null member here becomes an empty command, and LabelMenu never enables a row without one.
  void (TFormMain::*command)();
  LabelEnabled enabledWhen;
};
constexpr LabelDesign kLabels[] = {
    {"LabelConfig", kTextLabelConfig, &TFormMain::ActionConfExecute, LabelEnabled::Always},
    {"LabelVisualizza", kTextLabelView, &TFormMain::ActionVisualizzaExecute, LabelEnabled::Always},
    {"LabelDiagnosi", kTextLabelDiagnosis, &TFormMain::ActionDiagnosiExecute, LabelEnabled::Always},
    {"LabelTara", kTextLabelCalibration, &TFormMain::ActionTaraExecute, LabelEnabled::Always},
    {"LabelSalva", kTextLabelSave, &TFormMain::ActionSalvaConfExecute, LabelEnabled::Always},
    {"LabelCarica", kTextLabelLoad, &TFormMain::ActionApriConfExecute, LabelEnabled::Always},
    {"LabelRiprogramma", kTextLabelReprogram, &TFormMain::ActionProgrammaExecute,
     LabelEnabled::Always},
    {"LabelTermina", kTextLabelExit, &TFormMain::ActionEsciExecute, LabelEnabled::Always},
};
// The table and the class's caption count must agree, since labels_ is indexed by both.
static_assert(std::size(kLabels) == TFormMain::kMenuLabelCount);

constexpr char kBrandText[] = "ZIVIZ";
constexpr int kSplashMs = 2000;
// Resolved against the folder that was current when the window was built, at its first show.
constexpr char kFirmwareFolder[] = "Firmware";  // below the start folder

// Window background; the next three are the selected caption, the enabled captions and titles, and
// the disabled captions.
constexpr const char* kSkyBlue = "#a6caf0";
constexpr const char* kLime = "#00ff00";
constexpr const char* kWhite = "#ffffff";
constexpr const char* kGrey = "#7f8fa0";

}  // namespace

// The current directory is taken as the start folder here, once, before anything the window does
// can change it.
TFormMain::TFormMain(const QString& appName, const WindowServices& services,
                     const ConfigBaseLibrary& configBase, QWidget* parent)
    : QMainWindow(parent),
      appName_(appName),
      services_(services),
      configBase_(configBase),
      startFolder_(QDir::currentPath()),
      wait_(this) {
  setObjectName(QStringLiteral("FormMain"));
  setWindowTitle(appName);
  setStyleSheet(QStringLiteral("QMainWindow { background-color: %1; }").arg(kSkyBlue));
  auto* splash =
      new TFormSplash(QPixmap::fromImage(QImage::fromData(services_.personalisation.ResourceBytes(
                          kResourceKindBitmap, kBitmapSplash))),
                      this);
  splash->show();
  // The splash is a child of this window and is deleted after kSplashMs through deleteLater; the
  // timer is tied to the splash, so it is dropped if the splash goes first.
  QTimer::singleShot(kSplashMs, splash, [splash] { splash->deleteLater(); });
  TemporaryFiles::RemoveLeftovers();

  // The window itself is the connection's view, so the connection can report to it.
  connection_ =
      std::make_unique<EcuConnection>(services_.data, services_.personalisation, configBase,
                                      static_cast<ConnectionView&>(*this), services_.dialogs);
  records_ = std::make_unique<records::UnitRecords>(
      services_.data, services_.dialogs, startFolder_, appName_,
      [&data = services_.data](const datastore::UnitWrite& write) {
        return vehicle::DescribeWrite(data, write);
      });
  records_->Install();
  formScarica_ = std::make_unique<TFormScarica>(this, services_);
  // Read before the captions and the status bar are built, because both use it.
  scale_ = PrimaryScreenScaleFactor();
  setCentralWidget(new QWidget(this));
  BuildLabels();
  BuildMenus();
  // Runs after the captions and menus exist, so they are sized together with the window.
  PlaceFullScreen(this, kDesignSize);
  // After the scaling pass: the bar scales its panel widths itself, and a second pass would
  // scale them again.
  statusBar_ = new MainStatusBar(scale_, this);
  setStatusBar(statusBar_);
  // The status bar and connection actions start out showing the link as it is now.
  ShowLinkState(IsConnected());
}

TFormMain::~TFormMain() {
  // Runs before the members, records_ among them, are destroyed, and leaves the shared data with
  // empty unit-record hooks.
  services_.data.SetUnitRecordHooks({});
}

// Creates the title, the brand label and one caption per kLabels row, so a caption's index in
// labels_, its menu position and its table row are the same. Texts are registered with texts_ by
// id.
void TFormMain::BuildLabels() {
  QWidget* page = centralWidget();
  labelTitle_ = new QLabel(page);
  labelTitle_->setObjectName(QStringLiteral("LabelMenu"));
  texts_.Add(labelTitle_, kTextMenuTitle);
  labelBrand_ = new QLabel(QString::fromLatin1(kBrandText), page);
  labelBrand_->setObjectName(QStringLiteral("LabelMenu1"));
  std::vector<LabelMenuRow> rows;
  for (const LabelDesign& design : kLabels) {
    std::function<void()> command;
    // The command captures this window, so the menu must not outlive it.
    if (design.command != nullptr) command = [this, run = design.command] { (this->*run)(); };
    rows.push_back({design.textId, std::move(command), design.enabledWhen});
  }
  menu_ = LabelMenu(std::move(rows));
  for (int position = 0; position < menu_.Count(); ++position) {
    auto* label = new QLabel(page);
    label->setObjectName(QString::fromLatin1(kLabels[position].name));
    // Enabled state is fixed once here; PaintLabels greys disabled captions from it.
    label->setEnabled(menu_.Enabled(position));
    // Mouse tracking lets MouseMove reach eventFilter without a pressed button, so hovering moves
    // the selection.
    label->setMouseTracking(true);
    label->installEventFilter(this);
    texts_.Add(label, menu_.Row(position).textId);
    labels_.push_back(label);
  }
}

// Sizes every caption to its text, then aligns all of them on one left edge that centres the
// widest caption. The column's tops come from LabelMenu::Tops, and the title sits just above the
// first caption, never above the page's top.
void TFormMain::LayoutLabels() {
  QWidget* page = centralWidget();
  int widest = 0;
  for (QLabel* label : labels_) {
    label->adjustSize();
    // The widest caption sets the shared left edge, so the column is left-aligned and centred as a
    // block.
    widest = std::max(widest, label->width());
  }
  labelTitle_->adjustSize();
  labelBrand_->adjustSize();
  const int screenWidth = width();
  const std::vector<int> tops =
      LabelMenu::Tops(static_cast<int>(labels_.size()), labels_[LabelConfig]->height(),
                      labelTitle_->height(), page->height());
  const int left = LabelMenu::Left(screenWidth, widest);
  for (std::size_t i = 0; i < labels_.size(); ++i) labels_[i]->move(left, tops[i]);
  labelTitle_->move(LabelMenu::Left(screenWidth, labelTitle_->width()),
                    std::max(0, tops.front() - labelTitle_->height()));
  // The brand sits 8 units from the top-left corner, scaled: at scale 1.5 it lands at (12, 12).
  labelBrand_->move(static_cast<int>(8 * scale_), static_cast<int>(8 * scale_));
}

// Recolours every caption from the current selection. A disabled caption stays grey even when
// selected; the selected enabled caption is drawn in lime and underlined, and the others in white.
void TFormMain::PaintLabels() {
  for (std::size_t i = 0; i < labels_.size(); ++i) {
    QLabel* label = labels_[i];
    const bool selected = static_cast<int>(i) == menu_.Selected();
    const char* colour = !label->isEnabled() ? kGrey : (selected ? kLime : kWhite);
    label->setStyleSheet(QStringLiteral("color: %1; text-decoration: %2;")
                             .arg(QLatin1String(colour),
                                  selected ? QStringLiteral("underline") : QStringLiteral("none")));
  }
  labelTitle_->setStyleSheet(QStringLiteral("color: %1;").arg(kWhite));
  labelBrand_->setStyleSheet(QStringLiteral("color: %1;").arg(kWhite));
}

// A text id of 0 leaves the text to the caller, a null command leaves the action unconnected, and
// a null menu leaves adding it to the caller.
QAction* TFormMain::AddAction(QMenu* menu, int textId, const char* name,
                              void (TFormMain::*command)()) {
  auto* action = new QAction(this);
  action->setObjectName(QString::fromLatin1(name));
  if (textId > 0) texts_.Add(action, textId);
  if (command != nullptr) connect(action, &QAction::triggered, this, command);
  if (menu != nullptr) menu->addAction(action);
  return action;
}

// Menus are created with empty titles because texts_ supplies their translated text. Several
// actions are created hidden, with their object names only.
void TFormMain::BuildMenus() {
  QMenuBar* bar = menuBar();
  QMenu* file = bar->addMenu(QString());
  texts_.Add(file->menuAction(), kTextMenuFile);
  AddAction(file, kTextMenuOpen, "ActionApri", nullptr)->setVisible(false);
  AddAction(file, kTextMenuSave, "ActionSalva", &TFormMain::ActionSalvaExecute)->setVisible(false);
  QAction* notepad = AddAction(file, 0, "ActionBloccoNote", nullptr);
  notepad->setText(QStringLiteral("Apri configurazione in &blocco note..."));
  notepad->setVisible(false);
  AddAction(file, kTextCompareMenu, "ActionConfronta", &TFormMain::ActionConfrontaExecute);
  AddAction(file, kTextRestorePointsMenu, "ActionPuntiRipristino",
            &TFormMain::ActionPuntiRipristinoExecute);
  AddAction(file, kTextInstallationReportMenu, "ActionRapporto", &TFormMain::ActionRapportoExecute);
  file->addSeparator();
  AddAction(file, kTextMenuExit, "ActionEsci", &TFormMain::ActionEsciExecute);

  QMenu* link = bar->addMenu(QString());
  texts_.Add(link->menuAction(), kTextMenuConnection);
  ActionConnetti =
      AddAction(link, kTextMenuConnect, "ActionConnetti", &TFormMain::ActionConnettiExecute);
  ActionConnetti->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  ActionDisconnetti = AddAction(link, kTextMenuDisconnect, "ActionDisconnetti",
                                &TFormMain::ActionDisconnettiExecute);
  ActionDisconnetti->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
  // Stays disabled until ShowLinkState reports a connection.
  ActionDisconnetti->setEnabled(false);
  ActionResetCentralina = AddAction(link, kTextMenuResetUnit, "ActionResetCentralina", nullptr);
  ActionResetCentralina->setVisible(false);
  ActionResetCentralina->setEnabled(false);

  QMenu* settings = bar->addMenu(QString());
  texts_.Add(settings->menuAction(), kTextMenuSettings);
  languageMenu_ = settings->addMenu(QString());
  languageMenu_->setObjectName(QStringLiteral("MenuSelLingua"));
  texts_.Add(languageMenu_->menuAction(), kTextLanguageMenu);
  QAction* modifications = settings->addAction(QStringLiteral("Language modifications"));
  modifications->setVisible(false);
  // Hidden information items, kept up to date (RefreshInformation).
  for (const char* caption : {"Versione firmware", "Versione software", "Versione crittografia",
                              "Versione pc", "Data ultimo scarico"}) {
    QMenu* item = settings->addMenu(QString::fromLatin1(caption));
    item->menuAction()->setVisible(false);
    informationItems_.push_back(item->addAction(QString()));
  }
  // Index 2 is the third item; its text is fixed rather than refreshed.
  informationItems_[2]->setText(QStringLiteral("Microsoft Enhanced Cryptographic Provider"));
  QMenu* serial = settings->addMenu(QStringLiteral("&SN"));
  serial->setObjectName(QStringLiteral("MenuSN"));
  serial->menuAction()->setVisible(services_.personalisation.HasFeature({512}));
  injectorSummary_ = serial->addAction(QString());
  injectorSummary_->setObjectName(QStringLiteral("MenuIniettore"));

  QMenu* help = bar->addMenu(QString());
  texts_.Add(help->menuAction(), kTextMenuHelp);
  AddAction(help, kTextMenuAbout, "ActionAbout", &TFormMain::ActionAboutExecute);

  QAction* internet =
      AddAction(nullptr, kTextMenuInternet, "ActionInternet", &TFormMain::ActionInternetExecute);
  // Added to the bar itself, so it shows as a top-level item rather than inside a menu.
  bar->addAction(internet);
  internet->setVisible(!services_.personalisation.HasFeature({32, 1024}));

  // Esc closing one of the bar's menus gives the keys back to the label menu (see eventFilter).
  for (QMenu* top : {file, link, settings, help}) top->installEventFilter(this);

  popupMenu_ = new QMenu(this);
  popupMenu_->setObjectName(QStringLiteral("MenuPopup"));
  // A right click opens the popup menu at the click's screen position.
  setContextMenuPolicy(Qt::CustomContextMenu);
  connect(this, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { popupMenu_->popup(mapToGlobal(at)); });
}

// Restores and raises the window when asked to by another copy of the program.
void TFormMain::BringToFront() {
  qCInfo(lcStartup) << "brought to the front by another copy";
  if (isMinimized()) showNormal();
  show();
  raise();
  activateWindow();
  // A modal window that was active over the main window comes back on top of it.
  if (QWidget* modal = QApplication::activeModalWidget(); modal != nullptr && modal != this) {
    modal->raise();
    modal->activateWindow();
  }
}

// Everything after the guard runs on the first show only.
void TFormMain::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  if (firstShown_) return;
  firstShown_ = true;
  formScarica_->SetFirmwareFolder(
      QDir(startFolder_).filePath(QString::fromLatin1(kFirmwareFolder)));
  BuildLanguageMenus();
  // Sets the caption back to the application name.
  setWindowTitle(appName_);
}

// Runs once, from the first paint event; see event().
void TFormMain::FirstPainted() {
  firstPainted_ = true;
  qCInfo(lcStartup) << "main window painted";
  // The search for the unit blocks this thread for as long as ports stay silent: it starts at
  // the first idle moment after the window's first picture went to the screen, never before.
  QTimer::singleShot(0, this, &TFormMain::FirstIdle);
}

// Offers the left recordings, then tries to connect, and shows the not-connected warning only when
// the attempt failed.
void TFormMain::FirstIdle() {
  // Before the search for the unit, which may keep this thread busy for a while.
  OfferLeftRecordings(services_.dialogs, services_.data.Translator, startFolder_, appName_);
  ActionConnettiExecute();
  qCInfo(lcStartup) << "first connection:" << (IsConnected() ? "connected" : "not connected");
  if (IsConnected()) return;
  services_.dialogs.ShowMessage(NotConnectedWarning(services_.data.Translator), appName_,
                                MessageIcon::Error);
}

void TFormMain::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  LayoutLabels();
}

// The captions are repainted only when the selection actually moved. Return and Enter run the
// selected caption, and other keys go to the base window.
void TFormMain::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Up:
      if (menu_.Up()) PaintLabels();
      return;
    case Qt::Key_Down:
      if (menu_.Down()) PaintLabels();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      RunSelectedLabel();
      return;
    default:
      QMainWindow::keyPressEvent(e);
  }
}

// Handles two kinds of watched object: the bar's menus for the Escape behaviour, and the captions
// for hover and click.
bool TFormMain::eventFilter(QObject* watched, QEvent* e) {
  // Qt leaves the bar in keyboard mode once Esc closes a menu opened from it, so the arrow keys
  // would still walk the bar (Up opens the menu at its last item: Exit). A second Esc, sent once
  // the menu has closed, leaves that mode and returns the focus to the window.
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape &&
      qobject_cast<QMenu*>(watched) != nullptr) {
    // Posted with no delay, so it runs after the menu has handled its own Escape and closed; it is
    // tied to the bar, so it is dropped if the bar is gone.
    QTimer::singleShot(0, menuBar(), [bar = menuBar()] {
      QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
      QCoreApplication::sendEvent(bar, &escape);
    });
  }
  // After the Escape handling the event still falls through, so the menu itself also sees its
  // Escape.
  const auto at = std::find(labels_.begin(), labels_.end(), watched);
  if (at != labels_.end()) {
    const int position = static_cast<int>(at - labels_.begin());
    if (e->type() == QEvent::Enter || e->type() == QEvent::MouseMove) {
      if (menu_.Selected() != position) {
        menu_.Select(position);
        PaintLabels();
      }
    } else if (e->type() == QEvent::MouseButtonRelease) {
      menu_.Select(position);
      menu_.Run(position);
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, e);
}

// The custom notification type goes to WMNotify and counts as handled. A paint is noticed only
// after the base class has handled it, and only the first one calls FirstPainted.
bool TFormMain::event(QEvent* e) {
  if (e->type() == static_cast<QEvent::Type>(kMsgNotify)) {
    WMNotify(static_cast<const WindowMessageEvent&>(*e));
    return true;
  }
  const bool handled = QMainWindow::event(e);
  if (e->type() == QEvent::Paint && !firstPainted_) FirstPainted();
  return handled;
}

// Dispatches on the message's LParam; values it does not know are ignored.
void TFormMain::WMNotify(const WindowMessageEvent& message) {
  switch (message.LParam()) {
    case kNotifyLinkClosed:
      ShowLinkState(false);
      RefreshInformation();
      break;
    case kNotifyLinkOpened:
      ShowLinkState(true);
      RefreshInformation();
      break;
    case kNotifyTitleChanged:
      statusBar_->SetPanelText(MainStatusBar::Title, TitlePanelText());
      break;
    case kNotifyConnectAgain:
      // Reconnects at once unless the data asks for the reconnection to be put off.
      if (!services_.data.DeferConnectAgain()) ActionConnettiExecute();
      break;
    case kNotifySaveRequest:
      ActionSalvaExecute();
      break;
    case kNotifyFuelChanged:
      statusBar_->SetPanelText(MainStatusBar::Fuel, FuelText());
      break;
    default:
      break;
  }
}

void TFormMain::ShowConnectionPanel(bool connected) {
  statusBar_->SetConnected(connected);
  statusBar_->SetPanelText(MainStatusBar::Connection,
                           Text(connected ? kTextConnected : kTextNotConnected));
}

// When connected, the firmware panel shows major.minor from the identity bytes: bytes 4 and 8 read
// as "4.8". When not connected, that panel is blanked. In both cases Connect is enabled only while
// disconnected, and Disconnect and Reset only while connected.
void TFormMain::ShowLinkState(bool connected) {
  ShowConnectionPanel(connected);
  if (connected) {
    const auto& identity = services_.data.EcuIdentity();
    statusBar_->SetPanelText(MainStatusBar::Title, TitlePanelText());
    statusBar_->SetPanelText(
        MainStatusBar::Firmware,
        Text(kTextFirmwareVersion) + QStringLiteral(": %1.%2")
                                         .arg(identity[identity::kFirmwareMajorByte])
                                         .arg(identity[identity::kFirmwareMinorByte]));
    statusBar_->SetPanelText(MainStatusBar::Fuel, FuelText());
  } else {
    statusBar_->SetPanelText(MainStatusBar::Firmware, QString());
  }
  ActionConnetti->setEnabled(!connected);
  ActionDisconnetti->setEnabled(connected);
  ActionResetCentralina->setEnabled(connected);
}

// Rebuilds the connection and title panels from the current state and asks the bar to repaint.
void TFormMain::RepaintStatusBar() {
  ShowConnectionPanel(IsConnected());
  statusBar_->SetPanelText(MainStatusBar::Title, TitlePanelText());
  statusBar_->update();
}

QString TFormMain::TitlePanelText() const {
  return Text(kTextConfig) + QStringLiteral(": ") + ConfigTitle();
}

// A configuration whose transfer failed half-way is a mixture: it has no title to show.
QString TFormMain::ConfigTitle() const {
  if (!services_.data.ConfigurationComplete()) return {};
  // The stored title is converted from the code page to a QString.
  return services_.data.Translator.FromCodePage(services_.data.GetConfigTitle());
}

// A nonzero natural-gas option selects the natural-gas text; zero selects LPG.
QString TFormMain::FuelText() const {
  return Text(services_.data.GetOption(datastore::kOptionNaturalGas) != 0 ? kTextNaturalGas
                                                                          : kTextLpg);
}
