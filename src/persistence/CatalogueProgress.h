#pragma once

#include "persistence/KeyCatalogue.h"

namespace persistence {

// Progress steps of one exchange with data code `code`: the element count for counted codes,
// doubled for codes with bit 0x200.
int CodeWeight(int code);

// Progress steps an entry adds to a run (also when its group is not selected), with the k-map
// sized to rows 0 ... `lastKMapRow`.
int EntryProgress(const CatalogueEntry& entry, int lastKMapRow);

// The percentage a progress message carries: counter x 100 / step count, unsigned. The fixed
// full-transfer step count (841 + 12 per k-map row) is 24 steps short of what a full run of the
// catalogue adds, so the percentage is capped at 100 rather than passing it near the end.
unsigned ProgressPercent(int counter, int stepCount);

}  // namespace persistence
