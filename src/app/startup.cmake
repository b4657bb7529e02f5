target_sources(ecucore PRIVATE
  SingleInstance.cpp)
target_sources(ecuui PRIVATE
  Main.cpp
  Startup.cpp)

add_executable(ecuservice main.cpp)
target_link_libraries(ecuservice PRIVATE ecuui)
ecu_warnings(ecuservice)
# The tool loads its components at run time; build them with it.
add_dependencies(ecuservice Resources ConfigBase Languages)
