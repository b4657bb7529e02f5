#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TStreamDati;

namespace service {

// The unit reports its faults in five words of eight bits: bit b of word w is fault w x 8 + b.
inline constexpr int kFaultWords = 5;
inline constexpr int kFaultCount = kFaultWords * 8;
// Faults 0 ... 8 have a name (texts in fault order); faults 0 and 1 name their injectors.
inline constexpr int kNamedFaults = 9;
inline constexpr int kGasInjectorsFault = 0;
inline constexpr int kPetrolInjectorsFault = 1;

// "h:mm " for an operating time in whole minutes.
QString OperatingTimeText(int minutes);

// `name` followed by " (A, C)" for the set bits of `detail`; the name alone when none is set.
QString InjectorCaption(const QString& name, std::uint32_t detail);

// The rows the diagnosis list shows, top first, and how a refresh changes them. New faults go to
// the top, so a full rebuild lists them from the highest number down.
class FaultList {
 public:
  struct Row {
    int fault;
    QString caption;
  };
  // The names of the named faults; an unnamed fault shows `unnamedPrefix` and its number.
  // `detail` reads the injector bits of fault 0 or 1 from the unit.
  FaultList(QStringList names, QString unnamedPrefix,
            std::function<std::uint32_t(int fault)> detail);

  // Takes the words just read: only words that changed are looked at, all of them when
  // `force` is set. Rows of faults whose bit cleared go; faults newly set are inserted at the top.
  void Update(const std::array<int, kFaultWords>& words, bool force);
  // After clearing in the unit: no rows, and the next update looks at every word.
  void Clear();

  const std::vector<Row>& Rows() const { return rows_; }
  const std::array<int, kFaultWords>& Words() const { return current_; }

 private:
  QString Caption(int fault) const;
  int RowOf(int fault) const;

  QStringList names_;
  QString unnamedPrefix_;
  std::function<std::uint32_t(int)> detail_;
  std::vector<Row> rows_;
  std::array<int, kFaultWords> current_{};
  std::array<int, kFaultWords> previous_{};
};

// Reads the five fault words from the unit, through the data store.
std::array<int, kFaultWords> ReadFaultWords(TStreamDati& data);
// Writes 0 to the five fault words; returns what the unit holds afterwards.
std::array<int, kFaultWords> ClearFaultWords(TStreamDati& data);
// The injector bits of fault 0 or 1, read straight from the unit; 0 without a link.
std::uint32_t ReadInjectorDetail(TStreamDati& data, int fault);
// Self-diagnosis on or off: the option, the second diagnosis table and the diagnosis matrix.
void SetSelfDiagnosis(TStreamDati& data, bool on);
bool SelfDiagnosisOn(const TStreamDati& data);
// Operating times on gas and petrol in whole minutes, read from the unit when linked.
std::array<int, 2> ReadOperatingMinutes(TStreamDati& data);

}  // namespace service
