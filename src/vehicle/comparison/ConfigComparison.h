#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "vehicle/common/ConfigTabs.h"

class TStreamDati;
class TTranslator;

// Two configurations side by side, key by key as their files hold them, grouped and named as the
// vehicle configuration window shows them: its tabs in order, each value named by the label
// beside its control; keys without a control come last, grouped by their file section. Maps are
// one row each with both grids and the cells that differ. Protected keys are compared but their
// values never leave this class: such a row says only whether they differ.
namespace vehicle {

// A map as its tab shows it: the larger of the two sides' rows and columns, none beyond.
struct ComparedGrid {
  int rows = 0;
  int columns = 0;
  // Row after row; NaN where one configuration has no such cell.
  std::vector<double> a;
  std::vector<double> b;
  std::vector<bool> differs;

  std::size_t CellIndex(int row, int column) const {
    return static_cast<std::size_t>(row * columns + column);
  }
};

struct ComparisonRow {
  std::optional<ConfigTab> tab;  // none: no control shows the key
  QString group;                 // the tab's caption, or the key's file section
  QString label;                 // the control's label; the file key where there is none
  QString fileKey;               // "Section/Key"; a map's keys by their common base
  QString valueA;                // empty for maps and protected keys
  QString valueB;
  bool differs = false;
  bool isProtected = false;
  std::optional<ComparedGrid> grid;  // maps whose values may be shown
};

// Every key of either configuration, in the window's order. Labels and group names come in the
// translator's current language.
std::vector<ComparisonRow> CompareConfigurations(const TStreamDati& a, const TStreamDati& b,
                                                 TTranslator& translator);

// What the two value columns show: the values; for a protected key only whether they differ;
// for a map how many of the cells its grid shows differ.
struct ShownValues {
  QString a;
  QString b;
};
ShownValues ShownValuesOf(const ComparisonRow& row, TTranslator& translator);

// The rows a view shows: every row, or only those that differ.
std::vector<const ComparisonRow*> ShownRows(const std::vector<ComparisonRow>& rows, bool allRows);

}  // namespace vehicle
