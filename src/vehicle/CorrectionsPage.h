#pragma once

#include "vehicle/ConfigPage.h"
#include "windowkit/ControlTexts.h"

class QGridLayout;
class QLabel;

// Tab "Correzioni": the corrections of the gas injection by reducer temperature and by gas
// temperature, each a row of breakpoints (°C) over a row of percentages.
class CorrectionsPage : public ConfigPage {
  Q_OBJECT

 public:
  explicit CorrectionsPage(ConfigPageHost& host, QWidget* parent = nullptr);

  void ShowStep() override {}
  void TranslateTexts() override;

  QLabel* LabelRiferimenti;
  QLabel* LabelGradiRid;
  QLabel* LabelPercentoRid;
  QLabel* LabelRiferimentiMot;
  QLabel* LabelGradiMot;
  QLabel* LabelPercentoMot;

 protected:
  // Where each grid goes: column 0 of a two-row grid whose column 1 holds the row units.
  QGridLayout* ReducerArea() const { return reducerArea_; }
  QGridLayout* GasArea() const { return gasArea_; }

 private:
  ControlTexts texts_;
  QGridLayout* reducerArea_ = nullptr;
  QGridLayout* gasArea_ = nullptr;
};
