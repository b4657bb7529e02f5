#pragma once

#include <memory>
#include <optional>

#include "vehicle/common/ConfigPage.h"
#include "vehicle/mapgrid/LiveMapMarker.h"
#include "windowkit/ControlTexts.h"

class MapGridEditor;
class MapGridView;
class QLabel;
class TNumericEdit;
class TStreamDati;
namespace vehicle {
class MapGridModel;
class StoreMapSource;
}  // namespace vehicle

// Tab "Emissioni": the emission map that stands in for the lambda signal on gas, the front and
// rear probes' emulation levels and the delay before emulation starts. Each edit writes on Enter
// and shows what the store holds afterwards.
class EmissionsPage : public ConfigPage {
  Q_OBJECT

 public:
  explicit EmissionsPage(ConfigPageHost& host, QWidget* parent = nullptr);
  ~EmissionsPage() override;

  void ShowStep() override;
  void TranslateTexts() override;
  void LiveTick() override;
  void MapAxesChanged() override;
  void EmulationRefresh(bool pending) override;
  void WindowClosed() override { ForgetMapEdits(); }
  void ForgetMapEdits() override;

  // Speeds across, manifold pressures down; a double click on an axis opens the references.
  MapGridView* DrawGridEmissioni;
  MapGridEditor* GridEditor;

  QLabel* LabelLivelloAnteriore;
  QLabel* LabelLivelloPosteriore;
  QLabel* LabelLivEmulAlto;
  TNumericEdit* EditLivEmulAlto;
  QLabel* LabelVAlto;
  TNumericEdit* EditLivEmulStabilizzato;
  QLabel* LabelVStabilizzato;
  QLabel* LabelLivEmulBasso;
  TNumericEdit* EditLivEmulBasso;
  QLabel* LabelVBasso;
  TNumericEdit* EditLivEmulCutoff;
  QLabel* LabelVCutoff;
  QLabel* LabelRitardoGiriEmulazione;
  TNumericEdit* EditRitardoGiriEmulazione;
  QLabel* LabelSRitardo;
  QLabel* LabelNotaEmiss;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildGrid();
  TStreamDati& Data() const;
  QString Text(int id) const;
  void ShowFrontLevels();
  // The axes may have changed: the cursor's cell boundaries again, the grid redrawn.
  void TakeAxes();
  void FitGrid();
  void HeaderDoubleClick(int gridRow, int gridColumn);

  ControlTexts texts_;
  std::unique_ptr<vehicle::StoreMapSource> source_;
  vehicle::MapGridModel* model_ = nullptr;
  QWidget* gridArea_ = nullptr;
  std::optional<vehicle::LiveMapMarker> marker_;
  // The live manifold pressure (its raw value) at the cursor's last move.
  std::optional<int> lastPressure_;
};
