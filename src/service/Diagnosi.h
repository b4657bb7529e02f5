#pragma once

#include <QDialog>
#include <QSize>
#include <memory>

#include "service/FaultList.h"
#include "windowkit/ControlTexts.h"
#include "windowkit/WindowRefresh.h"
#include "windowkit/WindowServices.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

// The diagnosis window: the faults the unit reports, refreshed every 4 s while linked, with a
// way to clear them in the unit, the unit's self-diagnosis switch and the operating times on gas
// and petrol. Opened without a link it shows what the data store holds. Created for one modal
// showing; the window's refresh takes over from the data store's and hands it back on closing.
class TFormDiagnosi final : public QDialog {
  Q_OBJECT

 public:
  static constexpr QSize kDesignSize{808, 580};
  static constexpr int kRefreshMs = 4000;

  TFormDiagnosi(QWidget* owner, const QString& caption, const WindowServices& services);
  ~TFormDiagnosi() override;

  // ---- handlers ----
  void TimerTimer();
  void ButtonAzzeraErroriClick();
  void CheckDiagnosiClick();

  // ---- what tests look at ----
  WindowRefresh& Refresh() { return refresh_; }
  const service::FaultList& Faults() const { return *faults_; }
  QTreeWidget* ListDiagnosi = nullptr;
  QCheckBox* CheckDiagnosi = nullptr;
  QPushButton* ButtonAzzeraErrori = nullptr;
  QPushButton* ButtonAzzeraTempi = nullptr;
  QPushButton* ButtonEsci = nullptr;
  QGroupBox* GroupTempi = nullptr;
  QLabel* LabelTGas = nullptr;
  QLabel* LabelTBenz = nullptr;

  void done(int result) override;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void BuildControls();
  void SizeColumns();
  // Reads the fault words and times and shows them; `force` looks at every word.
  void RefreshFaults(bool force);
  void ShowRows();
  QString Text(int id) const;

  WindowServices services_;
  ControlTexts texts_;
  std::unique_ptr<service::FaultList> faults_;
  bool closed_ = false;
  WindowRefresh refresh_;
};
