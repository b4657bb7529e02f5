#pragma once

#include <QByteArray>
#include <string>

#include "BaseVariants.h"
#include "persistence/CatalogueFileKeys.h"

namespace configbase {

// The INI text of a full base configuration, as the tool writes a configuration file: every
// entry of the key catalogue with keys, in catalogue order, the sections in their written
// order, CR LF line ends. Plain entries hold the catalogue defaults (time base 2560, the
// standard temperature curves) changed by the variant; the entries with their own key rules
// (k-map size, note, vehicle record, pressure coefficients, software injector type, versions)
// are written as the tool writes them.
class BaseConfigurationText {
 public:
  BaseConfigurationText(persistence::KMapSize kmap, std::string programVersion);

  // Throws std::logic_error when the catalogue holds an entry with keys that this writer does
  // not know how to fill.
  QByteArray Build(const BaseVariant& variant) const;

 private:
  persistence::KMapSize kmap_;
  std::string programVersion_;
};

}  // namespace configbase
