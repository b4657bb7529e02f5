/*
 * Expands a catalogue entry's key pattern into the INI section and key pairs its values are stored
 * under, in value order. The first form takes explicit sizes; the second form passes the entry's
 * own rows and count to it.
 */
#include "persistence/CatalogueKeys.h"

#include <QStringList>

namespace persistence {

QList<FileKey> EntryKeys(const CatalogueEntry& entry, int rows, int columns) {
  QList<FileKey> keys;
  if (entry.shape == KeyShape::None || entry.section == nullptr || entry.keys == nullptr) {
    return keys;
  }
  const QString section = QString::fromLatin1(entry.section);
  const QString base = QString::fromLatin1(entry.keys);
  switch (entry.shape) {
    case KeyShape::None:
      break;
    case KeyShape::Named:
      // Each comma-separated name either uses the entry's section or carries its own before the
      // first colon: "Other:Speed" gives section "Other", key "Speed".
      for (const QString& name : base.split(u',')) {
        const qsizetype colon = name.indexOf(u':');
        if (colon < 0)
          keys.append({section, name});
        else
          keys.append({name.left(colon), name.mid(colon + 1)});
      }
      break;
    case KeyShape::Indexed:
      // Base "Lim" with 3 columns gives Lim0, Lim1, Lim2.
      for (int i = 0; i < columns; ++i) keys.append({section, base + QString::number(i)});
      break;
    case KeyShape::Matrix:
      for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
          // Row after row: base "K" with 2 rows and 2 columns gives K0_0, K0_1, K1_0, K1_1. Zero
          // rows or columns give no keys.
          keys.append({section, base + QString::number(r) + u'_' + QString::number(c)});
        }
      }
      break;
  }
  return keys;
}

QList<FileKey> EntryKeys(const CatalogueEntry& entry) {
  return EntryKeys(entry, entry.rows, entry.count);
}

}  // namespace persistence
