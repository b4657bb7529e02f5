target_sources(ecucore PRIVATE
  LabelMenu.cpp
  SingleInstance.cpp)
target_sources(ecuui PRIVATE
  Main.cpp
  MainCommands.cpp
  MainLanguage.cpp
  MainReport.cpp
  MainRestorePoints.cpp
  MainStatusBar.cpp
  Startup.cpp)

add_executable(ecuservice main.cpp)
target_link_libraries(ecuservice PRIVATE ecuui)
ecu_warnings(ecuservice)
# The tool loads its components at run time; build them with it.
add_dependencies(ecuservice Resources ConfigBase Languages RAD2005 LiveUpdate)
