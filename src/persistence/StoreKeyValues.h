#pragma once

#include <QList>

#include "persistence/IniDocument.h"
#include "persistence/KeyCatalogue.h"

class TStreamDati;

// A data store's configuration key by key, as a file written from it would hold each entry,
// without writing anything: what a comparison of two configurations walks.
namespace persistence {

// The entry's keys and values in file order; none for an entry without keys. Differences that
// only say who wrote a file are left out: the configuration file's own name, the file format
// number, the block of program versions ([Sez0000]) and the scale flag of the pressure
// coefficients, which are given in the word scale whatever scale the store keeps them in.
QList<IniDocument::KeyEntry> StoreKeyValues(const CatalogueEntry& entry, const TStreamDati& data);

}  // namespace persistence
