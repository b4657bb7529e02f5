/*
 * Keeps the list of faults the unit reports, built from the eight-bit fault words, and holds the
 * data-store calls the diagnosis window uses. These cover reading and clearing fault words, the
 * injector detail, the self-diagnosis switch and the operating minutes. Update compares each word
 * with the previous read and adds or removes rows for its bits, with the newest fault first.
 */
#include "service/FaultList.h"

#include <algorithm>
#include <utility>

#include "contracts/ParameterNumbers.h"
#include "contracts/UnitOptions.h"
#include "link/Iodata.h"

namespace service {

namespace {

constexpr int kBitsPerWord = 8;
constexpr int kUntouchedWord = 255;
constexpr int kFaultTable = 1;  // fault words
constexpr int kSetupTable = 2;  // what the unit checks
constexpr std::array<int, kFaultWords> kSetupOn = {251, 1, 0, 0, 0};
constexpr int kMatrixSize = 3;
constexpr int kMatrixOn = 255;  // cell (0, 0) when on

}  // namespace

QString OperatingTimeText(int minutes) {
  // Hours are not capped: 125 minutes gives "2:05 ", with a trailing space.
  return QStringLiteral("%1:%2 ").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString InjectorCaption(const QString& name, std::uint32_t detail) {
  QStringList letters;
  // Bit k names injector letter A+k, so detail 0x05 gives "name (A, C)".
  for (int k = 0; k < kBitsPerWord; ++k)
    if ((detail & (1u << k)) != 0) letters << QString(QLatin1Char(static_cast<char>('A' + k)));
  if (letters.isEmpty()) return name;
  return name + QStringLiteral(" (") + letters.join(QStringLiteral(", ")) + QLatin1Char(')');
}

FaultList::FaultList(QStringList names, QString unnamedPrefix,
                     std::function<std::uint32_t(int)> detail)
    : names_(std::move(names)),
      unnamedPrefix_(std::move(unnamedPrefix)),
      detail_(std::move(detail)) {}

void FaultList::Update(const std::array<int, kFaultWords>& words, bool force) {
  previous_ = current_;
  current_ = words;
  for (int w = 0; w < kFaultWords; ++w) {
    // Unchanged words are skipped unless forced.
    if (!force && current_[w] == previous_[w]) continue;
    for (int b = 0; b < kBitsPerWord; ++b) {
      const int fault = w * kBitsPerWord + b;
      const bool set = (current_[w] & (1 << b)) != 0;
      const int row = RowOf(fault);
      // A cleared bit removes its row. A newly set bit inserts a row at the top, so the most
      // recent fault comes first.
      if (row >= 0 && !set) rows_.erase(rows_.begin() + row);
      if (row < 0 && set) rows_.insert(rows_.begin(), Row{fault, Caption(fault)});
      // An injector fault recomputes its caption each time its set bit is examined, so the letters
      // follow the latest detail read. RowOf finds the row even if it was just inserted.
      if (set && (fault == kGasInjectorsFault || fault == kPetrolInjectorsFault))
        rows_[static_cast<std::size_t>(RowOf(fault))].caption =
            InjectorCaption(Caption(fault), detail_(fault));
    }
  }
}

void FaultList::Clear() {
  rows_.clear();
  current_.fill(kUntouchedWord);  // becomes the previous value: every word differs
}

QString FaultList::Caption(int fault) const {
  // Faults past the named ones get the prefix, a space and their number.
  if (fault < names_.size()) return names_[fault];
  return unnamedPrefix_ + QLatin1Char(' ') + QString::number(fault);
}

// Linear search that returns -1 when the fault has no row.
int FaultList::RowOf(int fault) const {
  const auto found =
      std::find_if(rows_.begin(), rows_.end(), [fault](const Row& r) { return r.fault == fault; });
  return found == rows_.end() ? -1 : static_cast<int>(found - rows_.begin());
}

std::array<int, kFaultWords> ReadFaultWords(TStreamDati& data) {
  std::array<int, kFaultWords> words{};
  for (int w = 0; w < kFaultWords; ++w) words[w] = data.GetDiagCounter(w, kFaultTable);
  return words;
}

std::array<int, kFaultWords> ClearFaultWords(TStreamDati& data) {
  // Writes zero to every fault word and then reads them back, so the caller sees what remains
  // after the writes.
  for (int w = 0; w < kFaultWords; ++w) data.SetDiagCounter(w, kFaultTable, 0);
  return ReadFaultWords(data);
}

std::uint32_t ReadInjectorDetail(TStreamDati& data, int fault) {
  // No detail is given without a connected unit, and a failed read also gives 0.
  if (!data.UnitConnected()) return 0;
  const int code = fault == kGasInjectorsFault ? datastore::kParamGasInjectorFaults
                                               : datastore::kParamPetrolInjectorFaults;
  return static_cast<std::uint32_t>(data.ReadUnitValue(code).value_or(0));
}

void SetSelfDiagnosis(TStreamDati& data, bool on) {
  data.SetOption(datastore::kOptionSelfDiagnosis, on);
  // On writes the setup pattern to table 2 and off writes zeros. The 3x3 matrix is always zeroed,
  // and cell (0, 0) is set to 255 only when on.
  for (int i = 0; i < kFaultWords; ++i) data.SetDiagCounter(i, kSetupTable, on ? kSetupOn[i] : 0);
  for (int r = 0; r < kMatrixSize; ++r)
    for (int c = 0; c < kMatrixSize; ++c) data.SetDiagMatrix(r, c, 0);
  if (on) data.SetDiagMatrix(0, 0, kMatrixOn);
}

bool SelfDiagnosisOn(const TStreamDati& data) {
  return data.GetOption(datastore::kOptionSelfDiagnosis) != 0;
}

std::array<int, 2> ReadOperatingMinutes(TStreamDati& data) {
  return {static_cast<int>(data.GetValue(datastore::kParamGasTime)),
          static_cast<int>(data.GetValue(datastore::kParamPetrolTime))};
}

}  // namespace service
