#pragma once

#include "BaseVariants.h"
#include "link/ParameterImage.h"
#include "persistence/CatalogueDefaults.h"
#include "persistence/CatalogueFileKeys.h"

namespace configbase {

// Changes an image that holds the catalogue defaults into the variant's base configuration:
// option words, cylinders and injection sequence, displacement, k-map, change-over, injector
// times, k-map row axis and longest extra petrol pulse. Values are raw, at the context's time
// base and on its temperature curves.
void ApplyVariant(const BaseVariant& variant, datastore::ParameterImage& image,
                  const persistence::DefaultContext& context, persistence::KMapSize kmap);

}  // namespace configbase
