// TStreamDati: the one getter and setter of the image's fields (link/ImageFields.h).

#include "link/ImageFields.h"
#include "link/Iodata.h"

using namespace datastore;

// Dynamic reaches take their last index from kmapLastRow_ and kmapColumns_, so the bounds of k-map
// fields move with SetKMapDimensions.
bool TStreamDati::InField(Field field, int row, int column) const {
  const ImageField& f = FieldOf(field);
  const auto last = [this](const IndexRange& range) {
    switch (range.reach) {
      case Reach::Fixed:
        return range.last;
      case Reach::KMapLastRow:
        return kmapLastRow_;
      case Reach::KMapRowAxis:
        return kmapLastRow_ - 1;
      case Reach::KMapLastColumn:
        return kmapColumns_ - 1;
    }
    return -1;
  };
  return InBounds(row, f.rows.first, last(f.rows)) &&
         InBounds(column, f.columns.first, last(f.columns));
}

std::optional<std::int32_t> TStreamDati::ReadField(Field field, int row, int column) const {
  if (!InField(field, row, column)) return std::nullopt;
  const ImageField& f = FieldOf(field);
  // Cell-shaped fields are indexed by row and column; the rest ignore row and take column as the
  // element index.
  if (f.shape == WriteShape::Cell) return image_.GetCell(f.parameter, row, column);
  return image_.Get(f.parameter, column);
}

bool TStreamDati::WriteField(Field field, int row, int column, std::int32_t raw) {
  const ImageField& f = FieldOf(field);
  // Read-only fields and positions outside the field return false without calling WriteRaw.
  if (f.readOnly || !InField(field, row, column)) return false;
  return WriteRaw(f.rule, {f.shape, f.parameter, row, column}, raw);
}
