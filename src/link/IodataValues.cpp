// TStreamDati: the setter protocol and the generic access by data code.

#include <QScopedValueRollback>
#include <algorithm>
#include <vector>

#include "contracts/ParameterNumbers.h"
#include "link/DataCode.h"
#include "link/Iodata.h"

using namespace datastore;

namespace {

// ChangeOverRpm values are reported without this bit, and writes keep the stored mode bit.
constexpr std::int32_t kChangeOverModeBit = 0x01;
constexpr long double kCylinderOffset = 1;
constexpr long double kRoundingTerm = 0.5;

// For example, width 4 gives 0xF; a width of 32 or more gives all bits, because shifting 1u by 32
// is undefined.
std::int32_t FieldMask(int width) {
  constexpr int kWordBits = 32;
  return width >= kWordBits ? -1 : static_cast<std::int32_t>((1u << width) - 1u);
}

}  // namespace

// ---- the setter protocol ----

QorEcuLink* TStreamDati::WriteLink() {
  QorEcuLink* link = Link();
  if (link != nullptr && link->IsConnected() != 0) return link;
  // The offline notice runs each time a write finds no connected unit.
  if (offlineWriteNotice_) offlineWriteNotice_();
  return nullptr;
}

bool TStreamDati::Send(const WriteTarget& target, std::int32_t raw) {
  QorEcuLink* link = WriteLink();
  if (link == nullptr) return false;
  bool accepted = false;
  switch (target.shape) {
    case WriteShape::Scalar:
      accepted = link->Write(target.parameter, raw);
      break;
    case WriteShape::Element:
      accepted = link->WriteElement(target.parameter, target.column, raw);
      break;
    case WriteShape::Cell:
      accepted = link->WriteCell(target.parameter, target.row, target.column, raw);
      break;
  }
  // The row is recorded only for cells and the column not for scalars, and the old value comes
  // from the image before any Store.
  const bool cell = target.shape == WriteShape::Cell;
  NoteWrite(*link, accepted,
            {.parameter = target.parameter,
             .row = cell ? target.row : 0,
             .column = target.shape == WriteShape::Scalar ? 0 : target.column,
             .cell = cell,
             .oldRaw = Stored(target),
             .newRaw = raw});
  return accepted;
}

void TStreamDati::NoteWrite(QorEcuLink& link, bool accepted, datastore::UnitWrite write) {
  using datastore::WriteResult;
  write.result = WriteResultOf(link, accepted);
  write.valueCode = writingCode_;
  // Memory can no longer vouch for the unit once a write may have reached it unconfirmed.
  if (write.result == WriteResult::NotConfirmed) ForgetConfigurationUnit();
  if (!journalHeld_) {
    JournalWrite(write);
  } else if (write.result != WriteResult::Accepted && heldResult_ != WriteResult::NotConfirmed) {
    heldResult_ = write.result;
  }
}

void TStreamDati::WriteTextJournalled(int parameter, const QByteArray& oldText,
                                      const QByteArray& newText,
                                      const std::function<void()>& send) {
  if (!UnitConnected()) {
    send();  // nothing reaches a unit: nothing to journal
    return;
  }
  // Holding the journal collapses the per-character writes into one text entry that carries the
  // worst result.
  journalHeld_ = true;
  heldResult_ = datastore::WriteResult::Accepted;
  send();
  journalHeld_ = false;
  JournalWrite({.parameter = parameter,
                .result = heldResult_,
                .text = true,
                .oldText = oldText,
                .newText = newText});
}

std::int32_t TStreamDati::Stored(const WriteTarget& target) const {
  if (target.shape == WriteShape::Cell) {
    return image_.GetCell(target.parameter, target.row, target.column);
  }
  // Scalars live at element 0, and elements at their column.
  return image_.Get(target.parameter, target.shape == WriteShape::Scalar ? 0 : target.column);
}

void TStreamDati::Store(const WriteTarget& target, std::int32_t raw) {
  if (target.shape == WriteShape::Cell) {
    image_.SetCell(target.parameter, target.row, target.column, raw);
  } else {
    image_.Set(target.parameter, target.shape == WriteShape::Scalar ? 0 : target.column, raw);
  }
}

bool TStreamDati::WriteRaw(SetterRule rule, const WriteTarget& target, std::int32_t raw) {
  // MarksFirst sets ConfigModified even on refusal, MarksAlways calls MarkChanged even on refusal,
  // and any other rule marks only on acceptance.
  if (rule == SetterRule::MarksFirst) ConfigModified = true;
  const bool accepted = Send(target, raw);
  if (accepted) Store(target, raw);
  if (!accepted && rule != SetterRule::MarksAlways) return false;
  MarkChanged();
  return accepted;
}

void TStreamDati::MarkChanged() {
  ConfigModified = true;
  // Every change drops certification, and clearing the bit is itself a write to the unit.
  ClearCertifiedBit();
}

void TStreamDati::ClearCertifiedBit() {
  if (GetCertifiedFlag() != 0) SetCertifiedFlag(false);
}

bool TStreamDati::ReadIntoImage(int code) {
  // Whole-vector codes read CountOf elements, and any other code reads one.
  const int count = IsWholeVector(code) ? CountOf(code) : 1;
  const std::span<std::int32_t> target = image_.Elements(ParameterOf(code), 0, count);
  QorEcuLink* link = Link();
  // A parameter with no elements in the image, or no link, gives false with the image untouched.
  if (target.empty() || link == nullptr) return false;
  // The data is read into a buffer first, so a failed read leaves the image intact.
  std::vector<std::int32_t> buffer(target.size(), 0);
  const int bytes = static_cast<int>(buffer.size() * sizeof(std::int32_t));
  if (!link->Read(code, buffer.data(), bytes)) return false;
  std::copy(buffer.begin(), buffer.end(), target.begin());
  return true;
}

// ---- generic access by data code ----

double TStreamDati::GetValue(int code) {
  const ValueCode* entry = FindValueCode(code);
  if (entry == nullptr) return kUnknownCode;
  // ReadFirst codes are refreshed from the unit, and a failed read falls back to the image value.
  if (entry->kind == ValueKind::ReadFirst) ReadIntoImage(code);
  // Every BitField code reads the one shared bit-field parameter, each through its own shift and
  // width.
  const int parameter = entry->kind == ValueKind::BitField ? kParamBitField : code;
  return ValueOfRaw(*entry, image_.Get(parameter));
}

std::optional<double> TStreamDati::ValueOfRaw(int code, std::int32_t raw) const {
  if (const ValueCode* entry = FindValueCode(code)) return ValueOfRaw(*entry, raw);
  if (const VectorValueCode* entry = FindVectorValueCode(code))
    return RawToValue(entry->conversion, raw, GetTimeUnit());
  return std::nullopt;
}

double TStreamDati::ValueOfRaw(const ValueCode& entry, std::int32_t raw) const {
  switch (entry.kind) {
    case ValueKind::Converted:
    case ValueKind::ReadFirst:
      return RawToValue(entry.conversion, raw, GetTimeUnit());
    case ValueKind::ListPosition:
      // The list flag bit is masked off before the lookup, and a raw value not in the list gives
      // -1.
      return IndexOfValue(entry.list.data(), static_cast<int>(entry.list.size()),
                          raw & ~kListFlagBit);
    case ValueKind::CylinderCount:
      // For example, raw 3 gives 4.
      return static_cast<double>(raw) + 1;
    case ValueKind::ChangeOverRpm:
      return raw & ~kChangeOverModeBit;
    case ValueKind::RoundedPlain:
      return raw;
    case ValueKind::ReducerTemperature:
      return RawToTempRid(raw);
    case ValueKind::SecondTemperature:
      return RawToTempMot(raw);
    case ValueKind::BitField:
      return (raw >> BitFieldShift(entry.code)) & FieldMask(BitFieldWidth(entry.code));
  }
  return kUnknownCode;
}

std::optional<std::int32_t> TStreamDati::RawForValue(const ValueCode& entry, double value) const {
  switch (entry.kind) {
    case ValueKind::Converted:
    case ValueKind::ReadFirst:
      return ValueToRaw(entry.conversion, value, GetTimeUnit());
    case ValueKind::ListPosition: {
      // A position outside the list has no raw value: nothing is sent.
      const std::int32_t position = TruncateToRaw(value);
      // For example, with a 3-entry list, positions 0 to 2 are valid and 3 or -1 give nothing.
      if (position < 0 || position >= static_cast<int>(entry.list.size())) return std::nullopt;
      std::int32_t raw = entry.list[static_cast<std::size_t>(position)];
      // The image's list flag bit is carried into the new raw value.
      if (entry.setKeepsBit6) raw |= image_.Get(entry.code) & kListFlagBit;
      return raw;
    }
    case ValueKind::CylinderCount:
      // For example, 4 gives raw 3.
      return TruncateToRaw(value - kCylinderOffset);
    case ValueKind::ChangeOverRpm:
      // For example, 2000 with mode bit 1 stored gives 2001.
      return (TruncateToRaw(value) & ~kChangeOverModeBit) |
             (image_.Get(kParamChangeOver) & kChangeOverModeBit);
    case ValueKind::RoundedPlain:
      // 0.5 is added before TruncateToRaw, so 2.5 gives 3.
      return TruncateToRaw(value + kRoundingTerm);
    case ValueKind::ReducerTemperature:
      return TempRidToRaw(value);
    case ValueKind::SecondTemperature:
      return TempMotToRaw(value);
    case ValueKind::BitField: {
      const int shift = BitFieldShift(entry.code);
      const std::int32_t mask = FieldMask(BitFieldWidth(entry.code));
      const std::int32_t field = TruncateToRaw(value) & mask;
      // For example, with shift 4 and width 2, bits 4-5 are cleared and replaced by the field, and
      // the other bits are kept from the image.
      return (image_.Get(kParamBitField) & ~(mask << shift)) | (field << shift);
    }
  }
  return std::nullopt;
}

int TStreamDati::WriteValue(const WriteTarget& target, std::int32_t raw) {
  // Returns 1 on acceptance and 0 on refusal or with no unit.
  if (!Send(target, raw)) return 0;
  // The image is stored and certification cleared only when the value actually differs.
  if (raw != Stored(target)) {
    Store(target, raw);
    ClearCertifiedBit();
  }
  return 1;
}

int TStreamDati::SetValue(int code, double value) {
  // The configuration is marked modified before any check, even for a negative or unknown code.
  ConfigModified = true;
  // A negative code gives -1, and an unknown or unconvertible code gives 0.
  if (code < 0) return -1;
  const ValueCode* entry = FindValueCode(code);
  if (entry == nullptr) return 0;
  const std::optional<std::int32_t> raw = RawForValue(*entry, value);
  if (!raw) return 0;
  const int parameter = entry->kind == ValueKind::BitField ? kParamBitField : code;
  // writingCode_ holds the code while the write runs, so NoteWrite tags the journal entry with it;
  // it is restored on return.
  const QScopedValueRollback<int> writing(writingCode_, code);
  return WriteValue({WriteShape::Scalar, parameter, 0, 0}, *raw);
}

double TStreamDati::GetVectorValue(int code, int index) {
  const VectorValueCode* entry = FindVectorValueCode(code);
  if (entry == nullptr) return kUnknownCode;
  if (!InBounds(index, 0, entry->elements - 1)) return 0;
  // Vector values are read from the image only, never from the unit.
  return RawToValue(entry->conversion, image_.Get(code, index), GetTimeUnit());
}

int TStreamDati::SetVectorValue(int code, int index, double value) {
  ConfigModified = true;
  const VectorValueCode* entry = FindVectorValueCode(code);
  if (entry == nullptr || !InBounds(index, 0, entry->elements - 1)) return 0;
  const std::int32_t raw = ValueToRaw(entry->conversion, value, GetTimeUnit());
  return WriteValue({WriteShape::Element, code, 0, index}, raw);
}

int TStreamDati::IndexOfValue(const std::int32_t* table, int count, std::int32_t key) {
  // A null table gives -1 just like a missing key.
  if (table == nullptr) return -1;
  for (int i = 0; i < count; ++i) {
    if (table[i] == key) return i;
  }
  return -1;
}
