# The acquisition chart window, its traces dialog and its way out to pictures and printers.
target_sources(ecuui PRIVATE
  AcquisitionChart.cpp
  ChartOutput.cpp
  GestioneTracce.cpp
  GraficoDrt.cpp
  TraceChartView.cpp)
