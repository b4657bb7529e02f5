#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "l10n/Translator.h"
#include "link/DataCode.h"
#include "link/ImageFields.h"
#include "link/InjectionSequence.h"
#include "link/LinkNotifications.h"
#include "link/ParameterImage.h"
#include "link/TemperatureCurves.h"
#include "link/UnitRecordHooks.h"
#include "link/ValueCodes.h"
#include "link/Virezivevezur.h"
#include "settings/Vevoravurudovod.h"

class Clock;
class Dialogs;
class Personalisation;
class WindowMessenger;

// The vehicle's description as configuration files carry it; kept on the PC only.
struct VehicleDetails {
  int displacement = 1600;  // cm3
  int valves = 0;
  int cylinders = 0;
  double power = 0.0;  // kW
  int year = 0;
};

// The data module: owns the link to the control unit, the settings, the translator, the refresh
// timer and the parameter image, the local copy of the control unit's parameters. One instance
// lives for the whole run; windows read and change control-unit values only through it.
//
// Getters read the image (a few read the unit first, as noted) and convert raw values into
// engineering units. Setters convert back and write through: the raw value goes to the unit at
// once and reaches the image only when the unit accepts it; then ConfigModified is set and the
// certified bit (parameter 53, element 0, bit 7) cleared. Setters differ in what they do after a
// refusal, as noted at each. Indices outside an accessor's bounds make a getter return 0 and a
// setter do nothing. With no link object every write counts as refused.
//
// The implementation is split by concern: Iodata.cpp (construction), IodataValues.cpp (generic
// access by data code and the setter protocol), IodataMaps.cpp (k-map, zones, emission map),
// IodataSettings.cpp (options, sensors, probes), IodataTexts.cpp (texts, identity),
// IodataCurves.cpp (temperature curves and tables), IodataSequence.cpp (injection sequence and
// defaults).
class TStreamDati : public QObject {
  Q_OBJECT

 public:
  static constexpr int kStdTextCount = 10;
  static constexpr int kSerialNumberLength = 20;
  // What a unit answers for its serial number before it has been given one.
  static constexpr const char* kSerialNotInEcu = "SerialNumberNotInEcu";
  // The serial number `link`'s unit answers now (one character per element's low byte, up to
  // the first zero); nothing when the read is refused.
  static std::optional<QByteArray> ReadUnitSerial(QorEcuLink& link);
  static constexpr int kConfigTitleLength = 28;
  static constexpr int kNotesLength = 64;
  static constexpr int kLiveBufferSize = 50;
  static constexpr int kMaxPassPhraseLength = 49;
  static constexpr int kTimerIOIntervalMs = 2000;
  static constexpr int kIdentityBytes = 8;  // five are used
  static constexpr std::uint32_t kSerialWatchCode = datastore::kSerialNumberCode;
  static constexpr std::uint8_t kCertifiedBit = 0x80;  // bit 7 of parameter 53, element 0
  static constexpr double kUnknownCode = 800000;       // GetValue of a code it does not know
  static constexpr int kInfoTextCount = 5;

  // Runs the whole construction: settings, communication library, language library, fields.
  // A settings or communication failure is shown (through `dialogs`) and clears the start-up
  // flag; a settings value of the wrong type throws RegistryReadError to the caller.
  TStreamDati(const Personalisation& personalisation, Dialogs& dialogs, Clock& clock,
              WindowMessenger& messenger, QObject* parent = nullptr);
  // A store that only holds a copy of a configuration (a side of a comparison): the same
  // construction without the communication library, whose notices belong to the run's one
  // store, without the language library (a second user of either disturbs the first: one
  // notice callback, one loaded text table), and without the refresh timer. Its messages come
  // in the built-in language. A link object may be attached for reading the unit.
  struct CopyOnly {};
  TStreamDati(CopyOnly, const Personalisation& personalisation, Dialogs& dialogs, Clock& clock,
              WindowMessenger& messenger);
  ~TStreamDati() override;

  // Components.
  QTimer TimerIO;
  RUviVovederudo VirEzivevezur;
  VEdaZivevuriRava VevOravurudOvod;
  TTranslator Translator;

  // Set by every setter (also by some refused ones) and by SetInfoText; the transfer, the
  // calibration and a reset from the PC set or clear it.
  bool ConfigModified = false;

  // Non-zero while the program may run; a fatal start-up problem sets it to 0.
  int StartupFlag() const { return VevOravurudOvod.Tag; }
  // True when the communication library tells the program about the link (its notices reach
  // the windows and the user's boxes).
  bool LinkNotificationsRegistered() const { return linkNotifications_.IsRegistered(); }

  // Fetches the ten standard texts in the current language (after every language change).
  void LoadStdTexts();
  // The standard texts from another store's translator: a copy store has no language library of
  // its own.
  void LoadStdTexts(TTranslator& translator);
  const QString& StdText(int index) const { return stdTexts_[static_cast<std::size_t>(index)]; }
  // The standard text with language id `id` (one of the ten); empty for another id.
  QString StdTextOf(int id) const;

  // Keeps the pass phrase when it is shorter than 50 characters, else the previous one stays.
  void SetPassPhrase(const QByteArray& pass);
  const QByteArray& PassPhrase() const { return passPhrase_; }

  QString ConfigFilePath() const { return configFilePath_; }
  void SetConfigFilePath(const QString& path) { configFilePath_ = path; }
  bool WriteThrough() const { return writeThrough_; }
  int FullTransferSteps() const { return fullTransferSteps_; }

  // ---- what the configuration transfer (persistence/ConfigurationTransfer.h) needs ----

  // The services the store was built with.
  const Personalisation& PersonalisationService() const { return personalisation_; }
  Dialogs& DialogsService() const { return dialogs_; }
  Clock& ClockService() const { return clock_; }
  WindowMessenger& MessengerService() const { return messenger_; }
  // Where base configurations come from (SetConfigResources).
  const std::function<QByteArray(int number, int kind)>& ConfigResources() const {
    return configResources_;
  }
  // What the configuration in memory is, as the bulk transfers leave it. Complete: the last
  // transfer that changed the memory or the unit ended without an error (a failed one leaves a
  // mixture, whose title is not shown). Unit: the serial number of the unit whose configuration
  // the memory holds, read from it or written to it whole and kept in step by the setters; empty
  // when the memory holds another one (a file, a base configuration, a mixture) or the unit was
  // changed behind it (a calibration whose results could not be read back).
  bool ConfigurationComplete() const { return configurationComplete_; }
  const QByteArray& ConfigurationUnit() const { return configurationUnit_; }
  void SetConfigurationOrigin(bool complete, const QByteArray& unitSerial) {
    configurationComplete_ = complete;
    configurationUnit_ = unitSerial;
  }
  // The unit was changed behind memory (or may have been): memory is no longer its configuration.
  void ForgetConfigurationUnit() { configurationUnit_.clear(); }
  // True when memory holds, whole, the configuration of the unit connected now: read from it or
  // written to it by a whole transfer, and changed since only by writes the unit accepted.
  bool MemoryHoldsConnectedUnit() const;
  // The serial number the connected unit answers now (one exchange); nothing without a unit or
  // when the read is refused.
  std::optional<QByteArray> ConnectedUnitSerial() const;

  // ---- workshop records (link/UnitRecordHooks.h, IodataUnitQuestions.cpp) ----
  void SetUnitRecordHooks(datastore::UnitRecordHooks hooks) { recordHooks_ = std::move(hooks); }
  // Before a whole configuration or group is rewritten in the unit: true to go on (always
  // without records).
  bool TakeRestorePoint(datastore::RestoreTrigger trigger) const;
  // Tells the journal about a write sent to the unit.
  void JournalWrite(const datastore::UnitWrite& write) const;
  // Tells the records how an automatic calibration ended.
  void RecordCalibration(const datastore::CalibrationOutcome& outcome) const;
  // How the last write on `link` ended, from its answer and status.
  static datastore::WriteResult WriteResultOf(QorEcuLink& link, bool accepted);

  // Held while a sequence owns the link (reprogramming, the end of a calibration, its abort): the
  // library's request to connect again (after "Provare a riconnettersi?" Yes) waits for its end,
  // since a connect inside it would replace memory and restart the refresh under it. At the end
  // the request is posted again if the link is still closed.
  class LinkHeld {
   public:
    explicit LinkHeld(TStreamDati& data) : data_(data) { ++data_.linkHolds_; }
    ~LinkHeld();
    LinkHeld(const LinkHeld&) = delete;
    LinkHeld& operator=(const LinkHeld&) = delete;

   private:
    TStreamDati& data_;
  };
  // True when the request to connect again must wait (it is kept until the hold ends).
  bool DeferConnectAgain();
  bool LinkIsHeld() const { return linkHolds_ > 0; }

  // Where base configurations come from: the bytes of resource `number` of `kind`.
  void SetConfigResources(std::function<QByteArray(int number, int kind)> reader) {
    configResources_ = std::move(reader);
  }

  // ---- a restarting unit (IodataRestart.cpp) ----

  // Disconnects, waits for the link to come back within `timeoutMs` and for the unit to report
  // ready; the refresh timer is stopped meanwhile. True when both happened.
  bool ReconnectAfterReset(int timeoutMs);
  // Reads the unit's state until it reports ready (172) or `timeoutMs` have passed.
  bool WaitEcuReady(int timeoutMs);

  // The parameter image, raw, for the bulk transfer.
  datastore::ParameterImage& Image() { return image_; }
  const datastore::ParameterImage& Image() const { return image_; }

  // ---- generic access by data code (IodataValues.cpp) ----

  // Called whenever a setter finds no open link and so writes nothing: a window that edits
  // values tells the technician (empty: nobody is told).
  void SetOfflineWriteNotice(std::function<void()> notice) {
    offlineWriteNotice_ = std::move(notice);
  }

  // Scalar value of `code`, converted; kUnknownCode for a code outside the table. Codes 67, 68,
  // 571 and 572 read the unit first (a refused read leaves the image as it was).
  double GetValue(int code);
  // What a getter of `code` (scalar or vector) shows for the raw value `raw`, without reading
  // the unit; nothing for a code outside both tables.
  std::optional<double> ValueOfRaw(int code, std::int32_t raw) const;
  // 1 done, 0 refused or unknown code, -1 negative code. Sets ConfigModified first, always.
  // Writes with Write; on acceptance the image changes, and the certified bit is cleared, only
  // when the raw value differs from the stored one.
  int SetValue(int code, double value);
  // Element `index` of a vector code of the table; kUnknownCode for other codes, 0 for an index
  // outside the vector.
  double GetVectorValue(int code, int index);
  // As SetValue, with WriteElement; 0 for other codes or an index outside the vector.
  int SetVectorValue(int code, int index, double value);

  // ---- k-map, zones and emission map (IodataMaps.cpp) ----

  int GetKMapLastRow() const { return kmapLastRow_; }
  int GetKMapColCount() const { return kmapColumns_; }
  // Set by the transfer; kept within what the image holds (last row -1 ... 254, 0 ... 255
  // columns).
  void SetKMapDimensions(int lastRow, int columns);
  int GetKMapCell(int row, int col) const;
  // Value limited to 0 ... 255; marks and clears the certified bit even when refused.
  void SetKMapCell(int row, int col, int value);
  int GetKMapColAxis(int col) const;
  void SetKMapColAxis(int col, int value);  // marks even when refused
  double GetKMapRowAxis(int row) const;     // milliseconds
  void SetKMapRowAxis(int row, double ms);  // marks even when refused
  int GetZoneCorr(int r, int c) const;
  void SetZoneCorr(int r, int c, int value);  // clamped to -128 ... 127; marks even when refused
  // Zone of a k-map cell; (0, 0) outside the map.
  void GetKMapCellZone(int row, int col, int& zoneRow, int& zoneCol) const;
  // Moves every cell of zone (r, c) by `delta` where it stays within 0 ... 255, then adds
  // `delta` to the zone's correction.
  void ShiftZone(int r, int c, int delta);

  int GetEmisRpm(int col) const;
  void SetEmisRpm(int col, int rpm);  // ignores rpm outside 0 ... 10000
  double GetEmisLoad(int row) const;
  void SetEmisLoad(int row, double load);  // above 3.0 becomes 3.0
  // Volts in normal mode (set clamps to 0 ... 5), 127 - raw in offset mode (set clamps to
  // -127 ... 127).
  double GetEmisBase(int col) const;
  void SetEmisBase(int col, double value);
  double GetEmisCell(int row, int col) const;
  void SetEmisCell(int row, int col, double value);
  int GetEmisOffsetMode() const;  // parameter 4, bit 7
  int GetLambdaInverted() const;  // parameter 4, bit 0
  // Every cell of the emission map rows 1 ... 4 to 0.5 V (normal mode) or 0 (offset mode).
  void ResetEmisMap();

  // ---- options, sensors, probes, injectors, diagnosis values (IodataSettings.cpp) ----

  int GetInjectorType(int i);  // reads both elements from the unit first
  void SetInjectorType(int i, int value);
  int GetMapSensorParam(int i) const;
  void SetMapSensorParam(int i, int value);
  int GetLevelSensorType() const;  // position in the type table, -1 when absent
  // Writes the type of position 0 ... 8, and for positions 0, 1, 2 their four thresholds.
  void SetLevelSensorType(int index);
  int GetLevelThreshold(int i) const;
  void SetLevelThreshold(int i, int value);  // ignores values outside 0 ... 255
  int GetLevelInverted() const;
  int GetCambioMode() const;  // 2 = change-over disabled, else bit 0 of parameter 528
  void SetCambioMode(int mode);
  int GetCambioMemo() const { return cambioMemo_; }
  int GetRpmSignalFlag() const;
  void SetRpmSignalFlag(bool on);  // never clears the certified bit
  int GetOption(int n) const;
  // Option 1 posts the fuel notification; options 9 and 10 reselect a temperature curve and
  // rewrite the temperatures that depend on it.
  void SetOption(int n, bool on);
  int GetProbeCount() const;
  void SetProbeCount(int count);
  bool HasTwoProbes() const;
  int GetPetrolOption() const;
  void SetPetrolOption(bool on);
  int GetProbeType(int probe) const;
  void SetProbeType(int probe, int kind);  // marks even when refused
  int GetProbeEnabled(int probe) const;
  // Parameter 171 exists in the unit or file (set by the transfer).
  void SetProbeConfigFlag(bool present) { probeConfigFlag_ = present; }
  bool ProbeConfigFlag() const { return probeConfigFlag_; }
  double GetInjectorTime(int k) const;   // k 1 ... 4
  int GetDiagCounter(int i, int table);  // table 1 reads the unit first
  void SetDiagCounter(int i, int table, int value);
  int GetDiagMatrix(int r, int c) const;
  void SetDiagMatrix(int r, int c, int value);

  // ---- texts, unit facts, identity (IodataTexts.cpp) ----

  QByteArray GetConfigTitle() const;
  void SetConfigTitle(const QByteArray& text);
  int GetCertifiedFlag() const;
  // Changes bit 7 of parameter 53 element 0 only; does not set ConfigModified.
  void SetCertifiedFlag(bool on);
  QByteArray GetEcuSerial() const;
  // False when the unit refused a character (the image takes the number all the same).
  bool SetEcuSerial(const QByteArray& text);
  QByteArray PreviousSerialNumber() const { return previousSerial_; }

  QByteArray GetConfigNotes() const { return notes_; }
  void SetConfigNotes(const QByteArray& text);  // at most 64 characters
  QByteArray GetFirmwareVersion() const { return firmwareVersion_; }
  QByteArray GetSoftwareVersion() const { return softwareVersion_; }
  QByteArray GetPcVersion() const { return pcVersion_; }
  // Kept within their widths (20, 20, 100 bytes with the terminator).
  void SetVersionTexts(const QByteArray& firmware, const QByteArray& software,
                       const QByteArray& pc);
  int GetLastProgDate() const;
  // Field 1 ... 5; stored on the PC only (cut to 50, 10, 50, 50, 50 characters).
  void SetInfoText(int field, const QByteArray& text);
  // As SetInfoText without marking the configuration changed (the transfer loads them).
  void StoreInfoText(int field, const QByteArray& text);
  VehicleDetails& Vehicle() { return vehicle_; }
  const VehicleDetails& Vehicle() const { return vehicle_; }
  QByteArray GetInfoText(int field) const;

  int GetEcuFamily() const;
  int GetCode26Bit0() const;
  unsigned GetTimeUnit() const;

  bool ReadEcuIdentity();
  // Customer code, model, 0, 0: when no unit is present or one is being rebuilt.
  void PrepareEcuIdentity(std::uint8_t model);
  const std::array<std::uint8_t, kIdentityBytes>& EcuIdentity() const { return identity_; }
  // The unit's model from its identity (the sub-model byte when the model byte names a family);
  // every window that asks which model it serves asks this.
  int EcuModel() const;

  // ---- what windows ask about the unit (IodataUnitQuestions.cpp) ----

  // A unit is connected (the link object is open).
  bool UnitConnected() const;
  // A unit is connected and its line answers.
  bool LinkUp() const;
  // The connected unit's link, for a sequence that talks to it directly; null without one.
  QorEcuLink* ConnectedLink() const;
  // One value read from the unit now, not from the image; nothing without a link or when the
  // read is refused.
  std::optional<std::int32_t> ReadUnitValue(int code) const;

  // First position of `key` among `count` entries of `table`; -1 when count <= 0 or absent
  // (IodataValues.cpp).
  static int IndexOfValue(const std::int32_t* table, int count, std::int32_t key);

  // ---- temperature curves (IodataCurves.cpp) ----

  // Type 0, 1 or 2 of parameter 134; any other type leaves the curve as it is.
  void SelectTempRidCurve(int type);
  // The type-0 table, or the unit's own table (parameters 1162 and 139).
  void SelectTempMotCurve(bool fromEcu);
  double RawToTempRid(std::int32_t raw) const;
  std::int32_t TempRidToRaw(double celsius) const;
  double RawToTempMot(std::int32_t raw) const;
  std::int32_t TempMotToRaw(double celsius) const;
  const datastore::TempCurve& TempRidCurve() const { return tempRidCurve_; }
  const datastore::TempCurve& TempMotCurve() const { return tempMotCurve_; }

  int GetTempRidCorr(int i) const;
  void SetTempRidCorr(int i, int value);  // at most 200
  int GetTempMotCorr(int i) const;
  void SetTempMotCorr(int i, int value);  // at most 200
  // Breakpoints 1 ... 8 in degrees on the curve; 0 and 9 are the fixed ends (raw 0 and 255).
  int GetTempRidAxis(int i) const;
  void SetTempRidAxis(int i, int celsius);
  int GetTempMotAxis(int i) const;
  void SetTempMotAxis(int i, int celsius);
  int GetCustomTempParam(int i) const;
  int GetCustomTempPoint(int i) const;
  double GetGasTableAxis(int i) const;
  void SetGasTableAxis(int i, double value);
  // Percent, clamped to -99.9 ... 99.9, in the format the unit uses (see SetCompactGasTable).
  void SetGasTableValue(int i, double percent);
  // Set: the reducer table is parameter 1148 (compact); clear: parameter 1660.
  void SetCompactGasTable(bool compact) { compactGasTable_ = compact; }
  bool CompactGasTable() const { return compactGasTable_; }

  // ---- injection sequence and defaults (IodataSequence.cpp) ----

  int GetSequence(int row, int slot) const;
  void SetSequence(int row, int slot, int value);
  // Default order and output masks for the cylinder count (parameter 52 + 1).
  void ResetSequence();
  // Takes over the order the unit observed: 0, or a LearnResult below 0.
  int LearnSequence();
  // Gives each used slot the output of the place `steps` used slots further on.
  bool RotateSequence(int steps);
  // The lambda voltages of the probe type of parameter 4; other types change nothing.
  bool ApplyCode4Defaults();

  // ---- live data (the connection's refresh) ----

  int LiveChange() const { return liveChange_; }
  std::uint32_t LiveCode() const { return liveCode_; }
  std::uint32_t PreviousLiveCode() const { return previousLiveCode_; }

  // The periodic refresh (IodataLive.cpp); does nothing while no connection is open. Reads the
  // serial number (live code kSerialWatchCode) or the live block of the live code. A serial
  // number that changed between two serial reads in a row means another unit answers: the link
  // is closed and the user told. A read lost for more than 4 s is reported. A call made while
  // one runs (from its own waits) does nothing.
  void TimerIOTimer();
  // What the next refreshes read; the first refresh after a change never reports a new unit.
  void SetLiveCode(std::uint32_t code) { liveCode_ = code; }
  const std::array<std::uint8_t, kLiveBufferSize>& GetLiveBuffer() const { return liveBuffer_; }
  // Bytes the last good live read delivered (0 before the first): the decoder reads only those.
  int GetLiveLength() const { return liveLength_; }
  std::span<const std::uint8_t> GetLiveRecord() const {
    return std::span(liveBuffer_).first(static_cast<std::size_t>(liveLength_));
  }
  // Whether the live record is what the unit answered to the last refresh: false from the moment
  // a read of it fails (before the recovery wait), after a refresh of the serial watch and while
  // no connection is open; true again with the next record read.
  bool LiveRecordCurrent() const { return liveRecordCurrent_; }

 signals:
  // LiveRecordCurrent changed. Sent from inside the refresh, so that a window can show its values
  // as not current while the recovery wait still runs.
  void LiveRecordCurrentChanged(bool current);

 private:
  using SetterRule = datastore::SetterRule;
  using WriteShape = datastore::WriteShape;
  using WriteTarget = datastore::WriteTarget;

  void Construct(bool withLink);
  void ConfigureSettings();
  void ConfigureLink();
  void InitialiseFields();

  QorEcuLink* Link() const { return VirEzivevezur.Link(); }
  // The link for a setter's write; none (and the offline notice) when no link is open.
  QorEcuLink* WriteLink();
  // The setter protocol: sends `raw`, stores it on acceptance, marks as `rule` says. True when
  // the unit accepted.
  bool WriteRaw(SetterRule rule, const WriteTarget& target, std::int32_t raw);
  // One table walks the fields of the plain Get/Set pairs (link/ImageFields.h): whether
  // (row, column) lies in `field` as the image holds it now, its raw value there (nothing
  // outside), and the setter protocol on it (false, nothing sent, outside).
  bool InField(datastore::Field field, int row, int column) const;
  std::optional<std::int32_t> ReadField(datastore::Field field, int row, int column) const;
  bool WriteField(datastore::Field field, int row, int column, std::int32_t raw);
  bool Send(const WriteTarget& target, std::int32_t raw);
  // After a write on `link`: its result to the journal, and memory's origin forgotten when the
  // unit may hold what memory does not.
  void NoteWrite(QorEcuLink& link, bool accepted, datastore::UnitWrite write);
  // Sends `text` character by character through `send` (which returns false to stop) and
  // journals it as one write of `parameter`.
  void WriteTextJournalled(int parameter, const QByteArray& oldText, const QByteArray& newText,
                           const std::function<void()>& send);
  std::int32_t Stored(const WriteTarget& target) const;
  void Store(const WriteTarget& target, std::int32_t raw);
  // ConfigModified, and the certified bit cleared when set.
  void MarkChanged();
  void ClearCertifiedBit();
  // Reads `code` from the unit into the image; false (image unchanged) when refused.
  bool ReadIntoImage(int code);
  // The raw value SetValue/SetVectorValue would send, or nothing when the value has no raw form.
  std::optional<std::int32_t> RawForValue(const datastore::ValueCode& entry, double value) const;
  double ValueOfRaw(const datastore::ValueCode& entry, std::int32_t raw) const;
  int WriteValue(const WriteTarget& target, std::int32_t raw);
  bool WriteOptionWords(std::uint32_t wordA, std::uint32_t wordB);
  void RewriteReducerTemperatures(int curveType);
  void RewriteSecondTemperatures(bool fromEcu);
  // Default output masks for the cylinder count of parameter 52.
  datastore::SlotValues SlotMasks() const;
  double EmisValue(std::int32_t raw) const;
  std::int32_t EmisRaw(double value) const;
  int GetTempAxis(datastore::Field axis, int i, const datastore::TempCurve& curve) const;
  void SetTempAxis(datastore::Field axis, int i, int celsius, const datastore::TempCurve& curve);
  QByteArray TextOf(int parameter, int first, int length) const;
  void NotifyTitleChanged();
  bool InBounds(int value, int low, int high) const { return value >= low && value <= high; }
  // The refresh's read of the live code `code`; false when refused.
  bool ReadLiveData(QorEcuLink& link, std::uint32_t code);
  // After a refused refresh read: waits up to 4 s for the link; ends the reconnection bracket.
  bool AwaitLinkRecovery(QorEcuLink& link);
  void SetLiveRecordCurrent(bool current);
  // The 20 serial-number elements of the image as characters, zeros included.
  QByteArray SerialElements() const;

  const Personalisation& personalisation_;
  Dialogs& dialogs_;
  Clock& clock_;
  WindowMessenger& messenger_;
  int linkHolds_ = 0;
  bool connectAgainWaiting_ = false;
  // Declared after the components, so it is gone (unregistered) before the library unloads.
  LinkNotificationBridge linkNotifications_;

  datastore::ParameterImage image_;
  std::array<QString, kStdTextCount> stdTexts_;
  QString configFilePath_;
  QByteArray passPhrase_;
  bool writeThrough_ = true;
  int fullTransferSteps_ = 0;
  QByteArray previousSerial_;
  QByteArray notes_;
  QByteArray firmwareVersion_;
  QByteArray softwareVersion_;
  QByteArray pcVersion_;
  std::array<QByteArray, kInfoTextCount> infoTexts_;
  VehicleDetails vehicle_;
  std::function<QByteArray(int, int)> configResources_;
  std::function<void()> offlineWriteNotice_;
  datastore::UnitRecordHooks recordHooks_;
  // While a text goes out character by character its writes make one journal line; the worst
  // result of them is kept here.
  bool journalHeld_ = false;
  datastore::WriteResult heldResult_ = datastore::WriteResult::Accepted;
  int writingCode_ = 0;  // the data code SetValue is writing by
  bool configurationComplete_ = true;
  QByteArray configurationUnit_;
  int kmapLastRow_ = 0;
  int kmapColumns_ = 0;
  int cambioMemo_ = 0;
  bool probeConfigFlag_ = false;
  bool compactGasTable_ = false;
  datastore::TempCurve tempRidCurve_;
  datastore::TempCurve tempMotCurve_;
  std::array<std::uint8_t, kIdentityBytes> identity_{};
  std::array<std::uint8_t, kLiveBufferSize> liveBuffer_{};
  int liveLength_ = 0;
  bool liveRecordCurrent_ = false;
  int liveChange_ = 0;
  std::uint32_t liveCode_ = 0;
  std::uint32_t previousLiveCode_ = 0;
  bool refreshRunning_ = false;
};
