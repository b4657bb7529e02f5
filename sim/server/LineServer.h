#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <random>
#include <vector>

#include "ExchangeServer.h"
#include "PseudoTerminal.h"
#include "ServerOptions.h"

// ecusim's main loop: reads the pseudo-terminal, lets real time pass on the unit, answers
// requests, and plays the line: pacing at the baud rate (a request counts as arrived only after
// its wire time, a reply leaves no faster than the line allows), silence after a restart or a
// drop, damaged bytes and slow replies.
class LineServer {
 public:
  using Clock = std::chrono::steady_clock;

  LineServer(const ServerOptions& options, PseudoTerminal& terminal, VirtualEcu& unit);
  // Serves until `stop` becomes true; returns the exit code.
  int Run(const std::atomic<bool>& stop);
  long Exchanges() const { return server_.Exchanges(); }
  long Repeats() const { return server_.Repeats(); }

 private:
  void LetTimePass();
  void Receive();
  void Answer(std::vector<std::uint8_t> reply);
  void Send(const std::vector<std::uint8_t>& bytes);
  void GoSilent(int ms);
  Clock::duration ByteTime() const;

  const ServerOptions& options_;
  PseudoTerminal& terminal_;
  VirtualEcu& unit_;
  ExchangeServer server_;
  std::mt19937 random_;
  Clock::time_point lastTick_;
  Clock::duration pendingTime_{};
  Clock::time_point silentUntil_{};
  Clock::time_point receivedAt_{};  // when the last request byte is through the line
  Clock::time_point lineFreeAt_{};  // when the last reply byte is through the line
  bool dropped_ = false;
};
