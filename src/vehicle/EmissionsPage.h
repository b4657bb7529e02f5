#pragma once

#include "vehicle/ConfigPage.h"
#include "windowkit/ControlTexts.h"

class QGridLayout;
class QLabel;
class QVBoxLayout;
class TNumericEdit;
class TStreamDati;

// Tab "Emissioni": the emission map that stands in for the lambda signal on gas, the front and
// rear probes' emulation levels and the delay before emulation starts. Each edit writes on Enter
// and shows what the store holds afterwards.
class EmissionsPage : public ConfigPage {
  Q_OBJECT

 public:
  explicit EmissionsPage(ConfigPageHost& host, QWidget* parent = nullptr);

  void ShowStep() override;
  void TranslateTexts() override;
  void EmulationRefresh(bool pending) override;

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
  // Where the emission grid goes, above the emulation levels.
  QVBoxLayout* GridArea() const { return gridArea_; }

 private:
  void BuildControls();
  TStreamDati& Data() const;
  void ShowFrontLevels();

  ControlTexts texts_;
  QVBoxLayout* gridArea_ = nullptr;
};
