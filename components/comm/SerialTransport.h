#pragma once

#include <QSerialPort>

#include "LinkTransport.h"

// A serial device (or a pseudo-terminal) through QSerialPort, used without an event loop.
class SerialTransport final : public LinkTransport {
 public:
  OpenResult Open(const QString& device, int baudRate) override;
  void Close() override;
  bool IsOpen() const override { return port_.isOpen(); }
  bool Send(const std::vector<std::uint8_t>& bytes) override;
  bool Receive(std::vector<std::uint8_t>& received, int timeoutMs) override;
  void DiscardInput() override;

 private:
  bool Failed();

  QSerialPort port_;
};
