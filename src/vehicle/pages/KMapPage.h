#pragma once

#include <memory>
#include <optional>

#include "vehicle/common/ConfigPage.h"
#include "vehicle/mapgrid/LiveMapMarker.h"
#include "windowkit/ControlTexts.h"

class MapGridEditor;
class MapGridView;
class QPushButton;
class TStreamDati;

namespace vehicle {
class MapGridModel;
class StoreMapSource;
}  // namespace vehicle

// Tab "Coeff": the k-coefficient map with the live operating point over it. Cells are changed
// through the cell dialog (preset "&Lineare"), pasted from a spreadsheet, and undone while the
// window is open; the change-over between petrol and gas can be commanded from the PC while
// tuning.
class KMapPage : public ConfigPage {
  Q_OBJECT

 public:
  explicit KMapPage(ConfigPageHost& host, QWidget* parent = nullptr);
  ~KMapPage() override;

  void ShowStep() override;
  void TranslateTexts() override;
  void LiveTick() override;
  void MapAxesChanged() override;
  void EndPcSwitch() override;
  void WindowClosed() override { ForgetMapEdits(); }
  void ForgetMapEdits() override;

  // ---- handlers ----
  void ButtonTaraturaClick();
  void ButtonCommutatoreClick();
  void ButtonModificaRifTarClick();

  MapGridView* DrawGridK = nullptr;
  MapGridEditor* GridEditor = nullptr;
  QPushButton* ButtonTaratura = nullptr;
  QPushButton* ButtonCommutatore = nullptr;
  QPushButton* ButtonModificaRifTar = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  TStreamDati& Data() const;
  QString Text(int id) const;
  // The cursor's cell boundaries from the map's axes, the grid's size from the map's.
  void TakeAxes();
  void FitGrid();

  std::unique_ptr<vehicle::StoreMapSource> source_;
  vehicle::MapGridModel* model_ = nullptr;
  std::optional<vehicle::LiveMapMarker> marker_;
  QWidget* gridArea_ = nullptr;
  double lastPetrolMs_ = -1;
  ControlTexts texts_;
};
