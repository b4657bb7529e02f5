/*
 * Keeps two stacks of edits, each a list of CellWrites with before and after values. Record pushes
 * the changed, accepted cells onto the undo stack and empties the redo stack. Undo and Redo both
 * go through Step, which writes one cell at a time through WriteCells. An edit moves to the other
 * stack only once none of its writes was refused.
 */
#include "vehicle/mapgrid/MapEditHistory.h"

#include <algorithm>
#include <span>

#include "vehicle/mapgrid/MapGridSource.h"

namespace vehicle {

namespace {

// Needs at least one write. Record never stores an empty edit, so front() exists.
CellBlock BlockAround(const std::vector<CellWrite>& writes) {
  CellBlock block{writes.front().cell.row, writes.front().cell.column, writes.front().cell.row,
                  writes.front().cell.column};
  for (const CellWrite& write : writes) {
    block.top = std::min(block.top, write.cell.row);
    block.bottom = std::max(block.bottom, write.cell.row);
    block.left = std::min(block.left, write.cell.column);
    block.right = std::max(block.right, write.cell.column);
  }
  return block;
}

}  // namespace

void MapEditHistory::Record(const std::vector<CellWrite>& writes) {
  std::vector<CellWrite> kept;
  for (const CellWrite& write : writes) {
    if (!write.refused && write.after != write.before) kept.push_back(write);
  }
  if (kept.empty()) return;
  undo_.push_back(std::move(kept));
  // Past 100 edits the oldest one is dropped.
  if (undo_.size() > kMaxEdits) undo_.erase(undo_.begin());
  redo_.clear();
}

MapEditHistory::Outcome MapEditHistory::Undo(MapGridSource& source) {
  return Step(source, undo_, redo_, true);
}

MapEditHistory::Outcome MapEditHistory::Redo(MapGridSource& source) {
  return Step(source, redo_, undo_, false);
}

void MapEditHistory::Clear() {
  undo_.clear();
  redo_.clear();
}

MapEditHistory::Outcome MapEditHistory::Step(MapGridSource& source, std::vector<Edit>& from,
                                             std::vector<Edit>& to, bool undo) {
  Outcome outcome;
  if (from.empty()) return outcome;
  const Edit& edit = from.back();
  // The block spans all of the edit's cells, skipped ones included.
  outcome.block = BlockAround(edit);
  for (std::size_t i = 0; i < edit.size(); ++i) {
    const MapCell cell = edit[i].cell;
    const double target = undo ? edit[i].before : edit[i].after;
    const double left = undo ? edit[i].after : edit[i].before;
    // A cell's value comes from its raw value through one conversion, so the same raw value
    // always reads as the same number: equality is exact.
    const double now = source.Cell(cell.row, cell.column);
    // The cell already holds the target, for example because an interrupted earlier try wrote it.
    if (now == target) continue;
    if (now != left) {
      outcome.skipped.push_back(cell);
      continue;
    }
    const CellValue value{cell, target};
    const std::vector<CellWrite> written = WriteCells(source, std::span(&value, 1));
    if (written.empty() || written.front().refused) {
      for (std::size_t j = i; j < edit.size(); ++j) outcome.notWritten.push_back(edit[j].cell);
      return outcome;
    }
  }
  to.push_back(std::move(from.back()));
  from.pop_back();
  return outcome;
}

}  // namespace vehicle
