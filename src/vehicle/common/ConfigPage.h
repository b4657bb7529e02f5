#pragma once

#include <QWidget>
#include <initializer_list>
#include <optional>

#include "link/LiveRecord.h"

class ConfigBaseLibrary;
struct WindowServices;
class TFormModMappa;
class TNumericEdit;

// What the live cursors of the map tabs share: a cursor of a newly shown tab compares with the
// speed the previous tab remembered; the k-map and the carburation zones share the count of
// unchanged ticks.
struct LiveCursorMemory {
  int speed = -1;
  int unchangedTicks = 0;
};

// What a tab page of the vehicle configuration window gets from the window around it.
class ConfigPageHost {
 public:
  virtual ~ConfigPageHost() = default;

  virtual const WindowServices& Services() const = 0;
  // The window's caption: the title of its questions and error boxes.
  virtual QString Caption() const = 0;
  // The feature switch made of the personalisation's feature codes for `masks`, in that order.
  virtual bool FeatureSwitch(std::initializer_list<unsigned> masks) const = 0;

  // Enter on `edit` writes its value through its DataCode/DataIndex and shows the value read back.
  virtual void UseGenericValueHandler(TNumericEdit& edit) = 0;
  // The edit shows its limits beside it while it has the focus. Every value edit of the window
  // does, but for the emulation levels and the manual carburation zones.
  virtual void UseLimitHint(TNumericEdit& edit) = 0;

  // Long operations (reloads, multi-step writes): the live refresh stops and the hourglass shows
  // from Begin to End, so a live read never interleaves with the writes. Calls may nest.
  virtual void BeginLongOperation() = 0;
  virtual void EndLongOperation() = 0;

  // True while the window sets check boxes and radio buttons from the store: their click
  // handlers then only update the visibility of dependent controls.
  virtual bool Updating() const = 0;
  virtual void SetUpdating(bool updating) = 0;

  // The live bar's second-bank labels follow the number of probes again.
  virtual void LayOutBanks() = 0;

  // Where the base configurations of a fuel, injection mode and injector type come from.
  virtual const ConfigBaseLibrary& ConfigBase() const = 0;
  // After a base configuration was reloaded: the live cursors of the k-coefficient map and of
  // the emission map take the reloaded map's cell boundaries.
  virtual void RecomputeMapCursors() = 0;
  // A map was changed by another way than its grid (a zone shift, the emission map reset for a
  // new probe type, a base configuration reload, the reset to base parameters): every page
  // forgets its grids' edits (ConfigPage::ForgetMapEdits), so that no undo writes over values
  // it never saw.
  virtual void MapsChangedElsewhere() = 0;
  // The change-over rows were laid out again; the return-to-petrol box (on another tab)
  // follows: shown unless the installation is gas-only.
  virtual void ShowReturnToPetrol(bool shown) = 0;
  // The cylinders or banks changed: CheckModificaSequenza2 is unchecked and its click handler
  // run, so the sequence is set up again for the new layout.
  virtual void ClearSequenceChange() = 0;
  // The probe type changed: the emulation-level edits grey until the next live tick applies
  // the new type's defaults and shows them (the pending emulation refresh).
  virtual void StartEmulationRefresh() = 0;

  // The live values of the current tick; empty while the link is down or the record unreadable.
  virtual const std::optional<liverecord::LiveValues>& Live() const = 0;
  virtual LiveCursorMemory& CursorMemory() = 0;
  // The window's one cell dialog, shared by every map grid.
  virtual TFormModMappa& CellDialog() = 0;
};

// Ends a long operation however the scope is left.
class LongOperation {
 public:
  explicit LongOperation(ConfigPageHost& host) : host_(host) { host_.BeginLongOperation(); }
  ~LongOperation() { host_.EndLongOperation(); }
  LongOperation(const LongOperation&) = delete;
  LongOperation& operator=(const LongOperation&) = delete;

 private:
  ConfigPageHost& host_;
};

// One tab of the vehicle configuration window. The window calls ShowStep whenever the page
// becomes visible (tab change, window shown with it active, after a reset or reload) and
// TranslateTexts after a change of language.
class ConfigPage : public QWidget {
 public:
  ConfigPage(ConfigPageHost& host, QWidget* parent = nullptr) : QWidget(parent), host_(host) {}

  virtual void ShowStep() = 0;
  virtual void TranslateTexts() = 0;
  // Each live-bar tick while this page is the active tab.
  virtual void LiveTick() {}

  // Sent by the window to every page; each page acts on those that concern it.
  // A base configuration was reloaded: map axes and cursor boundaries are to be worked out again.
  virtual void MapAxesChanged() {}
  // The return-to-petrol box follows the change-over layout (hidden for gas-only installations).
  virtual void ReturnToPetrolShown(bool) {}
  // Cylinders or banks changed: an advanced injection sequence no longer fits and is switched off.
  // Returns true when the page did it.
  virtual bool SequenceLayoutChanged() { return false; }
  // The probe type changed (`pending`) or the tick applied its defaults (not pending): the
  // emulation-level edits grey until then and show the new values after.
  virtual void EmulationRefresh(bool /*pending*/) {}
  // Tab "Coeff" is left (or the window closed) with the PC switch mode on and the technician
  // agreed to end it: the page ends it as its own button does.
  virtual void EndPcSwitch() {}
  // The window closed: what a page kept for this showing only (map edit histories) goes.
  virtual void WindowClosed() {}
  // A map was changed by another way (ConfigPageHost::MapsChangedElsewhere): a page with a map
  // grid forgets the grid's edit history.
  virtual void ForgetMapEdits() {}

 protected:
  ConfigPageHost& Host() const { return host_; }

 private:
  ConfigPageHost& host_;
};
