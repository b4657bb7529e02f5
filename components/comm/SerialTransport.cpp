/*
 * Drives a QSerialPort with blocking waits only. Open sets 8N1 without flow control and empties
 * both directions. Send writes and waits until the output drains, and Receive waits for the first
 * bytes and then takes what is there. After each transfer, Failed sorts the port's error: a
 * time-out counts as no error, and anything else as a lost device, which it closes.
 */
#include "SerialTransport.h"

#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace {

constexpr int kSendTimeoutMs = 2000;

// QSerialPort folds several causes into one error; the device file tells them apart.
OpenError Classify(const QString& device, QSerialPort::SerialPortError error) {
  // The device file is checked before QSerialPort's error is trusted. A missing file is NotFound
  // and a refused access is PermissionDenied; a PermissionError on an accessible device is taken
  // as Busy.
  if (!QFileInfo::exists(device)) return OpenError::NotFound;
  if (::access(QFile::encodeName(device).constData(), R_OK | W_OK) != 0 && errno == EACCES) {
    return OpenError::PermissionDenied;
  }
  if (error == QSerialPort::PermissionError) return OpenError::Busy;
  if (error == QSerialPort::DeviceNotFoundError) return OpenError::NotFound;
  return OpenError::Other;
}

}  // namespace

OpenResult SerialTransport::Open(const QString& device, int baudRate) {
  Close();
  port_.setPortName(device);
  if (!port_.open(QIODevice::ReadWrite)) {
    OpenResult result{Classify(device, port_.error()), port_.errorString()};
    // Clearing the error keeps this failed open from being read as a device failure later.
    port_.clearError();
    return result;
  }
  const bool configured = port_.setBaudRate(baudRate) && port_.setDataBits(QSerialPort::Data8) &&
                          port_.setParity(QSerialPort::NoParity) &&
                          port_.setStopBits(QSerialPort::OneStop) &&
                          port_.setFlowControl(QSerialPort::NoFlowControl);
  if (!configured) {
    OpenResult result{OpenError::Other, port_.errorString()};
    Close();
    return result;
  }
  // Drops bytes the device buffered before the link starts.
  port_.clear(QSerialPort::AllDirections);
  return {};
}

void SerialTransport::Close() {
  if (port_.isOpen()) port_.close();
  port_.clearError();
}

bool SerialTransport::Failed() {
  const auto error = port_.error();
  if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError) {
    port_.clearError();
    return false;
  }
  Close();
  return true;
}

bool SerialTransport::Send(const std::vector<std::uint8_t>& bytes) {
  if (!port_.isOpen()) return false;
  const auto size = static_cast<qint64>(bytes.size());
  if (port_.write(reinterpret_cast<const char*>(bytes.data()), size) != size) {
    Close();
    return false;
  }
  while (port_.bytesToWrite() > 0) {
    if (!port_.waitForBytesWritten(kSendTimeoutMs)) {
      Failed();
      Close();  // a device that takes no bytes for seconds is as good as gone
      return false;
    }
  }
  return true;
}

bool SerialTransport::Receive(std::vector<std::uint8_t>& received, int timeoutMs) {
  if (!port_.isOpen()) return false;
  // With nothing buffered and nothing arriving in time, Failed decides: a plain time-out gives
  // true with nothing appended.
  if (port_.bytesAvailable() == 0 && !port_.waitForReadyRead(timeoutMs)) return !Failed();
  const QByteArray bytes = port_.readAll();
  received.insert(received.end(), bytes.begin(), bytes.end());
  return !Failed();
}

void SerialTransport::DiscardInput() {
  if (!port_.isOpen()) return;
  while (port_.waitForReadyRead(0)) port_.readAll();
  port_.readAll();
  port_.clear(QSerialPort::Input);
}
