#pragma once

#include <optional>
#include <vector>

#include "vehicle/MapModification.h"

namespace vehicle {

class MapGridSource;

// Undo and redo of the cell edits of one map while the window is open. Each step writes the
// earlier values back through the map's own setters, so the unit holds them again.
class MapEditHistory {
 public:
  static constexpr std::size_t kMaxEdits = 100;

  // What an undo or redo did: the cells it covers, and those it could not write because the
  // unit refused the first of them (it stops there; the step stays to be tried again).
  struct Outcome {
    std::optional<CellBlock> block;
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
  // Writes `before` (undo) or `after` (redo) of every cell of the last edit of `from`; moves it
  // to `to` when all went through.
  static Outcome Step(MapGridSource& source, std::vector<Edit>& from, std::vector<Edit>& to,
                      bool undo);

  std::vector<Edit> undo_;
  std::vector<Edit> redo_;
};

}  // namespace vehicle
