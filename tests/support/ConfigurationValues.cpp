/*
 * Flattens every catalogue entry with plain keys into a name-to-value map, so two whole
 * configurations can be compared with a single equality check.
 */
#include "support/ConfigurationValues.h"

#include "persistence/CatalogueFileKeys.h"
#include "persistence/KeyCatalogue.h"

std::map<std::string, std::int32_t> PlainConfigurationValues(const TStreamDati& data) {
  using persistence::CatalogueEntry;
  using persistence::KeyShape;
  std::map<std::string, std::int32_t> values;
  for (const CatalogueEntry& entry : persistence::KeyCatalogue()) {
    if (!persistence::HasPlainKeys(entry)) continue;
    const int parameter = persistence::ImageParameter(entry);
    // Non-matrix entries count as one row, so their names all read "number/0/column".
    const int rows = entry.shape == KeyShape::Matrix ? entry.rows : 1;
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < entry.count; ++c) {
        // For example, entry 12 as a 2 by 3 matrix gives "12/0/0" through "12/1/2".
        const std::string name =
            std::to_string(entry.number) + "/" + std::to_string(r) + "/" + std::to_string(c);
        values[name] = entry.shape == KeyShape::Matrix ? data.Image().GetCell(parameter, r, c)
                                                       : data.Image().Get(parameter, c);
      }
    }
  }
  return values;
}
