/*
 * Builds the live display's widgets on a fixed-size page under a menu bar. The page has three
 * parts: the two temperature columns on the left, the rpm dial with the fuel lamps in the centre,
 * and on the right the readings, two lambda bars and the nozzle-sizing slider. Each caption is
 * registered with texts_ so that its text comes from the translation ids. The widgets that the
 * tick updates are kept in the public pointers and in readings_. Some of them are recovered
 * afterwards with findChild, so their object names must stay in step with the names set here.
 * BuildMenu adds the Acquisitions actions and wires each one to its handler.
 */
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QVBoxLayout>

#include "l10n/TextIds.h"
#include "monitor/LiveDial.h"
#include "monitor/LiveDisplayColours.h"
#include "monitor/Visualizza.h"
#include "windowkit/CommandButton.h"
#include "windowkit/ShapeWidget.h"

// The live display's controls, placed in design pixels (an 800-pixel-wide screen); the window
// scales them once to the screen.

namespace {

constexpr int kReadingPointSize = 12;
constexpr int kRpmPointSize = 20;

// The page below the menu bar.
constexpr QSize kPageSize{808, 550};
// Each temperature column runs from y 60 to y 420, so it is 360 design pixels tall.
constexpr int kColumnTop = 60;
constexpr int kColumnBottom = 420;
constexpr int kColumnWidth = 36;
constexpr int kColumnLeft[] = {40, 130};
constexpr int kPanelWidth = 190;
constexpr int kPanelHeight = 24;
constexpr int kBarWidth = 10;  // a lambda bar's width in the design, before the first tick
constexpr int kRightLabels = 596;
// The right-hand captions start at x 596 and their readings at x 690.
constexpr int kRightReadings = 690;

}  // namespace

QLabel* TFormVisualizza::AddLabel(const char* name, QRect design, int textId) {
  auto* label = new QLabel(page_);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(design);
  if (textId > 0) texts_.Add(label, textId);
  return label;
}

void TFormVisualizza::BuildControls() {
  // The menu bar sits in the layout's menu-bar slot, and the fixed-size page is centred below it.
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  menuBar_ = new QMenuBar(this);
  column->setMenuBar(menuBar_);
  page_ = new QWidget(this);
  page_->setFixedSize(kPageSize);
  column->addWidget(page_, 0, Qt::AlignCenter);

  // This bold 12-point font is shared by every reading label; the rpm reading enlarges a copy of
  // it.
  QFont reading = font();
  reading.setPointSize(kReadingPointSize);
  reading.setBold(true);

  // Left: the temperature columns and their scales (0 ... 100 degrees).
  const std::array<const char*, 2> captionNames = {"LabelTRid", "LabelTGas"};
  const std::array<int, 2> captionIds = {kTextLiveReducerTemp, kTextLiveGasTemp};
  const std::array<const char*, 2> readingNames = {"LabTRid", "LabTGas"};
  const std::array<QRgb, 2> colours = {live_colour::kReducerColumn, live_colour::kGasColumn};
  const std::array<std::array<const char*, 3>, 2> scaleNames = {
      {{"LabelTRidMax", "LabelTRidMedia", "LabelTRidMin"},
       {"LabelTGasMax", "LabelTGasMedia", "LabelTGasMin"}}};
  // For each column, the caption goes 45 pixels above the top of a white track. Scale labels sit
  // beside the track's top, middle and bottom, and the coloured fill goes over the track. The
  // reading label goes 12 pixels below the bottom.
  for (std::size_t i = 0; i < 2; ++i) {
    const int left = kColumnLeft[i];
    AddLabel(captionNames[i], {left - 20, kColumnTop - 45, 80, 20}, captionIds[i])
        ->setAlignment(Qt::AlignCenter);
    auto* track = new ShapeWidget(ShapeWidget::Kind::Rectangle, Qt::white, page_);
    track->setGeometry(left, kColumnTop, kColumnWidth, kColumnBottom - kColumnTop);
    // The middle label is placed at (60 + 420) / 2 = 240. Each scale label is moved up 8 pixels so
    // that its 16-pixel height is centred on that line.
    const std::array<int, 3> tops = {kColumnTop, (kColumnTop + kColumnBottom) / 2, kColumnBottom};
    const std::array<const char*, 3> values = {"100", "50", "0"};
    for (std::size_t s = 0; s < 3; ++s) {
      QLabel* scale = AddLabel(scaleNames[i][s], {left + kColumnWidth + 4, tops[s] - 8, 30, 16});
      scale->setText(QLatin1String(values[s]));
    }
    auto* shape = new ShapeWidget(ShapeWidget::Kind::Rectangle, colours[i], page_);
    shape->setObjectName(QLatin1String(i == 0 ? "ShapeTRid" : "ShapeTGas"));
    // The fill starts empty, with zero height at the bottom edge of the column.
    shape->setGeometry(left, kColumnBottom, kColumnWidth, 0);
    temperatureReading_[i] = AddLabel(readingNames[i], {left - 20, kColumnBottom + 12, 80, 24});
    temperatureReading_[i]->setFont(reading);
    temperatureReading_[i]->setAlignment(Qt::AlignCenter);
  }
  // These are looked up by the object names set in the loop above, so those names must match.
  ShapeTRid = page_->findChild<ShapeWidget*>(QStringLiteral("ShapeTRid"));
  ShapeTGas = page_->findChild<ShapeWidget*>(QStringLiteral("ShapeTGas"));

  // Centre: the rpm dial, its reading, the fuel lamps.
  ShapeGiri = new LiveDial(page_);
  ShapeGiri->setGeometry(230, 15, 340, 320);
  // The scale caption and the rpm reading are children of the dial, so their geometry is relative
  // to the dial's 340 by 320 area.
  auto* scaleCaption = new QLabel(ShapeGiri);
  texts_.Add(scaleCaption, kTextRpmDialScale);
  scaleCaption->setObjectName(QStringLiteral("LabelScalaGiri"));
  scaleCaption->setGeometry(120, 200, 100, 20);
  scaleCaption->setAlignment(Qt::AlignCenter);
  LabelGiri = new QLabel(ShapeGiri);
  LabelGiri->setObjectName(QStringLiteral("LabelGiri"));
  LabelGiri->setGeometry(110, 225, 120, 36);
  LabelGiri->setAlignment(Qt::AlignCenter);
  QFont rpmFont = reading;
  rpmFont.setPointSize(kRpmPointSize);
  LabelGiri->setFont(rpmFont);

  // Both fuel lamps start in the idle colour.
  ShapeGas = new ShapeWidget(ShapeWidget::Kind::Circle, QColor(live_colour::kIdle), page_);
  ShapeGas->setObjectName(QStringLiteral("ShapeGas"));
  ShapeGas->setGeometry(290, 370, 60, 60);
  ShapeBenz = new ShapeWidget(ShapeWidget::Kind::Rectangle, QColor(live_colour::kIdle), page_);
  ShapeBenz->setObjectName(QStringLiteral("ShapeBenz"));
  ShapeBenz->setGeometry(450, 370, 60, 60);
  LabelNonAggiornati = AddLabel("LabelNonAggiornati", {230, 338, 340, 26}, kTextLiveNotCurrent);
  LabelNonAggiornati->setAlignment(Qt::AlignCenter);
  LabelNonAggiornati->setFont(reading);
  QPalette notice = LabelNonAggiornati->palette();
  notice.setColor(QPalette::WindowText, QColor(live_colour::kNotCurrentNotice));
  LabelNonAggiornati->setPalette(notice);
  LabelNonAggiornati->hide();  // until a tick finds the values standing
  AddLabel("LabelGas", {270, 435, 100, 20}, kTextOnGas);
  AddLabel("LabelBenz", {430, 435, 100, 20}, kTextOnPetrol);
  // This relies on the two names matching those just passed to AddLabel.
  for (const char* name : {"LabelGas", "LabelBenz"})
    page_->findChild<QLabel*>(QLatin1String(name))->setAlignment(Qt::AlignCenter);

  // Right: times, pressures, lambda bars, nozzle sizing.
  struct Row {
    const char* caption;
    int textId;
    const char* reading;
    QLabel** target;
  };
  // Each row pairs a caption with a reading label and stores the reading in the member it points
  // to.
  const Row rows[] = {
      {"LabelTIniez", kTextLiveGasTime, "LabTIniez", &gasTimeReading_},
      {"LabelTIniezBenz", kTextLivePetrolTime, "LabTIniezBenz", &petrolTimeReading_},
      {"LabelPressione", kTextLivePressure, "LabPressione", &pressureReading_},
      {"LabelMap", kTextLiveMap, "LabMap", &mapReading_}};
  // The rows are 32 pixels apart, at y 20, 52, 84 and 116, which leaves y at 148 after the loop.
  int y = 20;
  for (const Row& row : rows) {
    AddLabel(row.caption, {kRightLabels, y, 90, 24}, row.textId);
    *row.target = AddLabel(row.reading, {kRightReadings, y, 110, 24});
    (*row.target)->setFont(reading);
    y += 32;
  }
  const std::array<const char*, 2> lambdaCaptions = {"LabelLambda", "LabelLambda2"};
  const std::array<int, 2> lambdaIds = {kTextLiveLambda, kTextLiveLambda2};
  const std::array<const char*, 2> lambdaReadings = {"LabLambda", "LabLambda2"};
  const std::array<const char*, 2> panels = {"PanelLambda", "PanelLambda2"};
  const std::array<std::array<const char*, 2>, 2> ends = {
      {{"LabelLambdaMin", "LabelLambdaMax"}, {"LabelLambda2Min", "LabelLambda2Max"}}};
  // The lambda blocks start at y 156 and 238. Each one takes 82 pixels: the caption and reading,
  // the panel 26 pixels lower, then the end labels at 52.
  y += 8;
  for (std::size_t i = 0; i < 2; ++i) {
    AddLabel(lambdaCaptions[i], {kRightLabels, y, 90, 24}, lambdaIds[i]);
    lambdaReading_[i] = AddLabel(lambdaReadings[i], {kRightReadings, y, 110, 24});
    lambdaReading_[i]->setFont(reading);
    auto* panel = new QFrame(page_);
    panel->setObjectName(QLatin1String(panels[i]));
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Sunken);
    panel->setGeometry(kRightLabels, y + 26, kPanelWidth, kPanelHeight);
    auto* bar =
        new ShapeWidget(ShapeWidget::Kind::Rectangle, palette().color(QPalette::Button), panel);
    bar->setObjectName(QLatin1String(i == 0 ? "ShapeLambda" : "ShapeLambda2"));
    // The bar is inset 1 pixel inside its sunken panel, which leaves it 22 pixels tall.
    bar->setGeometry(1, 1, kBarWidth, kPanelHeight - 2);
    AddLabel(ends[i][0], {kRightLabels, y + 52, 40, 16});
    AddLabel(ends[i][1], {kRightLabels + kPanelWidth - 40, y + 52, 40, 16})
        ->setAlignment(Qt::AlignRight);
    y += 82;
  }
  // This is the list of labels that ShowCurrent greys while the values are not current.
  readings_ = {LabelGiri,         temperatureReading_[0], temperatureReading_[1],
               lambdaReading_[0], lambdaReading_[1],      pressureReading_,
               mapReading_,       gasTimeReading_,        petrolTimeReading_};
  ShapeLambda = page_->findChild<ShapeWidget*>(QStringLiteral("ShapeLambda"));
  ShapeLambda2 = page_->findChild<ShapeWidget*>(QStringLiteral("ShapeLambda2"));

  auto* sizing = new QFrame(page_);
  sizing->setObjectName(QStringLiteral("PanelDimUgelli"));
  sizing->setFrameShape(QFrame::StyledPanel);
  // After the lambda blocks y is 320, so this 100-pixel panel reaches y 420, level with the bottom
  // of the columns.
  sizing->setGeometry(kRightLabels, y, 200, 100);
  auto* title = new QLabel(sizing);
  title->setObjectName(QStringLiteral("LabelDimensionamento"));
  title->setGeometry(5, 4, 190, 20);
  title->setAlignment(Qt::AlignCenter);
  texts_.Add(title, kTextNozzleSizing);
  TrackBarUgelli = new QSlider(Qt::Horizontal, sizing);
  TrackBarUgelli->setObjectName(QStringLiteral("TrackBarUgelli"));
  TrackBarUgelli->setRange(0, monitor::kNozzleScale);
  TrackBarUgelli->setTickInterval(10);
  TrackBarUgelli->setTickPosition(QSlider::TicksBelow);
  // The slider only displays a position; it stays disabled so that the user cannot move it. Its
  // range runs from 0 to kNozzleScale, with a tick every 10.
  TrackBarUgelli->setEnabled(false);
  TrackBarUgelli->setGeometry(5, 28, 190, 30);
  const std::array<std::pair<const char*, int>, 3> positions = {
      {{"LabelGrandi", kTextNozzlesTooBig},
       {"LabelCorretti", kTextNozzlesRight},
       {"LabelPiccoli", kTextNozzlesTooSmall}}};
  const std::array<Qt::Alignment, 3> aligns = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  for (std::size_t i = 0; i < positions.size(); ++i) {
    auto* label = new QLabel(sizing);
    label->setObjectName(QLatin1String(positions[i].first));
    // The three 64-pixel labels sit at x 5, 68 and 131 and end at 195, inside the 200-pixel panel.
    label->setGeometry(5 + static_cast<int>(i) * 63, 64, 64, 28);
    label->setAlignment(aligns[i] | Qt::AlignTop);
    label->setWordWrap(true);
    texts_.Add(label, positions[i].second);
  }

  ButtonEsci = new CommandButton(page_);
  ButtonEsci->setObjectName(QStringLiteral("ButtonEsci"));
  // The exit button is placed 110 pixels from the page's right edge and 45 from its bottom, at
  // (698, 505).
  ButtonEsci->setGeometry(kPageSize.width() - 110, kPageSize.height() - 45, 96, 32);
  ButtonEsci->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
  texts_.Add(ButtonEsci, kTextLiveExit);
  // Closing goes through reject, and therefore through done.
  connect(ButtonEsci, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormVisualizza::BuildMenu() {
  // The title starts empty; texts_ fills it from the translation.
  MenuAcquisizioni = menuBar_->addMenu(QString());
  MenuAcquisizioni->setObjectName(QStringLiteral("MenuAcquisizioni"));
  texts_.Add(MenuAcquisizioni, kTextMenuAcquisitions);
  // Each action is named, given its text id and connected to a member handler.
  const auto add = [this](const char* name, int textId, void (TFormVisualizza::*handler)()) {
    QAction* action = MenuAcquisizioni->addAction(QString());
    action->setObjectName(QLatin1String(name));
    texts_.Add(action, textId);
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  MenuCominciaDrt =
      add("MenuCominciaDrt", kTextMenuStartRecording, &TFormVisualizza::MenuCominciaDrtClick);
  MenuTerminaDrt =
      add("MenuTerminaDrt", kTextMenuStopRecording, &TFormVisualizza::MenuTerminaDrtClick);
  // Stop stays disabled until a recording starts.
  MenuTerminaDrt->setEnabled(false);
  MenuAcquisizioni->addSeparator();
  MenuGrafico = add("MenuGrafico", kTextMenuViewChart, &TFormVisualizza::MenuGraficoClick);
  MenuSend = add("MenuSend", kTextButtonSend, &TFormVisualizza::MenuSendClick);
}
