#pragma once

#include <deque>
#include <functional>

#include "LinkClock.h"
#include "LinkTransport.h"

// A transport in memory for tests: whatever the link sends goes to a peer function, and the bytes
// the peer returns are what the link receives next. Silence costs the time-out on the clock:
// real time unless a virtual clock is set (the link's own, see CommLinkObject::SetClock).
class MemoryTransport final : public LinkTransport {
 public:
  using Peer = std::function<std::vector<std::uint8_t>(const std::vector<std::uint8_t>& sent)>;

  void SetPeer(Peer peer) { peer_ = std::move(peer); }
  void SetClock(LinkClock& clock) { clock_ = &clock; }
  // The result the next opens give (default: success).
  void SetOpenResult(OpenResult result) { openResult_ = std::move(result); }
  // Makes the device fail as an unplugged one does: open calls fail and transfers report failure.
  void Unplug();
  void PlugIn() { unplugged_ = false; }
  // Bytes that arrive before the next reply (garbage, a late frame).
  void Inject(const std::vector<std::uint8_t>& bytes);
  const QString& LastDevice() const { return lastDevice_; }
  int Opens() const { return opens_; }

  OpenResult Open(const QString& device, int baudRate) override;
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  bool Send(const std::vector<std::uint8_t>& bytes) override;
  bool Receive(std::vector<std::uint8_t>& received, int timeoutMs) override;
  void DiscardInput() override { pending_.clear(); }

 private:
  Peer peer_;
  LinkClock* clock_ = &LinkClock::Real();
  OpenResult openResult_;
  std::deque<std::uint8_t> pending_;
  QString lastDevice_;
  int opens_ = 0;
  bool open_ = false;
  bool unplugged_ = false;
};
