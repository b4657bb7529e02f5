#include "persistence/ConfigurationTransfer.h"

#include <algorithm>
#include <array>

#include "contracts/ConfigBaseExports.h"
#include "contracts/LinkStatus.h"
#include "contracts/ParameterNumbers.h"
#include "l10n/TextIds.h"
#include "link/InjectorNames.h"
#include "link/Iodata.h"
#include "link/ValueConversion.h"
#include "persistence/CatalogueProgress.h"
#include "persistence/TransferFailure.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/WindowMessages.h"

namespace transfer {

namespace {

constexpr int kCommandOpenSession = 17;
constexpr int kCommandRestart = 18;
constexpr int kCommandBufferBytes = 5;

constexpr int kSettleMs = 500;
constexpr int kReconnectTimeoutMs = 20000;
constexpr int kPercentDone = 100;

using datastore::kParamUnitState;
constexpr std::int32_t kNotConfiguredBit = 0x1;
using datastore::kParamInjectorType;
constexpr int kInjectorTypeElement = 1;

// The directions that need the unit: a run with one of them that began connected fails,
// and asks again, whenever the unit cannot be reached.
constexpr int kUnitDirections = TxReadEcu | TxWriteEcu | TxClearVirgin;

}  // namespace

ConfigurationTransfer::ConfigurationTransfer(TStreamDati& data, TransferServices services,
                                             TransferRequest request)
    : data_(data),
      services_(std::move(services)),
      request_(std::move(request)),
      file_(data.PassPhrase()),
      secure_(data.PassPhrase()) {}

// The refresh timer stays stopped for the whole run, retries and their question included, so
// that no periodic read interleaves with the transfer.
bool ConfigurationTransfer::Run() {
  if (request_.snapshot) return RunSnapshot();
  timerWasActive_ = data_.TimerIO.isActive();
  data_.TimerIO.stop();
  startedConnected_ = Connected();
  bool done = false;
  bool retrying = false;
  for (;;) {
    try {
      if (retrying) ReconnectForRetry();
      Attempt();
      done = true;
      if (timerWasActive_) data_.TimerIO.start();
      break;
    } catch (const TransferFailure& failure) {
      if (QorEcuLink* link = data_.VirEzivevezur.Link()) {
        link->Disconnect();
        link->EndAutoReconnect();
      }
      CloseContainers();
      if (!OfferRetry(failure)) break;
      retrying = true;
    }
  }
  RecordOrigin(done);
  if (Has(TxWriteEcu) && startedConnected_) {
    using datastore::WriteResult;
    data_.JournalWrite({.result = done           ? WriteResult::Accepted
                                  : unitChanged_ ? WriteResult::NotConfirmed
                                                 : WriteResult::Refused,
                        .whole = true,
                        .groups = request_.groups});
  }
  if (!done) {
    // There is no rollback: what reached the unit before the failure stays there.
    if (unitChanged_ && Has(TxWriteEcu)) {
      services_.dialogs.ShowMessage(data_.Translator.GetStringCP(kTextUnitMayBeIncomplete),
                                    services_.caption, MessageIcon::Warning);
    }
    if (timerWasActive_) data_.TimerIO.start();
  }
  return done;
}

// A restore point, or any copy of memory: the walk writes the file's keys from the image alone.
bool ConfigurationTransfer::RunSnapshot() {
  if (request_.mode != TxWriteFile || request_.fileName.isEmpty()) return false;
  if (!file_.OpenForWriting(request_.fileName)) return false;
  try {
    WalkCatalogue();
  } catch (const TransferFailure&) {
    CloseContainers();
    return false;
  }
  return file_.CloseAndScramble();
}

// What the memory holds now: the unit's configuration after a whole read from it or a whole
// write to it; another after keys read without a write to the unit; a mixture after a failure
// once the walk had started. A failed save to a file, or a refusal before the walk, changes
// nothing of it.
void ConfigurationTransfer::RecordOrigin(bool done) {
  if (!done) {
    if (walked_ && !Has(TxWriteFile)) data_.SetConfigurationOrigin(false, {});
    return;
  }
  const bool whole = (request_.groups & GroupAll) == GroupAll;
  if (whole && Has(TxReadEcu | TxWriteEcu)) {
    data_.SetConfigurationOrigin(true, data_.GetEcuSerial());
  } else if (Has(TxReadKeys) && !Has(TxWriteEcu)) {
    data_.SetConfigurationOrigin(true, {});
  } else if (Has(TxReadKeys | TxReadEcu | TxWriteEcu)) {
    data_.SetConfigurationOrigin(true, data_.ConfigurationUnit());
  }
}

void ConfigurationTransfer::ReconnectForRetry() {
  const bool back = data_.ReconnectAfterReset(kReconnectTimeoutMs);
  if (!back && startedConnected_ && Has(kUnitDirections))
    Fail(Text(kTextCannotConnect) + ' ' + Text(kTextRetry));
}

void ConfigurationTransfer::Attempt() {
  OpenContainers();
  CheckInjector();
  progress_ = 0;
  if (request_.notify) services_.messenger.SendToActiveWindow(kMsgProgress, 0, 0);
  if (QorEcuLink* link = data_.VirEzivevezur.Link()) link->BeginAutoReconnect();
  if (Connected() && Has(TxWriteEcu | TxWriteFile) && !Command(kCommandOpenSession)) FailLink();
  WalkCatalogue();
  ClearVirginBit();
  Finish();
  if (QorEcuLink* link = data_.VirEzivevezur.Link()) link->EndAutoReconnect();
}

void ConfigurationTransfer::OpenContainers() {
  if (Has(TxReadFile | TxWriteFile)) {
    if (request_.resourceId != 0) {
      const QByteArray bytes =
          services_.resources ? services_.resources(request_.resourceId, kConfigResourceScrambled)
                              : QByteArray();
      if (!file_.OpenPlainResource(bytes)) Fail(Text(kTextResourceUnreadable));
    } else if (!request_.fileName.isEmpty()) {
      if (!request_.snapshot) data_.SetConfigFilePath(request_.fileName);
      const bool opened = Has(TxWriteFile) ? file_.OpenForWriting(request_.fileName)
                                           : file_.OpenForReading(request_.fileName);
      if (!opened) Fail(Text(Has(TxWriteFile) ? kTextTransferIncomplete : kTextFileUnreadable));
    }
  }
  if (Has(TxReadSecureResource)) {
    const QByteArray bytes = services_.resources
                                 ? services_.resources(request_.resourceId, kConfigResourceSecure)
                                 : QByteArray();
    if (!secure_.OpenProtectedResource(bytes)) Fail(Text(kTextResourceUnreadable));
  }
}

void ConfigurationTransfer::CheckInjector() {
  if (!Has(TxCheckInjector) || !Connected()) return;
  std::int32_t unitType = 0;
  CheckRead(
      Unit().ReadElement(kParamInjectorType, &unitType, kInjectorTypeElement, sizeof unitType));
  const std::int32_t ownType = data_.Image().Get(kParamInjectorType, kInjectorTypeElement);
  if (unitType == ownType) return;
  throw TransferFailure{
      Text(kTextConfigurationFor) + datastore::InjectorName(ownType, services_.featureSwitch4) +
          QStringLiteral(" !!!\n") + Text(kTextNotUsableWith) +
          datastore::InjectorName(unitType, services_.featureSwitch4) + QStringLiteral(" !!!"),
      false};
}

void ConfigurationTransfer::ClearVirginBit() {
  if (!Has(TxClearVirgin) || PassingUnitOver()) return;
  std::int32_t state = 0;
  CheckRead(Unit().Read(kParamUnitState, &state, sizeof state));
  CheckWrite(Unit().Write(kParamUnitState, state & ~kNotConfiguredBit));
}

void ConfigurationTransfer::Finish() {
  data_.ConfigModified = Has(TxReadEcu);
  // The pause lets a linked unit settle; with no unit there is nothing to wait for, so a load
  // made without a unit (the offline fallback after a failed connect) answers at once.
  if (Connected()) services_.clock.Sleep(kSettleMs);
  if (Connected()) {
    if (timerWasActive_) data_.TimerIOTimer();
    if (Has(TxWriteEcu | TxWriteFile)) {
      if (!Command(kCommandRestart)) Fail(Text(kTextTransferIncomplete) + ' ' + Text(kTextRetry));
      Unit().Disconnect();
      services_.clock.Sleep(kSettleMs);
      if (!data_.ReconnectAfterReset(kReconnectTimeoutMs))
        Fail(Text(kTextCannotConnect) + ' ' + Text(kTextRetry));
    }
  }
  if (request_.notify) services_.messenger.SendToActiveWindow(kMsgProgress, kPercentDone, 0);
  const bool scramble = Has(TxWriteFile) && request_.resourceId == 0 && file_.IsOpen();
  if (scramble && !file_.CloseAndScramble()) Fail(Text(kTextTransferIncomplete));
  CloseContainers();
}

void ConfigurationTransfer::CloseContainers() {
  file_.CloseAndDiscard();
  secure_.CloseAndDiscard();
}

// A retry question has Yes and No; only a failure no retry can mend is told with OK alone (a
// transfer checking the injectors used to ask every question with OK alone, which did not
// retry).
bool ConfigurationTransfer::OfferRetry(const TransferFailure& failure) {
  if (!failure.retryable) {
    services_.dialogs.ShowMessage(failure.text, services_.caption, MessageIcon::Error,
                                  MessageButtons::Ok);
    return false;
  }
  return services_.dialogs.ShowMessage(failure.text, services_.caption, MessageIcon::Error,
                                       MessageButtons::YesNo) == MessageAnswer::Yes;
}

bool ConfigurationTransfer::Connected() const {
  QorEcuLink* link = data_.VirEzivevezur.Link();
  return link != nullptr && link->IsConnected() != 0;
}

QorEcuLink& ConfigurationTransfer::Unit() const {
  QorEcuLink* link = data_.VirEzivevezur.Link();
  if (link == nullptr) FailLink();
  return *link;
}

bool ConfigurationTransfer::LastStatusHasNoParameter() const {
  return (Unit().GetLastStatus() & kLinkStatusNotHeld) != 0;
}

void ConfigurationTransfer::CheckRead(bool accepted) const {
  const int status = Unit().GetLastStatus();
  if ((status & ~kLinkStatusNotHeld) != 0 || (!accepted && status == 0)) FailLink();
}

void ConfigurationTransfer::CheckWrite(bool accepted) {
  const int status = Unit().GetLastStatus();
  // A write whose reply was lost may have been carried out all the same.
  const bool replyLost = (status & (kLinkStatusNoLink | kLinkStatusBadReply)) != 0;
  if (accepted || (replyLost && !PassingUnitOver())) unitChanged_ = true;
  const bool failed = (status & ~kLinkStatusNotHeld) != 0 || (!accepted && status == 0);
  if (failed && !PassingUnitOver()) FailLink();
}

bool ConfigurationTransfer::PassingUnitOver() const {
  return !startedConnected_ && !Connected();
}

QString ConfigurationTransfer::Text(int id) const {
  return data_.StdTextOf(id);
}

void ConfigurationTransfer::Fail(const QString& text) const {
  throw TransferFailure{text};
}

void ConfigurationTransfer::FailLink() const {
  Fail(Text(kTextTransferFailed) + ' ' + Text(kTextRetry));
}

bool ConfigurationTransfer::Command(int command, std::uint8_t first) {
  std::array<std::uint8_t, kCommandBufferBytes> buffer{first};
  int count = 1;
  return Unit().Command(command, buffer.data(), &count, kCommandBufferBytes);
}

void ConfigurationTransfer::Advance(int steps) {
  progress_ += steps;
  if (!request_.notify) return;
  // 100 % is Finish's to send: the unit's restart and its reconnection still follow the walk.
  const auto percent = std::min<unsigned>(
      persistence::ProgressPercent(progress_, data_.FullTransferSteps()), kPercentDone - 1);
  services_.messenger.SendToActiveWindow(kMsgProgress, static_cast<std::intptr_t>(percent), 0);
}

std::int32_t ConfigurationTransfer::TimeUnits(double ms) const {
  return datastore::MillisecondsToTimeUnits(ms, data_.GetTimeUnit());
}

persistence::DefaultContext ConfigurationTransfer::Defaults() const {
  return {data_.GetTimeUnit(), data_.TempRidCurve(), data_.TempMotCurve()};
}

}  // namespace transfer
