target_sources(test_app PRIVATE
  InstallFolder.cpp
  HandOverTest.cpp
  StartupTest.cpp)
target_compile_definitions(test_app PRIVATE ECU_BIN_DIR="${ECU_BIN_DIR}")
add_dependencies(test_app ecuservice ecu-install-settings Resources ConfigBase Languages FakeCommGood)
