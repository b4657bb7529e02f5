#pragma once

#include "link/ParameterImage.h"
#include "persistence/CatalogueDefaults.h"
#include "persistence/IniDocument.h"
#include "persistence/KeyCatalogue.h"

// The plain key directions of a catalogue entry between the parameter image and INI text:
// defaults, keys read, keys written. Entries whose special rule reshapes their keys (k-map
// dimensions, notes, vehicle record, pressure coefficients, software injector type and the
// [Sez0000] block) are walked by their own rule instead.
namespace persistence {

// The k-map as selected for the run: last row index R and column count C.
struct KMapSize {
  int lastRow;
  int columns;
};

// True for the entries these functions walk.
bool HasPlainKeys(const CatalogueEntry& entry);

// The parameter number the image holds the entry under.
int ImageParameter(const CatalogueEntry& entry);

// Assigns the entry's defaults (entries without keys too; nothing for defaults its rule
// computes): for k-map sized entries only the first R (or C) elements, and for the map only
// columns 0 ... C - 1 of rows 0 ... R. R and C are kept within the image's shape.
void ApplyDefaults(const CatalogueEntry& entry, datastore::ParameterImage& image,
                   const DefaultContext& context, KMapSize kmap);

// Reads the entry's keys; each present key overwrites its element, absent ones keep it. The map
// reads columns 0 ... C - 1 of rows 0 ... R, the k-map axes all 12 keys.
void ReadKeys(const CatalogueEntry& entry, const IniDocument& ini, datastore::ParameterImage& image,
              KMapSize kmap);

// Writes the entry's keys: the map always with columns 0 ... 11 of rows 0 ... R.
void WriteKeys(const CatalogueEntry& entry, IniDocument& ini,
               const datastore::ParameterImage& image, KMapSize kmap);

}  // namespace persistence
