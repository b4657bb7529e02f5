# The splash and about windows.
target_sources(ecuui PRIVATE
  About.cpp
  AboutVersion.cpp
  Splash.cpp)
