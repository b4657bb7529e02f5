// TStreamDati: the injection sequence and the lambda voltage defaults.

#include <limits>

#include "contracts/LinkStatus.h"
#include "contracts/ParameterNumbers.h"
#include "link/DataCode.h"
#include "link/InjectionSequence.h"
#include "link/Iodata.h"
#include "link/SettingTables.h"

using namespace datastore;

int TStreamDati::GetSequence(int row, int slot) const {
  return ReadField(Field::Sequence, row, slot).value_or(0);
}

void TStreamDati::SetSequence(int row, int slot, int value) {
  WriteField(Field::Sequence, row, slot, value);
}

SlotValues TStreamDati::SlotMasks() const {
  const std::int32_t raw = image_.Get(kParamCylinders);
  // The stored value plus one is passed on, except at the int32 maximum, where adding would
  // overflow and the value is passed unchanged; for example, raw 3 gives DefaultSlotMasks(4).
  return DefaultSlotMasks(raw < std::numeric_limits<std::int32_t>::max() ? raw + 1 : raw);
}

void TStreamDati::ResetSequence() {
  const SlotValues masks = SlotMasks();
  for (int slot = 0; slot < kSequenceSlots; ++slot) {
    const std::int32_t mask = masks[static_cast<std::size_t>(slot)];
    SetSequence(kSequenceMaskRow, slot, mask);
    // A slot with a zero mask is marked unused, and any other slot takes its own index as its
    // place in the order.
    SetSequence(kSequenceOrderRow, slot, mask != 0 ? slot : kUnusedSlot);
  }
}

int TStreamDati::LearnSequence() {
  QorEcuLink* link = Link();
  SlotValues observed{};
  // If there is no link or the read fails, nothing in the image or the sequence changes.
  if (link == nullptr || !link->Read(VectorCode(kParamObservedSequence, kSequenceSlots),
                                     observed.data(), static_cast<int>(sizeof observed))) {
    return kLearnReadRefused;
  }
  // The observed values go into the image before the held and consistency checks, so they stay
  // visible even when learning is then rejected.
  for (int slot = 0; slot < kSequenceSlots; ++slot) {
    image_.Set(kParamObservedSequence, slot, observed[static_cast<std::size_t>(slot)]);
  }
  if ((link->GetLastStatus() & kLinkStatusNotHeld) != 0) return kLearnNotHeld;
  const SlotValues masks = SlotMasks();
  const LearnResult check = CheckObservedSequence(observed, masks);
  if (check != kLearnOk) return check;
  for (int slot = 0; slot < kSequenceSlots; ++slot) {
    const std::int32_t place = observed[static_cast<std::size_t>(slot)];
    SetSequence(kSequenceOrderRow, slot, place);
    // A slot the unit reports as unused gets mask 0, and every other slot gets its default mask.
    SetSequence(kSequenceMaskRow, slot,
                place == kUnusedSlot ? 0 : masks[static_cast<std::size_t>(slot)]);
  }
  return kLearnOk;
}

bool TStreamDati::RotateSequence(int steps) {
  const SlotValues masks = SlotMasks();
  SlotValues order{};
  for (int slot = 0; slot < kSequenceSlots; ++slot) {
    // The current order is taken from the image, not read from the unit.
    order[static_cast<std::size_t>(slot)] = image_.GetCell(kParamSequence, kSequenceOrderRow, slot);
  }
  for (int slot = 0; slot < kSequenceSlots; ++slot) {
    const std::optional<std::int32_t> mask = RotatedMask(order, masks, slot, steps);
    // Stops at the first slot with no rotated mask, and slots written before it keep their new
    // masks.
    if (!mask) return false;
    SetSequence(kSequenceMaskRow, slot, *mask);
  }
  return true;
}

bool TStreamDati::ApplyCode4Defaults() {
  // A probe type outside the table has no defaults: nothing is written.
  const std::span<const double> volts =
      LambdaDefaultVolts(static_cast<int>(GetValue(kParamLambdaType)));
  const std::span<const int> codes = LambdaDefaultCodes();
  // Codes and voltages are paired up to the shorter span, and true is returned even when nothing
  // was written.
  for (std::size_t i = 0; i < volts.size() && i < codes.size(); ++i) SetValue(codes[i], volts[i]);
  return true;
}
