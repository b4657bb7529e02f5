target_sources(test_app PRIVATE
  HandOverTest.cpp
  StartupTest.cpp)
add_dependencies(test_app ecuservice ecu-install-settings Resources ConfigBase Languages FakeCommGood)
