/*
 * Keeps the link states over one transport and one session. Connect and TryReconnect walk PortMap
 * candidates and open each one, keeping the first that answers an Identify exchange. Transact
 * wraps every later exchange and updates lastStatus_, linkUp_ and failuresInARow_. Outside the
 * auto-reconnect bracket it closes the link with a message after repeated failures or a lost
 * device. Inside the bracket, IsLinkUp and Transact reopen a dropped link, and lastReconnectTryUs_
 * limits how often Transact tries. Messages and link-state posts go through Notifier using the
 * texts in messages_.
 */
#include "CommLinkObject.h"

#include <algorithm>

#include "Notifier.h"
#include "contracts/CommExports.h"
#include "contracts/LinkStatus.h"

namespace {

// Error numbers appended to message 1 when the library closes the link.
constexpr int kErrorBadReplies = 1;
// Sent as soon as the transport reports the device lost, however many failures came before.
constexpr int kErrorDeviceLost = 3;

// Turns a reply status into the word GetLastStatus reports: Ok gives 0, and a value outside the
// listed enumerators falls out of the switch as kLinkStatusBadReply.
int StatusBits(wire::Status status) {
  switch (status) {
    case wire::Status::Ok:
      return 0;
    case wire::Status::Refused:
      return kLinkStatusRefused;
    case wire::Status::BadRequest:
      return kLinkStatusBadRequest;
    case wire::Status::NotReady:
      return kLinkStatusNotReady;
    case wire::Status::NotHeld:
      return kLinkStatusNotHeld;
  }
  return kLinkStatusBadReply;
}

// Detail text for the PermissionDenied case of ReportOpenFailure; the device path fills %1.
QString PermissionHint(const QString& device) {
  return QStringLiteral(
             "%1: permission denied. Serial devices belong to the group \"dialout\": add your "
             "user to it (sudo usermod -aG dialout $USER), then log out and in again.")
      .arg(device);
}

}  // namespace

// session_ keeps a reference to *transport_, so transport_ must be initialised first; its
// declaration before session_ in the class guarantees that.
CommLinkObject::CommLinkObject(std::unique_ptr<LinkTransport> transport)
    : transport_(std::move(transport)), session_(*transport_) {
  LinkTiming timing;
  timing.baudRate = PortMap::BaudRate(LinkTiming::kDefaultBaudRate);
  session_.SetTiming(timing);
}

// Releases the device even when the program never called Disconnect; no link-state notification is
// posted here.
CommLinkObject::~CommLinkObject() {
  transport_->Close();
}

// After a device was opened its number is reported instead of the configured one, so a search
// tells the program which port answered; while openedPort_ is 0 the configured port is returned.
int CommLinkObject::GetPort() {
  return openedPort_ != 0 ? openedPort_ : port_;
}

void CommLinkObject::SetPort(int port) {
  port_ = std::max(0, port);
}

// Each setter copies the whole timing, changes its own fields and writes it back, so other fields
// are kept; values are clamped, e.g. 25 attempts become 10 and 0 becomes 1.
void CommLinkObject::SetLinkParamA(int value) {
  LinkTiming timing = session_.Timing();
  timing.attempts = std::clamp(value, 1, 10);
  session_.SetTiming(timing);
}

void CommLinkObject::SetLinkParamB(int value) {
  LinkTiming timing = session_.Timing();
  timing.replyTimeoutMs = std::clamp(value, 10, 10000);
  session_.SetTiming(timing);
}

void CommLinkObject::SetLinkParamC(int settleMs, int probeTimeoutMs) {
  LinkTiming timing = session_.Timing();
  timing.settleMs = std::clamp(settleMs, 0, 1000);
  timing.probeTimeoutMs = std::clamp(probeTimeoutMs, 10, 10000);
  session_.SetTiming(timing);
}

void CommLinkObject::SetAppName(const char* utf8Name) {
  // A null pointer leaves the stored name unchanged.
  if (utf8Name != nullptr) messages_.SetAppName(QString::fromUtf8(utf8Name));
}

void CommLinkObject::SetMessageText(const char* utf8Text, int index) {
  if (utf8Text != nullptr) messages_.SetText(index, QString::fromUtf8(utf8Text));
}

int CommLinkObject::GetLastStatus() {
  return lastStatus_;
}

int CommLinkObject::IsConnected() {
  return connected_ ? 1 : 0;
}

// Picks the detail by error kind: the permission hint, a busy text, or the device with the
// transport's own detail; it is shown under message kSetupFailed on a new line.
void CommLinkObject::ReportOpenFailure(const QString& device, const OpenResult& result) {
  QString detail;
  if (result.error == OpenError::PermissionDenied) {
    detail = PermissionHint(device);
  } else if (result.error == OpenError::Busy) {
    detail = QStringLiteral("%1 is in use by another program.").arg(device);
  } else {
    detail = QStringLiteral("%1: %2").arg(device, result.detail);
  }
  Notifier::Show(LibraryMessages::kSetupFailed,
                 messages_.Text(LibraryMessages::kSetupFailed) + QLatin1Char('\n') + detail,
                 messages_.AppName());
}

// On success the device stays open and openedDevice_ names it; when identification fails the
// device is closed again, so the next candidate starts from a closed transport.
bool CommLinkObject::OpenAndIdentify(const QString& device, int attempts, int timeoutMs,
                                     bool reportFailure, wire::Reply& identity) {
  const OpenResult opened = transport_->Open(device, session_.Timing().baudRate);
  if (!opened.Ok()) {
    // NotFound is never reported, so a search over absent devices stays quiet.
    if (reportFailure && opened.error != OpenError::NotFound) ReportOpenFailure(device, opened);
    return false;
  }
  // A fresh device gets a new starting sequence and an empty decoder before its first exchange.
  session_.Restart();
  const ExchangeResult result =
      session_.Exchange({.operation = wire::Operation::Identify}, attempts, timeoutMs);
  // A reply with any status but Ok also rejects the candidate.
  if (!result.Ok() || result.reply.status != wire::Status::Ok) {
    transport_->Close();
    return false;
  }
  identity = result.reply;
  openedDevice_ = device;
  return true;
}

// kLinkOpened is posted only on the change from not connected, so a reconnection while still
// marked connected posts nothing.
void CommLinkObject::MarkConnected() {
  const bool wasConnected = connected_;
  connected_ = true;
  linkUp_ = true;
  failuresInARow_ = 0;
  if (!wasConnected) Notifier::PostLinkState(kLinkOpened);
}

// Every state is cleared first, so a failed Connect leaves the object disconnected, without
// posting kLinkClosed; candidates are tried in order and the first to identify wins.
bool CommLinkObject::Connect(EcuConnectRecord* out) {
  transport_->Close();
  connected_ = false;
  linkUp_ = false;
  programming_ = false;
  const LinkTiming& timing = session_.Timing();
  const auto candidates = PortMap::CandidatesFor(port_, present_);
  // A search costs every silent port its attempts, one port found or many.
  const int attempts =
      PortMap::Searches(port_) ? std::min(timing.attempts, kScanAttempts) : timing.attempts;
  for (const PortMap::Candidate& candidate : candidates) {
    wire::Reply identity;
    if (!OpenAndIdentify(candidate.device, attempts, timing.replyTimeoutMs, true, identity)) {
      continue;
    }
    openedPort_ = candidate.number;
    if (out != nullptr) {
      // Bytes past the copied identity stay zero.
      std::fill(std::begin(out->Bytes), std::end(out->Bytes), std::uint8_t{0});
      std::copy(identity.identity.begin(), identity.identity.end(), out->Bytes);
    }
    lastStatus_ = 0;
    MarkConnected();
    return true;
  }
  // openedPort_ keeps its earlier value when no candidate answered.
  lastStatus_ = kLinkStatusNoLink;
  return false;
}

// Unlike ClosePort, this also clears programming_ and the failure count, and posts kLinkClosed
// when the object was connected.
void CommLinkObject::Disconnect() {
  transport_->Close();
  const bool wasConnected = connected_;
  connected_ = false;
  linkUp_ = false;
  programming_ = false;
  failuresInARow_ = 0;
  if (wasConnected) Notifier::PostLinkState(kLinkClosed);
}

// Posts nothing and keeps programming_ and failuresInARow_ as they are.
void CommLinkObject::ClosePort() {
  transport_->Close();
  connected_ = false;
  linkUp_ = false;
}

// Disconnects before showing anything; the detail is appended directly, so callers supply its
// leading space. A yes only posts kConnectAgain: the program has to call Connect itself.
void CommLinkObject::CloseLink(int messageIndex, const QString& detail) {
  Disconnect();
  QString text = messages_.Text(messageIndex);
  if (!detail.isEmpty()) text += detail;
  Notifier::Show(messageIndex, text, messages_.AppName());
  if (Notifier::Ask(LibraryMessages::kReconnectQuestion,
                    messages_.Text(LibraryMessages::kReconnectQuestion), messages_.AppName())) {
    Notifier::PostLinkState(kConnectAgain);
  }
}

bool CommLinkObject::TryReconnect() {
  // The time is taken before trying, so Transact's interval counts from the start of this try,
  // whether it succeeds or fails.
  lastReconnectTryUs_ = session_.Clock().NowUs();
  const LinkTiming& timing = session_.Timing();
  std::vector<PortMap::Candidate> candidates;
  // The last device path is reused unless the device variable is set, in which case the candidates
  // are resolved again through PortMap.
  if (!openedDevice_.isEmpty() && qEnvironmentVariableIsEmpty(PortMap::kDeviceVariable)) {
    candidates.push_back({openedPort_, openedDevice_});
  } else {
    candidates = PortMap::CandidatesFor(port_, present_);
  }
  for (const PortMap::Candidate& candidate : candidates) {
    wire::Reply identity;
    // Quietly: the program polls while it waits, and one message per poll would be too many.
    if (!OpenAndIdentify(candidate.device, 1, timing.probeTimeoutMs, false, identity)) continue;
    openedPort_ = candidate.number;
    MarkConnected();
    return true;
  }
  // connected_ is left as it was, so EndAutoReconnect can still close a link that stays down.
  linkUp_ = false;
  return false;
}

// At most two attempts with the probe time-out; any delivered reply counts, whatever its status,
// and a failed probe does not add to failuresInARow_.
bool CommLinkObject::ProbeLink() {
  const LinkTiming& timing = session_.Timing();
  const ExchangeResult result =
      session_.Exchange({.operation = wire::Operation::Identify}, std::min(timing.attempts, 2),
                        timing.probeTimeoutMs);
  linkUp_ = result.Ok();
  if (linkUp_) failuresInARow_ = 0;
  return linkUp_;
}

int CommLinkObject::IsLinkUp() {
  // When the probe fails on an open transport, the next line does not reconnect and 0 is returned.
  if (connected_ && transport_->IsOpen() && ProbeLink()) return 1;
  // Inside the bracket a closed transport is reopened even when connected_ is false; a success
  // marks the object connected.
  if (autoReconnectDepth_ > 0 && !transport_->IsOpen()) return TryReconnect() ? 1 : 0;
  return 0;
}

void CommLinkObject::BeginAutoReconnect() {
  ++autoReconnectDepth_;
}

// The depth allows nesting: only the outermost end acts, and an end without a matching begin is
// ignored.
void CommLinkObject::EndAutoReconnect() {
  if (autoReconnectDepth_ == 0) return;
  if (--autoReconnectDepth_ > 0) return;
  if (connected_ && !linkUp_) CloseLink(LibraryMessages::kReconnectFailed, {});
}

bool CommLinkObject::Transact(const wire::Request& request, wire::Reply& reply,
                              bool notHeldAccepted) {
  const bool bracketed = autoReconnectDepth_ > 0;
  // A link the program closed stays closed: only IsLinkUp inside the bracket reopens it.
  if (!connected_) {
    lastStatus_ = kLinkStatusNoLink;
    return false;
  }
  if (bracketed && (!linkUp_ || !transport_->IsOpen())) {
    // Reconnect now unless a try failed a moment ago; then fail at once.
    const bool mayTry = !lastReconnectTryUs_ || session_.Clock().NowUs() - *lastReconnectTryUs_ >=
                                                    kReconnectIntervalMs * 1000LL;
    if (!mayTry || !TryReconnect()) {
      lastStatus_ = kLinkStatusNoLink;
      return false;
    }
  }
  if (!transport_->IsOpen()) {
    lastStatus_ = kLinkStatusNoLink;
    return false;
  }

  const LinkTiming& timing = session_.Timing();
  ExchangeResult result = session_.Exchange(request, timing.attempts, timing.replyTimeoutMs);
  lastError_ = result.error;
  // The request could not be encoded and nothing was sent, so linkUp_ and the failure count stay
  // untouched.
  if (result.error == ExchangeError::BadRequest) {
    lastStatus_ = kLinkStatusBadRequest;
    return false;
  }
  if (!result.Ok()) {
    linkUp_ = false;
    lastStatus_ = result.error == ExchangeError::BadReply ? kLinkStatusBadReply : kLinkStatusNoLink;
    // Inside the bracket failures do not count towards closing; the next reconnection or the
    // bracket's end deals with the link.
    if (bracketed) return false;
    ++failuresInARow_;
    if (result.error == ExchangeError::DeviceLost) {
      CloseLink(LibraryMessages::kBadReplies, QStringLiteral(" %1.").arg(kErrorDeviceLost));
    } else if (failuresInARow_ >= kFailuresBeforeClosing) {
      if (result.error == ExchangeError::BadReply) {
        CloseLink(LibraryMessages::kBadReplies, QStringLiteral(" %1.").arg(kErrorBadReplies));
      } else {
        CloseLink(LibraryMessages::kTooManyErrors, {});
      }
    }
    return false;
  }
  // Any delivered reply, even Refused, proves the line works, so the link is up and the failure
  // count restarts.
  linkUp_ = true;
  failuresInARow_ = 0;
  reply = std::move(result.reply);
  lastStatus_ = StatusBits(reply.status);
  return reply.status == wire::Status::Ok ||
         (notHeldAccepted && reply.status == wire::Status::NotHeld);
}

// Sets the status without any exchange, for requests rejected before they reach the line.
bool CommLinkObject::RefuseLocally(int status) {
  lastStatus_ = status;
  return false;
}

bool CommLinkObject::ReadIdentity(void* destination, int destinationBytes) {
  // The size is checked before anything is sent, so a small buffer costs no exchange.
  if (destination == nullptr || destinationBytes < static_cast<int>(wire::kIdentityBytes)) {
    return RefuseLocally(kLinkStatusBufferSize);
  }
  wire::Reply reply;
  if (!Transact({.operation = wire::Operation::Identify}, reply, false)) return false;
  std::copy(reply.identity.begin(), reply.identity.end(), static_cast<std::uint8_t*>(destination));
  return true;
}

bool CommLinkObject::IsApplicationValid() {
  wire::Reply reply;
  if (!Transact({.operation = wire::Operation::Identify}, reply, false)) return false;
  return (reply.flags & wire::kFlagApplicationValid) != 0;
}
