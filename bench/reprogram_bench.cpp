// reprogram_bench: programming a firmware image of 64 KB into ecusim paced at 115200 baud, the
// way the reprogramming sequence hands it to the communication library (S-record text behind its
// length). Prints the programming's wall time beside the wire-time bound of the bytes that went
// over the line both ways (bytes x 10 / baud) and beside that of the image alone.
// Figures, not a test: nothing here passes or fails.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchStore.h"
#include "BenchUnit.h"
#include "SRecordWriter.h"
#include "link/Iodata.h"
#include "platform/WindowMessages.h"
#include "unit/FirmwareImage.h"

namespace {

constexpr int kBaudRate = 115200;
constexpr int kBitsPerByte = 10;
constexpr std::size_t kPayloadBytes = 64 * 1024;
constexpr int kFormatSRecords = 2;
constexpr int kReserved = 0;
constexpr int kNoProgress = 0;

double WireMs(long bytes) {
  return static_cast<double>(bytes) * kBitsPerByte * 1000.0 / kBaudRate;
}

// The buffer the reprogramming passes on: a 32-bit length, then the S-record text.
std::vector<std::uint8_t> ProgramBuffer(const std::vector<std::uint8_t>& image) {
  const std::string text = SRecordText(image);
  const auto length = static_cast<std::uint32_t>(text.size());
  std::vector<std::uint8_t> buffer(sizeof length + text.size());
  std::memcpy(buffer.data(), &length, sizeof length);
  std::memcpy(buffer.data() + sizeof length, text.data(), text.size());
  return buffer;
}

}  // namespace

int main(int argc, char** argv) {
  BenchUnit unit;
  QCoreApplication app(argc, argv);
  RegisterWindowMessages();
  if (!unit.Start("reprogram_bench", kBaudRate)) return 1;
  BenchStore store("reprogram_bench");
  if (!store.Open(unit, false)) return 1;

  FirmwareImage::Header header;
  header.model = 30;
  header.firmwareMajor = 4;
  header.firmwareMinor = 9;
  std::vector<std::uint8_t> payload(kPayloadBytes);
  for (std::size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<std::uint8_t>(i * 7);
  const std::vector<std::uint8_t> image = FirmwareImage::Build(header, payload);
  const std::vector<std::uint8_t> buffer = ProgramBuffer(image);

  store.link.BeginProgramming();
  const SessionCounters before = store.link.Session().Counters();
  QElapsedTimer timer;
  timer.start();
  const int result = store.link.ProgramFromMemory(buffer.data(), static_cast<int>(buffer.size()),
                                                  kFormatSRecords, kReserved, kNoProgress);
  const qint64 wallMs = timer.elapsed();
  const SessionCounters after = store.link.Session().Counters();
  store.link.EndProgramming();

  const long lineBytes =
      after.bytesSent + after.bytesReceived - before.bytesSent - before.bytesReceived;
  const double lineBoundMs = WireMs(lineBytes);
  const double imageBoundMs = WireMs(static_cast<long>(image.size()));
  std::printf("reprogram_bench: image %zu bytes (S-record text %zu bytes) into ecusim at %d baud\n",
              image.size(), buffer.size() - sizeof(std::uint32_t), kBaudRate);
  std::printf("programming %s in %lld ms, %ld exchanges, %ld bytes on the line\n",
              result == 0 ? "done" : "FAILED", static_cast<long long>(wallMs),
              after.exchanges - before.exchanges, lineBytes);
  std::printf("wire-time bound of the line's bytes %.1f ms, ratio %.3f\n", lineBoundMs,
              lineBoundMs > 0 ? static_cast<double>(wallMs) / lineBoundMs : 0.0);
  std::printf("wire-time bound of the image alone  %.1f ms, ratio %.3f\n", imageBoundMs,
              imageBoundMs > 0 ? static_cast<double>(wallMs) / imageBoundMs : 0.0);

  return result == 0 ? 0 : 1;
}
