#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "contracts/ParameterNumbers.h"
#include "link/InjectionSequence.h"
#include "link/KMapZones.h"
#include "link/TemperatureCurves.h"

// The fields of the parameter image that the data store's Get/Set pairs read and write, as one
// table: where each lives, how far its indices go and how a write to it is marked. The pairs
// themselves only convert between the value a window shows and the raw one (Iodata*.cpp).
namespace datastore {

// What a setter does around the write (see TStreamDati's class comment).
enum class SetterRule {
  MarksOnAcceptance,  // refused: nothing more
  MarksAlways,        // refused: still ConfigModified and the certified bit cleared
  MarksFirst,         // ConfigModified before sending; refused: nothing more
};
// Where a raw value goes: Write (scalar), WriteElement (vector element), WriteCell (matrix).
enum class WriteShape { Scalar, Element, Cell };
struct WriteTarget {
  WriteShape shape;
  int parameter;
  int row;     // Cell only
  int column;  // element index, or the cell's column
};

// Sizes of the fields.
inline constexpr int kEmisColumns = 12;
inline constexpr int kEmisCellRows = 3;  // parameter 112 holds emission map rows 2 ... 4
inline constexpr int kEmisLoadRows = 4;
inline constexpr int kCorrectionCount = 9;
inline constexpr int kTempAxisCount = 10;
inline constexpr int kCustomTempHeaderCount = 5;
inline constexpr int kGasTableCount = 15;
inline constexpr int kInjectorTypes = 2;  // detected, configured
inline constexpr int kMapSensorParams = 6;
inline constexpr int kLevelThresholdCount = 4;
inline constexpr int kDiagCounters = 5;
inline constexpr int kDiagMatrixSize = 3;
inline constexpr int kSequenceOrderRow = 0;
inline constexpr int kSequenceMaskRow = 1;

// How far an index of a field goes: first ... last, or to the k-map's current size (its last
// row, the row axis one short of it, its last column).
enum class Reach { Fixed, KMapLastRow, KMapRowAxis, KMapLastColumn };
struct IndexRange {
  int first = 0;
  int last = 0;  // Fixed only
  Reach reach = Reach::Fixed;
};

enum class Field {
  KMapCell,
  KMapColAxis,
  KMapRowAxis,
  ZoneCorrection,
  EmisRpm,
  EmisLoad,
  EmisBase,
  EmisCell,
  ReducerCorrection,
  SecondCorrection,
  ReducerAxis,
  SecondAxis,
  CustomTempHeader,
  CustomTempPoint,
  GasTableAxis,
  GasTableCompact,
  GasTableWide,
  InjectorType,
  MapSensor,
  DiagTable1,
  DiagTable2,
  DiagMatrix,
  LevelThresholds,
  Sequence,
  Count
};

struct ImageField {
  Field field;       // its row's own name, checked below
  WriteShape shape;  // Element or Cell
  int parameter;
  SetterRule rule;
  IndexRange rows;        // Cell only; an element's row is 0
  IndexRange columns;     // element index, or the cell's column
  bool readOnly = false;  // the unit's own, never written
};

namespace fields {

constexpr IndexRange Upto(int count) {
  return {0, count - 1};
}
inline constexpr IndexRange kNoRows{};
inline constexpr IndexRange kKMapRows{0, 0, Reach::KMapLastRow};
inline constexpr IndexRange kKMapRowAxis{0, 0, Reach::KMapRowAxis};
inline constexpr IndexRange kKMapColumns{0, 0, Reach::KMapLastColumn};
constexpr ImageField Element(Field field, int parameter, SetterRule rule, IndexRange columns) {
  return {field, WriteShape::Element, parameter, rule, kNoRows, columns};
}
constexpr ImageField Cell(Field field, int parameter, SetterRule rule, IndexRange rows,
                          IndexRange columns) {
  return {field, WriteShape::Cell, parameter, rule, rows, columns};
}
constexpr ImageField ReadOnly(ImageField field) {
  field.readOnly = true;
  return field;
}
using enum SetterRule;

}  // namespace fields

inline constexpr std::array<ImageField, static_cast<std::size_t>(Field::Count)> kImageFields = {
    fields::Cell(Field::KMapCell, kParamKMap, fields::MarksAlways, fields::kKMapRows,
                 fields::kKMapColumns),
    fields::Element(Field::KMapColAxis, kParamKMapColAxis, fields::MarksAlways,
                    fields::kKMapColumns),
    fields::Element(Field::KMapRowAxis, kParamKMapRowAxis, fields::MarksAlways,
                    fields::kKMapRowAxis),
    fields::Cell(Field::ZoneCorrection, kParamZoneCorrection, fields::MarksAlways,
                 fields::Upto(kZoneRows), fields::Upto(kZoneColumns)),
    fields::Element(Field::EmisRpm, kParamEmisRpm, fields::MarksFirst, fields::Upto(kEmisColumns)),
    fields::Element(Field::EmisLoad, kParamEmisLoad, fields::MarksOnAcceptance,
                    fields::Upto(kEmisLoadRows)),
    fields::Element(Field::EmisBase, kParamEmisBase, fields::MarksOnAcceptance,
                    fields::Upto(kEmisColumns)),
    fields::Cell(Field::EmisCell, kParamEmisCells, fields::MarksOnAcceptance,
                 fields::Upto(kEmisCellRows), fields::Upto(kEmisColumns)),
    fields::Element(Field::ReducerCorrection, kParamReducerCorrection, fields::MarksFirst,
                    fields::Upto(kCorrectionCount)),
    fields::Element(Field::SecondCorrection, kParamSecondCorrection, fields::MarksFirst,
                    fields::Upto(kCorrectionCount)),
    fields::Element(Field::ReducerAxis, kParamReducerAxis, fields::MarksFirst,
                    fields::Upto(kTempAxisCount)),
    fields::Element(Field::SecondAxis, kParamSecondAxis, fields::MarksFirst,
                    fields::Upto(kTempAxisCount)),
    fields::ReadOnly(fields::Element(Field::CustomTempHeader, kParamCustomTempHeader,
                                     fields::MarksFirst, fields::Upto(kCustomTempHeaderCount))),
    fields::ReadOnly(fields::Element(Field::CustomTempPoint, kParamCustomTempPoints,
                                     fields::MarksFirst, fields::Upto(kEcuCurveMaxPoints))),
    fields::Element(Field::GasTableAxis, kParamGasTableAxis, fields::MarksFirst,
                    fields::Upto(kGasTableCount)),
    fields::Element(Field::GasTableCompact, kParamGasTableCompact, fields::MarksOnAcceptance,
                    fields::Upto(kGasTableCount)),
    fields::Element(Field::GasTableWide, kParamGasTableWide, fields::MarksOnAcceptance,
                    fields::Upto(kGasTableCount)),
    fields::Element(Field::InjectorType, kParamInjectorType, fields::MarksFirst,
                    fields::Upto(kInjectorTypes)),
    fields::Element(Field::MapSensor, kParamMapSensor, fields::MarksFirst,
                    fields::Upto(kMapSensorParams)),
    fields::Element(Field::DiagTable1, kParamDiagTable1, fields::MarksFirst,
                    fields::Upto(kDiagCounters)),
    fields::Element(Field::DiagTable2, kParamDiagTable2, fields::MarksFirst,
                    fields::Upto(kDiagCounters)),
    fields::Cell(Field::DiagMatrix, kParamDiagMatrix, fields::MarksFirst,
                 fields::Upto(kDiagMatrixSize), fields::Upto(kDiagMatrixSize)),
    fields::Element(Field::LevelThresholds, kParamLevelThresholds, fields::MarksFirst,
                    fields::Upto(kLevelThresholdCount)),
    fields::Cell(Field::Sequence, kParamSequence, fields::MarksOnAcceptance,
                 {kSequenceOrderRow, kSequenceMaskRow}, fields::Upto(kSequenceSlots)),
};

// Every Field has its row, in order.
constexpr bool RowsInFieldOrder() {
  for (std::size_t i = 0; i < kImageFields.size(); ++i)
    if (kImageFields[i].field != static_cast<Field>(i)) return false;
  return true;
}
static_assert(RowsInFieldOrder(), "kImageFields needs one row per Field, in its order");

constexpr const ImageField& FieldOf(Field field) {
  return kImageFields[static_cast<std::size_t>(field)];
}

}  // namespace datastore
