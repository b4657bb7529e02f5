// TStreamDati: options, sensors, probes, change-over, injectors and diagnosis values.

#include "contracts/ParameterNumbers.h"
#include "contracts/UnitOptions.h"
#include "link/DataCode.h"
#include "link/Iodata.h"
#include "link/SettingTables.h"
#include "platform/WindowMessages.h"

using namespace datastore;

namespace {

// Level thresholds run from 0 to 255, and an inverted sensor stores 255 minus the value.
constexpr int kLevelMax = 255;
constexpr std::int32_t kLevelInvertedBit = 0x80;
constexpr std::int32_t kRpmSignalFlagBit = 0x40;

// Parameter 528: an even rpm value with bit 0 = the change-over mode; 0 = change-over disabled.
constexpr std::int32_t kChangeOverModeBit = 0x01;
// Returned by GetCambioMode when the parameter is 0; modes 0 and 1 come from bit 0 of the rpm
// value.
constexpr int kCambioDisabled = 2;
constexpr std::int32_t kDefaultChangeOverRpm = 1600;

// Option word A bits with accessors of their own.
constexpr int kOneProbeBit = 2;
constexpr int kPetrolOptionBit = 5;
constexpr int kWordA = 0;
constexpr int kWordB = 1;

// Parameter 171: probe 1 in bits 0-1, probe 2 in bits 4-5.
constexpr int kProbe1Shift = 0;
constexpr int kProbe2Shift = 4;

// k = 1 ... 4
constexpr int kInjectorTimeParameters[] = {kParamInjectorOpeningTime, kParamInjectorClosingTime,
                                           kParamPetrolDeadTime, kParamGasDeadTime};

constexpr int kDiagTable1 = 1;
constexpr int kDiagTable2 = 2;

// Sets or clears one bit and leaves the others alone; for example, word 0x04 with bit 5 on gives
// 0x24.
std::uint32_t WithBit(std::uint32_t word, int bit, bool on) {
  const std::uint32_t mask = 1u << bit;
  return on ? (word | mask) : (word & ~mask);
}

// Any probe number other than 1 gives the probe 2 shift, so callers must check the number first.
int ProbeShift(int probe) {
  return probe == 1 ? kProbe1Shift : kProbe2Shift;
}

}  // namespace

// ---- injectors, pressure sensor, diagnosis ----

int TStreamDati::GetInjectorType(int i) {
  // The bounds test comes before the unit read, so an out-of-range index causes no link traffic,
  // and the later ReadField result is taken without a test.
  if (!InField(Field::InjectorType, 0, i)) return 0;
  // The whole vector is re-read on each call, and the result is ignored, so a failed read returns
  // the value already in the image.
  ReadIntoImage(VectorCode(kParamInjectorType, kInjectorTypes));
  return *ReadField(Field::InjectorType, 0, i);
}

void TStreamDati::SetInjectorType(int i, int value) {
  WriteField(Field::InjectorType, 0, i, value);
}

int TStreamDati::GetMapSensorParam(int i) const {
  return ReadField(Field::MapSensor, 0, i).value_or(0);
}

void TStreamDati::SetMapSensorParam(int i, int value) {
  WriteField(Field::MapSensor, 0, i, value);
}

double TStreamDati::GetInjectorTime(int k) const {
  // k is 1-based: 1 is opening time, 2 closing time, 3 petrol dead time and 4 gas dead time.
  if (!InBounds(k, 1, static_cast<int>(std::size(kInjectorTimeParameters)))) return 0.0;
  return RawToValue(Conversion::Time, image_.Get(kInjectorTimeParameters[k - 1]), GetTimeUnit());
}

int TStreamDati::GetDiagCounter(int i, int table) {
  // Both tables are bounds-checked against the table 1 field.
  if (!InField(Field::DiagTable1, 0, i)) return 0;
  // Table 1 is re-read from the unit on each call, table 2 comes from the image only, and any
  // other table number gives 0.
  if (table == kDiagTable1) {
    ReadIntoImage(VectorCode(kParamDiagTable1, kDiagCounters));
    return *ReadField(Field::DiagTable1, 0, i);
  }
  return table == kDiagTable2 ? ReadField(Field::DiagTable2, 0, i).value_or(0) : 0;
}

void TStreamDati::SetDiagCounter(int i, int table, int value) {
  if (table == kDiagTable1 || table == kDiagTable2)
    WriteField(table == kDiagTable1 ? Field::DiagTable1 : Field::DiagTable2, 0, i, value);
}

int TStreamDati::GetDiagMatrix(int r, int c) const {
  return ReadField(Field::DiagMatrix, r, c).value_or(0);
}

void TStreamDati::SetDiagMatrix(int r, int c, int value) {
  WriteField(Field::DiagMatrix, r, c, value);
}

// ---- gas level sensor ----

int TStreamDati::GetLevelSensorType() const {
  const std::span<const std::int32_t> types = LevelSensorTypes();
  // The whole raw value, inverted bit included, is matched against the list, and a value not in
  // the list gives -1.
  return IndexOfValue(types.data(), static_cast<int>(types.size()), image_.Get(kParamLevelType));
}

void TStreamDati::SetLevelSensorType(int index) {
  const std::span<const std::int32_t> types = LevelSensorTypes();
  if (!InBounds(index, 0, static_cast<int>(types.size()) - 1)) return;
  // MarksFirst sets ConfigModified before sending, and a refusal returns before the thresholds are
  // touched.
  if (!WriteRaw(SetterRule::MarksFirst, {WriteShape::Scalar, kParamLevelType, 0, 0},
                types[static_cast<std::size_t>(index)])) {
    return;
  }
  // The new type is already stored, so SetLevelThreshold applies the new type's inversion when it
  // writes each default.
  const std::span<const int> thresholds = LevelThresholdDefaults(index);
  for (int i = 0; i < static_cast<int>(thresholds.size()); ++i) {
    SetLevelThreshold(i, thresholds[static_cast<std::size_t>(i)]);
  }
}

int TStreamDati::GetLevelThreshold(int i) const {
  const std::optional<std::int32_t> raw = ReadField(Field::LevelThresholds, 0, i);
  if (!raw) return 0;
  // For example, raw 55 on an inverted sensor reads as 200.
  return GetLevelInverted() != 0 ? kLevelMax - *raw : *raw;
}

void TStreamDati::SetLevelThreshold(int i, int value) {
  if (!InBounds(value, 0, kLevelMax)) return;
  // Values outside 0 to 255 are ignored, and the raw form is written, so 200 on an inverted sensor
  // is sent as 55.
  WriteField(Field::LevelThresholds, 0, i, GetLevelInverted() != 0 ? kLevelMax - value : value);
}

int TStreamDati::GetLevelInverted() const {
  return (image_.Get(kParamLevelType) & kLevelInvertedBit) != 0 ? 1 : 0;
}

// ---- change-over and rpm signal ----

int TStreamDati::GetCambioMode() const {
  const std::int32_t value = image_.Get(kParamChangeOver);
  // For example, 1601 gives mode 1, 1600 gives mode 0, and 0 gives 2 (disabled).
  return value == 0 ? kCambioDisabled : (value & kChangeOverModeBit);
}

void TStreamDati::SetCambioMode(int mode) {
  const std::int32_t current = image_.Get(kParamChangeOver);
  std::int32_t value = 0;
  // For example, with a remembered 1800, mode 1 writes 1801; with no memo and a current value of
  // 0, mode 1 writes 1601.
  if (mode == 0 || mode == 1) {
    // Back to the rpm remembered when change-over was disabled, else the present one.
    const std::int32_t rpm = cambioMemo_ != 0 ? cambioMemo_ : current;
    if (rpm == 0) {
      value = kDefaultChangeOverRpm | mode;
    } else {
      value = mode == 1 ? (rpm | kChangeOverModeBit) : (rpm & ~kChangeOverModeBit);
    }
  } else if (mode != kCambioDisabled) {
    return;
  }
  QorEcuLink* link = WriteLink();
  if (link == nullptr) return;
  // The unit is written first, and the memo and image change only on acceptance.
  const bool accepted = link->Write(kParamChangeOver, value);
  NoteWrite(*link, accepted, {.parameter = kParamChangeOver, .oldRaw = current, .newRaw = value});
  if (!accepted) return;
  if (mode == kCambioDisabled) {
    // Disabling twice must not forget the rpm to come back to.
    if (current != 0) cambioMemo_ = current;
  } else {
    cambioMemo_ = 0;
  }
  image_.Set(kParamChangeOver, 0, value);
  MarkChanged();
}

int TStreamDati::GetRpmSignalFlag() const {
  return (image_.Get(kParamRpmSignal) & kRpmSignalFlagBit) != 0 ? 1 : 0;
}

void TStreamDati::SetRpmSignalFlag(bool on) {
  const std::int32_t current = image_.Get(kParamRpmSignal);
  // Only the flag bit changes, and the other bits of the parameter are kept.
  const std::int32_t raw = on ? (current | kRpmSignalFlagBit) : (current & ~kRpmSignalFlagBit);
  QorEcuLink* link = WriteLink();
  if (link == nullptr) return;
  const bool accepted = link->Write(kParamRpmSignal, raw);
  NoteWrite(*link, accepted, {.parameter = kParamRpmSignal, .oldRaw = current, .newRaw = raw});
  if (!accepted) return;
  image_.Set(kParamRpmSignal, 0, raw);
  // Sets ConfigModified directly rather than calling MarkChanged, so the certified bit is left as
  // it is.
  ConfigModified = true;
}

// ---- options (parameter 515, two words always written together) ----

bool TStreamDati::WriteOptionWords(std::uint32_t wordA, std::uint32_t wordB) {
  const std::int32_t words[2] = {static_cast<std::int32_t>(wordA),
                                 static_cast<std::int32_t>(wordB)};
  QorEcuLink* link = WriteLink();
  if (link == nullptr) return false;
  // Both words go to the unit in one block write.
  const bool accepted = link->WriteBlock(kOptionWordsCode, words, sizeof words);
  // The journal has a line for each word that changes; for word A alone when neither does.
  const bool sameB = words[kWordB] == image_.Get(kParamOptionWords, kWordB);
  // For example, if only word B changes there is one line for B; if both change there are two
  // lines; if neither changes there is one line for A.
  for (const int word : {kWordA, kWordB}) {
    const std::int32_t old = image_.Get(kParamOptionWords, word);
    if (old != words[word] || (word == kWordA && sameB))
      NoteWrite(
          *link, accepted,
          {.parameter = kParamOptionWords, .column = word, .oldRaw = old, .newRaw = words[word]});
  }
  // Journal lines are noted even for a refusal, but the image and the change mark are updated only
  // after acceptance.
  if (!accepted) return false;
  MarkChanged();
  image_.Set(kParamOptionWords, kWordA, words[kWordA]);
  image_.Set(kParamOptionWords, kWordB, words[kWordB]);
  return true;
}

int TStreamDati::GetOption(int n) const {
  const std::optional<OptionBit> bit = OptionBitOf(n);
  if (!bit) return 0;
  // An unknown option number reads as 0.
  const auto word = static_cast<std::uint32_t>(image_.Get(kParamOptionWords, bit->word));
  return static_cast<int>((word >> bit->bit) & 1u);
}

void TStreamDati::SetOption(int n, bool on) {
  std::uint32_t words[2] = {static_cast<std::uint32_t>(image_.Get(kParamOptionWords, kWordA)),
                            static_cast<std::uint32_t>(image_.Get(kParamOptionWords, kWordB))};
  // An unknown option number still writes both words back unchanged.
  if (const std::optional<OptionBit> bit = OptionBitOf(n)) {
    words[bit->word] = WithBit(words[bit->word], bit->bit, on);
  }
  if (n == kOptionNaturalGas)
    messenger_.PostToAllWindows(kMsgNotify, GetOption(n), kNotifyFuelChanged);
  if (!WriteOptionWords(words[kWordA], words[kWordB])) return;
  // The dependent temperature rewrites happen only after the option words were accepted.
  if (n == kOptionReducerCurve) RewriteReducerTemperatures(image_.Get(kParamReducerSensorType));
  if (n == kOptionUnitTemperatureTable) RewriteSecondTemperatures(on);
}

int TStreamDati::GetProbeCount() const {
  return HasTwoProbes() ? 2 : 1;
}

void TStreamDati::SetProbeCount(int count) {
  const auto wordA = static_cast<std::uint32_t>(image_.Get(kParamOptionWords, kWordA));
  // Bit 2 set means one probe, so any count other than 2 sets it.
  WriteOptionWords(WithBit(wordA, kOneProbeBit, count != 2),
                   static_cast<std::uint32_t>(image_.Get(kParamOptionWords, kWordB)));
}

bool TStreamDati::HasTwoProbes() const {
  return (image_.Get(kParamOptionWords, kWordA) & (1 << kOneProbeBit)) == 0;
}

int TStreamDati::GetPetrolOption() const {
  return (image_.Get(kParamOptionWords, kWordA) >> kPetrolOptionBit) & 1;
}

void TStreamDati::SetPetrolOption(bool on) {
  const auto wordA = static_cast<std::uint32_t>(image_.Get(kParamOptionWords, kWordA));
  WriteOptionWords(WithBit(wordA, kPetrolOptionBit, on),
                   static_cast<std::uint32_t>(image_.Get(kParamOptionWords, kWordB)));
}

// ---- lambda probes (parameter 171) ----

int TStreamDati::GetProbeType(int probe) const {
  if (probe != 1 && probe != 2) return 0;
  const std::int32_t flags = image_.Get(kParamProbeFlags) >> ProbeShift(probe);
  if ((flags & 1) == 0) return 0;
  // Each probe has two bits: bit 0 means fitted and bit 1 selects the kind. For example, 0x31
  // gives probe 1 type 1 and probe 2 type 2.
  return (flags & 2) == 0 ? 1 : 2;
}

void TStreamDati::SetProbeType(int probe, int kind) {
  if ((probe != 1 && probe != 2) || !InBounds(kind, 0, 2)) return;
  const int shift = ProbeShift(probe);
  // Kind 0, 1 and 2 become bits 00, 01 and 11, the reverse of GetProbeType.
  const std::int32_t kindBits[] = {0, 1, 3};
  std::int32_t flags = image_.Get(kParamProbeFlags) & ~(3 << shift);
  flags |= kindBits[kind] << shift;
  // MarksAlways marks the configuration changed even when the unit refuses the write.
  WriteRaw(SetterRule::MarksAlways, {WriteShape::Scalar, kParamProbeFlags, 0, 0}, flags);
}

int TStreamDati::GetProbeEnabled(int probe) const {
  if (probe != 1 && probe != 2) return 0;
  // With probeConfigFlag_ set, parameter 171 decides; otherwise probe 1 is always enabled and
  // probe 2 follows the option word's probe count.
  if (probeConfigFlag_) return (image_.Get(kParamProbeFlags) >> ProbeShift(probe)) & 1;
  return probe == 1 ? 1 : (HasTwoProbes() ? 1 : 0);
}
