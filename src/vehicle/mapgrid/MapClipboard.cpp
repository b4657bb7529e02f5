/*
 * Converts between blocks of map cells and tab-separated text. CopyText writes each cell's shown
 * text. ParsePastedBlock reads text into a row-by-row block of numbers, or stops at the first bad
 * field. PastedCells and PastedArea place a parsed block with its top-left corner on a given cell.
 */
#include "vehicle/mapgrid/MapClipboard.h"

#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "vehicle/mapgrid/MapGridModel.h"
#include "vehicle/mapgrid/MapGridSource.h"

namespace vehicle {

QString CopyText(const MapGridModel& model, const CellBlock& block) {
  QStringList lines;
  for (int row = block.top; row <= block.bottom; ++row) {
    QStringList fields;
    for (int column = block.left; column <= block.right; ++column)
      fields << model.data(model.IndexOf({row, column})).toString();
    lines << fields.join(QLatin1Char('\t'));
  }
  return lines.join(QStringLiteral("\r\n"));
}

PastedBlock ParsePastedBlock(const QString& text) {
  // CR LF is tried first so that it counts as one line end, not two.
  static const QRegularExpression kLineEnd(QStringLiteral("\r\n|\n|\r"));
  QStringList lines = text.split(kLineEnd);
  if (lines.size() > 1 && lines.back().isEmpty()) lines.removeLast();
  PastedBlock block;
  block.rows = static_cast<int>(lines.size());
  // The first line fixes the column count: "1\t2\t3" gives 3.
  block.columns = static_cast<int>(lines.front().count(QLatin1Char('\t'))) + 1;
  // After a comma becomes a point, the C locale reads "1,5" and "1.5" both as 1.5, whatever the
  // user's locale.
  const QLocale c = QLocale::c();
  for (int line = 0; line < block.rows; ++line) {
    const QStringList fields = lines[line].split(QLatin1Char('\t'));
    for (int field = 0; field < block.columns; ++field) {
      bool ok = false;
      double value = 0;
      // More fields than the first line are as bad as fewer: the last column's text would
      // hold a tab.
      const bool fits =
          field < fields.size() && (field + 1 < block.columns || fields.size() == block.columns);
      if (fits) {
        QString number = fields[field].trimmed();
        number.replace(QLatin1Char(','), QLatin1Char('.'));
        value = c.toDouble(number, &ok);
      }
      // NaN and infinity are refused too. The error result carries no values, only the position
      // counted from 1.
      if (!ok || !std::isfinite(value)) {
        return PastedBlock{block.rows, block.columns, {}, line + 1, field + 1};
      }
      block.values.push_back(value);
    }
  }
  return block;
}

std::vector<CellValue> PastedCells(const MapGridSource& source, const PastedBlock& block, int top,
                                   int left) {
  std::vector<CellValue> cells;
  for (int row = 0; row < block.rows; ++row) {
    for (int column = 0; column < block.columns; ++column) {
      const double shown = block.values[static_cast<std::size_t>(row * block.columns + column)];
      // Each shown number goes through StoredValue to become the value the source keeps.
      cells.push_back({{top + row, left + column}, source.StoredValue(shown)});
    }
  }
  return cells;
}

CellBlock PastedArea(const MapGridSource& source, const PastedBlock& block, int top, int left) {
  // The block is cut to the map: with 8 rows, top 6 and 4 pasted rows, bottom is min(10, 8) - 1 =
  // 7.
  return {top, left, std::min(top + block.rows, source.Rows()) - 1,
          std::min(left + block.columns, source.Columns()) - 1};
}

}  // namespace vehicle
