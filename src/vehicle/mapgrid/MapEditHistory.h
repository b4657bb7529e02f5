#pragma once

#include <optional>
#include <vector>

#include "vehicle/mapgrid/MapModification.h"

namespace vehicle {

class MapGridSource;

// Undo and redo of the cell edits of one map while the window is open. Each step writes the
// earlier values back through the map's own setters, so the unit holds them again.
//
// A step writes a cell only while the cell still holds what the step left there (the value
// after the edit for an undo, before it for a redo): a cell changed since by another way keeps
// its value and is named among the skipped ones. The owner clears the history whenever a map is
// changed by another way, so that no step is kept over values it never saw.
class MapEditHistory {
 public:
  static constexpr std::size_t kMaxEdits = 100;

  // What an undo or redo did: the cells it covers, those it left alone because they hold
  // something else now, and those it could not write because the unit refused the first of them
  // (it stops there; the step stays to be tried again).
  struct Outcome {
    std::optional<CellBlock> block;
    std::vector<MapCell> skipped;
    std::vector<MapCell> notWritten;
  };

  // Keeps the cells of one edit that the unit took and that changed; an edit that changed
  // nothing is not kept. A new edit drops what could be redone.
  void Record(const std::vector<CellWrite>& writes);
  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  Outcome Undo(MapGridSource& source);
  Outcome Redo(MapGridSource& source);
  void Clear();

 private:
  using Edit = std::vector<CellWrite>;
  // Writes `before` (undo) or `after` (redo) of every cell of the last edit of `from` that still
  // holds the other one; moves the edit to `to` when no write was refused. A cell that already
  // holds the value to write (an earlier try got that far) needs nothing.
  static Outcome Step(MapGridSource& source, std::vector<Edit>& from, std::vector<Edit>& to,
                      bool undo);

  std::vector<Edit> undo_;
  std::vector<Edit> redo_;
};

}  // namespace vehicle
