#pragma once

// How patient the link is. The program sets the first four at start-up through the link
// settings A (attempts), B (reply time-out) and C (settle time, probe time-out); the baud rate
// comes from ECU_LINK_BAUD. Values outside the ranges are clamped.
struct LinkTiming {
  static constexpr int kDefaultBaudRate = 115200;

  int attempts = 5;           // sends of one request before the exchange fails, 1 ... 10
  int replyTimeoutMs = 1200;  // wait for a reply beyond its wire time, 10 ... 10000 ms
  int settleMs = 30;          // pause after a failed attempt, input discarded after it, 0 ... 1000
  int probeTimeoutMs = 1200;  // reply time-out of link checks and reconnects, 10 ... 10000 ms
  int baudRate = kDefaultBaudRate;

  // Time the line needs for `bytes` bytes (start bit, 8 data bits, stop bit each), rounded up.
  int WireTimeMs(int bytes) const { return (bytes * 10 * 1000 + baudRate - 1) / baudRate; }
};
