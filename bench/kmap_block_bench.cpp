// kmap_block_bench: how long a 12 x 12 block edit of the k-coefficient map takes, from the
// confirmed cell dialog to the last cell read back from ecusim paced at 115200 baud, beside the
// wire time of those exchanges (each byte 10 bits on the line). The block goes through the
// map's grid source as the tab's edit does; rounds alternate +5 and -5 so every cell changes.
// Prints the median and the spread. Figures, not a test: nothing here passes or fails.

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchStore.h"
#include "BenchUnit.h"
#include "contracts/ParameterNumbers.h"
#include "link/DataCode.h"
#include "vehicle/mapgrid/MapGridSources.h"
#include "vehicle/mapgrid/MapModification.h"

namespace {

constexpr int kBaudRate = 115200;
constexpr int kBitsPerByte = 10;  // start, 8 data, stop
constexpr int kRounds = 7;
constexpr int kStep = 5;

// Frame sizes of docs/link-protocol.md: 8 bytes around each payload; replies start with a
// status byte.
constexpr int kFrame = 8;
constexpr int kWriteCellBytes = (kFrame + 4 + 2 + 2 + 4) + (kFrame + 1);
int ReadRowBytes(int columns) {
  return (kFrame + 4 + 2) + (kFrame + 1 + 2 + 4 * columns);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 0 ? (values[n / 2 - 1] + values[n / 2]) / 2 : values[n / 2];
}

}  // namespace

int main(int argc, char** argv) {
  BenchUnit unit;
  QCoreApplication app(argc, argv);
  if (!unit.Start("kmap_block_bench", kBaudRate)) return 1;
  BenchStore store("kmap_block_bench");
  if (!store.Open(unit, true)) return 1;
  TStreamDati& data = *store.data;
  vehicle::StoreMapSource kmap(data, vehicle::kKMap);
  const int rows = std::min(kmap.Rows(), 12);
  const int columns = std::min(kmap.Columns(), 12);
  // Cells in the middle of their range, so that +5 and -5 both change every one of them.
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) data.SetKMapCell(r, c, 100 + r + c);
  }
  const vehicle::CellBlock block{0, 0, rows - 1, columns - 1};
  const int code = datastore::VectorCode(datastore::kParamKMap, kmap.Columns());

  std::vector<double> edit;
  std::vector<double> total;
  int refused = 0;
  int wrong = 0;
  for (int round = 0; round < kRounds; ++round) {
    const int step = round % 2 == 0 ? kStep : -kStep;
    QElapsedTimer timer;
    timer.start();
    const std::vector<vehicle::CellWrite> writes =
        vehicle::ChangeCells(kmap, block, step, vehicle::CellChange::Linear);
    edit.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    std::vector<std::int32_t> row(static_cast<std::size_t>(kmap.Columns()));
    for (int r = 0; r < rows; ++r) {
      if (!store.link.ReadElement(code, row.data(), r, kmap.Columns() * 4)) ++wrong;
      for (int c = 0; c < columns; ++c) {
        if (row[static_cast<std::size_t>(c)] != data.GetKMapCell(r, c)) ++wrong;
      }
    }
    total.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    refused += static_cast<int>(
        std::count_if(writes.begin(), writes.end(), [](const auto& w) { return w.refused; }));
  }

  const int cells = rows * columns;
  const double wireBytes = cells * kWriteCellBytes + rows * ReadRowBytes(kmap.Columns());
  const double boundMs = wireBytes * kBitsPerByte * 1000.0 / kBaudRate;
  const double editBoundMs = cells * kWriteCellBytes * kBitsPerByte * 1000.0 / kBaudRate;
  std::printf(
      "kmap_block_bench: %d rounds of a %d x %d block (+/-%d) against ecusim at %d baud on %s\n",
      kRounds, rows, columns, kStep, kBaudRate, qPrintable(unit.Device()));
  std::printf(
      "block written (%d WriteCell exchanges)   median %.1f ms, wire bound %.1f ms (%.2f x)\n",
      cells, Median(edit), editBoundMs, Median(edit) / editBoundMs);
  std::printf(
      "... and read back (%d row reads)         median %.1f ms, wire bound %.1f ms (%.2f x)\n",
      rows, Median(total), boundMs, Median(total) / boundMs);
  std::printf("slowest round %.1f ms; refused writes %d, cells read back other than written %d\n",
              *std::max_element(total.begin(), total.end()), refused, wrong);
  return 0;
}
