#pragma once

#include <QDialog>
#include <QSize>
#include <functional>
#include <memory>
#include <vector>

#include "monitor/LiveDisplayState.h"
#include "monitor/RecordingSession.h"
#include "windowkit/ControlTexts.h"
#include "windowkit/WindowRefresh.h"
#include "windowkit/WindowServices.h"

class LiveDial;
class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QSlider;
class ShapeWidget;
struct FileDialogRequest;

// The live display: the unit's live values on gauges, refreshed every 200 ms by the window's own
// refresh (live code 1), which takes over from the data store's and hands it back on closing.
// Values that stand (a read failed, the link is closed) are shown greyed under a "not current"
// notice until a record is read again; a recording writes no line for them.
// Its Acquisitions menu records the values to an acquisition file, opens a recorded file in the
// chart and sends one by e-mail. Created for one modal showing; closing while recording stops the
// recording first (the save dialog shows).
//
// Split by concern: Visualizza.cpp (construction, tick, closing), VisualizzaControls.cpp (the
// controls and the menu), VisualizzaAcquisitions.cpp (the Acquisitions menu's handlers).
class TFormVisualizza final : public QDialog {
  Q_OBJECT

 public:
  static constexpr QSize kDesignSize{808, 580};
  static constexpr int kRefreshMs = 200;
  static constexpr std::uint32_t kLiveCode = 1;
  // The chart window of an acquisition file, modal over `owner`.
  using ChartViewer = std::function<void(QWidget* owner, const QString& path)>;

  // `caption` as the main window builds it; recordings are offered below `installFolder` +
  // "/Acquisition". Without `showChart` recordings open in the acquisition chart.
  TFormVisualizza(QWidget* owner, const QString& caption, const QString& installFolder,
                  const WindowServices& services, ChartViewer showChart = {});
  ~TFormVisualizza() override;

  // ---- handlers ----
  void Timer1Timer();
  void MenuCominciaDrtClick();
  void MenuTerminaDrtClick();
  void MenuGraficoClick();
  void MenuSendClick();

  // ---- what tests and the screenshots look at ----
  const monitor::LiveDisplayFrame& Frame() const { return state_->Frame(); }
  bool Recording() const { return recording_.Recording(); }
  QString RecordingPath() const { return recording_.TemporaryPath(); }
  WindowRefresh& Refresh() { return refresh_; }
  QAction* MenuCominciaDrt = nullptr;
  QAction* MenuTerminaDrt = nullptr;
  QAction* MenuGrafico = nullptr;
  QAction* MenuSend = nullptr;
  QMenu* MenuAcquisizioni = nullptr;
  LiveDial* ShapeGiri = nullptr;
  QLabel* LabelGiri = nullptr;
  ShapeWidget* ShapeGas = nullptr;
  ShapeWidget* ShapeBenz = nullptr;
  ShapeWidget* ShapeTRid = nullptr;
  ShapeWidget* ShapeTGas = nullptr;
  ShapeWidget* ShapeLambda = nullptr;
  ShapeWidget* ShapeLambda2 = nullptr;
  QSlider* TrackBarUgelli = nullptr;
  QPushButton* ButtonEsci = nullptr;
  QLabel* LabelNonAggiornati = nullptr;  // shown while the values stand

  void done(int result) override;

 protected:
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void BuildControls();
  void BuildMenu();
  QLabel* AddLabel(const char* name, QRect design, int textId = 0);
  void FormShow();
  void ShowFrame(const monitor::LiveDisplayFrame& frame);
  // Greys the readings and shows the notice while the values stand.
  void ShowCurrent(bool current);
  void SetRecordingMark(bool on);
  // This tick's sample into the recording; a write that fails is reported and ends it (the save
  // dialog shows).
  void RecordSample();
  FileDialogRequest DialogRequest(int titleId, const QString& fileName) const;
  // The open dialog, preset to the last saved recording; empty when cancelled.
  QString ChooseRecording();
  QString Text(int id) const;

  QString caption_;
  QString acquisitionFolder_;
  WindowServices services_;
  ChartViewer showChart_;
  ControlTexts texts_;
  QMenuBar* menuBar_ = nullptr;
  QWidget* page_ = nullptr;
  std::array<QLabel*, 2> temperatureReading_{};
  std::array<int, 2> columnBase_{};
  std::array<QLabel*, 2> lambdaReading_{};
  QLabel* pressureReading_ = nullptr;
  QLabel* mapReading_ = nullptr;
  QLabel* gasTimeReading_ = nullptr;
  QLabel* petrolTimeReading_ = nullptr;
  std::vector<QLabel*> readings_;  // every label that shows a value
  std::unique_ptr<monitor::LiveDisplayState> state_;
  RecordingSession recording_;
  QString savedName_;  // the last recording saved
  QString openName_;   // the last file opened
  bool shown_ = false;
  bool closed_ = false;
  WindowRefresh refresh_;
};
