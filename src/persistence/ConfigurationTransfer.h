#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "link/TransferMasks.h"
#include "persistence/CatalogueFileKeys.h"
#include "persistence/ConfigContainer.h"
#include "persistence/KeyCatalogue.h"
#include "persistence/TransferFailure.h"

class Clock;
class Dialogs;
class QorEcuLink;
class TStreamDati;
class WindowMessenger;

// Moves the configuration between the data store's image, the unit and a configuration file or
// base configuration resource. `mode` and `groups` are masks of link/TransferMasks.h. True when
// the run ended without an error; failures are shown with a retry question.
bool TransferConfiguration(TStreamDati& data, int mode, const QString& fileName, int resourceId,
                           int groups, bool notify);

// Writes memory, as it stands, to the configuration file `fileName`: no exchange with the unit,
// no box, and nothing the data store records (its file, its origin, its modified flag) changes.
// False when the file could not be written (it is then as it was).
bool SnapshotConfiguration(TStreamDati& data, const QString& fileName);

namespace transfer {

// What the caller asks of one transfer.
struct TransferRequest {
  int mode = 0;
  QString fileName;    // empty: no file
  int resourceId = 0;  // 0: no resource
  int groups = GroupAll;
  bool notify = false;  // progress messages to the active window
  // Memory to the file only (TxWriteFile): no exchange, no box, the data store's records kept.
  bool snapshot = false;
};

// What a transfer uses besides the data store.
struct TransferServices {
  Clock& clock;
  WindowMessenger& messenger;
  Dialogs& dialogs;
  QString caption;     // caption of the failure box: the application's name
  int defaultLastRow;  // k-map defaults of the personalisation (signed bytes)
  int defaultColumns;
  bool featureSwitch4;  // injector names in the personalisation's variant
  // The bytes of base configuration `number` of `kind` (ConfigBase resources); empty if none.
  std::function<QByteArray(int number, int kind)> resources;
};

// One run of TransferConfiguration: walks the key catalogue and, for every selected entry, runs
// the requested directions in the order read file, read unit, write file, write unit. Any failure
// ends the attempt with a TransferFailure; the run then asks whether to retry (see Run).
//
// Split by concern: ConfigurationTransfer.cpp (the run, the unit exchanges, progress),
// TransferEntries.cpp (the walk and the ordinary entries with their small rules),
// TransferRecords.cpp (the entries whose rules shape their own keys and exchanges).
class ConfigurationTransfer {
 public:
  ConfigurationTransfer(TStreamDati& data, TransferServices services, TransferRequest request);

  // True when the run ended without an error (also after a retry that succeeded); false when the
  // user declined a retry or the injector check failed.
  bool Run();

 private:
  bool RunSnapshot();
  using Entry = persistence::CatalogueEntry;

  // ---- the run (ConfigurationTransfer.cpp) ----
  void Attempt();
  // A retry starts from a restarted link; a failure when a run that needs the unit lost it.
  void ReconnectForRetry();
  // Tells the data store what its memory holds after this run (ConfigurationComplete/Unit).
  void RecordOrigin(bool done);
  void OpenContainers();
  void CheckInjector();
  void ClearVirginBit();
  void Finish();
  // The failure box; true when the user asked for another attempt.
  bool OfferRetry(const TransferFailure& failure);
  void CloseContainers();

  bool Has(int bits) const { return (request_.mode & bits) != 0; }
  bool Connected() const;
  // True while the unit's writes, and the reads that serve them, are skipped: the link is
  // closed and was already closed when the run began. A run that began connected never passes
  // the unit over; it fails instead.
  bool PassingUnitOver() const;
  // The link object; a failure when the data store has none.
  QorEcuLink& Unit() const;
  // Throws the read (or write) failure when the last exchange went wrong: any status bit but the
  // value 4, or a refusal without a status. A write failure counts unless the unit is passed
  // over.
  void CheckRead(bool accepted) const;
  void CheckWrite(bool accepted);
  bool LastStatusHasNoParameter() const;
  // The standard text of `id` (one of the ten the data store holds).
  QString Text(int id) const;
  [[noreturn]] void Fail(const QString& text) const;
  [[noreturn]] void FailLink() const;  // "cannot load/save" + "retry?"
  bool Command(int command, std::uint8_t first = 0);
  void Advance(int steps);
  std::int32_t TimeUnits(double ms) const;
  persistence::DefaultContext Defaults() const;

  // ---- the walk and the ordinary entries (TransferEntries.cpp) ----
  using Hook = void (ConfigurationTransfer::*)(const Entry&);
  struct RuleHooks;
  // What the entry's special rule adds to its run; nothing for entries without one.
  static const RuleHooks& HooksOf(persistence::TransferRule rule);
  void Call(Hook hook, const Entry& entry);
  void WalkCatalogue();
  bool Selected(const Entry& entry) const;
  void RunPlain(const Entry& entry);
  void ReadUnitValues(const Entry& entry);
  void WriteUnitValues(const Entry& entry);
  // The data code of the exchange, its values per exchange and the exchanges (rows).
  int UnitCode(const Entry& entry) const;
  int UnitColumns(const Entry& entry) const;
  int UnitRows(const Entry& entry) const;
  persistence::KMapSize KMap() const;
  std::span<std::int32_t> Held(const Entry& entry, int row);
  std::vector<std::int32_t> HeldValues(const Entry& entry);  // every row
  // The documents keys are read from: the file or plain resource, then the protected resource.
  std::vector<const IniDocument*> KeySources();
  IniDocument* KeyTarget();

  // ---- the small rules, hooked into the ordinary run (TransferEntries.cpp) ----
  void ReadBackFromUnit(const Entry& entry);
  void SelectReducerCurve(const Entry& entry);
  void UseStandardMotorCurve(const Entry& entry);
  void SelectMotorCurve(const Entry& entry);
  void ClearValues(const Entry& entry);
  void CorrectEmulationDelay(const Entry& entry);
  void CorrectMaxCurrentTime(const Entry& entry);
  void CorrectOpeningTime(const Entry& entry);
  void CorrectSafeDelay(const Entry& entry);
  void AssumeLambdaTypes(const Entry& entry);
  void NoteLambdaTypes(const Entry& entry);

  // ---- entries with their own keys and exchanges (TransferRecords.cpp) ----
  void RunKMapSize(const Entry& entry);
  void RunNotes(const Entry& entry);
  void RunVehicleRecord(const Entry& entry);
  void ReadVehicleKeys(const Entry& entry);
  void WriteVehicleKeys(const Entry& entry);
  void RunPressureCoefficients(const Entry& entry);
  void RunInjectorType(const Entry& entry);
  void RunVersionBlock(const Entry& entry);
  std::optional<std::int32_t> ReadInteger(const Entry& entry, const char* key);

  TStreamDati& data_;
  TransferServices services_;
  TransferRequest request_;
  ConfigContainer file_;    // the configuration file or plain resource
  ConfigContainer secure_;  // the protected resource
  int progress_ = 0;
  bool timerWasActive_ = false;
  bool startedConnected_ = false;
  bool unitChanged_ = false;  // the unit accepted, or may have carried out, a write of this run
  bool walked_ = false;       // the catalogue's walk started: memory or unit may have changed
};

}  // namespace transfer
