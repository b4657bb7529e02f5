#pragma once

#include <QString>

class QChartView;
class QPrinter;

// The chart as a picture, a PDF page or a printout, drawn as the view shows it. The two savers
// report whether the whole file was written.
bool SaveChartPng(QChartView& view, const QString& path);
bool SaveChartPdf(QChartView& view, const QString& path);
// Prints one page per copy the printer was asked for (the printer itself is told one copy, so
// that no copy is made twice where the printing system would repeat them as well).
void PrintChart(QChartView& view, QPrinter& printer);
