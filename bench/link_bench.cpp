// link_bench: a full read and a full write of every parameter the virtual unit holds, through
// the communication library's link object and ecusim paced at 115200 baud. Prints exchanges,
// bytes on the wire, wall time and the ratio to the wire-time bound (bytes x 10 / baud).
// Figures, not a test: nothing here passes or fails.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <cstdio>
#include <vector>

#include "CommLinkObject.h"
#include "SerialTransport.h"
#include "contracts/CommExports.h"
#include "contracts/LinkStatus.h"
#include "link/DataCode.h"
#include "unit/ParameterCatalogue.h"
#include "unit/VirtualEcuOptions.h"

namespace {

constexpr int kBaudRate = 115200;
// Each byte costs a start bit, eight data bits and a stop bit on the line, so at 115200 baud one
// byte takes about 0.087 ms.
constexpr int kBitsPerByte = 10;
// Catalogue entries whose resolved column count is below 1 or above this are left out of the
// transfers, scalars included.
constexpr int kMaxElements = 255;

// One access of the transfer: a scalar, a whole vector, or one matrix row.
struct Transfer {
  // For a scalar, the parameter id itself; otherwise the vector code built from the id and the
  // column count.
  int code;
  // Count of 32-bit values moved, so the byte size passed to the link is four times this.
  int elements;
  int row;  // -1: not a matrix row
  // Only the write pass looks at this: entries that are not read-write are not written.
  bool writable;
};

// Resolves the catalogue's k-map markers against the unit's options (the last-row marker gives
// kmapRows - 1); any other value is taken as a literal count.
int Extent(int extent, const VirtualEcuOptions& unit) {
  switch (extent) {
    case kKMapRowsExtent:
      return unit.kmapRows;
    case kKMapLastRowExtent:
      return unit.kmapRows - 1;
    case kKMapColumnsExtent:
      return unit.kmapColumns;
    default:
      return extent;
  }
}

// Sizes come from default-constructed options, and each matrix becomes one access per row, all
// sharing the row-wide vector code.
std::vector<Transfer> Transfers() {
  const VirtualEcuOptions unit;
  std::vector<Transfer> accesses;
  for (const ParameterLayout& entry : ParameterCatalogue()) {
    const int rows = Extent(entry.rows, unit);
    const int columns = Extent(entry.columns, unit);
    const bool writable = entry.access == Access::ReadWrite;
    if (columns < 1 || columns > kMaxElements) continue;
    const int vectorCode = datastore::VectorCode(entry.id, columns);
    switch (entry.shape) {
      case Shape::Scalar:
        accesses.push_back({entry.id, 1, -1, writable});
        break;
      case Shape::Vector:
        accesses.push_back({vectorCode, columns, -1, writable});
        break;
      case Shape::Matrix:
        for (int row = 0; row < rows; ++row)
          accesses.push_back({vectorCode, columns, row, writable});
        break;
    }
  }
  return accesses;
}

// Filled by the run lambda on its own copy, then printed; the designated initializer leaves every
// counter at zero.
struct Pass {
  const char* name;
  long exchanges = 0;
  long bytes = 0;
  qint64 wallMs = 0;
  int failures = 0;
  int notHeld = 0;  // parameters the unit does not hold (status 4): no error
};

// Example: 11520 bytes give a bound of 11520 x 10 x 1000 / 115200 = 1000 ms, so a 1500 ms wall
// time prints ratio 1.500; a zero bound prints ratio 0.
void Print(const Pass& pass) {
  const double boundMs = static_cast<double>(pass.bytes) * kBitsPerByte * 1000.0 / kBaudRate;
  std::printf(
      "%-6s %6ld exchanges %8ld bytes  wall %7lld ms  bound %8.1f ms  ratio %.3f  "
      "not held %d  failures %d\n",
      pass.name, pass.exchanges, pass.bytes, static_cast<long long>(pass.wallMs), boundMs,
      boundMs > 0 ? static_cast<double>(pass.wallMs) / boundMs : 0.0, pass.notHeld, pass.failures);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QProcess server;
  server.start(QCoreApplication::applicationDirPath() + "/ecusim",
               {"--baud", QString::number(kBaudRate)});
  if (!server.waitForStarted(5000) || !server.waitForReadyRead(5000)) {
    std::fprintf(stderr, "link_bench: ecusim did not start\n");
    return 1;
  }
  // The first line ecusim prints is taken as the device name, and it and the baud rate go into the
  // environment before the link object is built.
  const QString device = QString::fromLocal8Bit(server.readLine()).trimmed();
  qputenv("ECU_LINK_DEVICE", device.toLocal8Bit());
  qputenv("ECU_LINK_BAUD", QByteArray::number(kBaudRate));

  CommLinkObject link(std::make_unique<SerialTransport>());
  link.SetLinkParamA(3);
  link.SetLinkParamB(200);
  if (!link.Connect(nullptr)) {
    std::fprintf(stderr, "link_bench: no answer on %s\n", qPrintable(device));
    return 1;
  }
  const std::vector<Transfer> accesses = Transfers();
  // One buffer per access, kept across both passes so the write pass sends back what the read pass
  // got, or zeros where a read failed.
  std::vector<std::vector<std::int32_t>> values(accesses.size());
  std::printf("link_bench: %zu accesses (scalars, vectors, matrix rows) at %d baud on %s\n",
              accesses.size(), kBaudRate, qPrintable(device));

  auto run = [&](Pass pass, bool write) {
    // Bytes and exchanges are the difference of the session counters around the pass, counting
    // both directions.
    const SessionCounters before = link.Session().Counters();
    QElapsedTimer clock;
    clock.start();
    for (std::size_t i = 0; i < accesses.size(); ++i) {
      const Transfer& a = accesses[i];
      std::vector<std::int32_t>& v = values[i];
      const int bytes = a.elements * 4;
      bool ok = true;
      if (!write) {
        v.assign(static_cast<std::size_t>(a.elements), 0);
        ok = a.row < 0 ? link.Read(a.code, v.data(), bytes)
                       : link.ReadElement(a.code, v.data(), a.row, bytes);
      } else if (a.writable) {
        ok = a.row >= 0        ? link.WriteRow(a.code, v.data(), a.row, bytes)
             : a.elements == 1 ? link.Write(a.code, v[0])
                               : link.WriteBlock(a.code, v.data(), bytes);
      }
      // Checked before ok, so an access the unit does not hold counts as not held even when the
      // call returned false.
      if (link.GetLastStatus() == kLinkStatusNotHeld) {
        ++pass.notHeld;
      } else if (!ok) {
        ++pass.failures;
        std::printf("  %s of code %d%s refused, status %d\n", pass.name, a.code,
                    a.row >= 0 ? qPrintable(QString(" row %1").arg(a.row)) : "",
                    link.GetLastStatus());
      }
    }
    pass.wallMs = clock.elapsed();
    const SessionCounters& after = link.Session().Counters();
    pass.exchanges = after.exchanges - before.exchanges;
    pass.bytes = after.bytesSent + after.bytesReceived - before.bytesSent - before.bytesReceived;
    Print(pass);
  };
  // The read must come first, since the write pass writes the values it left in the buffers.
  run({.name = "read"}, false);
  run({.name = "write"}, true);
  link.Disconnect();
  server.terminate();
  // Waits at most two seconds for ecusim to end; the exit status does not depend on it.
  server.waitForFinished(2000);
  return 0;
}
