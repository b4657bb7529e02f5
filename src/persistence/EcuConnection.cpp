/*
 * Carries out the main window's connect, disconnect and reset-from-PC commands on the data store's
 * link. Connect stops the refresh timer, opens the link and passes the unit through CheckUnit; a
 * failed or refused connect goes through OfflineFallback, which loads model 30's base
 * configuration so the image stays usable. LoadUnit loads the unit's base configuration and then
 * either rebuilds a unit flagged not configured or reads a configured one, before taking a restore
 * point. The connecting_ and resetFromPc_ flags are set only for the length of a call, by scoped
 * rollbacks. ResetFromPc sets the not-configured bit and reconnects, so that Connect takes the
 * rebuild path.
 */
#include "persistence/EcuConnection.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QScopedValueRollback>
#include <QStringList>
#include <algorithm>
#include <array>
#include <optional>

#include "bindings/AnimationIds.h"
#include "bindings/ConfigBaseLibrary.h"
#include "bindings/Personalisation.h"
#include "contracts/ParameterNumbers.h"
#include "contracts/UnitOptions.h"
#include "l10n/TextIds.h"
#include "link/DataCode.h"
#include "link/Iodata.h"
#include "link/ProgramVersion.h"
#include "link/TransferMasks.h"
#include "persistence/ConfigurationTransfer.h"
#include "persistence/ConnectionView.h"

namespace {

// Off unless asked for with QT_LOGGING_RULES="ecu.connection.info=true"; the start-up benchmark
// times the answer of a connect with it.
Q_LOGGING_CATEGORY(lcConnection, "ecu.connection", QtWarningMsg)

constexpr const char* kCaptionLoading = "  ";     // before text 49 while a unit is read
constexpr const char* kCaptionRebuilding = "! ";  // before text 49 while a unit is rebuilt

// Parameters and codes the connection reads or writes itself.
using datastore::kParamUnitState;
// Bit 0 of the unit state parameter. When it is set, LoadUnit rebuilds the unit, and ResetFromPc
// sets it to force that rebuild.
constexpr std::int32_t kNotConfiguredBit = 0x1;
using datastore::kParamCylinders;
using datastore::kParamEcuFamily;
using datastore::kParamInjectorType;
constexpr int kInjectorElementUnit = 0;      // the type the unit detected
constexpr int kInjectorElementSoftware = 1;  // the type the configuration set
// The detected type sits in the low six bits and the default's part in the top two; together they
// fill the eight bits kept by kInjectorTypeMask.
constexpr std::int32_t kInjectorDetectedBits = 0x3F;
constexpr int kInjectorDefaultBits = 0xC0;
constexpr int kInjectorTypeMask = 0xFF;
using datastore::kOptionWordsCode;
using datastore::kParamMinimumVersion;
using datastore::kParamRecommendedVersion;

// Passed to ReconnectAfterReset in LoadUnit.
constexpr int kRestartTimeoutMs = 20000;

// Connect refuses any model outside this list with code C03. On a rebuild, models 31 and 38 get
// six cylinders and the others four. Model 30's base configuration fills the image whenever the
// program works without a unit.
constexpr int kSupportedModels[] = {30, 31, 37, 38, 50};
constexpr int kSixCylinderModels[] = {31, 38};
constexpr int kOfflineModel = 30;
constexpr int kFourCylinders = 4;
constexpr int kSixCylinders = 6;

// A unit with a pressure sensor (bit 4 of option word A) gets these sensor settings and options
// when it is rebuilt.
constexpr std::uint32_t kMapSensorBit = 0x10;
struct SensorSetting {
  int index;
  int value;
};
// Written through SetMapSensorParam in this order during a rebuild; the values are signed, so
// index 4, for example, gets -108.
constexpr SensorSetting kMapSensorSettings[] = {{2, 100}, {3, 500}, {4, -108}, {5, 542}};

const char* const kSettingComPort = "ComPort";

// A linear search over a fixed array whose size comes from the array's type, so a table can grow
// without a count to keep in step.
template <std::size_t N>
bool IsOneOf(int value, const int (&table)[N]) {
  return std::find(std::begin(table), std::end(table), value) != std::end(table);
}

// A scalar read; 0 when the unit refuses it.
std::int32_t ReadOrZero(QorEcuLink& link, int code) {
  std::int32_t value = 0;
  return link.Read(code, &value, sizeof value) ? value : 0;
}

}  // namespace

EcuConnection::EcuConnection(TStreamDati& data, const Personalisation& personalisation,
                             const ConfigBaseLibrary& configBase, ConnectionView& view,
                             Dialogs& dialogs)
    : data_(data),
      personalisation_(personalisation),
      configBase_(configBase),
      view_(view),
      dialogs_(dialogs) {}

QString EcuConnection::Text(int id) const {
  return data_.Translator.GetStringCP(id, nullptr);
}

QorEcuLink* EcuConnection::Link() const {
  return data_.VirEzivevezur.Link();
}

// Puts both texts on separate lines and appends the code; for example, code C01 ends the text with
// "(ERR.CODE: C01)". The code is also logged to the ecu.connection category.
void EcuConnection::ShowError(const Refusal& refusal) {
  const QString text = Text(refusal.firstText) + QLatin1Char('\n') + Text(refusal.secondText) +
                       QStringLiteral("\n(ERR.CODE: %1)").arg(QLatin1String(refusal.code));
  qCInfo(lcConnection) << "error shown:" << refusal.code;
  dialogs_.ShowMessage(text, view_.Caption(), MessageIcon::Error);
}

// Asks only when the data store's modified flag is set. After Yes the view's save runs, but its
// dialog may still be cancelled, so Yes does not prove that anything was saved; Connect stops only
// on Cancel.
MessageAnswer EcuConnection::SaveQuestion() {
  if (!data_.ConfigModified) return MessageAnswer::No;
  const MessageAnswer answer = dialogs_.ShowMessage(
      Text(kTextSaveQuestion), view_.Caption(), MessageIcon::Warning, MessageButtons::YesNoCancel);
  if (answer == MessageAnswer::Yes) view_.SaveConfiguration();
  return answer;
}

// Does nothing when the data store has no link object.
void EcuConnection::Disconnect() {
  if (QorEcuLink* link = Link()) link->Disconnect();
}

void EcuConnection::Connect() {
  // A connect asked for from inside the waits of a running connect would otherwise run nested
  // inside it.
  if (connecting_) return;
  if (SaveQuestion() == MessageAnswer::Cancel) return;
  // connecting_ stays true until this function returns on any path, through the rebuild or read,
  // and then takes back its earlier value.
  const QScopedValueRollback<bool> connecting(connecting_, true);
  view_.SetBusyCursor(BusyCursor::AppStarting);
  // The timer stays stopped while the link is reopened. Every later return restarts it, either
  // here, in Refuse or at the end of LoadUnit.
  data_.TimerIO.stop();
  QorEcuLink* link = Link();
  // Any earlier session is closed first, so the record is filled by a fresh connect.
  if (link != nullptr) link->Disconnect();
  EcuConnectRecord record{};
  // Without a link object or a connect, the image gets model 30's base configuration before the
  // error box, so the user can go on working without a unit.
  if (link == nullptr || !link->Connect(&record)) {
    OfflineFallback();
    ShowError({kTextCannotConnect, kTextCheckLink, "C01"});
    data_.TimerIO.start();
    return;
  }
  // Refuse restarts the timer before the programming command is started.
  if (!link->IsApplicationValid()) {
    Refuse(*link, {kTextCannotConnect, kTextReprogram, "C05"});
    view_.StartProgramming();
    return;
  }
  if (CheckUnit(*link)) LoadUnit(*link);
}

bool EcuConnection::CheckUnit(QorEcuLink& link) {
  // Read first, so that EcuModel reports the unit just connected.
  data_.ReadEcuIdentity();
  if (!IsOneOf(data_.EcuModel(), kSupportedModels)) {
    Refuse(link, {kTextIncompatible, kTextCannotConnect, "C03"});
    return false;
  }
  const int ownVersion = OwnProgramVersion();
  // For example, with an own version of 12, a minimum of 10 and a recommended version of 14, the
  // first check passes and the warning is shown, but the connect goes on. A refused read gives 0,
  // which stops neither check unless the own version is negative.
  if (ownVersion < ReadOrZero(link, kParamMinimumVersion)) {
    Refuse(link, {kTextCannotConnect, kTextAskNewerProgram, "C04"});
    return false;
  }
  if (ownVersion < ReadOrZero(link, kParamRecommendedVersion)) {
    dialogs_.ShowMessage(
        Text(kTextLoadErrorsPossible) + QLatin1Char('\n') + Text(kTextAskNewerProgram),
        view_.Caption(), MessageIcon::Warning);
  }
  return true;
}

void EcuConnection::Refuse(QorEcuLink& link, const Refusal& refusal) {
  // The link is closed before the offline base configuration is loaded and the box is shown; the
  // timer restarts last.
  link.Disconnect();
  OfflineFallback();
  ShowError(refusal);
  data_.TimerIO.start();
}

void EcuConnection::LoadUnit(QorEcuLink& link) {
  // The unit's own base configuration is loaded first, so the image holds the defaults for the
  // unit's model, fuel, mode and injector type. Then either the rebuild writes them to the unit or
  // the read overlays them with the unit's values.
  view_.ShowWait(kAnimationBusy, QString::fromLatin1(kCaptionLoading) + Text(kTextLoadingCaption),
                 Text(kTextInitialising),
                 QLatin1Char(' ') + Text(kTextCompleted) + QLatin1Char(' '));
  // The unit may restart when a link opens: wait until it answers and reports ready.
  data_.ReconnectAfterReset(kRestartTimeoutMs);
  // Read again because the unit may have restarted during the wait above.
  data_.ReadEcuIdentity();
  const int model = data_.EcuModel();

  std::array<std::uint32_t, 2> optionWords{};
  // A refused read counts as no options, so a rebuild then skips the pressure sensor settings.
  if (!link.Read(kOptionWordsCode, optionWords.data(), sizeof optionWords)) optionWords.fill(0);
  // A hardware level of 0 makes InjectorType return the personalisation's default.
  const std::int32_t hardwareLevel = ReadOrZero(link, kParamEcuFamily);
  LoadBaseConfiguration(model, data_.GetOption(datastore::kOptionNaturalGas),
                        data_.GetOption(datastore::kOptionConnectMode),
                        InjectorType(link, hardwareLevel));

  // When the bit is set, the unit is rebuilt from the base configuration just loaded; otherwise
  // the whole configuration is read from the unit with progress messages.
  if ((ReadOrZero(link, kParamUnitState) & kNotConfiguredBit) != 0) {
    RebuildUnit(link, model, optionWords[0]);
  } else {
    view_.UpdateWait(QString::fromLatin1(kCaptionLoading) + Text(kTextLoadingCaption),
                     Text(kTextLoadingMessage));
    TransferConfiguration(data_, transfer::TxReadEcu, {}, 0, transfer::GroupAll, true);
  }
  // The unit as this connect found it, from the configuration just read (or rebuilt).
  data_.TakeRestorePoint(datastore::RestoreTrigger::Connect);

  // Stored even when a rebuild failed, since RebuildUnit only shows its box and returns.
  data_.VevOravurudOvod.SetIntData(QString::fromLatin1(kSettingComPort), link.GetPort());
  view_.StatusChanged();
  view_.CloseWait();
  view_.RestoreCursor();
  data_.TimerIO.start();
}

void EcuConnection::RebuildUnit(QorEcuLink& link, int model, std::uint32_t optionWordA) {
  view_.UpdateWait(QString::fromLatin1(kCaptionRebuilding) + Text(kTextLoadingCaption),
                   Text(kTextLoadingMessage));
  // The cylinder count follows the model: 31 or 38 give 6, any other model 4.
  data_.SetValue(kParamCylinders,
                 IsOneOf(model, kSixCylinderModels) ? kSixCylinders : kFourCylinders);
  // For example, option word A equal to 0x15 has bit 4 set: the four sensor settings are written,
  // the pair option is turned on and the other-sensor option off.
  if ((optionWordA & kMapSensorBit) != 0) {
    for (const SensorSetting& setting : kMapSensorSettings) {
      data_.SetMapSensorParam(setting.index, setting.value);
    }
    data_.SetOption(datastore::kOptionMapSensorPair, true);
    data_.SetOption(datastore::kOptionOtherMapSensor, false);
  }
  const std::optional<QByteArray> serial = SerialForRebuild(link);
  // Writing without the unit's own number would give it the number the image holds, which
  // belongs to another unit or to none.
  if (!serial) {
    ShowError({kTextCannotConnect, kTextCheckLink, "C01"});
    return;
  }
  data_.SetEcuSerial(*serial);
  // The whole image is written and the virgin bit cleared in the same run. On failure only the box
  // is shown; LoadUnit still takes the restore point and ends the connect.
  if (!TransferConfiguration(data_, transfer::TxWriteEcu | transfer::TxClearVirgin, {}, 0,
                             transfer::GroupAll, true)) {
    ShowError({kTextCannotConnect, kTextCheckLink, "C01"});
  }
}

std::optional<QByteArray> EcuConnection::SerialForRebuild(QorEcuLink& link) {
  // A unit reporting the not-in-ECU serial gets the next number from serialMaker_. A failed read
  // passes through as nothing, and any other serial is kept.
  const std::optional<QByteArray> serial = TStreamDati::ReadUnitSerial(link);
  if (serial && *serial == TStreamDati::kSerialNotInEcu) return serialMaker_.Next();
  return serial;
}

int EcuConnection::DefaultInjectorType() const {
  // The default of the personalisation's program, element 0, cut to its low eight bits.
  return personalisation_.GetDefInjType(personalisation_.GetPersProg(), 0) & kInjectorTypeMask;
}

int EcuConnection::InjectorType(QorEcuLink& link, std::int32_t hardwareLevel) const {
  // For example, outside a reset, a detected value of 0x2A and a default of 0xC5 give (0x2A &
  // 0x3F) | (0xC5 & 0xC0) = 0xEA. During a reset reconnect the software element is returned
  // unchanged. Hardware level 0 or a refused read returns the default.
  const int fallback = DefaultInjectorType();
  if (hardwareLevel == 0) return fallback;
  // During the reconnection after a reset from the PC the unit keeps the type it was set to;
  // otherwise the type it detected, with the default's top bits.
  const int element = resetFromPc_ ? kInjectorElementSoftware : kInjectorElementUnit;
  std::int32_t type = 0;
  if (!link.ReadElement(kParamInjectorType, &type, element, sizeof type)) return fallback;
  if (resetFromPc_) return type;
  return (type & kInjectorDetectedBits) | (fallback & kInjectorDefaultBits);
}

void EcuConnection::LoadBaseConfiguration(int model, int fuel, int mode, int injectorType) {
  // The resource is chosen from the model, fuel, mode, injector type and the personalisation's
  // client code. It is read into the image as a file read without progress messages, and its
  // result is not checked.
  const int resource =
      configBase_.GetResourceId(model, fuel, mode, injectorType, personalisation_.GetCliCode());
  TransferConfiguration(data_, transfer::TxReadFile, {}, resource, transfer::GroupAll, false);
}

void EcuConnection::OfflineFallback() {
  // The identity is set to model 30 and its base configuration loaded with fuel and mode 0, so the
  // image is usable without a unit.
  data_.PrepareEcuIdentity(kOfflineModel);
  LoadBaseConfiguration(kOfflineModel, 0, 0, DefaultInjectorType());
  view_.StatusChanged();  // the title and fuel of the base configuration
  view_.RestoreCursor();
}

void EcuConnection::ResetFromPc() {
  if (dialogs_.ShowMessage(Text(kTextResetQuestion), view_.Caption(), MessageIcon::Question,
                           MessageButtons::YesNo) != MessageAnswer::Yes) {
    return;
  }
  QorEcuLink* link = Link();
  if (link != nullptr && link->IsConnected() != 0) {
    // If no restore point can be taken, nothing is written to the unit.
    if (!data_.TakeRestorePoint(datastore::RestoreTrigger::Reset)) return;
    // A state that could not be read is not written back: its other bits would be lost.
    std::int32_t state = 0;
    const bool read = link->Read(kParamUnitState, &state, sizeof state);
    // The write is tried only after a successful read, so the state's other bits are written back
    // as read.
    const bool written = read && link->Write(kParamUnitState, state | kNotConfiguredBit);
    // Each attempt whose old value is known is journalled, whether the unit accepted it or refused
    // it.
    if (read) {
      data_.JournalWrite({.parameter = kParamUnitState,
                          .oldRaw = state,
                          .newRaw = state | kNotConfiguredBit,
                          .result = TStreamDati::WriteResultOf(*link, written)});
    }
    if (!written) {
      dialogs_.ShowMessage(Text(kTextResetRefused) + QLatin1Char('\n') + Text(kTextCheckLink),
                           view_.Caption(), MessageIcon::Error);
      return;
    }
    // resetFromPc_ stays true through Connect, so InjectorType reads the software element. The
    // modified flag is cleared first so that Connect skips its save question.
    const QScopedValueRollback<bool> resetting(resetFromPc_, true);
    data_.ConfigModified = false;
    Disconnect();
    QCoreApplication::processEvents();
    Connect();
    return;
  }
  // With no unit connected, only the image changes: it gets model 30's base configuration for the
  // natural gas and connect mode options the data store holds.
  view_.SetBusyCursor(BusyCursor::Hourglass);
  data_.PrepareEcuIdentity(kOfflineModel);
  LoadBaseConfiguration(kOfflineModel, data_.GetOption(datastore::kOptionNaturalGas),
                        data_.GetOption(datastore::kOptionConnectMode), DefaultInjectorType());
  view_.RestoreCursor();
}
