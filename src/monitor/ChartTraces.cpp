/*
 * Defines the ten chart traces and the rules tying them to a file's probe count. ChartTracesKept
 * says how many traces the chart keeps, and ChartTraceFilled says which of those get points.
 * ChartCaption builds the window title from a file path.
 */
#include "monitor/ChartTraces.h"

#include <QFileInfo>

#include "l10n/TextIds.h"

namespace {

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kSilver = 0xC0C0C0;
constexpr std::uint32_t kGrey = 0x808080;
constexpr std::uint32_t kFuchsia = 0xFF00FF;
// Written 0x80FFFF in blue-green-red order where the chart was designed: light yellow.
constexpr std::uint32_t kLightYellow = 0xFFFF80;
constexpr std::uint32_t kLime = 0x00FF00;
constexpr std::uint32_t kTeal = 0x008080;

// The first seven traces, those without secondProbe.
constexpr int kOneProbeTraces = 7;

}  // namespace

// Columns 1 to 10 follow the time column; e.g. 2500 rpm is drawn at 2.5 with " x 1000" in its
// title.
const std::array<ChartTrace, kChartTraceCount> kChartTraces = {{
    {kTextTraceRpm, " x 1000", 1, 0.001, kRed, false, kTextUnitRpm, 0},
    {kTextTraceLambda, "", 2, 1.0, kSilver, false, kTextUnitVolt, 2},
    {kTextTraceGasTime, "", 3, 1.0, kGrey, false, kTextUnitMs, 2},
    {kTextTracePetrolTime, "", 4, 1.0, kFuchsia, false, kTextUnitMs, 2},
    {kTextTracePressure, "", 5, 1.0, kLightYellow, false, kTextUnitBar, 2},
    {kTextTraceReducerTemp, " x 10", 6, 0.1, kLime, false, kTextUnitCelsius, 0},
    {kTextTraceGasTemp, " x 10", 7, 0.1, kLime, false, kTextUnitCelsius, 0},
    {kTextTraceLambda2, "", 8, 1.0, kGrey, true, kTextUnitVolt, 2},
    {kTextTraceGasTime2, "", 9, 1.0, kTeal, true, kTextUnitMs, 2},
    {kTextTracePetrolTime2, "", 10, 1.0, kSilver, true, kTextUnitMs, 2},
}};

int ChartTracesKept(int probes) {
  // Any count other than 1, including 0 or 3, keeps all ten.
  return probes == 1 ? kOneProbeTraces : kChartTraceCount;
}

bool ChartTraceFilled(int index, int probes) {
  // An index outside the table is never filled.
  if (index < 0 || index >= kChartTraceCount) return false;
  return !kChartTraces[static_cast<std::size_t>(index)].secondProbe || probes == 2;
}

QString ChartCaption(const QString& caption, const QString& path) {
  const QString name = QFileInfo(path).fileName();
  // The first dot, so "a.b.txt" gives "a".
  const qsizetype dot = name.indexOf('.');
  return caption + QStringLiteral(" - ") + (dot < 0 ? QString() : name.left(dot));
}
