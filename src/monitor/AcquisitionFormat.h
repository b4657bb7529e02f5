#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QLocale>
#include <array>
#include <cstdint>

// The layout of an acquisition file, shared by its reader and its writer (plain 8-bit text, lines
// separated by one LF, no LF after the last line):
// - version line: "Ver. 1 " P " real time data VIR4400, " and the start stamp; P is the number of
//   lambda probes recorded and decides the number of columns (8 when P is 1, else 11);
// - the column titles, tab-separated;
// - one sample per line, fields separated by single tabs: integers as plain decimal digits, reals
//   in the shortest general form with at most 6 significant digits and a point.
namespace AcquisitionFormat {

inline constexpr int kColumnsOneProbe = 8;
inline constexpr int kColumnsTwoProbes = 11;

// Column titles in file order; the last three exist only for two probes.
inline constexpr std::array<const char*, kColumnsTwoProbes> kTitles = {
    "TEMPO",  "GIRI",   "LAMBDA",  "INJ.",  "INJ.BNZ", "PRESS.",
    "T.RID.", "T.MOT.", "LAMBDA2", "INJ2.", "INJ.BNZ2"};

// Elapsed ms, rpm and the two temperatures are integers; the other columns are reals.
inline constexpr std::array<bool, kColumnsTwoProbes> kIntegerColumn = {
    true, true, false, false, false, false, true, true, false, false, false};

// A version line that names any probe count but 1 is read with 11 columns, as the chart does.
constexpr int ColumnCount(int probes) {
  return probes == 1 ? kColumnsOneProbe : kColumnsTwoProbes;
}

// The recording's start in the user's long date and long time formats, a blank between them.
QByteArray StartStamp(const QDateTime& start, const QLocale& locale);
// The two header lines, the second without a line break after it.
QByteArray Header(int probes, const QByteArray& startStamp);

QByteArray FormatInteger(std::int64_t value);
// Shortest general form, at most 6 significant digits, exponent for very small or large values
// (0, 0.45, 3.456, 1e-05, 1.23457e+06).
QByteArray FormatReal(double value);

}  // namespace AcquisitionFormat
