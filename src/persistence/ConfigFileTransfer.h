#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include "link/ParameterImage.h"
#include "persistence/CatalogueDefaults.h"
#include "persistence/CatalogueFileKeys.h"

// Moves the parameter image to and from a scrambled configuration file, entry by entry in
// catalogue order, for the entries with plain keys (CatalogueFileKeys). Entries whose special
// rule shapes their own keys are not walked here: the k-map dimensions, the notes, the
// [Generale] vehicle record, the pressure coefficients, the software injector type and the
// [Sez0000] block.
namespace persistence {

class ConfigFileTransfer {
 public:
  // Refuses files larger than this; a full configuration is a few tens of kilobytes.
  static constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;

  ConfigFileTransfer(QByteArrayView passPhrase, KMapSize kmap);

  // Writes every plain entry of `image` into the file at `path` (written beside and renamed).
  // False for an empty pass phrase or when the file cannot be written; the file that was there
  // is then left as it was.
  bool Write(const datastore::ParameterImage& image, const QString& path) const;

  // Assigns each plain entry its defaults, then reads its keys from the file at `path`. False
  // for an empty pass phrase or a file that cannot be read, is not a container or does not hold
  // INI text; `image` is then left as it was.
  bool Read(const QString& path, datastore::ParameterImage& image,
            const DefaultContext& context) const;

 private:
  QByteArray passPhrase_;
  KMapSize kmap_;
};

}  // namespace persistence
