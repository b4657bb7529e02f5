# The live display against ecusim; the chart window and its traces dialog, offscreen; the chart of
# a recording on Xvfb, taken by the chart's bench. The chart's way in for other windows takes a
# data store on its stand-in components.
ecu_test(test_monitor_windows
  AcquisitionChartTest.cpp
  ChartScreenshotTest.cpp
  ChartWindowTest.cpp
  LiveDisplayWindowTest.cpp)
target_link_libraries(test_monitor_windows PRIVATE syntheticacquisition)
add_dependencies(test_monitor_windows Resources RAD2005 ecusim FakeCommGood)
if(ECU_BUILD_BENCH)
  add_dependencies(test_monitor_windows chart_bench)
endif()
