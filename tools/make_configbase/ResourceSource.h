#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

namespace configbase {

// Collects resources and writes the C++ source of the library's resource table
// (StoredResources.h). Resources with identical bytes share one array.
class ResourceSource {
 public:
  // Throws std::logic_error when `number` and `kind` were added before.
  void Add(int number, int kind, const QByteArray& bytes);

  // The source text: the arrays in the order their bytes were first added, the table ascending
  // by number, then kind. The same resources give the same text.
  QByteArray Text() const;

  qsizetype BlobCount() const { return blobs_.size(); }

 private:
  struct Entry {
    int number;
    int kind;
    qsizetype blob;
  };

  QList<QByteArray> blobs_;
  QHash<QByteArray, qsizetype> blobIndex_;
  QList<Entry> entries_;
};

}  // namespace configbase
