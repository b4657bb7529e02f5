#pragma once

#include <QList>
#include <QString>

#include "persistence/KeyCatalogue.h"

namespace persistence {

struct FileKey {
  QString section;
  QString key;
  bool operator==(const FileKey&) const = default;
};

// The file keys of an entry's values, in value order: `columns` elements for an indexed key,
// `rows` rows of `columns` cells for a matrix (row after row); named keys ignore both.
// An entry without keys has none.
QList<FileKey> EntryKeys(const CatalogueEntry& entry, int rows, int columns);

// The same at the entry's largest size.
QList<FileKey> EntryKeys(const CatalogueEntry& entry);

}  // namespace persistence
