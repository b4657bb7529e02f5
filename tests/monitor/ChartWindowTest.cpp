/*
 * Drives the chart window TFormGraficoDrt and the traces dialog TFormGestioneTracce with real
 * widgets, QTest events and ScriptedDialogs. The tests cover the series a file gives, captions and
 * pens, the boxes shown on load, hiding traces, zooming and panning by mouse and key with undo,
 * the cursor table, thinning of large recordings, and export and printing. A modal traces dialog
 * blocks the call that opens it, so its answer is queued on a zero timer first and runs inside the
 * dialog's own event loop.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLineSeries>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QValueAxis>

#include "ChartWindowFixture.h"
#include "SyntheticAcquisition.h"
#include "l10n/TextIds.h"
#include "monitor/ChartOutput.h"
#include "monitor/GestioneTracce.h"
#include "monitor/GraficoDrt.h"

namespace {

// Two samples, at 0 and 200.
const QByteArray kOneProbe =
    "Ver. 1 1 real time data VIR4400, lunedi 10:00\nTEMPO\tGIRI\tLAMBDA\tINJ.\tINJ.BNZ\tPRESS."
    "\tT.RID.\tT.MOT.\n0\t800\t0.45\t3.5\t4\t1.1\t40\t30\n200\t900\t0.5\t3.6\t4.1\t1.12\t41\t30";
const QByteArray kTwoProbes =
    "Ver. 1 2 x\nTITLES\n0\t800\t0.45\t3.5\t4\t1.1\t40\t30\t0.5\t3.4\t4\n"
    "200\t900\t0.5\t3.6\t4.1\t1.12\t41\t30\t0.55\t3.5\t4.2";
// Claims three probes but carries 11 fields, the two-probe width.
const QByteArray kThreeProbes =
    "Ver. 1 3 x\nTITLES\n0\t800\t0.45\t3.5\t4\t1.1\t40\t30\t0.5\t3.4\t4";

// Answers the next modal traces dialog: sets the boxes `untick` off, then presses OK or Cancel.
// Reports how many boxes the dialog had.
void AnswerTracesDialog(std::vector<int> untick, bool ok, int* boxes) {
  // The timer fires only once MenuTracceClick has entered the dialog's event loop, so this must be
  // called before that click. The ASSERT_NE inside it returns from the lambda only.
  QTimer::singleShot(0, [untick = std::move(untick), ok, boxes] {
    auto* dialog = qobject_cast<TFormGestioneTracce*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    *boxes = static_cast<int>(dialog->findChildren<QCheckBox*>().size());
    // CheckTrack takes a trace index, not a box position.
    for (const int index : untick) dialog->CheckTrack(index)->setChecked(false);
    (ok ? dialog->ButtonOk : dialog->ButtonCancel)->click();
  });
}

int SeriesWithPoints(const TFormGraficoDrt& chart) {
  int count = 0;
  // Series(i) can be null for a trace the chart does not keep, so it is checked before count().
  for (int i = 0; i < kChartTraceCount; ++i) count += chart.Series(i) && chart.Series(i)->count();
  return count;
}

int SeriesInChart(const TFormGraficoDrt& chart) {
  return static_cast<int>(chart.ChartDrt->series().size());
}

using ChartWindow = ChartWindowFixture;

// The header-only two-probe file gives 10 empty series. Three probes keep 10 series but fill only
// 7, as ChartRecording does. The dialog offers one box per series in the chart.
TEST_F(ChartWindow, FilesDecideTheTracesShownAndTheDialogOffersThoseInTheChart) {
  const struct {
    const char* name;
    QByteArray text;
    int inChart;
    int withPoints;
  } cases[] = {
      {"headers.txt", "Ver. 1 2 x\nTITLES", 10, 0},  // an empty chart
      {"one.txt", kOneProbe, 7, 7},
      {"two.txt", kTwoProbes, 10, 10},
      {"three.txt", kThreeProbes, 10, 7},  // traces 7 to 9 kept, without points
  };
  for (const auto& c : cases) {
    TFormGraficoDrt chart(translator_, dialogs_, Write(c.name, c.text));
    ASSERT_TRUE(chart.Loaded()) << c.name;
    chart.show();
    QApplication::processEvents();
    EXPECT_EQ(SeriesInChart(chart), c.inChart) << c.name;
    EXPECT_EQ(SeriesWithPoints(chart), c.withPoints) << c.name;
    int boxes = 0;
    AnswerTracesDialog({}, true, &boxes);
    chart.MenuTracceClick();
    EXPECT_EQ(boxes, c.inChart) << c.name;
  }
  // None of the four files shows a message box.
  EXPECT_TRUE(dialogs_.History().empty());
}

TEST_F(ChartWindow, CaptionTitlesAndColoursOfTheTraces) {
  // The caption is cut at the first dot of the name, so giro.1.txt gives giro.
  TFormGraficoDrt chart(translator_, dialogs_, Write("giro.1.txt", kTwoProbes));
  EXPECT_EQ(chart.windowTitle(), QStringLiteral("Grafico - giro"));
  EXPECT_EQ(chart.ChartDrt->title(), QStringLiteral("Grafico dati in tempo reale"));
  EXPECT_EQ(chart.AxisX->titleText(), QStringLiteral("Tempo (s)"));
  EXPECT_EQ(chart.Series(0)->name(), QStringLiteral("Giri x 1000"));
  EXPECT_EQ(chart.Series(6)->name(), QStringLiteral("T.gas x 10"));
  EXPECT_EQ(chart.Series(4)->pen().color(), QColor(0xFF, 0xFF, 0x80));
  EXPECT_EQ(chart.Series(0)->pen().width(), 2);
  EXPECT_FALSE(chart.Series(0)->pointsVisible());
  EXPECT_EQ(chart.MenuStampa->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
  EXPECT_EQ(chart.MenuAnnullaZoom->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Z));
  EXPECT_EQ(chart.MenuEsci->shortcut(), QKeySequence(Qt::Key_Escape));
}

// A bad version line, a short line that is not the last, and two final line feeds each give
// exactly one error box, captioned with the file name cut at its first dot. A missing file gives
// no box at all.
TEST_F(ChartWindow, BadFilesShowOneErrorBoxAndNoChartMissingOnesNothing) {
  const struct {
    const char* name;
    QByteArray text;
  } bad[] = {
      {"version.txt", "Versione 1\nTITLES\n0\t800\t0.45\t3.5\t4\t1.1\t40\t30"},
      {"short.txt",
       "Ver. 1 1 x\nTITLES\n0\t800\t0.45\t3.5\t4\t1.1\t40\n200\t800\t0.45\t3.5\t4\t1.1\t40\t30"},
      {"blank.txt", kOneProbe + "\n\n"},
  };
  for (const auto& c : bad) {
    dialogs_.Clear();
    TFormGraficoDrt chart(translator_, dialogs_, Write(c.name, c.text));
    EXPECT_FALSE(chart.Loaded()) << c.name;
    ASSERT_EQ(dialogs_.History().size(), 1U) << c.name;
    EXPECT_EQ(dialogs_.History()[0].text, QStringLiteral("Formato del file non valido"));
    EXPECT_EQ(dialogs_.History()[0].caption,
              QStringLiteral("Grafico - ") + QString::fromLatin1(c.name).section('.', 0, 0));
  }
  dialogs_.Clear();
  TFormGraficoDrt missing(translator_, dialogs_, Path("absent.txt"));
  EXPECT_FALSE(missing.Loaded());
  EXPECT_TRUE(dialogs_.History().empty());
}

TEST_F(ChartWindow, ARecordingCutShortIsDrawnUpToItsLastWholeLineAndSaysSo) {
  // "400\t95" is a cut last line: the file loads, one warning box is shown, and only the two whole
  // samples are drawn.
  TFormGraficoDrt chart(translator_, dialogs_, Write("cut.txt", kOneProbe + "\n400\t95"));
  ASSERT_TRUE(chart.Loaded());
  ASSERT_EQ(dialogs_.History().size(), 1U);
  EXPECT_EQ(dialogs_.History()[0].text, translator_.GetStringCP(kTextAcquisitionEndCut));
  EXPECT_EQ(dialogs_.History()[0].caption, QStringLiteral("Grafico - cut"));
  EXPECT_EQ(dialogs_.History()[0].icon, MessageIcon::Warning);
  chart.show();
  QApplication::processEvents();
  EXPECT_EQ(chart.Series(0)->count(), 2) << "the two whole samples";
}

TEST_F(ChartWindow, TracesHiddenWithOkStayHiddenCancelChangesNothing) {
  TFormGraficoDrt chart(translator_, dialogs_, Write("two.txt", kTwoProbes));
  int boxes = 0;
  AnswerTracesDialog({3, 8}, true, &boxes);
  chart.MenuTracceClick();
  EXPECT_FALSE(chart.Series(3)->isVisible());
  EXPECT_FALSE(chart.Series(8)->isVisible());
  // The cursor table's column 0 is time, so trace i sits in column i + 1.
  EXPECT_TRUE(chart.CursorTable->isColumnHidden(1 + 3));

  // Cancel leaves every trace as it was, including those hidden before.
  AnswerTracesDialog({0, 1}, false, &boxes);
  chart.MenuTracceClick();
  EXPECT_TRUE(chart.Series(0)->isVisible());
  EXPECT_TRUE(chart.Series(1)->isVisible());
  EXPECT_FALSE(chart.Series(3)->isVisible()) << "hidden until the window closes";

  // The dialog opens with the hidden ones unticked.
  QTimer::singleShot(0, [] {
    // The dialog opens with the hidden trace 3 unticked and a shown one ticked.
    auto* dialog = qobject_cast<TFormGestioneTracce*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->CheckTrack(3)->isChecked());
    EXPECT_TRUE(dialog->CheckTrack(2)->isChecked());
    dialog->ButtonCancel->click();
  });
  chart.MenuTracceClick();
}

// On a screen 800 pixels wide (offscreen), so at design size.
TEST(TracesDialog, BoxesStepDownByOneAndAHalfHeightsAndButtonsFollowInTabOrder) {
  // Only traces 0, 1 and 5 get boxes, so CheckTrack(2) is null. The box tops run 20, 45 and 70:
  // each box is 17 high and the next starts 25 lower.
  TFormGestioneTracce dialog({{0, "Giri", true}, {1, "Lambda", false}, {5, "T.riduttore", true}},
                             "Tracce", "&OK", "&Annulla", nullptr);
  const struct {
    int index;
    int top;
    bool checked;
  } boxes[] = {{0, 20, true}, {1, 45, false}, {5, 70, true}};
  for (const auto& b : boxes) {
    QCheckBox* box = dialog.CheckTrack(b.index);
    ASSERT_NE(box, nullptr) << b.index;
    EXPECT_EQ(box->geometry(), QRect(20, b.top, dialog.width() - 30, 17)) << b.index;
    EXPECT_EQ(box->isChecked(), b.checked) << b.index;
  }
  EXPECT_EQ(dialog.CheckTrack(2), nullptr);
  EXPECT_GT(dialog.ButtonOk->y(), dialog.CheckTrack(5)->geometry().bottom());
  EXPECT_LE(dialog.ButtonOk->geometry().bottom(), dialog.height());
  // The tab order runs from the last box to OK and then to Cancel.
  EXPECT_EQ(dialog.CheckTrack(5)->nextInFocusChain(), dialog.ButtonOk);
  EXPECT_EQ(dialog.ButtonOk->nextInFocusChain(), dialog.ButtonCancel);
  EXPECT_TRUE(dialog.windowFlags().testFlag(Qt::Tool));
}

// A recording of 11 samples, one a second, rpm 1000 x the second.
QByteArray Ramp() {
  // Sample s has time s * 1000 and rpm s * 1000, so after scaling both x and the rpm trace run
  // from 0 to 10; column 6 holds 40 + s.
  QByteArray text = "Ver. 1 1 x\nTITLES";
  for (int s = 0; s <= 10; ++s) {
    text += QByteArray("\n") + QByteArray::number(s * 1000) + '\t' + QByteArray::number(s * 1000) +
            "\t0.5\t3\t4\t1.1\t" + QByteArray::number(40 + s) + "\t30";
  }
  return text;
}

// Where the chart draws the point (x, y) of `series`, in the view's viewport.
QPoint ViewPoint(const TFormGraficoDrt& chart, double x, double y) {
  // mapToPosition gives chart item coordinates, and mapping through the scene gives a pixel of the
  // view's viewport.
  const QPointF position = chart.ChartDrt->mapToPosition(QPointF(x, y), chart.Series(0));
  return chart.ChartView->mapFromScene(chart.ChartDrt->mapToScene(position));
}

class ShownChart : public ChartWindowFixture {
 protected:
  void Show(const QByteArray& text) {
    chart_ = std::make_unique<TFormGraficoDrt>(translator_, dialogs_, Write("ramp.txt", text));
    // A fixed size and a wait for exposure, so that point mapping and plot geometry are settled
    // before events are sent.
    chart_->resize(800, 600);
    chart_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(chart_.get()));
    QApplication::processEvents();
  }
  QString Cell(int row, int column) const {
    const QTableWidgetItem* item = chart_->CursorTable->item(row, column);
    // An empty string for a cell that has no item.
    return item ? item->text() : QString();
  }
  std::unique_ptr<TFormGraficoDrt> chart_;
};

TEST_F(ShownChart, MouseZoomThenUndoRestoresTheAutomaticRanges) {
  Show(Ramp());
  const std::pair<double, double> automaticX{chart_->AxisX->min(), chart_->AxisX->max()};
  const std::pair<double, double> automaticY{chart_->AxisY->min(), chart_->AxisY->max()};
  EXPECT_DOUBLE_EQ(automaticX.first, 0);
  EXPECT_DOUBLE_EQ(automaticX.second, 10);

  QWidget* viewport = chart_->ChartView->viewport();
  // Dragging from (2, 8) to (6, 3) should zoom to x 2 to 6 and y 3 to 8.
  const QPoint from = ViewPoint(*chart_, 2, 8);
  const QPoint to = ViewPoint(*chart_, 6, 3);
  QTest::mousePress(viewport, Qt::LeftButton, {}, from);
  QTest::mouseMove(viewport, (from + to) / 2);
  QTest::mouseMove(viewport, to);
  QTest::mouseRelease(viewport, Qt::LeftButton, {}, to);
  QApplication::processEvents();
  EXPECT_NEAR(chart_->AxisX->min(), 2, 0.1);
  EXPECT_NEAR(chart_->AxisX->max(), 6, 0.1);
  EXPECT_NEAR(chart_->AxisY->min(), 3, 0.1);
  EXPECT_NEAR(chart_->AxisY->max(), 8, 0.1);
  // Samples 2 to 6 are five points; one more on each side makes 7.
  EXPECT_LE(chart_->Series(0)->count(), 7) << "only the samples in the zoom and one each side";

  // Panning right by key moves the range a tenth of its width.
  QTest::keyClick(chart_->ChartView, Qt::Key_Right);
  // The zoomed width is 4, a tenth of it is 0.4, so the left edge moves from 2 to 2.4.
  EXPECT_NEAR(chart_->AxisX->min(), 2.4, 0.1);

  QTest::keyClick(chart_.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(chart_->AxisX->min(), automaticX.first);
  EXPECT_DOUBLE_EQ(chart_->AxisX->max(), automaticX.second);
  EXPECT_DOUBLE_EQ(chart_->AxisY->min(), automaticY.first);
  EXPECT_DOUBLE_EQ(chart_->AxisY->max(), automaticY.second);
  // Undo restores the automatic ranges and all 11 points.
  EXPECT_EQ(chart_->Series(0)->count(), 11);
}

// Printed or saved as PDF, the cursor letters keep the size they have on the screen: on a
// device of printer resolution no cursor colour reaches above the plot.
TEST_F(ShownChart, CursorLettersKeepTheirSizeOnAHighResolutionPage) {
  Show(Ramp());
  // The click places a cursor at x 5.
  QTest::mouseClick(chart_->ChartView->viewport(), Qt::LeftButton, {}, ViewPoint(*chart_, 5, 5));
  QApplication::processEvents();
  QChartView& view = *chart_->ChartView;
  QImage page(view.size(), QImage::Format_RGB32);
  // 47244 dots per metre is about 1200 dpi, far above the screen's resolution.
  constexpr int kPrinterDotsPerMetre = 47244;  // 1200 dpi
  page.setDotsPerMeterX(kPrinterDotsPerMetre);
  page.setDotsPerMeterY(kPrinterDotsPerMetre);
  page.fill(Qt::white);
  {
    QPainter painter(&page);
    view.render(&painter);
  }
  const QRect plot =
      view.mapFromScene(view.chart()->mapRectToScene(view.chart()->plotArea())).boundingRect();
  int above = 0;
  for (int y = 0; y < plot.top() - 2; ++y)
    for (int x = 0; x < page.width(); ++x)
      if (page.pixelColor(x, y) == QColor(0, 0, 200)) ++above;
  EXPECT_EQ(above, 0);
}

TEST_F(ShownChart, HidingATraceRescalesUnlessTheUserZoomed) {
  Show(Ramp());
  // The rpm trace reaches 10 after scaling, so the automatic y range must include it.
  EXPECT_GE(chart_->AxisY->max(), 10) << "rpm x 1000 reaches 10";
  int boxes = 0;
  AnswerTracesDialog({0}, true, &boxes);
  chart_->MenuTracceClick();
  // After trace 0 is hidden, the highest remaining value is the temperature column 6 over 10, at
  // most 5.
  EXPECT_LE(chart_->AxisY->max(), 6) << "the others stay below 5";

  // Any key zoom or pan makes the range the user's own, and hiding traces no longer rescales it.
  QTest::keyClick(chart_->ChartView, Qt::Key_Up);  // the user's own range now
  const double top = chart_->AxisY->max();
  AnswerTracesDialog({1}, true, &boxes);
  chart_->MenuTracceClick();
  EXPECT_DOUBLE_EQ(chart_->AxisY->max(), top);
}

TEST_F(ShownChart, RightDragPansAndEscapeCloses) {
  Show(Ramp());
  QWidget* viewport = chart_->ChartView->viewport();
  const QPoint from = ViewPoint(*chart_, 5, 5);
  // Dragging from x 5 to x 3 pulls the data left, so the 0 to 10 range moves by 2 to become 2 to
  // 12.
  const QPoint to = ViewPoint(*chart_, 3, 5);
  QTest::mousePress(viewport, Qt::RightButton, {}, from);
  QTest::mouseMove(viewport, to);
  QTest::mouseRelease(viewport, Qt::RightButton, {}, to);
  EXPECT_NEAR(chart_->AxisX->min(), 2, 0.1);
  EXPECT_NEAR(chart_->AxisX->max(), 12, 0.1);

  QTest::keyClick(chart_->ChartView, Qt::Key_Escape);
  EXPECT_FALSE(chart_->isVisible());
}

TEST_F(ShownChart, CursorsReadTheSamplesAtOrBeforeThemAndTheirDifference) {
  Show(Ramp());
  QWidget* viewport = chart_->ChartView->viewport();
  // Cursor A at 3.5 and cursor B at 7.4 read the samples at or before them, 3 and 7.
  QTest::mouseClick(viewport, Qt::LeftButton, {}, ViewPoint(*chart_, 3.5, 5));
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, ViewPoint(*chart_, 7.4, 5));
  // Columns: time, then the traces; rows A, B, B - A. The values the file holds in their units,
  // not the chart's scaled ones (3 for 3000 rpm, 4.3 for 43 degrees).
  const QLocale shown = chart_->locale();
  const auto with = [&](double value, int decimals, int unit) {
    return shown.toString(value, 'f', decimals) + ' ' + translator_.GetStringCP(unit);
  };
  const QStringList time = {Cell(0, 0), Cell(1, 0), Cell(2, 0)};
  // Row 2 holds B minus A: 7 - 3 gives 4.
  EXPECT_EQ(time, (QStringList{with(3, 2, kTextUnitSecond), with(7, 2, kTextUnitSecond),
                               with(4, 2, kTextUnitSecond)}));
  const QStringList rpm = {Cell(0, 1), Cell(1, 1), Cell(2, 1)};
  EXPECT_EQ(rpm, (QStringList{with(3000, 0, kTextUnitRpm), with(7000, 0, kTextUnitRpm),
                              with(4000, 0, kTextUnitRpm)}));
  const QStringList reducer = {Cell(0, 6), Cell(1, 6), Cell(2, 6)};
  // Column 6 is trace 5, column 6 of the file: 40 + 3, 40 + 7, and their difference of 4.
  EXPECT_EQ(reducer, (QStringList{with(43, 0, kTextUnitCelsius), with(47, 0, kTextUnitCelsius),
                                  with(4, 0, kTextUnitCelsius)}));
  EXPECT_EQ(chart_->CursorTable->horizontalHeaderItem(1)->text(),
            translator_.GetStringCP(kTextTraceRpm))
      << "no drawing scale in the table's heads";
  // With one probe, trace 7 does not exist, so its column (1 + 7) is hidden.
  EXPECT_TRUE(chart_->CursorTable->isColumnHidden(1 + 7)) << "one probe: no trace 7";
}

TEST_F(ShownChart, AMillionSamplesAreDrawnFromAFewThousandPointsPerSeries) {
  const QString path = Path("million.txt");
  // A million samples, read through the window's text path like any file.
  ASSERT_TRUE(WriteSyntheticAcquisition(path, 1000000));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  Show(file.readAll());
  ASSERT_TRUE(chart_->Loaded());
  EXPECT_EQ(chart_->Recording().SampleCount(), 1000000U);
  const auto largest = [this] {
    int most = 0;
    for (int i = 0; i < kChartTraceCount; ++i) most = std::max(most, chart_->Series(i)->count());
    return most;
  };
  // Each series is thinned to more than 100 and at most 5000 points, and stays within that bound
  // after a pan redraws it.
  EXPECT_GT(largest(), 100);
  EXPECT_LE(largest(), 5000);
  QTest::keyClick(chart_->ChartView, Qt::Key_Left);
  QApplication::processEvents();
  EXPECT_LE(largest(), 5000);
}

TEST_F(ShownChart, ExportsReadablePngAndPdfPrintsEachCopy) {
  Show(Ramp());
  dialogs_.QueueFile(Path("out.png"));
  chart_->MenuEsportaPng->trigger();
  const QImage picture(Path("out.png"));
  // The PNG has the view's pixel size.
  EXPECT_EQ(picture.size(), chart_->ChartView->size());
  ASSERT_FALSE(dialogs_.History().empty());
  EXPECT_EQ(dialogs_.History().back().request.defaultSuffix, QStringLiteral("png"));

  dialogs_.QueueFile(Path("out.pdf"));
  chart_->MenuEsportaPdf->trigger();
  QFile pdf(Path("out.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF-"));
  EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));

  // A folder that cannot be written: an error box, no success.
  dialogs_.Clear();
  // A folder that does not exist makes the export fail with exactly one message box.
  dialogs_.QueueFile(Path("absent/out.png"));
  chart_->MenuEsportaPng->trigger();
  EXPECT_EQ(dialogs_.MessageTexts().size(), 1);

  QPrinter printer(QPrinter::ScreenResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(Path("printed.pdf"));
  // The copy count must be honoured by PrintChart itself, so three pages end up in the PDF.
  printer.setCopyCount(3);
  PrintChart(*chart_->ChartView, printer);
  QFile printed(Path("printed.pdf"));
  ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
  // The line feed after "/Type /Page" keeps the "/Type /Pages" tree entry out of the count.
  EXPECT_EQ(printed.readAll().count("/Type /Page\n"), 3);
}

}  // namespace
