#pragma once

#include <QDialog>
#include <QSize>
#include <functional>
#include <optional>
#include <vector>

#include "vehicle/common/ConfigPage.h"
#include "vehicle/common/ConfigTabs.h"
#include "vehicle/common/LiveBar.h"
#include "windowkit/BusyCursor.h"
#include "windowkit/ControlTexts.h"
#include "windowkit/WindowRefresh.h"
#include "windowkit/WindowServices.h"

class ConfigBaseLibrary;
class ConfigTabBar;
class LiveBarPanel;
class QAction;
class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class QStackedWidget;
class TFormModMappa;

// The vehicle configuration window: eight tab pages of installation settings, each value written
// to the unit as it is confirmed, under a bar of live engine values refreshed every 200 ms.
// Created once and shown modally again and again; the active tab stays from one showing to the
// next. While shown its refresh takes over from the data store's and hands it back on closing.
// The window sees every key before the focused control: F1 ... F12 and Page Up / Page Down walk
// the tabs, Escape closes it, Enter toggles a check box.
//
// Split by concern: FormConfig.cpp (construction, showing, closing, live bar, reset),
// FormConfigKeys.cpp (tabs, keys, limit hint, the page host).
class TFormConfig final : public QDialog, public ConfigPageHost {
  Q_OBJECT

 public:
  static constexpr QSize kDesignSize{808, 580};
  static constexpr int kRefreshMs = 200;
  static constexpr std::uint32_t kLiveCode = 1;
  using PageFactory = std::function<std::vector<ConfigPage*>(ConfigPageHost&, QWidget*)>;

  // `resetFromPc` is the main window's reset to base parameters; `pages` makes the eight pages.
  // `configBase` gives the base configurations of the installation tab's reloads.
  TFormConfig(QWidget* owner, const WindowServices& services, const ConfigBaseLibrary& configBase,
              std::function<void()> resetFromPc, const PageFactory& pages);
  ~TFormConfig() override;

  // The caption the main window builds before each showing.
  void SetCaption(const QString& caption) { setWindowTitle(caption); }
  // Every caption and cached text in the current language, and each page's.
  void TranslateTexts();

  // ---- handlers ----
  void TimerDatiTimer();
  void MenuEsciClick();
  void ButtonResetClick();
  // Makes `tab` active, asking first when leaving the PC switch mode; false when it stays.
  bool SelectTab(vehicle::ConfigTab tab);

  // ---- what tests and the screenshots look at ----
  WindowRefresh& Refresh() { return refresh_; }
  vehicle::ConfigTab ActiveTab() const;
  ConfigPage* Page(vehicle::ConfigTab tab) const;
  ConfigTabBar* PageControl = nullptr;
  LiveBarPanel* PanelBarra = nullptr;
  QLabel* LabelLimite = nullptr;
  QPushButton* ButtonReset = nullptr;
  QLabel* LabelReset = nullptr;
  QMenu* MenuConfigurazione = nullptr;
  QAction* MenuEsci = nullptr;
  TFormModMappa* FormModMappa = nullptr;

  // ---- ConfigPageHost ----
  const WindowServices& Services() const override { return services_; }
  QString Caption() const override { return windowTitle(); }
  bool FeatureSwitch(std::initializer_list<unsigned> masks) const override;
  void UseGenericValueHandler(TNumericEdit& edit) override;
  void UseLimitHint(TNumericEdit& edit) override;
  void BeginLongOperation() override;
  void EndLongOperation() override;
  bool Updating() const override { return updating_; }
  void SetUpdating(bool updating) override { updating_ = updating; }
  void LayOutBanks() override;
  const ConfigBaseLibrary& ConfigBase() const override { return configBase_; }
  void RecomputeMapCursors() override;
  void MapsChangedElsewhere() override;
  void ShowReturnToPetrol(bool shown) override;
  void ClearSequenceChange() override;
  void StartEmulationRefresh() override;
  const std::optional<liverecord::LiveValues>& Live() const override { return live_; }
  LiveCursorMemory& CursorMemory() override { return cursorMemory_; }
  TFormModMappa& CellDialog() override { return *FormModMappa; }

  void done(int result) override;

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  // ---- FormConfig.cpp ----
  void BuildControls();
  void BuildMenu();
  void BuildResetStrip(QWidget* parent);
  void FormShow();
  // Applies a pending probe type's defaults (while the link is up) and ends the pending state.
  void FinishEmulationRefresh();
  // A confirmed value found no open link: the technician is told, once per action.
  void WarnNotConnected();
  QString Text(int id) const;

  // ---- FormConfigKeys.cpp ----
  // The key preview: true when the window took the key.
  bool WindowKeyDown(QWidget* target, QKeyEvent& key);
  // Leaving tab "Coeff" while the PC switch mode is on asks first; Yes ends the mode.
  bool MayLeaveActiveTab();
  void PageControlChange(int index);
  void LayOutTabs();
  static int ScreenWidth();
  void ShowLimitHint(const TNumericEdit& edit);

  WindowServices services_;
  const ConfigBaseLibrary& configBase_;
  std::function<void()> resetFromPc_;
  ControlTexts texts_;
  std::vector<ConfigPage*> pages_;
  QStackedWidget* stack_ = nullptr;
  vehicle::LiveBar liveBar_;
  int limitHintDistance_ = 0;
  int lastScreenWidth_ = 0;
  int longOperations_ = 0;
  std::optional<BusyCursorGuard> busy_;
  bool updating_ = false;
  bool closing_ = false;
  bool emulationRefreshPending_ = false;
  bool notConnectedWarningQueued_ = false;
  std::optional<liverecord::LiveValues> live_;
  LiveCursorMemory cursorMemory_;
  WindowRefresh refresh_;
};
