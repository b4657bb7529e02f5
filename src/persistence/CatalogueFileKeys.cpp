/*
 * Moves a catalogue entry's values between the parameter image and an INI document, and fills them
 * with defaults. The row and column counts come from the entry's size kind. For map-sized entries
 * they come from the map size, clamped to the entry's own rows and count. Matrix entries are
 * addressed by cell and the other shapes by index. HasPlainKeys tells which entries have one plain
 * key per element.
 */
#include "persistence/CatalogueFileKeys.h"

#include <algorithm>
#include <iterator>

#include "persistence/CatalogueKeys.h"

namespace persistence {

namespace {

// Rules whose keys are not one plain value per element.
constexpr TransferRule kRulesWithOwnKeys[] = {
    TransferRule::KMapSize, TransferRule::Notes, TransferRule::VehicleRecord,
    TransferRule::PressureCoefficients, TransferRule::InjectorType};

// Sizes from a file or from the unit are not trusted: they stay within the entry's shape.
int RowsFor(const CatalogueEntry& entry, KMapSize kmap) {
  // With KMapRowsPlusOne, a lastRow of 5 gives 6 rows, clamped between 0 and entry.rows; other
  // sizes use entry.rows.
  return entry.size == EntrySize::KMapRowsPlusOne ? std::clamp(kmap.lastRow + 1, 0, entry.rows)
                                                  : entry.rows;
}

// Elements (or columns) that receive defaults and, for the map, keys on reading.
int SelectedColumns(const CatalogueEntry& entry, KMapSize kmap) {
  switch (entry.size) {
    case EntrySize::Fixed:
      return entry.count;
    case EntrySize::KMapRows:
      // KMapRows takes lastRow itself as the count, without adding one.
      return std::clamp(kmap.lastRow, 0, entry.count);
    case EntrySize::KMapColumns:
    case EntrySize::KMapRowsPlusOne:
      return std::clamp(kmap.columns, 0, entry.count);
  }
  return entry.count;
}

void Store(const CatalogueEntry& entry, datastore::ParameterImage& image, int row, int column,
           std::int32_t value) {
  if (entry.shape == KeyShape::Matrix)
    image.SetCell(ImageParameter(entry), row, column, value);
  else
    image.Set(ImageParameter(entry), column, value);
}

std::int32_t Load(const CatalogueEntry& entry, const datastore::ParameterImage& image, int row,
                  int column) {
  return entry.shape == KeyShape::Matrix ? image.GetCell(ImageParameter(entry), row, column)
                                         : image.Get(ImageParameter(entry), column);
}

}  // namespace

bool HasPlainKeys(const CatalogueEntry& entry) {
  return entry.shape != KeyShape::None && entry.layout != DefaultLayout::Computed &&
         std::find(std::begin(kRulesWithOwnKeys), std::end(kRulesWithOwnKeys), entry.rule) ==
             std::end(kRulesWithOwnKeys);
}

int ImageParameter(const CatalogueEntry& entry) {
  return entry.parameter != kNoCode ? entry.parameter : entry.code;
}

void ApplyDefaults(const CatalogueEntry& entry, datastore::ParameterImage& image,
                   const DefaultContext& context, KMapSize kmap) {
  const int rows = RowsFor(entry, kmap);
  const int columns = SelectedColumns(entry, kmap);
  for (int r = 0; r < rows && r < entry.rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const DefaultValue* value = nullptr;
      switch (entry.layout) {
        case DefaultLayout::List:
          // List stores its defaults row by row, count to a row, so row 1, column 2 of a 4-wide
          // entry reads defaults[6].
          value = &entry.defaults[static_cast<std::size_t>(r * entry.count + c)];
          break;
        case DefaultLayout::Each:
          value = &entry.defaults[0];
          break;
        case DefaultLayout::PerRow:
          value = &entry.defaults[static_cast<std::size_t>(r)];
          break;
        // These layouts leave value null, so nothing is stored for them here.
        case DefaultLayout::None:
        case DefaultLayout::Computed:
        case DefaultLayout::Spread:
          break;
      }
      // Spread rises in even steps up to the resolved first default, using integer division. With
      // top 100 and 4 columns, the values are 25, 50, 75 and 100.
      if (entry.layout == DefaultLayout::Spread) {
        const std::int32_t top = ResolveDefault(entry.defaults[0], context);
        Store(entry, image, r, c, (c + 1) * top / columns);
      } else if (value) {
        Store(entry, image, r, c, ResolveDefault(*value, context));
      }
    }
  }
}

void ReadKeys(const CatalogueEntry& entry, const IniDocument& ini, datastore::ParameterImage& image,
              KMapSize kmap) {
  const int rows = RowsFor(entry, kmap);
  // Matrix entries read only the selected columns; the other shapes read all count keys.
  const int columns = entry.shape == KeyShape::Matrix ? SelectedColumns(entry, kmap) : entry.count;
  const QList<FileKey> keys = EntryKeys(entry, rows, columns);
  // Key i maps to row i / perRow and column i % perRow. For non-matrix entries perRow is the
  // number of keys, so every key lands in row 0.
  const int perRow = entry.shape == KeyShape::Matrix ? columns : static_cast<int>(keys.size());
  for (qsizetype i = 0; i < keys.size(); ++i) {
    const auto value = ini.ReadInteger(keys[i].section.toLatin1(), keys[i].key.toLatin1());
    // A key that ReadInteger finds no value for leaves the image value as it was, for example a
    // default already applied.
    if (value)
      Store(entry, image, static_cast<int>(i) / perRow, static_cast<int>(i) % perRow, *value);
  }
}

void WriteKeys(const CatalogueEntry& entry, IniDocument& ini,
               const datastore::ParameterImage& image, KMapSize kmap) {
  const int rows = RowsFor(entry, kmap);
  // Every column up to entry.count is written, whatever the map's column count, for the rows that
  // RowsFor gives.
  const QList<FileKey> keys = EntryKeys(entry, rows, entry.count);
  const int perRow = entry.shape == KeyShape::Matrix ? entry.count : static_cast<int>(keys.size());
  for (qsizetype i = 0; i < keys.size(); ++i) {
    ini.WriteInteger(
        keys[i].section.toLatin1(), keys[i].key.toLatin1(),
        Load(entry, image, static_cast<int>(i) / perRow, static_cast<int>(i) % perRow));
  }
}

}  // namespace persistence
