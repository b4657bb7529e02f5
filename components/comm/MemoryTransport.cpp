/*
 * Stands in for the device in tests: Send hands each request to the peer function and queues its
 * answer, and Receive hands over everything queued at once. Unplug and the stored open result
 * decide how Open fails.
 */
#include "MemoryTransport.h"

void MemoryTransport::Unplug() {
  unplugged_ = true;
  open_ = false;
}

void MemoryTransport::Inject(const std::vector<std::uint8_t>& bytes) {
  pending_.insert(pending_.end(), bytes.begin(), bytes.end());
}

OpenResult MemoryTransport::Open(const QString& device, int) {
  lastDevice_ = device;
  if (unplugged_) return {OpenError::NotFound, QStringLiteral("No such file or directory")};
  if (!openResult_.Ok()) return openResult_;
  ++opens_;
  open_ = true;
  // Opening drops bytes injected or queued before, as a freshly opened device would.
  pending_.clear();
  return {};
}

bool MemoryTransport::Send(const std::vector<std::uint8_t>& bytes) {
  if (!open_) return false;
  if (peer_) {
    const std::vector<std::uint8_t> reply = peer_(bytes);
    pending_.insert(pending_.end(), reply.begin(), reply.end());
  }
  return true;
}

bool MemoryTransport::Receive(std::vector<std::uint8_t>& received, int timeoutMs) {
  if (!open_) return false;
  if (pending_.empty()) {
    // An empty queue costs the whole time-out on the clock and returns true with nothing appended,
    // which reads as a time-out.
    clock_->SleepUs(timeoutMs * 1000LL);
    return true;
  }
  received.insert(received.end(), pending_.begin(), pending_.end());
  pending_.clear();
  return true;
}
