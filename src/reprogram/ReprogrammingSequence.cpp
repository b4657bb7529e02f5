#include "reprogram/ReprogrammingSequence.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <cstdint>

#include "bindings/AnimationIds.h"
#include "bindings/Personalisation.h"
#include "l10n/TextIds.h"
#include "link/EcuIdentity.h"
#include "link/Iodata.h"
#include "link/TransferMasks.h"
#include "persistence/ConfigurationTransfer.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "reprogram/FirmwareFile.h"
#include "reprogram/FirmwareFileTypes.h"
#include "reprogram/ProgrammingMessages.h"
#include "reprogram/ReprogrammingView.h"

namespace {

// ProgramFromMemory's numbers: S-record text behind its length, nothing reserved, with progress.
constexpr int kBufferFormatSRecords = 2;
constexpr int kReserved = 0;
constexpr int kWithProgress = 1;

constexpr int kAfterAttemptsMs = 2000;
constexpr int kBeforeReconnectMs = 3000;
constexpr int kRestartTimeoutMs = 20000;
constexpr int kBeforeConfigurationMs = 200;

// The data store's refresh, stopped for a scope and started again when it ends, however.
class RefreshStopped {
 public:
  explicit RefreshStopped(QTimer& timer) : timer_(timer) { timer_.stop(); }
  ~RefreshStopped() { timer_.start(); }
  RefreshStopped(const RefreshStopped&) = delete;
  RefreshStopped& operator=(const RefreshStopped&) = delete;

 private:
  QTimer& timer_;
};

}  // namespace

ReprogrammingSequence::ReprogrammingSequence(TStreamDati& data,
                                             const Personalisation& personalisation,
                                             Dialogs& dialogs, Clock& clock,
                                             ReprogrammingView& view)
    : data_(data),
      personalisation_(personalisation),
      dialogs_(dialogs),
      clock_(clock),
      view_(view) {}

QString ReprogrammingSequence::Text(int id) const {
  return data_.Translator.GetStringCP(id, nullptr);
}

void ReprogrammingSequence::ShowError(const QString& text, const QString& caption) {
  dialogs_.ShowMessage(text, caption, MessageIcon::Error);
}

ReprogrammingSequence::Outcome ReprogrammingSequence::Run(const QString& firmwarePath) {
  const auto text = [this](int id) { return Text(id); };
  const auto extension = [this](int model) { return personalisation_.GetProgExt(model); };
  view_.RepaintMainWindow();
  const TStreamDati::LinkHeld held(data_);
  QorEcuLink* link = data_.VirEzivevezur.Link();
  EcuConnectRecord record{};
  if (link == nullptr || !link->Connect(&record)) {
    ShowError(reprogram::RefusalText(QStringLiteral("P01"), text), view_.Caption());
    return Outcome::NotStarted;
  }
  if (!reprogram::FileSuitsModel(QFileInfo(firmwarePath).fileName(),
                                 identity::EcuModelOf(record.Bytes), extension)) {
    ShowError(reprogram::RefusalText(QStringLiteral("P02"), text), view_.Caption());
    return Outcome::NotStarted;
  }
  // A unit without application is not ready and answers nothing: its configuration is read
  // back after programming, never replaced.
  const bool writeBack = HoldsConfigurationOf(
      link->IsLinkUp() != 0 ? TStreamDati::ReadUnitSerial(*link) : std::nullopt);
  // A unit that answers keeps a restore point of what it holds; without one the technician
  // decides whether to go on. A unit without application has nothing to read. Memory that is
  // not this unit's configuration (another unit was on the lead) can make no point of it.
  if (link->IsLinkUp() != 0) {
    const QByteArray origin = data_.ConfigurationUnit();
    if (!writeBack) data_.ForgetConfigurationUnit();
    if (!data_.TakeRestorePoint(datastore::RestoreTrigger::Reprogramming)) {
      data_.SetConfigurationOrigin(data_.ConfigurationComplete(), origin);  // nothing happened
      return Outcome::NotStarted;
    }
  }

  QCoreApplication::processEvents();
  view_.ShowWait(kAnimationTransfer, Text(kTextProgrammingCaption), Text(kTextProgrammingLabel),
                 Text(kTextCompleted));
  view_.SetHourglass();
  reprogram::FirmwareBuffer firmware = reprogram::LoadFirmware(firmwarePath);
  if (firmware.problem != reprogram::FirmwareProblem::None) {
    view_.CloseWait();
    view_.RestoreCursor();
    const bool unreadable = firmware.problem == reprogram::FirmwareProblem::CannotOpen;
    ShowError(
        reprogram::RefusalText(unreadable ? QStringLiteral("P03") : QStringLiteral("P04"), text),
        view_.Caption());
    return Outcome::NotStarted;
  }

  // No refresh exchange may come between the programming's, nor during the unit's restart.
  const RefreshStopped refreshStopped(data_.TimerIO);
  link->BeginProgramming();
  const int result = Program(*link, firmware.buffer);
  // The bar's 100 % was the image's: the unit restarts now, and the configuration follows.
  if (result == 0) view_.ShowConfigurationPhase(Text(kTextUnitRestarting));
  clock_.Sleep(kAfterAttemptsMs);
  firmware.buffer = QByteArray();

  if (result != 0) {
    view_.CloseWait();
    view_.RestoreCursor();
    ShowError(reprogram::FailureText(result, text), view_.Caption());
    // The unit hears the end of programming while the link is still open.
    link->EndProgramming();
    link->Disconnect();
    return Outcome::ProgrammingFailed;
  }
  return RestoreConfiguration(*link, writeBack);
}

// The serial number memory holds counts too: the serial watch stores the serial of whatever unit
// answers, and a write-back would give this unit another's.
bool ReprogrammingSequence::HoldsConfigurationOf(const std::optional<QByteArray>& serial) const {
  return serial && !serial->isEmpty() && *serial != TStreamDati::kSerialNotInEcu &&
         data_.ConfigurationComplete() && data_.ConfigurationUnit() == *serial &&
         data_.GetEcuSerial() == *serial;
}

int ReprogrammingSequence::Program(QorEcuLink& link, const QByteArray& buffer) {
  const auto text = [this](int id) { return Text(id); };
  const auto program = [&link, &buffer] {
    return link.ProgramFromMemory(reinterpret_cast<const std::uint8_t*>(buffer.constData()),
                                  static_cast<int>(buffer.size()), kBufferFormatSRecords, kReserved,
                                  kWithProgress);
  };
  QString caption = Text(kTextProgrammingCaption);
  int result = program();
  for (int attempt = 2; result != 0 && attempt <= kMaxAttempts; ++attempt) {
    ShowError(reprogram::RetryText(result, text), caption);
    caption = reprogram::AttemptCaption(attempt, text);
    view_.SetWaitCaption(caption);
    // The library closes the link when the device fails (an adapter pulled out). The sequence
    // owns the link (a reconnect the library offered waits for its end), so it opens it again.
    EcuConnectRecord record{};
    if (link.IsConnected() == 0 && link.Connect(&record)) link.BeginProgramming();
    result = program();
  }
  return result;
}

bool ReprogrammingSequence::LinkComesBack(QorEcuLink& link) {
  link.BeginAutoReconnect();
  const bool up = link.IsLinkUp() != 0;
  link.EndAutoReconnect();
  return up;
}

ReprogrammingSequence::Outcome ReprogrammingSequence::RestoreConfiguration(QorEcuLink& link,
                                                                           bool writeBack) {
  clock_.Sleep(kBeforeReconnectMs);
  data_.ReconnectAfterReset(kRestartTimeoutMs);
  while (!LinkComesBack(link)) {
    const MessageAnswer answer = dialogs_.ShowMessage(
        Text(kTextConfigurationNotRestored) + reprogram::ErrorLine(QStringLiteral("C01")),
        view_.Caption(), MessageIcon::Error, MessageButtons::YesNo);
    if (answer != MessageAnswer::Yes) {
      link.Disconnect();
      view_.CloseWait();
      view_.RestoreCursor();
      link.EndProgramming();
      return Outcome::ConfigurationNotRestored;
    }
  }
  if (!data_.ReadEcuIdentity()) {
    view_.RestoreCursor();
    ShowError(Text(kTextIdentifyFailed) + reprogram::ErrorLine(QStringLiteral("C02")),
              view_.Caption());
    link.EndProgramming();
    link.Disconnect();
    view_.CloseWait();
    return Outcome::UnitNotIdentified;
  }
  view_.ShowWaitProgress(Text(writeBack ? kTextWritingConfiguration : kTextLoadingMessage));
  clock_.Sleep(kBeforeConfigurationMs);
  const bool transferred =
      TransferConfiguration(data_, writeBack ? transfer::TxWriteEcu : transfer::TxReadEcu, {}, 0,
                            transfer::GroupAll, true);
  view_.CloseWait();
  view_.RestoreCursor();
  link.EndProgramming();
  // The transfer has said what failed; memory is marked as no unit's configuration.
  if (!transferred) return Outcome::ConfigurationNotTransferred;
  QString done = Text(kTextReprogrammingDone);
  if (!writeBack) done += QLatin1Char('\n') + Text(kTextConfigurationReadFromUnit);
  dialogs_.ShowMessage(done, view_.Caption(), MessageIcon::Information);
  return Outcome::Programmed;
}
