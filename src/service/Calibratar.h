#pragma once

#include <QDialog>
#include <QSize>
#include <cstdint>
#include <memory>

#include "service/CalibrationReadings.h"
#include "service/CalibrationRun.h"
#include "windowkit/ControlTexts.h"
#include "windowkit/WindowRefresh.h"
#include "windowkit/WindowServices.h"

class QLabel;
class QProgressBar;
class QPushButton;

// The automatic calibration window: Enter starts the unit's own idle calibration, every 200 ms
// the window reads the live values and asks the unit for its step, shows the step's prompt and
// reacts to the unit's error flags. At the last step it restarts the unit and reads the whole
// configuration back. Opened only with the link open; created for one modal showing. Its refresh
// takes over from the data store's and hands it back on closing; closing while the calibration
// runs aborts it on the unit.
class TFormCalibraTar final : public QDialog {
  Q_OBJECT

 public:
  static constexpr QSize kDesignSize{808, 580};
  static constexpr int kRefreshMs = 200;
  static constexpr std::uint32_t kLiveCode = 1;
  static constexpr int kRestartWaitMs = 3000;
  static constexpr int kReconnectTimeoutMs = 20000;
  static constexpr int kDoneWaitMs = 1000;

  TFormCalibraTar(QWidget* owner, const QString& caption, const WindowServices& services);
  ~TFormCalibraTar() override;

  // ---- handlers ----
  // The window's part of a tick, after the data store read the live values.
  void TimerBlinkTimer();
  void FormClose();

  // ---- what tests look at ----
  WindowRefresh& Refresh() { return refresh_; }
  const service::CalibrationRun& Run() const { return run_; }
  QLabel* LabelGiri = nullptr;
  QLabel* LabelTInjGas = nullptr;
  QLabel* LabelTInjBenz = nullptr;
  QLabel* LabLambda = nullptr;
  QLabel* LabelTempRid = nullptr;
  QLabel* LabelTempMot = nullptr;
  QLabel* LabelPressione = nullptr;
  QLabel* LabelCarb = nullptr;
  QLabel* LabelOperazione = nullptr;
  QProgressBar* ProgressBarCalibra = nullptr;
  QLabel* LabelNota = nullptr;
  QLabel* LabelMessaggio = nullptr;
  QPushButton* ButtonEsci = nullptr;

  void done(int result) override;

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void BuildControls();
  void BuildReadings();
  void FormKeyPress();
  void ShowReadings(const service::CalibrationReadingTexts& texts);
  void ShowView();
  void EndAfterLinkFailure();
  void Complete();
  QString Text(int id) const;

  WindowServices services_;
  ControlTexts texts_;
  service::CalibrationRun run_;
  service::CalibrationReadings readings_;
  bool closed_ = false;
  WindowRefresh refresh_;
};
