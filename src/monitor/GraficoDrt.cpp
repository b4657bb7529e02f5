/*
 * Shows one acquisition file as line series against time in a modal dialog, with a menu above and
 * a cursor table below. The constructor builds the menu and the chart, registers the translated
 * texts, then `Load` reads the file into a `ChartRecording`, adds one series per trace and applies
 * the automatic ranges. The series never hold the raw samples: `RefreshSeries` fills each one with
 * `SummariseTrace` output for the X range shown, one summary per column of plot width. Every
 * change of range, size or shown traces therefore goes through `SetRanges` and then
 * `RefreshSeries`. Resize, show and plot-area events are merged into one deferred refresh through
 * `refreshPending_`.
 */
#include "monitor/GraficoDrt.h"

#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineSeries>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

#include "l10n/TextIds.h"
#include "l10n/Translator.h"
#include "monitor/ChartAxisTicks.h"
#include "monitor/ChartOutput.h"
#include "monitor/GestioneTracce.h"
#include "platform/Dialogs.h"
#include "windowkit/ScreenScaling.h"
#include "windowkit/WindowPlacement.h"

namespace {

// Size the window is designed for, given to `PlaceFullScreen`.
constexpr QSize kDesignSize(808, 580);
const QColor kPanelColour(0xEA, 0xEA, 0xEA);
constexpr int kLineWidth = 2;
// Summaries per column as wide as a line: narrower columns would add points nobody can see.
constexpr int kPixelsPerColumn = kLineWidth;
constexpr int kTitlePointSize = 12;
constexpr int kLabelPointSize = 8;
const QString kChartFont = QStringLiteral("Arial");
// Room per tick label along each axis, in pixels.
constexpr int kPixelsPerXTick = 110;
constexpr int kPixelsPerYTick = 50;
constexpr int kTimeDecimals = 2;  // the cursor table's times, seconds

// Rows of the cursor read-out; its first column is the time, then one per trace.
enum ReadoutRow { kRowA, kRowB, kRowDifference, kReadoutRows };

// Scales the point size by the primary screen's factor so chart text grows with the rest of the
// scaled window; 8 pt at a factor of 1.5 becomes 12 pt, always bold.
QFont ChartFont(int pointSize) {
  QFont font(kChartFont);
  font.setPointSizeF(pointSize * PrimaryScreenScaleFactor());
  font.setBold(true);
  return font;
}

}  // namespace

TFormGraficoDrt::TFormGraficoDrt(TTranslator& translator, Dialogs& dialogs, const QString& path,
                                 QWidget* owner)
    : QDialog(owner), translator_(translator), dialogs_(dialogs), fileName_(path) {
  setObjectName(QStringLiteral("FormGraficoDrt"));
  BuildMenu();
  BuildChart();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setMenuBar(MainMenu);
  layout->addWidget(ChartView, 1);
  layout->addWidget(CursorTable);

  // Must run before `Load`: `AddSeries` names each series from `titles_`.
  for (std::size_t i = 0; i < kChartTraces.size(); ++i) {
    titles_[i] = translator_.GetStringCP(kChartTraces[i].titleText, this) +
                 QString::fromLatin1(kChartTraces[i].suffix);
  }
  // `Relabel` applies every text registered so far, including those from `BuildMenu` and
  // `BuildChart`, so it must come after them.
  texts_.Add(this, kTextChartCaption,
             [this](const QString& caption) { setWindowTitle(ChartCaption(caption, fileName_)); });
  texts_.Relabel(translator_);
  // The window gets its title before `Load`, because `Load`'s message boxes take `windowTitle()`
  // as their caption.
  PlaceFullScreen(this, kDesignSize);
  // Runs last. `RefreshSeries` returns early while the window is hidden, so the first real
  // summaries come from `showEvent`.
  Load(path);
}

TFormGraficoDrt::~TFormGraficoDrt() = default;

void TFormGraficoDrt::BuildMenu() {
  MainMenu = new QMenuBar(this);
  MenuGrafico = MainMenu->addMenu(QString());
  // Each `action` is a reference to a member pointer, so the loop below fills `MenuTracce`,
  // `MenuStampa` and the other actions.
  const struct {
    QAction*& action;
    int text;
    QKeySequence keys;
    void (TFormGraficoDrt::*handler)();
    bool separatorAfter;
  } items[] = {
      {MenuTracce, kTextMenuTraces, {}, &TFormGraficoDrt::MenuTracceClick, false},
      {MenuStampa, kTextPrint, QKeySequence(Qt::CTRL | Qt::Key_P),
       &TFormGraficoDrt::MenuStampaClick, false},
      {MenuEsportaPng, kTextMenuExportPng, {}, &TFormGraficoDrt::MenuEsportaPngClick, false},
      {MenuEsportaPdf, kTextMenuExportPdf, {}, &TFormGraficoDrt::MenuEsportaPdfClick, true},
      {MenuAnnullaZoom, kTextMenuUndoZoom, QKeySequence(Qt::CTRL | Qt::Key_Z),
       &TFormGraficoDrt::MenuAnnullaZoomClick, true},
      {MenuEsci, kTextMenuExit, QKeySequence(Qt::Key_Escape), &TFormGraficoDrt::MenuEsciClick,
       false},
  };
  texts_.Add(MenuGrafico, kTextMenuChart);
  for (const auto& item : items) {
    // Created with no text; `ControlTexts` sets it at `Relabel`.
    item.action = MenuGrafico->addAction(QString());
    item.action->setShortcut(item.keys);
    // The window is modal: its shortcuts must work wherever the focus is inside it.
    item.action->setShortcutContext(Qt::WindowShortcut);
    addAction(item.action);
    connect(item.action, &QAction::triggered, this, item.handler);
    texts_.Add(item.action, item.text);
    if (item.separatorAfter) MenuGrafico->addSeparator();
  }
}

void TFormGraficoDrt::BuildChart() {
  ChartDrt = new QChart;
  ChartDrt->setBackgroundBrush(kPanelColour);
  ChartDrt->setBackgroundRoundness(0);
  ChartDrt->setPlotAreaBackgroundBrush(Qt::white);
  ChartDrt->setPlotAreaBackgroundVisible(true);
  ChartDrt->setTitleBrush(Qt::blue);
  ChartDrt->setTitleFont(ChartFont(kTitlePointSize));
  ChartDrt->legend()->setAlignment(Qt::AlignRight);
  ChartDrt->legend()->setFont(ChartFont(kLabelPointSize));
  AxisX = new QValueAxis(ChartDrt);
  AxisY = new QValueAxis(ChartDrt);
  for (QValueAxis* axis : {AxisX, AxisY}) {
    axis->setLabelsFont(ChartFont(kLabelPointSize));
    axis->setLabelsBrush(Qt::black);
    axis->setTitleFont(ChartFont(kLabelPointSize));
    // Dynamic ticks anchored at 0 fall on multiples of the interval that `RefreshSeries` sets.
    axis->setTickType(QValueAxis::TicksDynamic);
    axis->setTickAnchor(0);
    axis->setLabelFormat(QStringLiteral("%g"));
  }
  ChartDrt->addAxis(AxisX, Qt::AlignBottom);
  ChartDrt->addAxis(AxisY, Qt::AlignLeft);
  texts_.Add(this, kTextChartTitle, [this](const QString& t) { ChartDrt->setTitle(t); });
  texts_.Add(this, kTextChartTimeAxis, [this](const QString& t) { AxisX->setTitleText(t); });

  ChartView = new TraceChartView(ChartDrt, AxisX, AxisY, this);
  ChartView->setObjectName(QStringLiteral("ChartDrt"));
  ChartView->setBackgroundBrush(kPanelColour);
  ChartView->setFrameShape(QFrame::NoFrame);
  // Zooms and pans from the view arrive as `ShowRange`. A new plot area changes the column count,
  // so it needs a refresh.
  connect(ChartView, &TraceChartView::RangeRequested, this, &TFormGraficoDrt::ShowRange);
  connect(ChartView, &TraceChartView::CursorPlaced, this, &TFormGraficoDrt::PlaceCursor);
  connect(ChartDrt, &QChart::plotAreaChanged, this, &TFormGraficoDrt::ScheduleRefresh);

  // One time column plus one column for every possible trace slot; `AddSeries` hides the slots the
  // file lacks.
  CursorTable = new QTableWidget(kReadoutRows, 1 + kChartTraceCount, this);
  CursorTable->setObjectName(QStringLiteral("CursorTable"));
  CursorTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  CursorTable->setFocusPolicy(Qt::NoFocus);
  CursorTable->setVerticalHeaderLabels(
      {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("B - A")});
  CursorTable->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
  CursorTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  CursorTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // A second callback on the same text, so the time column's head follows the language as well.
  texts_.Add(this, kTextChartTimeAxis, [this](const QString& t) {
    CursorTable->setHorizontalHeaderItem(0, new QTableWidgetItem(t));
  });
}

// A missing file leaves an empty recording with no message; an invalid file shows an error. In
// both cases `loaded_` stays false, but `recording_` is set, so later dereferences hold.
void TFormGraficoDrt::Load(const QString& path) {
  if (!QFileInfo::exists(path)) {
    recording_ = std::make_unique<ChartRecording>(AcquisitionData{});
    return;
  }
  recording_ = std::make_unique<ChartRecording>(ReadAcquisitionFile(path));
  if (recording_->Status() != AcquisitionData::Status::Loaded) {
    dialogs_.ShowMessage(translator_.GetStringCP(AcquisitionData::kInvalidText, this),
                         windowTitle(), MessageIcon::Error);
    return;
  }
  // A cut end is only a warning: the file still loads.
  if (recording_->EndCut())
    dialogs_.ShowMessage(translator_.GetStringCP(AcquisitionData::kEndCutText, this), windowTitle(),
                         MessageIcon::Warning);
  AddSeries();
  loaded_ = true;
  // Sets the automatic ranges and clears `zoomed_`.
  MenuAnnullaZoomClick();
}

void TFormGraficoDrt::AddSeries() {
  // Slots from `TraceCount()` up keep a null `series_` entry; every later loop checks for null.
  for (int i = 0; i < recording_->TraceCount(); ++i) {
    const auto slot = static_cast<std::size_t>(i);
    auto* series = new QLineSeries(ChartDrt);
    series->setName(titles_[slot]);
    series->setPen(QPen(QColor::fromRgb(kChartTraces[slot].rgb), kLineWidth));
    series->setPointsVisible(false);
    ChartDrt->addSeries(series);
    series->attachAxis(AxisX);
    series->attachAxis(AxisY);
    series_[slot] = series;
    // The table shows the file's values: its heads carry no drawing scale.
    CursorTable->setHorizontalHeaderItem(
        1 + i, new QTableWidgetItem(translator_.GetStringCP(kChartTraces[slot].titleText, this)));
  }
  // Headers made after the window was scaled: in the table's scaled font as well.
  CursorTable->horizontalHeader()->setFont(CursorTable->font());
  // Hides the columns of trace slots this file does not have.
  for (int column = 1 + recording_->TraceCount(); column < CursorTable->columnCount(); ++column)
    CursorTable->setColumnHidden(column, true);
}

// A bit is set only for a slot that has a series and shows it. `AutomaticRanges` gets these bits,
// so hidden traces do not widen the axes.
std::bitset<kChartTraceCount> TFormGraficoDrt::Shown() const {
  std::bitset<kChartTraceCount> shown;
  for (std::size_t i = 0; i < series_.size(); ++i) shown[i] = series_[i] && series_[i]->isVisible();
  return shown;
}

void TFormGraficoDrt::ScheduleRefresh() {
  // A resize and the `plotAreaChanged` that follows it queue only one refresh. The zero-delay
  // timer runs it after the pending events. The lambda tests the flag because a direct
  // `RefreshSeries`, as from `ShowRange`, may already have run and cleared it.
  if (refreshPending_) return;
  refreshPending_ = true;
  QTimer::singleShot(0, this, [this] {
    if (refreshPending_) RefreshSeries();
  });
}

void TFormGraficoDrt::RefreshSeries() {
  // Cleared first, so a direct call also cancels a queued one.
  refreshPending_ = false;
  // Before the window is laid out the plot's width means nothing: showing it refreshes.
  if (!loaded_ || !isVisible()) return;
  // A plot 700 pixels wide gets 350 summaries per trace. The minimum of 1 keeps a collapsed plot
  // valid.
  const int columns =
      std::max(1, static_cast<int>(ChartDrt->plotArea().width()) / kPixelsPerColumn);
  const double from = AxisX->min();
  const double to = AxisX->max();
  for (int i = 0; i < recording_->TraceCount(); ++i) {
    QLineSeries* series = series_[static_cast<std::size_t>(i)];
    if (series == nullptr) continue;
    // Hidden series are emptied, not summarised.
    series->replace(series->isVisible() ? SummariseTrace(recording_->Trace(i), from, to, columns)
                                        : QList<QPointF>());
  }
  // Replacing the points must not move the axes.
  AxisX->setRange(from, to);
  const QRectF plot = ChartDrt->plotArea();
  // The tick count asked for is the number of labels that fit: 700 pixels / 110 gives 6.
  AxisX->setTickInterval(NiceTickStep(to - from, static_cast<int>(plot.width()) / kPixelsPerXTick));
  AxisY->setTickInterval(
      NiceTickStep(AxisY->max() - AxisY->min(), static_cast<int>(plot.height()) / kPixelsPerYTick));
}

void TFormGraficoDrt::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  ScheduleRefresh();
}

void TFormGraficoDrt::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  ScheduleRefresh();
}

// Ranges set by the user. `zoomed_` keeps them when traces are shown or hidden.
void TFormGraficoDrt::ShowRange(double left, double right, double bottom, double top) {
  zoomed_ = true;
  SetRanges(left, right, bottom, top);
  RefreshSeries();
}

void TFormGraficoDrt::SetRanges(double left, double right, double bottom, double top) {
  // The chart recomputes every series' drawing when an axis changes: emptied first, the series
  // are drawn once, with the points for the new range.
  for (QLineSeries* series : series_) {
    if (series != nullptr) series->clear();
  }
  AxisX->setRange(left, right);
  AxisY->setRange(bottom, top);
}

void TFormGraficoDrt::PlaceCursor(TraceChartView::Cursor cursor, double x) {
  if (!loaded_) return;
  // The cursor snaps to the sample at or before `x`. An empty point gives `SetCursor` no position.
  const CursorPoint point = recording_->Timeline().AtOrBefore(x);
  (cursor == TraceChartView::Cursor::A ? cursorA_ : cursorB_) = point;
  ChartView->SetCursor(cursor,
                       point ? std::optional(recording_->Timeline().X(*point)) : std::nullopt);
  ShowReadout();
}

// The values the file holds, in their units: the drawing's scales (rpm in thousands,
// temperatures in tens) stay on the chart.
void TFormGraficoDrt::ShowReadout() {
  // Fills one column's three rows: the reading at A, at B, and their difference.
  const auto show = [this](int column, const CursorReading& reading, const ReadingFormat& format) {
    const std::optional<double> values[] = {reading.atA, reading.atB, reading.Difference()};
    for (int row = 0; row < kReadoutRows; ++row) {
      CursorTable->setItem(row, column, new QTableWidgetItem(FormatReading(values[row], format)));
    }
  };
  const QLocale shownIn = locale();
  // The time column uses scale 1, so it shows seconds as recorded.
  show(0, ReadTime(recording_->Timeline(), cursorA_, cursorB_),
       {1.0, kTimeDecimals, translator_.GetStringCP(kTextUnitSecond, this), shownIn});
  for (int i = 0; i < recording_->TraceCount(); ++i) {
    const ChartTrace& trace = kChartTraces[static_cast<std::size_t>(i)];
    show(1 + i, ReadTrace(recording_->Trace(i), cursorA_, cursorB_),
         {trace.scale, trace.decimals, translator_.GetStringCP(trace.unitText, this), shownIn});
  }
}

void TFormGraficoDrt::MenuTracceClick() {
  std::vector<TFormGestioneTracce::Trace> traces;
  // Only slots that have a series are listed. The slot index goes with each one, so check boxes
  // are matched by index.
  for (int i = 0; i < recording_->TraceCount(); ++i) {
    if (QLineSeries* series = series_[static_cast<std::size_t>(i)])
      traces.push_back({i, series->name(), series->isVisible()});
  }
  TFormGestioneTracce dialog(traces, translator_.GetStringCP(kTextTracesCaption, this),
                             translator_.GetStringCP(kTextButtonOk, this),
                             translator_.GetStringCP(kTextButtonCancel, this), this);
  // Cancel changes nothing.
  if (dialog.exec() != QDialog::Accepted) return;
  for (const auto& trace : traces) {
    const bool visible = dialog.CheckTrack(trace.index)->isChecked();
    series_[static_cast<std::size_t>(trace.index)]->setVisible(visible);
    // The cursor column is hidden or shown together with its series.
    CursorTable->setColumnHidden(1 + trace.index, !visible);
  }
  // Automatic ranges follow the traces shown; a zoom the user made stays.
  if (zoomed_) {
    RefreshSeries();
  } else {
    MenuAnnullaZoomClick();
  }
}

void TFormGraficoDrt::MenuStampaClick() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted) PrintChart(*ChartView, printer);
}

// Shared by the PNG and PDF exports. It suggests the acquisition file's folder and base name:
// `/data/run7.drt` proposes `run7.png` in `/data`. The `&` accelerator marks are removed from the
// menu text used as the title.
void TFormGraficoDrt::Export(int titleText, const QString& filter, const QString& suffix,
                             bool (*save)(QChartView&, const QString&)) {
  FileDialogRequest request;
  request.title = translator_.GetStringCP(titleText, this).remove('&');
  request.folder = QFileInfo(fileName_).absolutePath();
  request.filter = filter;
  request.defaultSuffix = suffix;
  request.fileName = QFileInfo(fileName_).completeBaseName() + '.' + suffix;
  request.overwritePrompt = true;
  const std::optional<QString> path = dialogs_.AskSaveFile(request);
  if (!path) return;
  // A failed save reports the path; the dialog is not reopened.
  if (!save(*ChartView, *path)) {
    dialogs_.ShowMessage(translator_.GetStringCP(kTextCannotSaveFile, this) + '\n' + *path,
                         windowTitle(), MessageIcon::Error);
  }
}

void TFormGraficoDrt::MenuEsportaPngClick() {
  Export(kTextMenuExportPng, QStringLiteral("PNG |*.png"), QStringLiteral("png"), SaveChartPng);
}

void TFormGraficoDrt::MenuEsportaPdfClick() {
  Export(kTextMenuExportPdf, QStringLiteral("PDF |*.pdf"), QStringLiteral("pdf"), SaveChartPdf);
}

void TFormGraficoDrt::MenuAnnullaZoomClick() {
  const ChartRecording::Ranges ranges = recording_->AutomaticRanges(Shown());
  // An empty recording, or a flat trace, still gets axes of some width.
  const auto widened = [](const ChartRecording::Extent& extent) {
    // An empty extent gives 0 to 1. A flat trace at 3 gives 2.5 to 3.5.
    if (extent.empty) return std::pair(0.0, 1.0);
    if (extent.high > extent.low) return std::pair(extent.low, extent.high);
    return std::pair(extent.low - 0.5, extent.high + 0.5);
  };
  const auto [x0, x1] = widened(ranges.x);
  const auto [y0, y1] = widened(ranges.y);
  zoomed_ = false;
  SetRanges(x0, x1, y0, y1);
  // Only Y is rounded to nice bounds; X keeps the exact data extent. This runs before
  // `RefreshSeries`, so the Y tick interval uses the rounded range.
  AxisY->applyNiceNumbers();
  RefreshSeries();
}

void TFormGraficoDrt::MenuEsciClick() {
  close();
}
