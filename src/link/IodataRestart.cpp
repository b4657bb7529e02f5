/*
 * Brings the link back after an ECU reset. ReconnectAfterReset disconnects, stops the refresh
 * timer, lets the unit settle for a second, then polls under auto-reconnect until the link is up
 * or the timeout ends, and finally waits for the ECU to report ready. The timer is started again
 * only if it was running before.
 */
#include "contracts/ParameterNumbers.h"
#include "contracts/QorEcuLink.h"
#include "link/Iodata.h"
#include "platform/Clock.h"

namespace {

using datastore::kParamReadiness;
constexpr std::int32_t kStateReady = 172;
constexpr int kReadyTimeoutMs = 30000;
constexpr int kRestartSettleMs = 1000;
constexpr int kPollMs = 500;

}  // namespace

bool TStreamDati::ReconnectAfterReset(int timeoutMs) {
  QorEcuLink* link = Link();
  if (link == nullptr) return false;
  link->Disconnect();
  const bool timerWasActive = TimerIO.isActive();
  TimerIO.stop();
  clock_.Sleep(kRestartSettleMs);
  link->BeginAutoReconnect();
  const std::uint64_t start = clock_.TickCount();
  while (link->IsLinkUp() == 0 &&
         clock_.TickCount() - start < static_cast<std::uint64_t>(timeoutMs))
    clock_.Sleep(kPollMs);
  link->EndAutoReconnect();
  // WaitEcuReady runs only if the link came up, with its own 30 s limit apart from timeoutMs.
  const bool ready = link->IsLinkUp() != 0 && WaitEcuReady(kReadyTimeoutMs);
  if (timerWasActive) TimerIO.start();
  return ready;
}

bool TStreamDati::WaitEcuReady(int timeoutMs) {
  QorEcuLink* link = Link();
  if (link == nullptr) return false;
  const std::uint64_t start = clock_.TickCount();
  std::int32_t state = 0;
  link->Read(kParamReadiness, &state, sizeof state);
  // The state starts at 0, not the ready value, and is polled every 500 ms until ready or out of
  // time.
  while (state != kStateReady &&
         clock_.TickCount() - start < static_cast<std::uint64_t>(timeoutMs)) {
    clock_.Sleep(kPollMs);
    link->Read(kParamReadiness, &state, sizeof state);
  }
  return state == kStateReady;
}
