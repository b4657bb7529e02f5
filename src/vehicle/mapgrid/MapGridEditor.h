#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "vehicle/mapgrid/MapEditHistory.h"
#include "vehicle/mapgrid/MapModification.h"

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

// Whether a grid's edits can be undone. A grid records every edit it makes or none, so that an
// undo never skips an edit to take back an earlier one.
enum class EditHistory { Kept, None };

// What a map grid does with its cells beyond showing them: the cell dialog on the selection,
// copy and paste through the clipboard as tab-separated text (the numbers as the grid shows
// them), and undo and redo of those edits while the window is open. Every write runs as a long
// operation of the window (live refresh stopped, hourglass), and the grid shows what the store
// holds afterwards.
class MapGridEditor final : public QObject {
 public:
  // Without `rule` the grid's edit requests are left to the page (the temperature grids, whose
  // edits are then not recorded: `history` None).
  MapGridEditor(MapGridView& grid, ConfigPageHost& host, std::optional<CellEditRule> rule,
                EditHistory history = EditHistory::Kept);

  void EditSelection();
  void Copy();
  // A paste is read whole before anything is written: text that is not a table of numbers
  // changes nothing and says where it is wrong.
  void Paste();
  bool CanPaste() const;
  // An undo or redo step writes back only the cells that still hold what the step left; the
  // others are named in a message, as are cells the unit refused.
  void Undo();
  void Redo();
  // The map was changed by another way (a zone shift, a reload, a reset) or the window closed:
  // no step may write over what the history never saw.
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
  void Record(const std::vector<vehicle::CellWrite>& writes);
  QString Text(int id) const;

  MapGridView& grid_;
  ConfigPageHost& host_;
  std::optional<CellEditRule> rule_;
  bool keepsHistory_;
  vehicle::MapEditHistory history_;
};
