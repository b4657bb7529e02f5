#pragma once

#include <array>
#include <memory>

#include "vehicle/common/ConfigPage.h"
#include "vehicle/pages/ZoneCursor.h"
#include "windowkit/ControlTexts.h"

class QCheckBox;
class QFrame;
class QLabel;
class QToolButton;
class ShapeWidget;
class TNumericEdit;
class TStreamDati;
class TrackBar;
class ZoneScaleBox;
namespace vehicle {
class StoreMapSource;
}

// Tab "Modifica carb.": the manual carburation correction of eight zones (four load levels by
// idle and off-idle), each shifting its block of the k-map; the scale whose ball follows the
// engine's load while the zone it runs in turns red; the lean-out and the sensitivity to extra
// injections; the enrichment in acceleration.
class AutoTarPage : public ConfigPage {
  Q_OBJECT

 public:
  static constexpr int kZoneEdits = 8;  // tag = zone row * 2 + zone column

  explicit AutoTarPage(ConfigPageHost& host, QWidget* parent = nullptr);
  ~AutoTarPage() override;

  void ShowStep() override;
  void TranslateTexts() override;
  void LiveTick() override;
  void MapAxesChanged() override;
  QSize sizeHint() const override;

  QFrame* PanelCarburazione;
  QLabel* LabelCarbCorr;
  QLabel* LabelCorrMinimo;
  QLabel* LabelCorrFuoriMinimo;
  std::array<QLabel*, 4> ZoneRowLabels;  // LabelCorrCarbMinimo ... LabelCorrCarbMassimo
  // EditCorrCarbMinimoM, EditCorrCarbMinimoFM, ..., EditCorrCarbMassimoFM, by tag.
  std::array<TNumericEdit*, kZoneEdits> ZoneEdits;
  QToolButton* UpDownMapUp;
  QToolButton* UpDownMapDown;
  ZoneScaleBox* PaintBoxPallino;
  ShapeWidget* ShapePalla;
  QLabel* LabelSmagrimento;
  TNumericEdit* EditSmagrimento;
  QCheckBox* CheckExtraInj;
  QFrame* PanelTrackInj;
  TrackBar* TrackBarExtraInj;
  QToolButton* ButtonMinusExtraInj;
  QToolButton* ButtonPlusExtraInj;
  QLabel* LabelArricchimento;
  TrackBar* TrackBarArricchimento;
  QToolButton* ButtonMinus;
  QToolButton* ButtonPlus;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildZones();
  void BuildSmallPanels();
  TStreamDati& Data() const;
  void PlaceScale();
  void MoveBall();
  void ShowZones();
  // The zone's field shows the correction the unit holds, within limits wide enough for it.
  void ShowZone(int tag);
  int HeldCorrection(int tag) const;
  void SetZoneHighlighted(int tag, bool red);

  void ZoneEditEnter(int tag);
  void UpDownMapClick(bool up);
  void CheckExtraInjClick(bool checked);
  void ExtraInjectionButton(int by);
  void AccelerationButton(int by);

  ControlTexts texts_;
  std::unique_ptr<vehicle::StoreMapSource> zones_;
  std::unique_ptr<vehicle::StoreMapSource> kmap_;
  std::unique_ptr<vehicle::ZoneCursor> cursor_;
  vehicle::ZoneScale scale_;
  int ballY_ = 0;  // from the scale's top
  double lastPetrolMs_ = -1;
  int highlighted_ = -1;  // tag of the red zone edit
};
