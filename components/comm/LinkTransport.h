#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// Why a device did not open.
enum class OpenError { None, NotFound, PermissionDenied, Busy, Other };

struct OpenResult {
  OpenError error = OpenError::None;
  QString detail;  // the system's words, for a message
  bool Ok() const { return error == OpenError::None; }
};

// The byte pipe under the link: a serial device, or memory in tests. All calls block the caller
// for at most the time given; nothing happens in the background.
class LinkTransport {
 public:
  virtual ~LinkTransport() = default;
  // Opens `device` raw, 8 data bits, no parity, one stop bit, no flow control.
  virtual OpenResult Open(const QString& device, int baudRate) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Hands all bytes to the device; false when the device failed (it is then closed).
  virtual bool Send(const std::vector<std::uint8_t>& bytes) = 0;
  // Waits at most `timeoutMs` for bytes and appends what arrived; false when the device failed
  // (unplugged, hung up; it is then closed). True with nothing appended is a time-out.
  virtual bool Receive(std::vector<std::uint8_t>& received, int timeoutMs) = 0;
  // Drops bytes that arrived and were not read yet.
  virtual void DiscardInput() = 0;
};
