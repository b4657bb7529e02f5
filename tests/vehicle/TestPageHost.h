#pragma once

#include <QString>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "vehicle/common/ConfigPage.h"
#include "windowkit/WindowServices.h"

class Personalisation;
class TFormModMappa;

// The window around a tab page, as far as the page sees it: the generic value handler is the
// real one, everything else is recorded for the test to look at.
class TestPageHost : public ConfigPageHost {
 public:
  TestPageHost(const WindowServices& services, const ConfigBaseLibrary& configBase);
  ~TestPageHost() override;

  const WindowServices& Services() const override { return services_; }
  QString Caption() const override { return QStringLiteral("Configurazione"); }
  // The personalisation's switch, unless the test set it.
  bool FeatureSwitch(std::initializer_list<unsigned> masks) const override;
  void UseGenericValueHandler(TNumericEdit& edit) override;
  void UseLimitHint(TNumericEdit& edit) override { limitHints.insert(&edit); }
  void BeginLongOperation() override;
  void EndLongOperation() override { --longOperationDepth; }
  bool Updating() const override { return updating_; }
  void SetUpdating(bool updating) override { updating_ = updating; }
  void LayOutBanks() override { ++bankLayouts; }
  const ConfigBaseLibrary& ConfigBase() const override { return configBase_; }
  void RecomputeMapCursors() override { ++cursorRecomputes; }
  void MapsChangedElsewhere() override { ++mapsChangedElsewhere; }
  void ShowReturnToPetrol(bool shown) override { returnToPetrolShown = shown; }
  void ClearSequenceChange() override { ++sequenceClears; }
  void StartEmulationRefresh() override { ++emulationRefreshes; }
  const std::optional<liverecord::LiveValues>& Live() const override { return live; }
  LiveCursorMemory& CursorMemory() override { return cursorMemory; }
  TFormModMappa& CellDialog() override;

  std::map<std::vector<unsigned>, bool> features;
  // What each Enter through the generic value handler returned (1 written, 0 refused).
  std::vector<int> genericResults;
  // The edits that show their limits while they have the focus.
  std::set<const TNumericEdit*> limitHints;
  int longOperations = 0;
  int longOperationDepth = 0;
  int bankLayouts = 0;
  int cursorRecomputes = 0;
  int mapsChangedElsewhere = 0;
  bool returnToPetrolShown = false;
  int sequenceClears = 0;
  int emulationRefreshes = 0;
  // What the window would have decoded on its last tick; tests set it.
  std::optional<liverecord::LiveValues> live;
  LiveCursorMemory cursorMemory;

 private:
  WindowServices services_;
  const ConfigBaseLibrary& configBase_;
  bool updating_ = false;
  std::unique_ptr<TFormModMappa> cellDialog_;
};
