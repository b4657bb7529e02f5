#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <bitset>
#include <memory>

#include "monitor/ChartRecording.h"
#include "monitor/CursorReadout.h"
#include "monitor/TraceChartView.h"
#include "windowkit/ControlTexts.h"

class Dialogs;
class QAction;
class QChart;
class QLineSeries;
class QMenu;
class QMenuBar;
class QTableWidget;
class QValueAxis;
class TTranslator;

// The acquisition chart: the traces of one acquisition file against time, with zoom, pan, two
// cursors and their read-out, the traces dialog, print and export. The constructor loads the
// file; the creator shows the window modally only when Loaded() (a missing file shows nothing,
// a bad one has had its error box already).
class TFormGraficoDrt final : public QDialog {
  Q_OBJECT

 public:
  TFormGraficoDrt(TTranslator& translator, Dialogs& dialogs, const QString& path,
                  QWidget* owner = nullptr);
  ~TFormGraficoDrt() override;

  bool Loaded() const { return loaded_; }
  // The series of trace `index`, null once the trace is removed (one probe).
  QLineSeries* Series(int index) const { return series_[static_cast<std::size_t>(index)]; }
  const ChartRecording& Recording() const { return *recording_; }

  // Places a cursor at X (seconds); it stands on the sample at or before X.
  void PlaceCursor(TraceChartView::Cursor cursor, double x);

  void MenuTracceClick();
  void MenuStampaClick();
  void MenuEsportaPngClick();
  void MenuEsportaPdfClick();
  void MenuAnnullaZoomClick();
  void MenuEsciClick();

  QMenuBar* MainMenu;
  QMenu* MenuGrafico;
  QAction* MenuTracce;
  QAction* MenuStampa;
  QAction* MenuEsportaPng;
  QAction* MenuEsportaPdf;
  QAction* MenuAnnullaZoom;
  QAction* MenuEsci;
  QChart* ChartDrt;
  QValueAxis* AxisX;
  QValueAxis* AxisY;
  TraceChartView* ChartView;
  QTableWidget* CursorTable;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void BuildMenu();
  void BuildChart();
  void Load(const QString& path);
  void AddSeries();
  std::bitset<kChartTraceCount> Shown() const;
  // Recomputes every shown series for the X range shown and the plot's width.
  void RefreshSeries();
  void ScheduleRefresh();
  void ShowRange(double left, double right, double bottom, double top);
  void SetRanges(double left, double right, double bottom, double top);
  void ShowReadout();
  void Export(int titleText, const QString& filter, const QString& suffix,
              bool (*save)(QChartView&, const QString&));

  TTranslator& translator_;
  Dialogs& dialogs_;
  QString fileName_;
  ControlTexts texts_;
  std::unique_ptr<ChartRecording> recording_;
  std::array<QLineSeries*, kChartTraceCount> series_{};
  std::array<QString, kChartTraceCount> titles_;
  CursorPoint cursorA_;
  CursorPoint cursorB_;
  bool loaded_ = false;
  bool refreshPending_ = false;
  bool zoomed_ = false;  // the ranges are the user's, not the automatic ones
};
