#include "vehicle/comparison/ConfigComparison.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

#include "contracts/ParameterNumbers.h"
#include "l10n/TextIds.h"
#include "l10n/Translator.h"
#include "link/Iodata.h"
#include "persistence/CatalogueFileKeys.h"
#include "persistence/IniText.h"
#include "persistence/KeyCatalogue.h"
#include "persistence/ProtectedKeys.h"
#include "persistence/StoreKeyValues.h"
#include "vehicle/comparison/ComparisonLabels.h"
#include "vehicle/mapgrid/MapGridSources.h"

namespace vehicle {

namespace {

using persistence::CatalogueEntry;
using KeyEntry = IniDocument::KeyEntry;

constexpr double kAbsentCell = std::numeric_limits<double>::quiet_NaN();

// A key of either side, with its value in each (none where that side lacks the key).
struct PairedKey {
  QByteArray section;
  QByteArray key;
  std::optional<QByteArray> a;
  std::optional<QByteArray> b;
  int element = 0;  // position among the entry's values
};

// Keys of A in A's order, then B's own; names match as the reads match them.
std::vector<PairedKey> PairKeys(const QList<KeyEntry>& a, const QList<KeyEntry>& b) {
  std::vector<PairedKey> paired;
  QHash<QByteArray, std::size_t> position;
  const auto add = [&](const QList<KeyEntry>& side, bool isA) {
    for (qsizetype i = 0; i < side.size(); ++i) {
      const KeyEntry& entry = side[i];
      const QByteArray name = IniText::FoldedName(entry.section + '/' + entry.key);
      auto found = position.constFind(name);
      if (found == position.constEnd()) {
        found = position.insert(name, paired.size());
        paired.push_back({entry.section, entry.key, {}, {}, static_cast<int>(i)});
      }
      (isA ? paired[*found].a : paired[*found].b) = entry.value;
    }
  };
  add(a, true);
  add(b, false);
  return paired;
}

// A label's text as the window shows it, without the '&' that marks a mnemonic.
QString PlainLabel(QString text) {
  static const QString kPlaceholder = QStringLiteral("\x01");
  text.replace(QStringLiteral("&&"), kPlaceholder);
  text.remove(u'&');
  text.replace(kPlaceholder, QStringLiteral("&"));
  return text;
}

QString KeyPath(const QByteArray& section, const QByteArray& key) {
  return QString::fromLatin1(section) + u'/' + QString::fromLatin1(key);
}

double CellValue(const std::optional<QByteArray>& text) {
  if (!text) return kAbsentCell;
  bool ok = false;
  const double value = text->trimmed().toDouble(&ok);
  return ok ? value : kAbsentCell;
}

bool SameCell(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || a == b;
}

// The rows and columns of a map that a file stores and the unit receives. The k-map's file
// keys always run to twelve columns, of which only the map's own count are kept: a difference
// past them would be counted but never reach the unit. Its row past the tab's last is kept and
// written, so it is compared and shown.
struct MapSize {
  int rows;
  int columns;

  bool Holds(int row, int column) const { return row < rows && column < columns; }
};

MapSize ShownSize(const CatalogueEntry& entry, const TStreamDati& side) {
  if (persistence::ImageParameter(entry) == datastore::kParamKMap)
    return {kKMap.rows(side) + 1, kKMap.columns(side)};
  return {entry.rows, entry.count};
}

class Comparison {
 public:
  Comparison(const TStreamDati& a, const TStreamDati& b, TTranslator& translator)
      : a_(a), b_(b), translator_(translator) {}

  std::vector<ComparisonRow> Run() {
    for (const CatalogueEntry& entry : persistence::KeyCatalogue()) {
      const auto paired =
          PairKeys(persistence::StoreKeyValues(entry, a_), persistence::StoreKeyValues(entry, b_));
      if (paired.empty()) continue;
      if (entry.shape == persistence::KeyShape::Matrix)
        AddMap(entry, paired);
      else
        for (const PairedKey& key : paired) AddValue(entry, key);
    }
    std::stable_sort(rows_.begin(), rows_.end(),
                     [](const Sorted& x, const Sorted& y) { return x.order < y.order; });
    std::vector<ComparisonRow> rows;
    rows.reserve(rows_.size());
    for (Sorted& sorted : rows_) rows.push_back(std::move(sorted.row));
    return rows;
  }

 private:
  struct Sorted {
    int order;
    ComparisonRow row;
  };

  // Places the row in its tab and names it, or in the last groups by file section.
  void Place(ComparisonRow row, const CatalogueEntry& entry, int element,
             const QByteArray& section) {
    const int parameter = persistence::ImageParameter(entry);
    if (const auto label = ControlLabelOf(parameter, element)) {
      row.tab = label->tab;
      row.group = TabCaptionText(translator_, label->tab);
      row.label = PlainLabel(label->textId == kTabCaption
                                 ? row.group
                                 : translator_.GetStringCP(label->textId, nullptr));
      rows_.push_back({ControlOrder(*label), std::move(row)});
      return;
    }
    row.group = QString::fromLatin1(section);
    row.label = row.fileKey;
    qsizetype index = sections_.indexOf(row.group);
    if (index < 0) {
      sections_.append(row.group);
      index = sections_.size() - 1;
    }
    rows_.push_back({kUnlabelledOrder + static_cast<int>(index), std::move(row)});
  }

  void AddValue(const CatalogueEntry& entry, const PairedKey& key) {
    ComparisonRow row;
    row.fileKey = KeyPath(key.section, key.key);
    row.isProtected = persistence::IsProtectedKey(key.key);
    row.differs = key.a != key.b;
    if (!row.isProtected) {
      row.valueA = key.a ? translator_.FromCodePage(*key.a) : QString();
      row.valueB = key.b ? translator_.FromCodePage(*key.b) : QString();
    }
    Place(std::move(row), entry, key.element, key.section);
  }

  void AddMap(const CatalogueEntry& entry, const std::vector<PairedKey>& paired) {
    const QByteArray base(entry.keys);
    ComparedGrid grid;
    struct Cell {
      int row;
      int column;
      const PairedKey* key;
    };
    std::vector<Cell> cells;
    const MapSize sizeA = ShownSize(entry, a_);
    const MapSize sizeB = ShownSize(entry, b_);
    const MapSize shown{std::max(sizeA.rows, sizeB.rows), std::max(sizeA.columns, sizeB.columns)};
    for (const PairedKey& key : paired) {
      const QList<QByteArray> place = key.key.mid(base.size()).split('_');
      if (place.size() != 2) continue;
      const Cell cell{place[0].toInt(), place[1].toInt(), &key};
      if (!shown.Holds(cell.row, cell.column)) continue;
      grid.rows = std::max(grid.rows, cell.row + 1);
      grid.columns = std::max(grid.columns, cell.column + 1);
      cells.push_back(cell);
    }
    const auto size = static_cast<std::size_t>(grid.rows * grid.columns);
    grid.a.assign(size, kAbsentCell);
    grid.b.assign(size, kAbsentCell);
    grid.differs.assign(size, false);
    ComparisonRow row;
    for (const Cell& cell : cells) {
      const std::size_t i = grid.CellIndex(cell.row, cell.column);
      // A cell beyond one side's map (a k-map with fewer rows or columns) is absent there.
      const auto a = sizeA.Holds(cell.row, cell.column) ? cell.key->a : std::nullopt;
      const auto b = sizeB.Holds(cell.row, cell.column) ? cell.key->b : std::nullopt;
      grid.a[i] = CellValue(a);
      grid.b[i] = CellValue(b);
      grid.differs[i] = a != b || !SameCell(grid.a[i], grid.b[i]);
      row.differs = row.differs || grid.differs[i];
    }
    row.fileKey = KeyPath(entry.section, base);
    row.isProtected = persistence::IsProtectedKey(base);
    if (!row.isProtected) row.grid = std::move(grid);
    Place(std::move(row), entry, 0, entry.section);
  }

  // Labelled rows sort by their control; the others come after, section by section.
  static constexpr int kUnlabelledOrder = 1 << 16;

  const TStreamDati& a_;
  const TStreamDati& b_;
  TTranslator& translator_;
  std::vector<Sorted> rows_;
  QStringList sections_;
};

}  // namespace

std::vector<ComparisonRow> CompareConfigurations(const TStreamDati& a, const TStreamDati& b,
                                                 TTranslator& translator) {
  return Comparison(a, b, translator).Run();
}

ShownValues ShownValuesOf(const ComparisonRow& row, TTranslator& translator) {
  if (row.isProtected) {
    const QString said =
        translator.GetStringCP(row.differs ? kTextProtectedDiffers : kTextProtectedEqual, nullptr);
    return {said, said};
  }
  if (row.grid) {
    const auto cells = std::count(row.grid->differs.begin(), row.grid->differs.end(), true);
    const QString said = cells == 0 ? translator.GetStringCP(kTextMapEqual, nullptr)
                                    : translator.GetStringCP(kTextMapCellsDiffer, nullptr)
                                          .arg(static_cast<qlonglong>(cells));
    return {said, said};
  }
  return {row.valueA, row.valueB};
}

std::vector<const ComparisonRow*> ShownRows(const std::vector<ComparisonRow>& rows, bool allRows) {
  std::vector<const ComparisonRow*> shown;
  for (const ComparisonRow& row : rows) {
    if (allRows || row.differs) shown.push_back(&row);
  }
  return shown;
}

}  // namespace vehicle
