target_sources(test_app PRIVATE
  HandOverTest.cpp
  KeyboardWalkTest.cpp
  MainWindowTest.cpp
  StartupTest.cpp)
add_dependencies(test_app ecuservice ecu-install-settings Resources ConfigBase Languages FakeCommGood
  RAD2005 test_lang_cyrillic)

# The screenshot test: the real program on Xvfb, captured by a small X client.
add_executable(ecu-grab-screen GrabScreen.cpp)
target_link_libraries(ecu-grab-screen PRIVATE Qt6::Gui)
ecu_warnings(ecu-grab-screen)
target_sources(test_app PRIVATE CalibrationScreenshotTest.cpp LiveDisplayScreenshotTest.cpp ScreenshotTest.cpp)
add_dependencies(test_app ecu-grab-screen ecusim LiveUpdate)
