/*
 * Sends the unit's calibration and restart commands through the link object. Each uses a two-byte
 * buffer that the link's Command may fill in place. The status reply is read back from that same
 * buffer.
 */
#include "service/CalibrationCommands.h"

#include <array>
#include <cstdint>

#include "contracts/QorEcuLink.h"

namespace service {
namespace {

constexpr int kCommandEcuRestart = 18;
constexpr int kCommandCalibrationStart = 19;
constexpr int kCommandCalibrationStatus = 20;
constexpr int kCommandCalibrationAbort = 21;
constexpr int kBufferBytes = 2;
using Buffer = std::array<std::uint8_t, kBufferBytes>;
// The calibration commands send nothing but carry the two characters "00" in their buffer.
constexpr Buffer kCalibrationBuffer = {'0', '0'};

// A null link fails before any exchange. The count starts at the bytes to send and goes by
// pointer, with the buffer's two bytes as its capacity.
bool Send(QorEcuLink* link, int command, Buffer& buffer, int bytesToSend) {
  if (link == nullptr) return false;
  int count = bytesToSend;
  return link->Command(command, buffer.data(), &count, kBufferBytes);
}

}  // namespace

bool SendCalibrationStart(QorEcuLink* link) {
  Buffer buffer = kCalibrationBuffer;
  return Send(link, kCommandCalibrationStart, buffer, 0);
}

std::optional<CalibrationStatus> SendCalibrationStatus(QorEcuLink* link) {
  Buffer buffer = kCalibrationBuffer;
  if (!Send(link, kCommandCalibrationStatus, buffer, 0)) return std::nullopt;
  // The first byte is cast to signed, so 0xFF reads as step -1, which TakeStatus then keeps off
  // the progress bar.
  return CalibrationStatus{static_cast<std::int8_t>(buffer[0]), buffer[1]};
}

bool SendCalibrationAbort(QorEcuLink* link) {
  Buffer buffer = kCalibrationBuffer;
  return Send(link, kCommandCalibrationAbort, buffer, 0);
}

void SendEcuRestart(QorEcuLink* link) {
  Buffer buffer{};
  // A zeroed buffer with one byte to send; the link's answer is dropped.
  Send(link, kCommandEcuRestart, buffer, 1);
}

}  // namespace service
