#pragma once

#include <array>
#include <memory>
#include <optional>

#include "vehicle/common/ConfigPage.h"
#include "windowkit/ControlTexts.h"

class MapGridEditor;
class MapGridView;
struct CorrectionSensor;
class QLabel;
class TStreamDati;
namespace vehicle {
class MapGridModel;
class TemperatureCorrectionSource;
struct TemperatureTable;
}  // namespace vehicle

// Tab "Correzioni": the corrections of the gas injection by reducer temperature and by gas
// temperature, each a row of breakpoints (°C) over a row of percentages. The live tick marks the
// column of the current temperature.
class CorrectionsPage : public ConfigPage {
  Q_OBJECT

 public:
  explicit CorrectionsPage(ConfigPageHost& host, QWidget* parent = nullptr);
  ~CorrectionsPage() override;

  void ShowStep() override;
  void TranslateTexts() override;
  void LiveTick() override;
  void MapAxesChanged() override { ShowStep(); }

  QLabel* LabelRiferimenti;
  MapGridView* DrawGridTempRid;
  QLabel* LabelRiferimentiMot;
  MapGridView* DrawGridTempMot;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // One grid with what it is drawn from and the units beside its rows.
  struct TemperatureGrid {
    const CorrectionSensor* sensor = nullptr;
    std::unique_ptr<vehicle::TemperatureCorrectionSource> source;
    vehicle::MapGridModel* model = nullptr;
    MapGridView* view = nullptr;
    MapGridEditor* editor = nullptr;
    QWidget* area = nullptr;
    QLabel* degrees = nullptr;
    QLabel* percent = nullptr;
    // The live temperature of the column's last update.
    std::optional<double> lastCelsius;
  };

  void BuildGrid(TemperatureGrid& grid, const CorrectionSensor& sensor);
  void FitGrid(TemperatureGrid& grid);
  void EditGrid(TemperatureGrid& grid);
  TStreamDati& Data() const;

  ControlTexts texts_;
  std::array<TemperatureGrid, 2> grids_;
};
