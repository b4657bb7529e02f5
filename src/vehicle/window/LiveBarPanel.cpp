/*
 * Builds the live bar from constant tables: five raised panels on the bar, then labels placed
 * inside them at their design geometry and found again later by object name through Label. The
 * captions are handed to ControlTexts for translation. The readings take their text from a
 * LiveBarFrame in Show, or the not-available text in ShowNotAvailable. RememberBankLefts must run
 * before LayOutBanks, which with one probe centres the bank 1 times between the two remembered
 * columns. Every colour comes from ScreenColour against the bar's palette.
 */
#include "vehicle/window/LiveBarPanel.h"

#include <QLabel>
#include <utility>

#include "l10n/TextIds.h"
#include "vehicle/common/BarColours.h"
#include "windowkit/ControlTexts.h"

using vehicle::BarColour;

namespace {

// With two probes, LayOutBanks still hides the second lambda when `model` equals this value,
// unless probeConfigFlag is set.
constexpr int kModelWithoutSecondLambdaCaption = 50;
constexpr int kFontPixels = 13;

// The readings, in the design's places on an 800-pixel-wide screen (panel, name, geometry).
struct Place {
  const char* panel;
  const char* name;
  QRect design;
};
// Panels have no owning panel; they go straight onto the bar.
constexpr Place kPanels[] = {
    {nullptr, "PanelStato", {2, 0, 160, 75}},    {nullptr, "PanelTps", {164, 0, 236, 75}},
    {nullptr, "PanelLambda", {402, 0, 150, 75}}, {nullptr, "PanelTemp", {554, 0, 130, 75}},
    {nullptr, "PanelArr", {686, 0, 112, 75}},
};
// Each label's panel name must match a name in kPanels, since the constructor looks the panel up
// by that name.
constexpr Place kLabels[] = {
    {"PanelStato", "LabGas", {4, 2, 152, 22}},
    {"PanelStato", "LabCutoff", {4, 26, 72, 22}},
    {"PanelStato", "LabOpenLoop", {78, 26, 78, 22}},
    {"PanelStato", "LabelMapSensor", {4, 50, 152, 22}},
    {"PanelTps", "LabelGiri", {4, 2, 80, 22}},
    {"PanelTps", "LabGiri", {86, 2, 144, 22}},
    {"PanelTps", "LabelInj", {4, 26, 80, 22}},
    {"PanelTps", "LabApMot", {86, 26, 70, 22}},
    {"PanelTps", "LabApMot2", {160, 26, 70, 22}},
    {"PanelTps", "LabelInjBenz", {4, 50, 80, 22}},
    {"PanelTps", "LabApMotBenz", {86, 50, 70, 22}},
    {"PanelTps", "LabApMot2Benz", {160, 50, 70, 22}},
    {"PanelLambda", "LabelLambda", {4, 6, 70, 28}},
    {"PanelLambda", "LabLambda", {76, 6, 70, 28}},
    {"PanelLambda", "LabelLambda2", {4, 41, 70, 28}},
    {"PanelLambda", "LabLambda2", {76, 41, 70, 28}},
    {"PanelTemp", "LabelTemp", {4, 2, 70, 22}},
    {"PanelTemp", "LabTemp", {76, 2, 50, 22}},
    {"PanelTemp", "LabelTempMot", {4, 26, 70, 22}},
    {"PanelTemp", "LabTempMot", {76, 26, 50, 22}},
    {"PanelTemp", "LabelLivello", {4, 50, 70, 22}},
    {"PanelTemp", "LabLivello", {76, 50, 50, 22}},
    {"PanelArr", "LabelPress", {4, 2, 104, 16}},
    {"PanelArr", "LabPressione", {4, 18, 104, 18}},
    {"PanelArr", "LabelPressColl", {4, 38, 104, 16}},
    {"PanelArr", "LabPressioneColl", {4, 54, 104, 18}},
};

struct Caption {
  const char* name;
  int textId;
};
// Each name here must be a label in kLabels; AddTexts registers them so they follow the language.
constexpr Caption kCaptions[] = {
    {"LabelGiri", kTextBarRpm},
    {"LabelInj", kTextLiveGasTime},
    {"LabelInjBenz", kTextLivePetrolTime},
    {"LabelLambda", kTextLiveLambda},
    {"LabelLambda2", kTextLiveLambda2},
    {"LabelLivello", kTextBarLevel},
    {"LabelTemp", kTextBarReducerTemp},
    {"LabelTempMot", kTextBarGasTemp},
    {"LabelPress", kTextBarGasPressure},
    {"LabelPressColl", kTextBarMapPressure},
    {"LabCutoff", kTextBarCutoff},
};

// Readings that show a value of the engine; "n.d." without a link.
constexpr const char* kReadings[] = {
    "LabGas",        "LabGiri",      "LabApMot",        "LabApMot2", "LabApMotBenz",
    "LabApMot2Benz", "LabLambda",    "LabLambda2",      "LabTemp",   "LabTempMot",
    "LabLivello",    "LabPressione", "LabPressioneColl"};

}  // namespace

LiveBarPanel::LiveBarPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("PanelBarra"));
  setFixedHeight(kDesignHeight);
  setAutoFillBackground(true);
  QPalette sky = palette();
  sky.setColor(QPalette::Window, vehicle::ScreenColour(BarColour::SkyBlue, palette()));
  setPalette(sky);
  // The panels are made first so that the label loop can find them by name.
  for (const Place& place : kPanels) AddPanel(place.name, place.design);
  for (const Place& place : kLabels)
    Add(findChild<QFrame*>(QLatin1String(place.panel)), place.name, place.design);
  // Not in kCaptions, so AddTexts never registers this text for translation.
  Label("LabOpenLoop")->setText(QStringLiteral("OPENLOOP"));
  // Cutoff and open loop stay hidden until a frame asks for them.
  for (const char* name : {"LabCutoff", "LabOpenLoop"}) Label(name)->hide();
  for (const char* name : {"LabelLambda", "LabelLambda2", "LabelMapSensor"}) {
    // These three get their background from Show, which paints only with auto-fill on.
    Label(name)->setAutoFillBackground(true);
    Label(name)->setAlignment(Qt::AlignCenter);
  }
}

QFrame* LiveBarPanel::AddPanel(const char* name, QRect design) {
  auto* panel = new QFrame(this);
  panel->setObjectName(QLatin1String(name));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setGeometry(design);
  return panel;
}

QLabel* LiveBarPanel::Add(QWidget* panel, const char* name, QRect design) {
  auto* label = new QLabel(panel);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(design);
  // Set on each label: a style sheet of the owning window stops fonts and colours from being
  // inherited, and the window's scaling scales only fonts set explicitly.
  label->setFont(DesignFont());
  QPalette blue = label->palette();
  // The colour is resolved against the bar's palette, not the label's.
  blue.setColor(QPalette::WindowText, vehicle::ScreenColour(BarColour::Blue, palette()));
  label->setPalette(blue);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

QFont LiveBarPanel::DesignFont() {
  QFont font(QStringLiteral("Arial"));
  font.setBold(true);
  font.setPixelSize(kFontPixels);
  return font;
}

QLabel* LiveBarPanel::Label(const char* name) const {
  // Null for an unknown name; the callers in this file use the result without a check, so every
  // name they pass must exist.
  return findChild<QLabel*>(QLatin1String(name));
}

void LiveBarPanel::AddTexts(ControlTexts& texts) {
  for (const Caption& caption : kCaptions) texts.Add(Label(caption.name), caption.textId);
}

void LiveBarPanel::RememberBankLefts() {
  // Read after scaling, so the columns are screen positions, not design ones.
  bank1Left_ = Label("LabApMot")->x();
  bank2Left_ = Label("LabApMot2")->x();
}

void LiveBarPanel::LayOutBanks(bool twoProbes, bool probeConfigFlag, int model) {
  // Example: two probes, flag off, model 50: hidden; model 51: shown; flag on: shown whatever the
  // probes.
  const bool secondLambda =
      probeConfigFlag || (twoProbes && model != kModelWithoutSecondLambdaCaption);
  for (const char* name : {"LabelLambda2", "LabLambda2"}) Label(name)->setVisible(secondLambda);
  for (const char* name : {"LabApMot2", "LabApMot2Benz"}) Label(name)->setVisible(twoProbes);
  // Example at design size: bank 1 at 86 and bank 2 at 160 give (86 + 160) / 2 = 123 with one
  // probe. Only x moves, so repeated calls never drift.
  const int left = twoProbes ? bank1Left_ : (bank1Left_ + bank2Left_) / 2;
  for (const char* name : {"LabApMot", "LabApMotBenz"}) {
    QLabel* label = Label(name);
    label->move(left, label->y());
  }
}

QColor LiveBarPanel::ColourOf(BarColour colour) const {
  return vehicle::ScreenColour(colour, palette());
}

void LiveBarPanel::SetBackground(QLabel* label, const QColor& colour) {
  // A null label is ignored.
  if (label == nullptr) return;
  QPalette p = label->palette();
  p.setColor(QPalette::Window, colour);
  label->setPalette(p);
}

void LiveBarPanel::Show(const vehicle::LiveBarFrame& frame) {
  const std::pair<const char*, const QString*> readings[] = {
      {"LabGiri", &frame.rpm},
      {"LabApMot", &frame.gasMs},
      {"LabApMotBenz", &frame.petrolMs},
      {"LabLambda", &frame.lambda1},
      {"LabLambda2", &frame.lambda2},
      {"LabLivello", &frame.level},
      {"LabPressione", &frame.gasPressure},
      {"LabPressioneColl", &frame.mapPressure},
      {"LabTemp", &frame.reducerTemp},
      {"LabTempMot", &frame.gasTemp},
      {"LabGas", &frame.fuel},
      {"LabelMapSensor", &frame.mapSensor},
  };
  // Every name in the list must exist; the bank 2 times change only when the frame carries them,
  // otherwise they keep their last text.
  for (const auto& [name, text] : readings) Label(name)->setText(*text);
  if (frame.gasMs2) Label("LabApMot2")->setText(*frame.gasMs2);
  if (frame.petrolMs2) Label("LabApMot2Benz")->setText(*frame.petrolMs2);

  const std::pair<const char*, const vehicle::LambdaLabel*> lambdas[] = {
      {"LabelLambda", &frame.lambdaLabel1}, {"LabelLambda2", &frame.lambdaLabel2}};
  for (const auto& [name, state] : lambdas) {
    // Each lambda caption takes both its background and its enabled state from the frame.
    SetBackground(Label(name), ColourOf(state->colour));
    Label(name)->setEnabled(state->enabled);
  }
  Label("LabCutoff")->setVisible(frame.cutoffShown);
  Label("LabOpenLoop")->setVisible(frame.openLoopShown);
  QLabel* fuel = Label("LabGas");
  QPalette fuelPalette = fuel->palette();
  fuelPalette.setColor(QPalette::WindowText, ColourOf(frame.fuelColour));
  fuel->setPalette(fuelPalette);
  SetBackground(Label("LabelMapSensor"), ColourOf(frame.mapSensorColour));
}

void LiveBarPanel::ShowNotAvailable(const QString& notAvailable) {
  // Only the texts change here; the colours and the lambda captions' enabled state stay as the
  // last frame left them.
  for (const char* name : kReadings) Label(name)->setText(notAvailable);
  for (const char* name : {"LabCutoff", "LabOpenLoop"}) Label(name)->hide();
}
