#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "vehicle/MapEditHistory.h"
#include "vehicle/MapModification.h"

class ConfigPageHost;
class MapGridView;
class QAction;
class QMenu;

// How Enter and a double click on a cell edit a map through the cell dialog.
struct CellEditRule {
  vehicle::CellChange preset = vehicle::CellChange::Absolute;
  // Real mode (three decimals) rather than whole numbers; asked at each edit.
  std::function<bool()> realMode = [] { return false; };
  // The proposed value is the current cell's rather than the selection's top-left cell's.
  bool proposeCurrentCell = false;
};

// What a map grid does with its cells beyond showing them: the cell dialog on the selection,
// copy and paste through the clipboard as tab-separated text, and undo and redo of those edits
// while the window is open. Every write runs as a long operation of the window (live refresh
// stopped, hourglass), and the grid shows what the store holds afterwards.
class MapGridEditor final : public QObject {
 public:
  // Without `rule` the grid's edit requests are left to the page (the temperature grids).
  MapGridEditor(MapGridView& grid, ConfigPageHost& host, std::optional<CellEditRule> rule);

  void EditSelection();
  void Copy();
  // A paste is read whole before anything is written: text that is not a table of numbers
  // changes nothing and says where it is wrong.
  void Paste();
  bool CanPaste() const;
  void Undo();
  void Redo();
  // Writes of the page's own (the temperature breakpoints) join the history too.
  void Record(const std::vector<vehicle::CellWrite>& writes) { history_.Record(writes); }
  // The cells may no longer be where the history saw them (a reload, the window closed).
  void ForgetHistory() { history_.Clear(); }
  const vehicle::MapEditHistory& History() const { return history_; }

  // The grid's pop-up menu with "&Copia" and "&Incolla"; paste is enabled only when the
  // clipboard holds text.
  void AddPopupMenu();
  void TranslateTexts();
  QMenu* PopupMenuGrid = nullptr;
  QAction* MenuCopia = nullptr;
  QAction* MenuIncolla = nullptr;

 private:
  void Step(bool undo);
  QString Text(int id) const;

  MapGridView& grid_;
  ConfigPageHost& host_;
  std::optional<CellEditRule> rule_;
  vehicle::MapEditHistory history_;
};
